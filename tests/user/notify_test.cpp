// What the controls tell their parent by WM_COMMAND: an edit's changes, focus and full text, and
// a static's clicks when it asks for them with SS_NOTIFY.
#include <gtest/gtest.h>
#include <algorithm>
#include "tests/user/ui.h"

namespace {

// The codes of the notifications from control id, in order.
std::string codes(int id) {
  std::string s, from = "command " + std::to_string(id) + " ";
  for (auto& x : seen)
    if (x.rfind(from, 0) == 0) s += (s.empty() ? "" : ",") + x.substr(from.size());
  return s;
}

int count(int id) {
  std::string c = codes(id);
  return c.empty() ? 0 : 1 + (int)std::count(c.begin(), c.end(), ',');
}

// EN_UPDATE (1024) and EN_CHANGE (768) for a text set or typed, EN_MAXTEXT (1281) before them for
// a character past the limit, EN_SETFOCUS (256) and EN_KILLFOCUS (512); a multi-line edit says
// nothing of a text set by the program.
TEST(notify, edit) {
  mainwin m;
  HWND one = child("edit", WS_BORDER | ES_AUTOHSCROLL, 0, 0, 300, 20, m.w, 7);
  HWND multi = child("edit", WS_BORDER | ES_MULTILINE, 0, 40, 300, 60, m.w, 8);
  seen.clear();
  SetWindowTextA(one, "ab");
  SetWindowTextA(multi, "ab\r\ncd");
  EXPECT_EQ(codes(7), "1024,768");
  EXPECT_EQ(codes(8), "");
  SendMessageA(one, EM_LIMITTEXT, 3, 0);
  SetFocus(one);
  press('C');
  press('D');
  ASSERT_TRUE(pumpuntil([] { return count(7) >= 8; }));
  SetFocus(m.w);
  EXPECT_EQ(codes(7), "1024,768,256,1024,768,1281,1024,768,512");
  EXPECT_EQ(textof(one), "cab");
}

// A static with SS_NOTIFY reports a click as STN_CLICKED (0) and a double-click as STN_DBLCLK (1)
// after the click of its first press; one without it reports nothing.
TEST(notify, staticclicks) {
  mainwin m;
  HWND quiet = child("static", 0, 10, 10, 100, 20, m.w, 8);
  HWND told = child("static", SS_NOTIFY, 10, 40, 100, 20, m.w, 9);
  SetWindowTextA(quiet, "cicho");
  SetWindowTextA(told, "klik");
  click(quiet, 5, 5, 1);
  click(told, 5, 5, 1);
  ASSERT_TRUE(pumpuntil([] { return count(9) >= 1; }));
  EXPECT_EQ(codes(9), "0");
  pumpfor(600);  // the next click is not the second of a double-click
  seen.clear();
  click(told, 5, 5, 2);
  ASSERT_TRUE(pumpuntil([] { return count(9) >= 2; }));
  pumpfor(100);
  EXPECT_EQ(codes(9), "0,1");
  EXPECT_EQ(codes(8), "");
}

}  // namespace
