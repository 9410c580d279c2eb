// The default window procedure: what a window does with the messages its own procedure leaves to
// Windows: its text, closing (Alt+F4 too), the focus when activated, and the wheel passed up.
#include "host/user32/user.h"

extern "C" {

LRESULT WINAPI DefWindowProcA(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  wnd* w = wget(h);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: return TRUE;
    case WM_CLOSE: DestroyWindow(h); return 0;
    case WM_SETTEXT: {
      const char* t = lp ? (const char*)lp : "";
      w->text = t;
      wchanged(h);
      return TRUE;
    }
    case WM_GETTEXT: return wgettext(w->text, wp, lp);
    case WM_GETTEXTLENGTH: return (LRESULT)w->text.size();
    case WM_SYSKEYDOWN:
      if (wp == VK_F4 && ((DWORD)lp & keyalt)) {
        HWND top = wtoplevel(h);
        PostMessageA(top, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_SYSCOMMAND:
      if ((wp & 0xFFF0) == SC_CLOSE) wsend(h, WM_CLOSE, 0, 0);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE) SetFocus(h);
      return 0;
    case WM_MOUSEACTIVATE:
      if ((w->style & WS_CHILD) && w->parent) {
        LRESULT r = wsend(w->parent, WM_MOUSEACTIVATE, wp, lp);
        if (r) return r;
      }
      return MA_ACTIVATE;
    case WM_VKEYTOITEM: return -1;
    case WM_MOUSEWHEEL:
      // What a child does not scroll its parent may.
      if ((w->style & WS_CHILD) && w->parent) return wsend(w->parent, msg, wp, lp);
      return 0;
    case WM_NCACTIVATE: return TRUE;
  }
  return 0;
}

}  // extern "C"
