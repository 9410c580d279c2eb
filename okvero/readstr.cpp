// okvero text-input dialog: the modal dialog readstrdlg from the program's resources asks for
// one line of text under a caption and a prompt, and reports OK or cancel.
#include "okvero/okvero.h"

shortstr dlgtitle = {};
shortstr dlgprompt = {};
shortstr dlginput = {};
uint16_t dlgcancel = 0;

enum { promptitem = 12, edititem = 13 };

void readstr() {
  dlgcancel = 0;
  INT_PTR r =
    DialogBoxParamA(GetModuleHandleA(nullptr), "readstrdlg", wndof(mainwnd), readstrproc, 0);
  // A dialog that could not be made (-1) was never confirmed: it counts as cancelled.
  if (r == 0 || r == -1) dlgcancel = 1;
}

INT_PTR CALLBACK readstrproc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) {
    settext(dlg, dlgtitle);
    settext(GetDlgItem(dlg, promptitem), dlgprompt);
    if (nextstyle != 0) {
      HWND edit = GetDlgItem(dlg, edititem);
      SetWindowLongA(edit, GWL_STYLE, GetWindowLongA(edit, GWL_STYLE) | nextstyle);
      if (nextstyle & ES_PASSWORD) SendMessageA(edit, EM_SETPASSWORDCHAR, '*', 0);
      UpdateWindow(edit);
      nextstyle = 0;
    }
    return 1;
  }
  if (msg == WM_COMMAND) {
    if (LOWORD(wp) == IDOK) {
      char buf[256] = {};
      GetWindowTextA(GetDlgItem(dlg, edititem), buf, 255);
      buf[254] = 0;  // at most 254 characters are kept
      dlginput = mkstr(buf);
      EndDialog(dlg, 1);
      return 1;
    }
    if (LOWORD(wp) == IDCANCEL) {
      EndDialog(dlg, 0);
      return 1;
    }
    return 0;
  }
  return 0;
}
