// Focus and input: SetFocus's messages, subclassing through GWL_WNDPROC, the key state after
// synthetic input, Shift+Tab reaching a subclassed control, and the queue: timers with and
// without a window, posted messages, the quit message.
#include <gtest/gtest.h>
#include "tests/user/ui.h"
#include <algorithm>

namespace {

// The log that spy and timerwin both append to. Tests clear it before the part they check, then
// compare the entries in order.
std::vector<std::string> got;
// Has to be set before spy is installed, because spy passes nearly every message on to it.
WNDPROC oldproc;

// Logs first, then forwards, so the list box still behaves as usual. For the focus messages wp is
// the other window, logged only as 1 or 0 for null.
LRESULT CALLBACK spy(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_SETFOCUS) got.push_back("setfocus from " + std::to_string(wp != 0));
  if (m == WM_KILLFOCUS) got.push_back("killfocus to " + std::to_string(wp != 0));
  if (m == WM_KEYDOWN && wp == VK_TAB)
    got.push_back(GetKeyState(VK_SHIFT) < 0 ? "shift+tab" : "tab");
  if (m == WM_KEYDOWN && wp == 'A') return 0;  // swallowed here: the list never sees it
  return CallWindowProcA(oldproc, w, m, wp, lp);
}

TEST(focus, setfocusandsubclass) {
  mainwin m;
  HWND a = child("listbox", LBS_NOTIFY, 0, 0, 100, 100, m.w);
  HWND b = child("edit", 0, 0, 120, 100, 20, m.w);
  oldproc = (WNDPROC)GetWindowLongA(a, GWL_WNDPROC);
  EXPECT_EQ((WNDPROC)SetWindowLongA(a, GWL_WNDPROC, (LONG_PTR)spy), oldproc);
  EXPECT_EQ((WNDPROC)GetWindowLongA(a, GWL_WNDPROC), spy);
  got.clear();
  // SetFocus returns the window that had the focus before, here the main window.
  EXPECT_EQ(SetFocus(a), m.w);
  EXPECT_EQ(GetFocus(), a);
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(SetFocus(a), b);
  std::string s;
  for (auto& x : got) s += x + ",";
  // Focus goes main window, a, b, a: a gains it, loses it to b and gains it back, each time with
  // another window named.
  EXPECT_EQ(s, "setfocus from 1,killfocus to 1,setfocus from 1,");
  got.clear();
  presswith(VK_SHIFT, VK_TAB);
  press(VK_TAB);
  pumpfor(150);
  s.clear();
  for (auto& x : got) s += x + ",";
  EXPECT_EQ(s, "shift+tab,tab,");
  // Puts the list's own procedure back, so nothing below is logged.
  SetWindowLongA(a, GWL_WNDPROC, (LONG_PTR)oldproc);
  // A disabled window cannot take the focus.
  EnableWindow(b, FALSE);
  EXPECT_EQ(SetFocus(b), nullptr);
  EXPECT_EQ(GetFocus(), a);
}

TEST(focus, keystate) {
  mainwin m;
  HWND e = child("edit", 0, 0, 0, 200, 20, m.w);
  SetFocus(e);
  keydown(VK_SHIFT);
  // GetKeyState follows the messages taken from the queue, so the key press must be pumped first.
  pumpfor(100);
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
  press('A');
  keyup(VK_SHIFT);
  pumpfor(100);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  press('B');
  pumpfor(100);
  // A was pressed with Shift held, B after its release, hence one capital and one small letter.
  EXPECT_EQ(textof(e), "Ab");
}

int ticks;
void CALLBACK counttick(HWND, UINT m, UINT_PTR, DWORD) {
  if (m == WM_TIMER) ticks++;
}

LRESULT CALLBACK timerwin(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_TIMER) got.push_back("timer " + std::to_string(wp));
  if (m == WM_USER) got.push_back("user " + std::to_string(wp));
  return DefWindowProcA(w, m, wp, lp);
}

TEST(queue, timersandquit) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = timerwin;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "timerwin";
  RegisterClassA(&wc);
  HWND w = CreateWindowExA(0, "timerwin", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           wc.hInstance, nullptr);
  got.clear();
  ticks = 0;
  // Without a window the system picks the timer's ID, so the returned value is kept for KillTimer.
  UINT_PTR t = SetTimer(nullptr, 0, 20, counttick);
  EXPECT_NE(t, 0u);
  EXPECT_EQ(SetTimer(w, 7, 20, nullptr), 7u);
  // WM_TIMER is handed out only when no posted message waits, so this one is logged first.
  PostMessageA(w, WM_USER, 1, 0);
  MSG msg;
  // GetMessageA waits for the timers; the posted message comes first.
  while (ticks < 3 && GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got[0], "user 1");
  EXPECT_NE(std::find(got.begin(), got.end(), "timer 7"), got.end());
  EXPECT_TRUE(KillTimer(nullptr, t));
  EXPECT_TRUE(KillTimer(w, 7));
  // The timer is already gone, so a second kill fails.
  EXPECT_FALSE(KillTimer(w, 7));
  PostQuitMessage(3);
  // GetMessageA returns 0 for WM_QUIT, whose wParam carries the exit code 3.
  EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, (UINT)WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
  DestroyWindow(w);
}

}  // namespace
