// Test fixtures over user32 alone: the test main window, input through SendInput, the pump.
#include "tests/user/ui.h"

// One log shared by a whole test: mainproc appends to it, and the mainwin constructor empties it
// once the window has settled.
std::vector<std::string> seen;
// -1 lets the list box carry out the key's default action; each new mainwin restores it.
LRESULT vkeyanswer = -1;

namespace {

// Cases that break are logged and still reach DefWindowProcA. WM_ACTIVATE needs that, since its
// default handling gives the window the focus and so produces the "setfocus" entry.
LRESULT CALLBACK mainproc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_SETFOCUS: seen.push_back("setfocus"); break;
    case WM_KILLFOCUS: seen.push_back("killfocus"); break;
    case WM_ACTIVATE: seen.push_back("activate " + std::to_string(LOWORD(wp) ? 1 : 0)); break;
    case WM_ENABLE: seen.push_back("enable " + std::to_string(wp ? 1 : 0)); break;
    case WM_VKEYTOITEM:
      seen.push_back("vkeytoitem " + std::to_string(LOWORD(wp)));
      return vkeyanswer;
    case WM_COMMAND:
      seen.push_back("command " + std::to_string(LOWORD(wp)) + " " + std::to_string(HIWORD(wp)));
      return 0;
    // The cast keeps the sign: a high word of 0xFF88 is logged as -120, not 65416.
    case WM_MOUSEWHEEL: seen.push_back("wheel " + std::to_string((SHORT)HIWORD(wp))); return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

std::function<void(HWND)> modalfn;
HWND modalowner;

// Ticks repeat until the active window is a visible one owned by modalowner; earlier ticks leave
// the timer running.
void CALLBACK modaltick(HWND, UINT, UINT_PTR id, DWORD) {
  HWND a = GetActiveWindow();
  if (!a || a == modalowner || GetWindow(a, GW_OWNER) != modalowner || !IsWindowVisible(a)) return;
  KillTimer(nullptr, id);
  // The slot is emptied before the call, so fn may itself arm whenmodal for a further box without
  // having it wiped afterwards.
  auto fn = modalfn;
  modalfn = nullptr;
  if (fn) fn(a);
}

HWND current;

void send(WORD vk, bool up) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  // These virtual keys are shared with the numeric keypad; the extended flag marks them as the
  // separate navigation keys.
  bool ext = vk == VK_DELETE || vk == VK_HOME || vk == VK_END || vk == VK_UP || vk == VK_DOWN ||
             vk == VK_LEFT || vk == VK_RIGHT || vk == VK_PRIOR || vk == VK_NEXT;
  if (ext) in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  SendInput(1, &in, sizeof in);
}

const DWORD patience = 20000;  // ms that input may take to arrive: generous

// Dispatches until a message that matches has been dispatched, or the patience runs out.
bool pumpthrough(const std::function<bool(const MSG&)>& match) {
  DWORD start = GetTickCount();
  MSG m;
  // The unsigned difference stays right when the tick count wraps past zero.
  while (GetTickCount() - start <= patience) {
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
      if (match(m)) return true;
    }
    Sleep(5);
  }
  return false;
}

void pointto(HWND w, int x, int y) {
  POINT p = {x, y};
  ClientToScreen(w, &p);
  int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  INPUT in = {};
  in.type = INPUT_MOUSE;
  // Absolute moves span 0 to 65535 across the screen, rounded to nearest by adding half the width.
  // On a screen 1920 wide, x 1919 gives 65535 and x 960 gives 32785.
  in.mi.dx = (p.x * 65535 + cx / 2) / (cx - 1);
  in.mi.dy = (p.y * 65535 + cy / 2) / (cy - 1);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof in);
}

}  // namespace

mainwin::mainwin() {
  // The class is registered once per process and shared by every later mainwin.
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = mainproc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "usertest";
    registered = RegisterClassA(&wc) != 0;
  }
  w = CreateWindowExA(0, "usertest", "test", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleA(nullptr),
                      nullptr);
  ShowWindow(w, SW_SHOW);
  UpdateWindow(w);
  current = w;
  // Activation and the messages trailing it are pumped through before the log is cleared, so a
  // test's entries start from a settled, active window.
  pumpuntil([&] { return GetActiveWindow() == w; });
  pumpfor(50);
  seen.clear();
  vkeyanswer = -1;
}

mainwin::~mainwin() {
  DestroyWindow(w);
  pumpfor(20);
  current = nullptr;
}

HWND child(const char* cls, DWORD style, int x, int y, int w, int h, HWND parent, int id) {
  return CreateWindowExA(0, cls, nullptr, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                         (HMENU)(UINT_PTR)id, GetModuleHandleA(nullptr), nullptr);
}

// The condition is tested before any dispatch and again after each message, so pumping stops at
// the first one that fulfils it and the rest stay queued.
bool pumpuntil(const std::function<bool()>& cond, DWORD limit) {
  DWORD start = GetTickCount();
  MSG m;
  while (!cond()) {
    if (GetTickCount() - start > limit) return cond();
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
      if (cond()) return true;
    }
    Sleep(5);
  }
  return true;
}

void pumpfor(DWORD ms) {
  DWORD start = GetTickCount();
  MSG m;
  do {
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    Sleep(5);
  } while (GetTickCount() - start < ms);
}

void keydown(WORD vk) { send(vk, false); }
void keyup(WORD vk) { send(vk, true); }
// Input is only injected here; a caller must pump before it can see the effect.
void press(WORD vk) {
  send(vk, false);
  send(vk, true);
}
void presswith(WORD mod, WORD vk) {
  send(mod, false);
  press(vk);
  send(mod, true);
}

bool presswait(WORD vk, WORD mod) {
  if (mod)
    presswith(mod, vk);
  else
    press(vk);
  // Key-ups arrive in the order sent, so once the modifier's, or without one the key's own, is
  // dispatched, everything before it has been too.
  WORD last = mod ? mod : vk;
  return pumpthrough([&](const MSG& m) { return m.message == WM_KEYUP && m.wParam == last; });
}

// Letters map to their upper-case codes, which are their virtual keys, and no Shift is sent; a
// character outside the handled set is skipped.
void typekeys(const char* s) {
  for (; *s; s++) {
    char c = *s;
    if (c >= 'a' && c <= 'z')
      press((WORD)(c - 'a' + 'A'));
    else if (c >= '0' && c <= '9')
      press((WORD)c);
    else if (c == '.')
      press(VK_OEM_PERIOD);
    else if (c == '[')
      press(VK_OEM_4);
    else if (c == '-')
      press(VK_OEM_MINUS);
  }
}

void click(HWND w, int x, int y, int clicks) {
  pointto(w, x, y);
  // The pairs follow each other without a pause, so clicks of 2 falls within the double-click
  // time.
  for (int i = 0; i < clicks; i++) {
    INPUT b[2] = {};
    b[0].type = b[1].type = INPUT_MOUSE;
    b[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    b[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, b, sizeof(INPUT));
  }
}

bool wheelat(HWND w, int x, int y, int delta) {
  pointto(w, x, y);
  INPUT in = {};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = MOUSEEVENTF_WHEEL;
  in.mi.mouseData = (DWORD)delta;
  SendInput(1, &in, sizeof in);
  return pumpthrough([](const MSG& m) { return m.message == WM_MOUSEWHEEL; });
}

int rowsinview(HWND e) {
  RECT r = {};
  SendMessageA(e, EM_GETRECT, 0, (LPARAM)&r);
  // Positions are signed 16-bit, as a row scrolled above the view has a negative y.
  int y0 = (SHORT)HIWORD(SendMessageA(e, EM_POSFROMCHAR, SendMessageA(e, EM_LINEINDEX, 0, 0), 0));
  int y1 = (SHORT)HIWORD(SendMessageA(e, EM_POSFROMCHAR, SendMessageA(e, EM_LINEINDEX, 1, 0), 0));
  // Rows at y 1 and 17 in a rectangle 200 high give 200 / 16 = 12; a partly shown row is not
  // counted.
  return y1 > y0 ? (r.bottom - r.top) / (y1 - y0) : 0;
}

std::string textof(HWND w) {
  static char buf[40000];
  // If no text is fetched the result is empty rather than the previous call's; text beyond 39999
  // bytes is cut.
  buf[0] = 0;
  GetWindowTextA(w, buf, sizeof buf);
  return buf;
}

std::string items(HWND lb) {
  std::string r;
  int n = (int)SendMessageA(lb, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; i++) {
    // LB_GETTEXT is given no buffer size, so each entry must be shorter than 600 bytes.
    char buf[600] = {};
    SendMessageA(lb, LB_GETTEXT, i, (LPARAM)buf);
    if (i) r += "|";
    r += buf;
  }
  return r;
}

// Call this before the blocking call that opens the box: the timer has no window, and the box's
// own message loop dispatches its ticks. There is one slot, so arming again before it fires
// replaces fn.
void whenmodal(const std::function<void(HWND)>& fn) {
  modalfn = fn;
  modalowner = current;
  SetTimer(nullptr, 0, 30, modaltick);
}
