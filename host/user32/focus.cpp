// Focus and input: the focus window, the active window, capture, enabling, the key state as the
// thread sees it and as it arrives, synthetic input, the pointer, and what keys type.
#include "host/user32/user.h"
#include "host/front.h"
#include <string.h>

namespace {

// These handles may outlive their windows, so readers pass them through wget before use; 0 means
// none. fdestroyed clears the ones that point at or into a window being destroyed.
HWND focus, active, capture;
bool appactive;
BYTE syncstate[256];   // as of the last message retrieved: GetKeyState
// Only the down bit is kept here, set and cleared by SendInput; the toggle bit lives in syncstate
// alone.
BYTE asyncstate[256];  // as input arrives: GetAsyncKeyState
// A key's state: held down, and toggled by each press (Caps Lock's light).
const BYTE keydown = 0x80, keytoggled = 0x01;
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

void fkeyevent(WORD vk, bool up) {
  vk &= 0xFF;
  if (up) {
    syncstate[vk] &= ~keydown;
  } else {
    // The toggle flips only when the key was up, so auto-repeat leaves it alone. From 0x00, a
    // press gives 0x81, a repeat keeps 0x81, release gives 0x01, the next press 0x80 and its
    // release 0x00.
    if (!(syncstate[vk] & keydown)) syncstate[vk] ^= keytoggled;
    syncstate[vk] |= keydown;
  }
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

// Scan codes of a PC keyboard, for the lParam of key messages.
UINT fscancode(WORD code) {
  // Indexed by alphabet, while the codes follow the rows of keys: 'C' is index 2, 0x2E.
  static const BYTE letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                   0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                   0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  if (code >= 'A' && code <= 'Z') return letters[code - 'A'];
  // '1' gives 0x02 and '9' gives 0x0A; '0' comes after '9' on the keyboard, so it has its own case
  // below.
  if (code >= '1' && code <= '9') return 0x02 + code - '1';
  // F10 gives 0x44; F11 and F12 do not continue the run and are listed below.
  if (code >= VK_F1 && code <= VK_F10) return 0x3B + code - VK_F1;
  switch (code) {
    case '0': return 0x0B;
    case VK_ESCAPE: return 0x01;
    case VK_BACK: return 0x0E;
    case VK_TAB: return 0x0F;
    case VK_RETURN: return 0x1C;
    case VK_CONTROL: return 0x1D;
    case VK_SHIFT: return 0x2A;
    case VK_MENU: return 0x38;
    case VK_SPACE: return 0x39;
    case VK_CAPITAL: return 0x3A;
    case VK_F11: return 0x57;
    case VK_F12: return 0x58;
    case VK_HOME: return 0x47;
    case VK_UP: return 0x48;
    case VK_PRIOR: return 0x49;
    case VK_LEFT: return 0x4B;
    case VK_RIGHT: return 0x4D;
    case VK_END: return 0x4F;
    case VK_DOWN: return 0x50;
    case VK_NEXT: return 0x51;
    case VK_INSERT: return 0x52;
    case VK_DELETE: return 0x53;
    case VK_OEM_MINUS: return 0x0C;
    case VK_OEM_PLUS: return 0x0D;
    case VK_OEM_4: return 0x1A;
    case VK_OEM_6: return 0x1B;
    case VK_OEM_1: return 0x27;
    case VK_OEM_7: return 0x28;
    case VK_OEM_3: return 0x29;
    case VK_OEM_5: return 0x2B;
    case VK_OEM_COMMA: return 0x33;
    case VK_OEM_PERIOD: return 0x34;
    case VK_OEM_2: return 0x35;
  }
  return 0;
}

// A US keyboard, as Wine's default: letters, digits and punctuation with and without Shift.
BYTE fkeychar(WORD vk) {
  // Uses the state as of the last message retrieved, so fkeyevent must have recorded a modifier
  // before the key it changes is translated.
  bool shift = syncstate[VK_SHIFT] & keydown;
  bool ctrl = syncstate[VK_CONTROL] & keydown;
  bool alt = syncstate[VK_MENU] & keydown;
  bool caps = syncstate[VK_CAPITAL] & keytoggled;
  if (ctrl && alt) return 0;
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl with a letter gives control characters 1 to 26: Ctrl+C gives 3.
    if (ctrl) return (BYTE)(vk - 'A' + 1);
    // Shift and Caps Lock cancel each other out; adding 32 turns 'A' (65) into 'a' (97).
    return (BYTE)((shift != caps) ? vk : vk + 32);
  }
  if (ctrl) {
    if (vk == VK_RETURN) return '\n';
    if (vk == VK_BACK) return 0x7F;
    if (vk == VK_ESCAPE) return 27;
    return 0;
  }
  // The string is indexed by digit, so Shift+2 gives '@'. Caps Lock has no effect here.
  if (vk >= '0' && vk <= '9') return (BYTE)(shift ? ")!@#$%^&*("[vk - '0'] : vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return (BYTE)('0' + vk - VK_NUMPAD0);
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_ESCAPE: return 27;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case VK_OEM_1: return shift ? ':' : ';';
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_OEM_2: return shift ? '?' : '/';
    case VK_OEM_3: return shift ? '~' : '`';
    case VK_OEM_4: return shift ? '{' : '[';
    case VK_OEM_5: return shift ? '|' : '\\';
    case VK_OEM_6: return shift ? '}' : ']';
    case VK_OEM_7: return shift ? '"' : '\'';
  }
  return 0;
}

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

SHORT WINAPI GetKeyState(int vk) {
  BYTE s = syncstate[vk & 0xFF];
  // 0xFF80 makes the result negative while the key is down: down and toggled gives 0xFF81, which
  // is -127.
  return (SHORT)(((s & keydown) ? 0xFF80 : 0) | (s & keytoggled));
}

SHORT WINAPI GetAsyncKeyState(int vk) {
  return (asyncstate[vk & 0xFF] & keydown) ? (SHORT)0x8000 : 0;
}

// Updates asyncstate at once and then queues each event, so GetAsyncKeyState can show a key down
// before GetKeyState does; syncstate changes only through fkeyevent.
UINT WINAPI SendInput(UINT n, LPINPUT inputs, int size) {
  if (!inputs || size != (int)sizeof(INPUT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  for (UINT i = 0; i < n; i++) {
    const INPUT& in = inputs[i];
    if (in.type == INPUT_KEYBOARD) {
      WORD vk = in.ki.wVk & 0xFF;
      if (in.ki.dwFlags & KEYEVENTF_KEYUP)
        asyncstate[vk] &= ~keydown;
      else
        asyncstate[vk] |= keydown;
    } else if (in.type == INPUT_MOUSE) {
      if (in.mi.dwFlags & MOUSEEVENTF_LEFTDOWN) asyncstate[VK_LBUTTON] |= keydown;
      if (in.mi.dwFlags & MOUSEEVENTF_LEFTUP) asyncstate[VK_LBUTTON] &= ~keydown;
      if (in.mi.dwFlags & MOUSEEVENTF_RIGHTDOWN) asyncstate[VK_RBUTTON] |= keydown;
      if (in.mi.dwFlags & MOUSEEVENTF_RIGHTUP) asyncstate[VK_RBUTTON] &= ~keydown;
    }
    qinput(&in);
  }
  return n;
}

}  // extern "C"
