// Input as a person or SendInput gives it, queued in arrival order, and turned into the message
// it makes when the program asks for one: its target by the focus and the pointer at that moment.
#include "host/user32/user.h"
#include "host/front.h"
#include <deque>
#include <stdlib.h>
#include <string.h>

namespace {

struct rawinput {
  INPUT in;
  BYTE ch;     // the character a front-end key makes, 0 for one to derive
  HWND close;  // a person closing this window: in turn with the keys and clicks before it
};

std::deque<rawinput> inputs;

// The last key message retrieved and the character its key made, for TranslateMessage.
MSG lastkey;
BYTE lastkeych;

// A second press within this time and this box around the first is a double-click, as Windows
// has them by default (milliseconds, pixels).
const DWORD dblclicktime = 500;
const int dblclickbox = 4;

// Where the last button press went, for double-clicks.
struct {
  HWND h;
  UINT msg;
  DWORD time;
  POINT pt;
  bool dbl;
} lastclick;

// The buttons and keys held, as a mouse message's wParam gives them.
WORD mousekeys() {
  WORD keys = 0;
  if (GetKeyState(VK_LBUTTON) < 0) keys |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) keys |= MK_RBUTTON;
  if (GetKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
  return keys;
}

// ---- Input turned into messages, one kind at a time ----

// A person closing a window: a window that went, or that a modal dialog disabled meanwhile,
// takes no close.
bool closemsg(HWND h, MSG* m) {
  wnd* w = wget(h);
  if (!w || !wenabled(w)) return false;
  m->hwnd = h;
  m->message = WM_SYSCOMMAND;
  m->wParam = SC_CLOSE;
  return true;
}

// A key goes to the focus, else to the active window as a system key; with Alt (but not with
// Control, as AltGr is) or F10 it is a system key too.
bool keymsg(const rawinput& ri, MSG* m, bool apply) {
  const KEYBDINPUT& k = ri.in.ki;
  WORD vk = k.wVk;
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) vk = VK_SHIFT;
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) vk = VK_CONTROL;
  if (vk == VK_LMENU || vk == VK_RMENU) vk = VK_MENU;
  bool up = (k.dwFlags & KEYEVENTF_KEYUP) != 0;
  bool wasdown = GetKeyState(vk) < 0;
  if (apply) kbevent(vk, up);
  bool alt = vk == VK_MENU ? !up : (GetKeyState(VK_MENU) < 0);
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  bool sys = (alt && !ctrl) || vk == VK_F10;
  HWND target = GetFocus();
  if (!target) {
    target = GetActiveWindow();
    sys = true;
  }
  if (!target) return false;
  m->hwnd = target;
  m->message = up ? (sys ? WM_SYSKEYUP : WM_KEYUP) : (sys ? WM_SYSKEYDOWN : WM_KEYDOWN);
  m->wParam = vk;
  UINT scan = kbscan(vk);
  m->lParam =
    (LPARAM)(DWORD)(1 | (scan << 16) | ((k.dwFlags & KEYEVENTF_EXTENDEDKEY) ? keyextended : 0) |
                    (alt ? keyalt : 0) | ((up || wasdown) ? keywasdown : 0) |
                    (up ? keyreleased : 0));
  if (apply && !up) {
    lastkey = *m;
    lastkeych = ri.ch ? ri.ch : kbchar(vk);
  }
  return true;
}

// Where the pointer is after a mouse input: moved by it, to an absolute place on the screen's
// 65536 by 65536 or by pixels.
POINT movedpointer(const MOUSEINPUT& mi, bool apply) {
  POINT p;
  ptrget(&p);
  if (!(mi.dwFlags & MOUSEEVENTF_MOVE)) return p;
  if (mi.dwFlags & MOUSEEVENTF_ABSOLUTE) {
    int sw, sh;
    frontscreen(&sw, &sh);
    p.x = (LONG)(((long long)mi.dx * sw) >> 16);
    p.y = (LONG)(((long long)mi.dy * sh) >> 16);
  } else {
    p.x += mi.dx;
    p.y += mi.dy;
  }
  if (apply) ptrset(p.x, p.y);
  ptrget(&p);
  return p;
}

// The wheel goes to the window under the pointer, whichever has the focus, in screen
// coordinates.
bool wheelmsg(const MOUSEINPUT& mi, POINT p, MSG* m) {
  bool nonclient;
  HWND target = fcapture();
  if (!target) target = wfrompoint(p, &nonclient);
  wnd* w = wget(target);
  if (!w || !wenabled(w)) return false;
  m->hwnd = target;
  m->message = WM_MOUSEWHEEL;
  m->wParam = MAKEWPARAM(mousekeys(), (WORD)mi.mouseData);
  m->lParam = MAKELPARAM((WORD)(SHORT)p.x, (WORD)(SHORT)p.y);
  return true;
}

// Only the close box acts outside client areas: a press there closes the window. Makes no
// message of its own.
void nonclientpress(HWND target, wnd* w, POINT p) {
  RECT wr;
  GetWindowRect(target, &wr);
  int l, t, r, b;
  wnonclient(w, &l, &t, &r, &b);
  bool closebox = !(w->style & WS_CHILD) && (w->style & WS_SYSMENU) && p.y >= wr.top &&
                  p.y < wr.top + t && p.x >= wr.right - r - mcaption && p.x < wr.right - r;
  factivate(wtoplevel(target));
  if (closebox) PostMessageA(target, WM_SYSCOMMAND, SC_CLOSE, MAKELONG(p.x, p.y));
}

// A second press of the same button soon after, at the same place, on a window whose class
// asks for it, is a double-click; each press is kept for the next.
bool doubleclick(HWND target, UINT msg, DWORD time, POINT p) {
  wnd* tw = wget(target);
  bool dbl = lastclick.h == target && lastclick.msg == msg && !lastclick.dbl &&
             time - lastclick.time <= dblclicktime &&
             labs(p.x - lastclick.pt.x) <= dblclickbox / 2 &&
             labs(p.y - lastclick.pt.y) <= dblclickbox / 2 && tw &&
             (wclasses()[tw->cls].wc.style & CS_DBLCLKS);
  lastclick.h = target;
  lastclick.msg = msg;
  lastclick.time = time;
  lastclick.pt = p;
  lastclick.dbl = dbl;
  return dbl;
}

// A press activates the window's top-level window first, unless the window says not to
// (WM_MOUSEACTIVATE); false when the window went meanwhile.
bool pressactivates(HWND target, UINT msg) {
  HWND top = wtoplevel(target);
  if (top == GetActiveWindow()) return true;
  LRESULT r = wsend(target, WM_MOUSEACTIVATE, (WPARAM)top, MAKELONG(HTCLIENT, msg));
  if (r != MA_NOACTIVATE && wget(top)) factivate(top);
  return wget(target) != 0;
}

// A move, press or release goes to the window that has the capture, else to the window under
// the pointer, in its client coordinates.
bool buttonmsg(const MOUSEINPUT& mi, POINT p, MSG* m, bool apply) {
  UINT msg = WM_MOUSEMOVE;
  WORD vk = 0;
  bool up = false;
  if (mi.dwFlags & MOUSEEVENTF_LEFTDOWN)
    msg = WM_LBUTTONDOWN, vk = VK_LBUTTON;
  else if (mi.dwFlags & MOUSEEVENTF_LEFTUP)
    msg = WM_LBUTTONUP, vk = VK_LBUTTON, up = true;
  else if (mi.dwFlags & MOUSEEVENTF_RIGHTDOWN)
    msg = WM_RBUTTONDOWN, vk = VK_RBUTTON;
  else if (mi.dwFlags & MOUSEEVENTF_RIGHTUP)
    msg = WM_RBUTTONUP, vk = VK_RBUTTON, up = true;
  bool nonclient = false;
  HWND target = fcapture();
  if (!target) target = wfrompoint(p, &nonclient);
  if (apply && vk) kbevent(vk, up);
  if (!target) return false;
  wnd* w = wget(target);
  if (!w || !wenabled(w)) return false;
  if (nonclient) {
    if (msg == WM_LBUTTONDOWN && apply) nonclientpress(target, w, p);
    return false;
  }
  if (apply && (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN)) {
    if (!pressactivates(target, msg)) return false;
    if (doubleclick(target, msg, m->time, p)) msg += 2;  // WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK
  }
  POINT o;
  wclientorigin(w, &o);
  POINT c = {p.x - o.x, p.y - o.y};
  m->hwnd = target;
  m->message = msg;
  m->wParam = mousekeys();
  m->lParam = MAKELONG((WORD)(SHORT)c.x, (WORD)(SHORT)c.y);
  return true;
}

// Turns the oldest input into the message it makes now (target by the focus and the pointer at
// this moment, as Windows decides at retrieval). Returns false when it makes none; apply=false
// only looks.
bool inputmsg(const rawinput& ri, MSG* m, bool apply) {
  memset(m, 0, sizeof *m);
  m->time = GetTickCount();
  ptrget(&m->pt);
  if (ri.close) return closemsg(ri.close, m);
  if (ri.in.type == INPUT_KEYBOARD) return keymsg(ri, m, apply);
  if (ri.in.type != INPUT_MOUSE) return false;
  m->pt = movedpointer(ri.in.mi, apply);
  if (ri.in.mi.dwFlags & MOUSEEVENTF_WHEEL) return wheelmsg(ri.in.mi, m->pt, m);
  return buttonmsg(ri.in.mi, m->pt, m, apply);
}

}  // namespace

// ---- The queue of input ----

bool qpeek(MSG* m) {
  while (!inputs.empty()) {
    if (inputmsg(inputs.front(), m, false)) return true;
    // Makes no message now (no focus, a disabled window): it is used up all the same.
    inputmsg(inputs.front(), m, true);
    inputs.pop_front();
  }
  return false;
}

bool qtake(MSG* m) {
  if (inputs.empty()) return false;
  rawinput ri = inputs.front();
  inputs.pop_front();
  return inputmsg(ri, m, true);
}

void qinput(const INPUT* in) {
  rawinput ri;
  memset(&ri, 0, sizeof ri);
  ri.in = *in;
  inputs.push_back(ri);
}

void hostkey(WORD vk, BYTE ch, bool up) {
  rawinput ri;
  memset(&ri, 0, sizeof ri);
  ri.in.type = INPUT_KEYBOARD;
  ri.in.ki.wVk = vk;
  ri.in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  ri.ch = ch;
  inputs.push_back(ri);
}

void hostmouse(int x, int y, int button, bool up) {
  INPUT in;
  memset(&in, 0, sizeof in);
  in.type = INPUT_MOUSE;
  ptrset(x, y);
  if (button == 1)
    in.mi.dwFlags = up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
  else if (button == 2)
    in.mi.dwFlags = up ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN;
  else
    in.mi.dwFlags = 0;
  qinput(&in);
}

void hostwheel(int x, int y, int delta) {
  INPUT in;
  memset(&in, 0, sizeof in);
  in.type = INPUT_MOUSE;
  ptrset(x, y);
  in.mi.dwFlags = MOUSEEVENTF_WHEEL;
  in.mi.mouseData = (DWORD)delta;
  qinput(&in);
}

void hostclose(HWND h) {
  rawinput ri;
  memset(&ri, 0, sizeof ri);
  ri.close = h;
  inputs.push_back(ri);
}

extern "C" {

UINT WINAPI SendInput(UINT n, LPINPUT inputs, int size) {
  if (!inputs || size != (int)sizeof(INPUT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  for (UINT i = 0; i < n; i++) {
    kbsent(inputs[i]);
    qinput(&inputs[i]);
  }
  return n;
}

BOOL WINAPI TranslateMessage(const MSG* m) {
  if (!m || (m->message != WM_KEYDOWN && m->message != WM_SYSKEYDOWN)) return FALSE;
  BYTE ch;
  if (m->hwnd == lastkey.hwnd && m->message == lastkey.message && m->wParam == lastkey.wParam &&
      m->lParam == lastkey.lParam && m->time == lastkey.time)
    ch = lastkeych;
  else
    ch = kbchar((WORD)m->wParam);
  if (!ch) return FALSE;
  PostMessageA(m->hwnd, m->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, ch, m->lParam);
  return TRUE;
}

}  // extern "C"
