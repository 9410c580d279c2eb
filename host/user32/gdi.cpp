// The little of gdi32 and of user32's resources and metrics that a window class and a layout use:
// stock objects, icons and cursors as handles, system metrics and colours, dialog base units.
#include "host/user32/user.h"
#include "host/front.h"

extern "C" {

HGDIOBJ WINAPI GetStockObject(int which) {
  if (which < 0 || which > DEFAULT_GUI_FONT) return 0;
  return (HGDIOBJ)(UINT_PTR)(0x00100080 + which);
}

BOOL WINAPI DeleteObject(HGDIOBJ obj) { return obj != 0; }

HICON WINAPI LoadIconA(HINSTANCE, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return 0;
  return (HICON)(UINT_PTR)(0x00200000 | (WORD)(UINT_PTR)name);
}

HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return 0;
  return (HCURSOR)(UINT_PTR)(0x00300000 | (WORD)(UINT_PTR)name);
}

HCURSOR WINAPI SetCursor(HCURSOR c) {
  static HCURSOR cur;
  HCURSOR old = cur;
  cur = c;
  return old;
}

int WINAPI GetSystemMetrics(int which) {
  int w, h;
  frontscreen(&w, &h);
  switch (which) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return w;
    case SM_CYSCREEN: return h;
    case SM_CYFULLSCREEN: return h - mcaption;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 16;
    case SM_CYCAPTION: return mcaption;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return mdlgframe;
    case SM_CXFRAME:
    case SM_CYFRAME: return msizeframe;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return mcaption;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
  }
  return 0;
}

DWORD WINAPI GetSysColor(int which) { return which == COLOR_WINDOW ? 0xFFFFFF : 0xF0F0F0; }

HBRUSH WINAPI GetSysColorBrush(int which) { return (HBRUSH)(UINT_PTR)(0x00100100 + which); }

// The system font's average character width and height, as measured under Wine.
LONG WINAPI GetDialogBaseUnits(void) { return MAKELONG(7, 16); }

int WINAPI DlgDirListA(HWND dlg, LPSTR path, int listid, int, UINT attrs) {
  HWND lb = GetDlgItem(dlg, listid);
  if (!lb) return 0;
  SendMessageA(lb, LB_RESETCONTENT, 0, 0);
  SendMessageA(lb, LB_DIR, attrs & ~DDL_POSTMSGS, (LPARAM)(path && *path ? path : "*.*"));
  return 1;
}

}  // extern "C"
