// Focus: the focus window, the active window, capture, enabling, and the mouse pointer. The key
// state is keystate.cpp's.
#include "host/user32/user.h"
#include "host/front.h"

namespace {

HWND focus, active, capture;
bool appactive;
POINT pointer;  // where the mouse pointer is, in screen pixels

// Stores the new focus before sending anything, so a handler that asks GetFocus during
// WM_KILLFOCUS already gets the new window.
void setfocuswindow(HWND h) {
  HWND old = focus;
  if (old == h) return;
  focus = h;
  if (old && wget(old)) {
    wsend(old, WM_KILLFOCUS, (WPARAM)h, 0);
    wchanged(old);
  }
  // The WM_KILLFOCUS handler may have moved the focus elsewhere or destroyed h; then WM_SETFOCUS
  // must not go out for a focus that h no longer has.
  if (focus == h && h && wget(h)) {
    wsend(h, WM_SETFOCUS, (WPARAM)old, 0);
    wchanged(h);
  }
}

bool canactivate(HWND h, HWND except) {
  wnd* w = wget(h);
  return w && h != except && !(w->style & WS_CHILD) && (w->style & WS_VISIBLE) &&
         !(w->style & WS_DISABLED) && !w->dying;
}

// The active window goes away: its owner takes over, else the next window in the stack.
void activateother(HWND h) {
  wnd* w = wget(h);
  HWND next = 0;
  if (w && canactivate(w->owner, h)) next = w->owner;
  // factivate moves each window it activates to the front of this list, so the scan from the front
  // finds the most recently activated candidate first.
  if (!next)
    for (HWND t : wtops())
      if (canactivate(t, h)) {
        next = t;
        break;
      }
  if (next) {
    // active still names h here, so when h is the active window factivate itself sends it the
    // deactivation messages, with next as the other window.
    factivate(next);
    return;
  }
  // Nothing can take over: active is cleared first, so the handlers below already see no active
  // window.
  active = 0;
  if (w) {
    wsend(h, WM_NCACTIVATE, FALSE, 0);
    wsend(h, WM_ACTIVATE, WA_INACTIVE, 0);
  }
}

}  // namespace

// Tells the old window first, then records h and moves it up the stack, then tells h, and last
// gives it the focus. Child windows and unknown handles are ignored, and so is a window that is
// already active.
void factivate(HWND h) {
  if (h == active) return;
  wnd* w = wget(h);
  if (!w || (w->style & WS_CHILD)) return;
  HWND old = active;
  if (old && wget(old)) {
    wsend(old, WM_NCACTIVATE, FALSE, 0);
    wsend(old, WM_ACTIVATE, WA_INACTIVE, (LPARAM)h);
    wchanged(old);
  }
  // The old window's handlers ran just above and may have destroyed h, so it is looked up again
  // before being stored.
  if (!wget(h)) return;
  active = h;
  std::vector<HWND>& tops = wtops();
  for (size_t i = 0; i < tops.size(); i++)
    if (tops[i] == h) {
      tops.erase(tops.begin() + i);
      break;
    }
  tops.insert(tops.begin(), h);
  // Sent with the first activation only; later switches between windows skip it.
  if (!appactive) {
    appactive = true;
    wsend(h, WM_ACTIVATEAPP, TRUE, 0);
  }
  wsend(h, WM_NCACTIVATE, TRUE, 0);
  wsend(h, WM_ACTIVATE, WA_ACTIVE, (LPARAM)old);
  wchanged(h);
  // The newly active window holds the focus, unless its procedure placed it inside already.
  if (active == h && wget(h) && (!focus || wtoplevel(focus) != h)) setfocuswindow(h);
}

void fhidden(HWND h) {
  wnd* w = wget(h);
  if (!w) return;
  if (w->style & WS_CHILD) {
    // A hidden child gives up the focus when it or a window inside it has it; going through
    // SetFocus means the parent's own checks and the focus messages apply.
    if (focus && (focus == h || wischild(h, focus))) SetFocus(w->parent);
  } else if (h == active) {
    activateother(h);
  }
}

// Only forgets the handles: no messages are sent and no other window is activated.
void fdestroyed(HWND h) {
  if (focus && (focus == h || wischild(h, focus))) focus = 0;
  if (active == h) active = 0;
  if (capture && (capture == h || wischild(h, capture))) capture = 0;
}

void ptrset(int x, int y) {
  int w, h;
  frontscreen(&w, &h);
  // Keeps the pointer on the screen: with a width of 800, x = 800 becomes 799 and x = -5 becomes
  // 0.
  pointer.x = x < 0 ? 0 : x >= w ? w - 1 : x;
  pointer.y = y < 0 ? 0 : y >= h ? h - 1 : y;
}

void ptrget(POINT* p) { *p = pointer; }

void fsetcapture(HWND h) {
  HWND old = capture;
  if (!wget(h)) return;
  // Set before the message, so the loser's handler sees the new owner. Capturing again for the
  // same window sends nothing.
  capture = h;
  if (old && old != h && wget(old)) wsend(old, WM_CAPTURECHANGED, 0, (LPARAM)h);
}

void freleasecapture() {
  HWND old = capture;
  // Cleared before the message, so a handler that releases the capture again finds none and does
  // not recurse.
  capture = 0;
  if (old && wget(old)) wsend(old, WM_CAPTURECHANGED, 0, 0);
}

HWND fcapture() { return wget(capture) ? capture : 0; }

extern "C" {

HWND WINAPI SetFocus(HWND h) {
  HWND old = focus;
  if (!h) {
    setfocuswindow(0);
    return old;
  }
  wnd* w = wget(h);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // A window inside a disabled one cannot take the focus.
  for (wnd* p = w; p;) {
    if (p->style & WS_DISABLED) return 0;
    if (!(p->style & WS_CHILD)) break;
    p = wget(p->parent);
  }
  HWND top = wtoplevel(h);
  // The top-level window is activated first, since that may put the focus on it or on a window
  // inside it; h then takes the focus from there.
  if (top != active) {
    factivate(top);
    if (!wget(h)) return 0;
    // Activation may have moved the focus, so the result is the window that held it just before h.
    old = focus;
  }
  setfocuswindow(h);
  return old;
}

HWND WINAPI GetFocus(void) { return wget(focus) ? focus : 0; }

HWND WINAPI GetActiveWindow(void) { return wget(active) ? active : 0; }

BOOL WINAPI EnableWindow(HWND h, BOOL enable) {
  wnd* w = wget(h);
  if (!w) return FALSE;
  BOOL wasdisabled = (w->style & WS_DISABLED) != 0;
  if (enable && wasdisabled) {
    w->style &= ~WS_DISABLED;
    wsend(h, WM_ENABLE, TRUE, 0);
    wchanged(h);
  } else if (!enable && !wasdisabled) {
    // Sent while the window is still enabled. Its handler may destroy the window, so w is fetched
    // again before the style is written.
    wsend(h, WM_CANCELMODE, 0, 0);
    if (!(w = wget(h))) return FALSE;
    w->style |= WS_DISABLED;
    // As under Wine: a disabled window that has the focus itself loses it; a child keeps it
    // until another window is activated.
    if (focus == h) SetFocus(0);
    if (capture && (capture == h || wischild(h, capture))) freleasecapture();
    wsend(h, WM_ENABLE, FALSE, 0);
    wchanged(h);
  }
  // The result is the earlier state, not success: disabling an enabled window returns FALSE.
  return wasdisabled;
}

}  // extern "C"
