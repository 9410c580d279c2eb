// okvero focus ring: an ordered ring of subclassed controls; Tab and Shift+Tab move between them
// and are never typed, Enter in a notifying list box reports a pick as a double-click does.
#include "okvero/okvero.h"

ctqrec tabring[maxring + 1] = {};
uint8_t ringcount = 0;
uint8_t ringpos = 0;

bool ringaddwnd(HWND w) {
  if (w == nullptr) return false;
  if (ringcount >= maxring) return false;
  ringcount++;
  tabring[ringcount].wnd = wndval(w);
  tabring[ringcount].oldproc = (WNDPROC)GetWindowLongA(w, GWL_WNDPROC);
  SetWindowLongA(w, GWL_WNDPROC, (LONG_PTR)ringproc);
  if (ringpos == 0) ringpos = 1;
  return true;
}

bool ringadd(ctlid id) {
  if (id < 1 || id > ctlcount || controls[id].wnd == 0) return false;
  return ringaddwnd(wndof(controls[id].wnd));
}

uint8_t ringindex(HWND w) {
  for (int p = 1; p <= ringcount; p++)
    if (tabring[p].wnd == wndval(w)) return (uint8_t)p;
  return 0;
}

// Every list box of the toolkit notifies; an edit's style has no such bit (ES_CENTER is not used).
static bool notifies(HWND w) { return (GetWindowLongA(w, GWL_STYLE) & LBS_NOTIFY) != 0; }

// The low word of the notification Enter sends, where a double-click's carries the list's ID:
// nothing reads it.
static const WORD enterkeyid = 1;

LRESULT CALLBACK ringproc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_KEYDOWN && wp == VK_TAB) {
    if (ringpos != 0) {
      // Move from the window that has the key, which need not be the current entry; a byte,
      // so that one step back from no position wraps past the end and lands on entry 1.
      uint8_t p = ringindex(w);
      if (GetKeyState(VK_SHIFT) < 0)
        p--;
      else
        p++;
      if (p > ringcount) p = 1;
      if (p == 0) p = ringcount;
      ringpos = p;
      SetFocus(wndof(tabring[p].wnd));
    }
    return 0;
  }
  if (msg == WM_KEYDOWN && wp == VK_RETURN && notifies(w)) {
    SendMessageA(wndof(mainwnd), WM_COMMAND, MAKEWPARAM(enterkeyid, LBN_DBLCLK), (LPARAM)w);
    return 0;
  }
  if (msg == WM_KEYUP && wp == VK_TAB) return 0;
  // TranslateMessage posts the tab character of a Tab key to the window that had the key, which
  // gets it after the focus has moved on: the key that moved the focus is not typed as well.
  if (msg == WM_CHAR && wp == '\t') return 0;
  if (msg == WM_KEYUP && wp == VK_RETURN && notifies(w)) return 0;
  int p = ringindex(w);
  if (p > 0) return CallWindowProcA(tabring[p].oldproc, w, msg, wp, lp);
  return 0;
}

void ringfocus() {
  if (ringpos != 0) SetFocus(wndof(tabring[ringpos].wnd));
}

void focuscontrol(ctlid id) {
  if (id < 1 || id > ctlcount) return;
  HWND w = wndof(controls[id].wnd);
  SetFocus(w);
  if (ringpos != 0) {
    uint8_t p = ringindex(w);
    if (p > 0) ringpos = p;
  }
}

void ringfree() {
  if (ringcount == 0) return;
  for (int p = 1; p <= ringcount; p++)
    SetWindowLongA(wndof(tabring[p].wnd), GWL_WNDPROC, (LONG_PTR)tabring[p].oldproc);
  ringcount = 0;
  ringpos = 0;
}
