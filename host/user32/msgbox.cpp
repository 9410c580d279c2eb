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
const int btnw = 52, btnh = 26, btnstep = 69, margin = 14, lineh = 13, avgchar = 6;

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
  // Size: the buttons' row or the longest line of the text, whichever is wider.
  int lines = 1, longest = 0, cur = 0;
  for (const char* p = text; *p; p++) {
    if (*p == '\n') {
      lines++;
      cur = 0;
    } else if (*p != '\r') {
      if (++cur > longest) longest = cur;
    }
  }
  int sw, sh;
  frontscreen(&sw, &sh);
  int cw = n == 1 ? 100 : 27 + (n - 1) * btnstep + btnw + 21;
  int textw = longest * avgchar;
  if (textw + 2 * margin > cw) cw = textw + 2 * margin;
  if (cw > sw - 40) cw = sw - 40;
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
  int by = 29 + (lines - 1) * lineh;
  for (int i = 0; i < n; i++) {
    DWORD s = child | WS_TABSTOP | (i == 0 ? WS_GROUP | BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    CreateWindowExA(ex, "Button", b[i].text, s, 27 + i * btnstep, by, btnw, btnh, box,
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
