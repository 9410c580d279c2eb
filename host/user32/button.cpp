// The "button" control: push buttons (the default one marked by its style), check boxes and
// radio buttons, pressed by the mouse, by Space, or by BM_CLICK; each press reports BN_CLICKED.
#include "host/user32/user.h"

namespace {

struct button {
  bool pushed = false;  // held down by the mouse or Space
  bool byspace = false;
  int check = 0;
};

button* get(HWND h) {
  wnd* w = wget(h);
  return w ? (button*)w->data : 0;
}

DWORD type(HWND h) { return wget(h)->style & BS_TYPEMASK; }

void click(HWND h) {
  button* b = get(h);
  if (!b) return;
  switch (type(h)) {
    case BS_AUTOCHECKBOX: b->check = !b->check; break;
    case BS_AUTO3STATE: b->check = (b->check + 1) % 3; break;
    case BS_AUTORADIOBUTTON: b->check = 1; break;
  }
  wchanged(h);
  wnotify(h, BN_CLICKED);
}

bool inside(HWND h, LPARAM lp) {
  RECT r;
  GetClientRect(h, &r);
  int x = (SHORT)LOWORD(lp), y = (SHORT)HIWORD(lp);
  return x >= 0 && y >= 0 && x < r.right && y < r.bottom;
}

}  // namespace

LRESULT CALLBACK buttonproc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  wnd* w = wget(h);
  if (!w) return 0;
  button* b = (button*)w->data;
  if (!b && m != WM_NCCREATE) return DefWindowProcA(h, m, wp, lp);
  switch (m) {
    case WM_NCCREATE:
      w->data = new button();
      return TRUE;
    case WM_NCDESTROY:
      delete b;
      w->data = 0;
      return 0;
    case WM_GETDLGCODE:
      switch (type(h)) {
        case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX: return DLGC_STATIC;
      }
      return DLGC_BUTTON;
    case BM_SETSTYLE:
      w->style = (w->style & ~0xFFFF) | (DWORD)(wp & 0xFFFF);
      wchanged(h);
      return 0;
    case BM_GETCHECK: return b->check;
    case BM_SETCHECK:
      b->check = (int)wp;
      wchanged(h);
      return 0;
    case BM_GETSTATE:
      return b->check | (b->pushed ? BST_PUSHED : 0) | (GetFocus() == h ? BST_FOCUS : 0);
    case BM_SETSTATE:
      b->pushed = wp != 0;
      wchanged(h);
      return 0;
    case BM_CLICK:
      // As Windows: a press and a release of the left button in the middle of it.
      if (!wenabled(w)) return 0;
      wsend(h, WM_LBUTTONDOWN, MK_LBUTTON, 0);
      if (wget(h)) wsend(h, WM_LBUTTONUP, 0, 0);
      return 0;
    case WM_KEYDOWN:
      if (wp == VK_SPACE && !b->pushed) {
        b->pushed = true;
        b->byspace = true;
        wchanged(h);
      }
      return 0;
    case WM_KEYUP:
      if (wp == VK_SPACE && b->pushed && b->byspace) {
        b->pushed = false;
        b->byspace = false;
        wchanged(h);
        click(h);
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != h) SetFocus(h);
      if (!(b = get(h))) return 0;
      SetCapture(h);
      b->pushed = true;
      b->byspace = false;
      wchanged(h);
      return 0;
    case WM_LBUTTONUP: {
      bool was = b->pushed && !b->byspace;
      if (GetCapture() == h) ReleaseCapture();
      if (!(b = get(h))) return 0;
      b->pushed = false;
      wchanged(h);
      if (was && inside(h, lp)) click(h);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (!b->byspace && b->pushed) {
        b->pushed = false;
        wchanged(h);
      }
      return 0;
    case WM_KILLFOCUS:
      if (b->pushed) {
        b->pushed = false;
        b->byspace = false;
        if (GetCapture() == h) ReleaseCapture();
      }
      wchanged(h);
      if (w->style & BS_NOTIFY) wnotify(h, BN_KILLFOCUS);
      return 0;
    case WM_SETFOCUS:
      wchanged(h);
      if (w->style & BS_NOTIFY) wnotify(h, BN_SETFOCUS);
      return 0;
    case WM_ENABLE: wchanged(h); return 0;
  }
  return DefWindowProcA(h, m, wp, lp);
}

bool btnview(HWND h, bool* pushed, int* check) {
  button* b = get(h);
  if (!b) return false;
  *pushed = b->pushed;
  *check = b->check;
  return true;
}
