// The "static" control: a text or an icon that takes no input; with SS_NOTIFY it reports clicks
// and double-clicks to its parent. It is drawn again when it is enabled or disabled.
#include "host/user32/user.h"

LRESULT CALLBACK staticproc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  wnd* w = wget(h);
  if (!w) return 0;
  switch (m) {
    case WM_NCCREATE: return TRUE;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_LBUTTONDOWN:
      if (w->style & SS_NOTIFY) wnotify(h, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (w->style & SS_NOTIFY) wnotify(h, STN_DBLCLK);
      return 0;
    case WM_ENABLE: wchanged(h); return 0;
  }
  return DefWindowProcA(h, m, wp, lp);
}
