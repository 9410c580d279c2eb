// MessageBoxA: a modal dialog built as Wine builds it (icon slot, buttons with their Polish
// labels, the text as static 0xFFFF), centred on the screen, its owner disabled while it is open.
#include "host/user32/user.h"
#include "host/front.h"
#include <string.h>

namespace {

struct label {
  int id;
  const char* text;
};

enum { maxbuttons = 2 };

// The buttons of each box type as the Polish Windows labels them (CP1250).
int buttons(UINT type, label* out) {
  if ((type & MB_TYPEMASK) == MB_YESNO) {
    out[0] = {IDYES, "&Tak"};
    out[1] = {IDNO, "&Nie"};
    return 2;
  }
  out[0] = {IDOK, "OK"};
  return 1;
}

INT_PTR CALLBACK boxproc(HWND h, UINT m, WPARAM wp, LPARAM) {
  if (m == WM_INITDIALOG) return TRUE;
  if (m == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
    // Escape and the close box give IDCANCEL also to a box without that button, as under Wine.
    EndDialog(h, LOWORD(wp));
    return TRUE;
  }
  return FALSE;
}

const int textid = 0xFFFF, iconid = 1088;
const int btnw = 52, btnh = 26, btnstep = 69, margin = 14, lineh = 13;

// Wine wraps a box's text at 308 pixels of its font, whose average character is 6 pixels wide:
// 51 characters, after the last blank that fits (a word wider than that widens the box, past the
// screen if need be). Here a character is the dialog font's average width, a cell of a terminal's
// look, and the text wraps at those 51 characters or where the screen ends, whichever comes
// first, a word longer than a line breaking inside it. The box leaves two characters of the
// screen free on each side, its frame taking one more each side in a terminal.
enum { textchars = 51, screenfree = 4, rowcap = 512 };

// The rows the text wraps into at width characters; *widest, the cells of the widest without
// the blanks that hang at its end.
int wrapped(const char* text, int width, int* widest) {
  static layrow rows[rowcap];
  int n = (int)strlen(text);
  int count = laywrap(text, n, width, layhang, rows, rowcap);
  *widest = count > rowcap ? width : 0;
  for (int i = 0; i < count && i < rowcap; i++) {
    const layrow& r = rows[i];
    int len = r.len;
    while (len > 0 && text[r.start + len - 1] == ' ') len--;
    int cells = laygo(text, n, r, r.start + len).col;
    if (cells > *widest) *widest = cells;
  }
  return count;
}

}  // namespace

extern "C" int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (!text) text = "";
  if (!caption) caption = "Błąd";  // what Windows puts on a box without one
  if (owner && !wget(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  label b[maxbuttons];
  int n = buttons(type, b);
  // Size: the buttons' row or the text's widest row, whichever is wider, and the text's rows.
  int sw, sh;
  frontscreen(&sw, &sh);
  int charw = LOWORD(GetDialogBaseUnits());
  int most = sw - (screenfree + 2) * charw;  // the widest client area
  int width = (most - 2 * margin) / charw, widest;
  if (width > textchars) width = textchars;
  if (width < 1) width = 1;
  int lines = wrapped(text, width, &widest);
  int row =
    btnw + (n - 1) * btnstep;  // the buttons' row, from the first's left to the last's right
  int cw = n == 1 ? 100 : 27 + row + 21;
  if (widest * charw + 2 * margin > cw) cw = widest * charw + 2 * margin;
  if (cw > most) cw = most;
  if (cw < 2 * margin + charw) cw = 2 * margin + charw;
  int ch = 63 + (lines - 1) * lineh;
  int ww = cw + 2 * mdlgframe, wh = ch + 2 * mdlgframe + mcaption;
  HWND top = owner ? wtoplevel(owner) : 0;
  bool wasenabled = top && IsWindowEnabled(top);
  if (wasenabled) EnableWindow(top, FALSE);
  HINSTANCE inst = GetModuleHandleA(0);
  DWORD style =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_NOIDLEMSG | DS_3DLOOK;
  HWND box = CreateWindowExA(WS_EX_CONTROLPARENT | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME, "#32770",
                             caption, style, (sw - ww) / 2, (sh - wh) / 2, ww, wh, top, 0, inst, 0);
  if (!box) {
    if (wasenabled) EnableWindow(top, TRUE);
    return 0;
  }
  dlgsetproc(box, boxproc);
  const DWORD child = WS_CHILD | WS_VISIBLE, ex = WS_EX_NOPARENTNOTIFY;
  CreateWindowExA(ex, "Static", "", child | SS_ICON, margin, margin, 28, 26, box,
                  (HMENU)(UINT_PTR)iconid, inst, 0);
  // The buttons' row is centred on the box's window, as Wine centres it.
  int by = 29 + (lines - 1) * lineh, bx = (ww - row) / 2;
  if (bx < 0) bx = 0;
  for (int i = 0; i < n; i++) {
    DWORD s = child | WS_TABSTOP | (i == 0 ? WS_GROUP | BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    CreateWindowExA(ex, "Button", b[i].text, s, bx + i * btnstep, by, btnw, btnh, box,
                    (HMENU)(UINT_PTR)b[i].id, inst, 0);
  }
  CreateWindowExA(ex, "Static", text, child | WS_GROUP | SS_NOPREFIX, margin, 8, cw - 2 * margin,
                  lineh * lines, box, (HMENU)(UINT_PTR)textid, inst, 0);
  // The first button is the default one and has the focus.
  HWND focus = GetDlgItem(box, b[0].id);
  SendMessageA(box, WM_INITDIALOG, (WPARAM)focus, 0);
  SetFocus(focus);
  ShowWindow(box, SW_SHOWNORMAL);
  return (int)dlgrun(box, top, wasenabled);
}
