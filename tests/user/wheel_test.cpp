// The mouse wheel in the list box and in the view pane's edit: how far WM_MOUSEWHEEL scrolls
// them, what it leaves alone, and which window the wheel's input reaches.
#include <gtest/gtest.h>
#include "tests/user/ui.h"

namespace {

const int notch = 120;     // WHEEL_DELTA: one notch of the wheel
const int wheellines = 3;  // what Wine's SPI_GETWHEELSCROLLLINES gives: lines a notch scrolls
const int entries = 60;    // the list's entries and the pane's lines: many pages of them
const int picked = 2;      // the list's selection, in the first page
const int caretat = 13;    // the pane's caret, in its second line
const int small = 24;      // a height that shows fewer entries or rows than a notch scrolls
const int width = 300, half = 200;  // each control's size, one above the other
const int spin = 100;               // notches that go past either end

// A list box with the browser's styles and a pane below it, both full, with a selection and a
// caret that the wheel must not move.
struct scene {
  mainwin m;
  HWND lb, pane;
  scene(int height = half) {
    lb = child("listbox", LBS_SORT | LBS_NOTIFY, 0, 0, width, height, m.w);
    pane = child("edit", WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, 0, half, width, height, m.w);
    std::string text;
    char t[32];
    for (int i = 0; i < entries; i++) {
      snprintf(t, sizeof t, "entry %02d", i);
      SendMessageA(lb, LB_ADDSTRING, 0, (LPARAM)t);
      text += std::string(t) + "\r\n";
    }
    SetWindowTextA(pane, text.c_str());
    SendMessageA(lb, LB_SETCURSEL, picked, 0);
    SendMessageA(pane, EM_SETSEL, caretat, caretat);
  }
  int top(HWND w) {
    return (int)SendMessageA(w, w == lb ? LB_GETTOPINDEX : EM_GETFIRSTVISIBLELINE, 0, 0);
  }
  // Entries or rows in view.
  int visible(HWND w) {
    if (w == lb) {
      RECT r = {};
      GetClientRect(lb, &r);
      int h = (int)SendMessageA(lb, LB_GETITEMHEIGHT, 0, 0);
      return h > 0 ? r.bottom / h : 0;
    }
    return rowsinview(pane);
  }
  int count(HWND w) { return (int)SendMessageA(w, w == lb ? LB_GETCOUNT : EM_GETLINECOUNT, 0, 0); }
  // What the wheel must not move.
  std::string marks() {
    DWORD a = 0, b = 0;
    SendMessageA(pane, EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
    return "selected " + std::to_string(SendMessageA(lb, LB_GETCURSEL, 0, 0)) + ", caret " +
           std::to_string(a) + "-" + std::to_string(b);
  }
};

std::string joined(const std::vector<std::string>& v) {
  std::string r;
  for (auto& x : v) r += x + ",";
  return r;
}

void roll(HWND w, int delta, WORD keys = 0) {
  RECT r;
  GetWindowRect(w, &r);
  SendMessageA(w, WM_MOUSEWHEEL, MAKEWPARAM(keys, (WORD)(SHORT)delta),
               MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

// A notch scrolls three lines; a part of a notch scrolls its part of them, and what is left
// over counts with the next turn in the same direction only. Neither the selection nor the
// caret moves, and the scrolling stops at either end.
TEST(wheel, scrolls) {
  scene s;
  std::string marks = s.marks();
  ASSERT_EQ(marks, "selected " + std::to_string(picked) + ", caret " + std::to_string(caretat) +
                     "-" + std::to_string(caretat));
  struct {
    int delta, moved;
  } steps[] = {
    {-notch, wheellines},
    {-notch, wheellines},
    {notch, -wheellines},
    {-2 * notch, 2 * wheellines},
    {-notch / 3, 1},
    {-notch / 3, 1},
    {-2 * notch / 3, 2},
    {-notch / 2, 1},
    {-notch / 6, 1},
    {-notch / 4, 0},
    {5 * notch / 12, -1},
    {-notch + 1, 2},
    {-1, 1},
  };
  for (HWND w : {s.lb, s.pane}) {
    const char* name = w == s.lb ? "list" : "pane";
    int n = s.visible(w);
    ASSERT_GE(n, wheellines) << name;
    ASSERT_GT(s.count(w) - n, 20) << name;
    ASSERT_EQ(s.top(w), 0) << name;
    int i = 0;
    for (auto& t : steps) {
      int before = s.top(w);
      roll(w, t.delta);
      EXPECT_EQ(s.top(w) - before, t.moved) << name << " step " << ++i << ", delta " << t.delta;
    }
    roll(w, -spin * notch);
    EXPECT_EQ(s.top(w), s.count(w) - n) << name << ": the last line at the bottom";
    roll(w, spin * notch);
    EXPECT_EQ(s.top(w), 0) << name;
    EXPECT_EQ(s.marks(), marks) << name;
  }
}

// A list scrolls at most the entries it shows at a notch, the edit three rows however few it
// shows.
TEST(wheel, smallwindows) {
  scene s(small);
  int n = s.visible(s.lb);
  ASSERT_GE(n, 1);
  ASSERT_LT(n, wheellines);
  int before = s.top(s.lb);  // the selection may have scrolled it
  roll(s.lb, -notch);
  EXPECT_EQ(s.top(s.lb), before + n);
  ASSERT_LT(s.visible(s.pane), wheellines);
  before = s.top(s.pane);
  roll(s.pane, -notch);
  EXPECT_EQ(s.top(s.pane), before + wheellines);
}

// With Ctrl or Shift held the controls do not scroll and pass the message to their parent.
TEST(wheel, modifiers) {
  scene s;
  std::string down = "wheel " + std::to_string(-notch) + ",";
  for (WORD keys : {(WORD)MK_CONTROL, (WORD)MK_SHIFT})
    for (HWND w : {s.lb, s.pane}) {
      seen.clear();
      roll(w, -notch, keys);
      EXPECT_EQ(s.top(w), 0) << keys;
      EXPECT_EQ(joined(seen), down) << keys;
    }
  seen.clear();
  roll(s.lb, notch);  // nothing to scroll: not passed on
  roll(s.pane, notch);
  EXPECT_EQ(joined(seen), "");
}

// The wheel's input goes to the window under the pointer, whichever has the focus.
TEST(wheel, input) {
  scene s;
  std::string down = "wheel " + std::to_string(-notch) + ",";
  RECT c;
  GetClientRect(s.m.w, &c);
  ASSERT_GT(c.right, width + 100);
  SetFocus(s.pane);
  ASSERT_TRUE(wheelat(s.lb, 50, 50, -notch)) << "no WM_MOUSEWHEEL came";
  EXPECT_EQ(s.top(s.lb), wheellines);
  EXPECT_EQ(s.top(s.pane), 0);
  SetFocus(s.lb);
  ASSERT_TRUE(wheelat(s.pane, 50, 50, -notch));
  EXPECT_EQ(s.top(s.lb), wheellines);
  EXPECT_EQ(s.top(s.pane), wheellines);
  seen.clear();
  ASSERT_TRUE(wheelat(s.m.w, (width + c.right) / 2, 100, -notch));
  EXPECT_EQ(s.top(s.lb), wheellines);
  EXPECT_EQ(s.top(s.pane), wheellines);
  EXPECT_EQ(joined(seen), down);
}

}  // namespace
