// The "button" control: push buttons (the default one marked by its style), pressed by the mouse
// or by Space; each press reports BN_CLICKED.
#include "host/user32/user.h"

namespace {

// State kept per window in w->data, from WM_NCCREATE to WM_NCDESTROY; byspace tells which input
// began the press, so that only its own release clicks.
struct button {
  bool pushed = false;  // held down by the mouse or Space
  bool byspace = false;
};

button* get(HWND h) {
  wnd* w = wget(h);
  return w ? (button*)w->data : 0;
}

DWORD type(HWND h) { return wget(h)->style & BS_TYPEMASK; }

void click(HWND h) {
  if (!get(h)) return;
  wchanged(h);
  wnotify(h, BN_CLICKED);
}

// The coordinates are signed: with the mouse captured, a point left of the button arrives as
// 0xFFFF and must read as -1, not 65535.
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
  // Without state, before creation or after destruction, messages get the default handling, so the
  // cases below may use b.
  if (!b && m != WM_NCCREATE) return DefWindowProcA(h, m, wp, lp);
  switch (m) {
    case WM_NCCREATE: w->data = new button(); return TRUE;
    case WM_NCDESTROY:
      delete b;
      w->data = 0;
      return 0;
    case WM_GETDLGCODE:
      return DLGC_BUTTON |
             (type(h) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_SETSTYLE:
      // Only the low word is replaced: 0x50010000 with wp 1 becomes 0x50010001.
      w->style = (w->style & ~0xFFFF) | (DWORD)(wp & 0xFFFF);
      wchanged(h);
      return 0;
    case WM_KEYDOWN:
      // Repeated key-downs while Space is held change nothing.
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
      // Setting the focus runs other window procedures, which may destroy this button, so its
      // state is fetched again.
      if (!(b = get(h))) return 0;
      fsetcapture(h);
      b->pushed = true;
      b->byspace = false;
      wchanged(h);
      return 0;
    case WM_LBUTTONUP: {
      // Read before the capture is released, since WM_CAPTURECHANGED clears pushed and the click
      // would be lost.
      bool was = b->pushed && !b->byspace;
      if (fcapture() == h) freleasecapture();
      if (!(b = get(h))) return 0;
      b->pushed = false;
      wchanged(h);
      // A release outside the button cancels the press.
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
        // Cleared without a click: a later Space release then finds nothing pushed.
        b->pushed = false;
        b->byspace = false;
        if (fcapture() == h) freleasecapture();
      }
      wchanged(h);
      return 0;
    case WM_SETFOCUS: wchanged(h); return 0;
    case WM_ENABLE: wchanged(h); return 0;
  }
  return DefWindowProcA(h, m, wp, lp);
}

// Returns false, leaving *pushed unset, when the window has no button state.
bool btnview(HWND h, bool* pushed) {
  button* b = get(h);
  if (!b) return false;
  *pushed = b->pushed;
  return true;
}
