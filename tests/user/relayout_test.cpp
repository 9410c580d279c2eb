// The layer's relayout, which a terminal asks for when it changes size: the main window's
// controls go where the program's own layout puts them at the new size, and keep what they show.
// Windows lays a window out once, hence tests for the host only.
#include <gtest/gtest.h>
#include "host/front.h"
#include "tests/user/ui.h"

namespace {

const int cellw = 7, cellh = 16;  // the pixels of a terminal's cell
const int entries = 120;

// The browser's layout on a main window whose client area is a terminal of cols by rows cells
// but its title and status rows: the list in the upper half, the pane in the lower, each the
// whole width.
struct browser {
  mainwin m;
  HWND list, pane;
  browser(int cols, int rows) {
    list = child("listbox", WS_BORDER | LBS_NOTIFY, 0, 0, 0, 0, m.w);
    pane = child("edit", WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0, 0, 0, m.w);
    char t[16];
    for (int i = 0; i < entries; i++) {
      snprintf(t, sizeof t, "f%03d", i);
      SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)t);
    }
    std::string text;
    for (int i = 0; i < 2000; i++) text += "slowo" + std::to_string(i) + " ";
    SetWindowTextA(pane, text.c_str());
    size(cols, rows);
    RECT c;
    GetClientRect(m.w, &c);
    MoveWindow(list, 0, 0, c.right, c.bottom / 2, TRUE);
    MoveWindow(pane, 0, c.bottom / 2, c.right, c.bottom / 2, TRUE);
  }
  // The main window sized as the terminal fits it, its controls left where they are.
  void size(int cols, int rows) {
    RECT w, c;
    GetWindowRect(m.w, &w);
    GetClientRect(m.w, &c);
    int ncw = (w.right - w.left) - c.right, nch = (w.bottom - w.top) - c.bottom;
    MoveWindow(m.w, w.left, w.top, cols * cellw + ncw, (rows - 2) * cellh + nch, TRUE);
  }
  void resize(int cols, int rows) {
    size(cols, rows);
    hostrelayout(m.w);
  }
  // A control's rectangle in the client area.
  std::string place(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    POINT o = {0, 0};
    ClientToScreen(m.w, &o);
    return std::to_string(r.left - o.x) + "," + std::to_string(r.top - o.y) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
  }
  std::string places() { return place(list) + " " + place(pane); }
  int sel() { return (int)SendMessageA(list, LB_GETCURSEL, 0, 0); }
  int top() { return (int)SendMessageA(list, LB_GETTOPINDEX, 0, 0); }
  int first() { return (int)SendMessageA(pane, EM_GETFIRSTVISIBLELINE, 0, 0); }
  int rowof(int pos) { return (int)SendMessageA(pane, EM_LINEFROMCHAR, pos, 0); }
  int start(int row) { return (int)SendMessageA(pane, EM_LINEINDEX, row, 0); }
  int caret() {
    DWORD a = 0, b = 0;
    SendMessageA(pane, EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
    return (int)b;
  }
};

// Through terminals smaller and larger and back, the controls stand where a browser started at
// each size has them: the list's place is the one its layout asked for, not the whole entries it
// was cut to, and nothing drifts.
TEST(relayout, asstartedatthatsize) {
  browser b(80, 24);
  struct {
    int cols, rows;
  } sizes[] = {{40, 12}, {200, 60}, {80, 24}, {100, 30}, {61, 17}, {33, 9}, {200, 60}, {80, 24}};
  for (auto& s : sizes) {
    b.resize(s.cols, s.rows);
    browser fresh(s.cols, s.rows);
    EXPECT_EQ(b.places(), fresh.places()) << s.cols << "x" << s.rows;
  }
}

// The list's selection stays in sight where it was in sight, by as few entries as it takes;
// scrolled away, it stays away and the top stays where it can. Through a run of sizes the top
// is the one it had before them, as far as each allows.
TEST(relayout, listkeepsitsselection) {
  browser b(80, 24);
  SendMessageA(b.list, LB_SETCURSEL, 7, 0);
  ASSERT_EQ(b.top(), 0);
  b.resize(40, 12);  // two entries shown
  EXPECT_EQ(b.sel(), 7);
  EXPECT_EQ(b.top(), 6);
  b.resize(200, 60);
  EXPECT_EQ(b.sel(), 7);
  EXPECT_EQ(b.top(), 0);
  SendMessageA(b.list, LB_SETTOPINDEX, 50, 0);
  b.resize(40, 12);
  EXPECT_EQ(b.sel(), 7);
  EXPECT_EQ(b.top(), 50);
  SendMessageA(b.list, LB_SETTOPINDEX, entries, 0);
  b.resize(80, 24);
  EXPECT_EQ(b.top(), entries - 8) << "the last page full";
}

// The pane's first row begins with the text that began it before, as far as the new width's
// rows allow; the caret and a selection stay, and a caret in sight stays in sight.
TEST(relayout, panekeepsitsfirstrowandcaret) {
  browser b(80, 24);
  SendMessageA(b.pane, EM_LINESCROLL, 0, 10);
  int text = b.start(b.first());
  ASSERT_GT(text, 0);
  SendMessageA(b.pane, EM_SETSEL, text + 2, text + 6);
  struct {
    int cols, rows;
  } sizes[] = {{40, 12}, {200, 60}, {61, 17}, {80, 24}};
  for (auto& s : sizes) {
    b.resize(s.cols, s.rows);
    EXPECT_EQ(b.rowof(text), b.first()) << s.cols << "x" << s.rows;
    DWORD from = 0, to = 0;
    SendMessageA(b.pane, EM_GETSEL, (WPARAM)&from, (LPARAM)&to);
    EXPECT_EQ((int)from, text + 2) << s.cols << "x" << s.rows;
    EXPECT_EQ((int)to, text + 6) << s.cols << "x" << s.rows;
  }
  EXPECT_EQ(b.first(), 10) << "back at the start size, the rows it had";
  // The caret on the last row in view: a narrower pane has more rows above it, and it stays in
  // sight at the bottom; one scrolled away stays away.
  int rows = rowsinview(b.pane), last = b.start(b.first() + rows - 1);
  SendMessageA(b.pane, EM_SETSEL, last, last);
  b.resize(40, 24);
  int crow = b.rowof(b.caret());
  EXPECT_GE(crow, b.first());
  EXPECT_LT(crow, b.first() + rowsinview(b.pane));
  EXPECT_GT(crow, b.rowof(text)) << "the first row had to give way";
  SendMessageA(b.pane, EM_SETSEL, 0, 0);
  SendMessageA(b.pane, EM_LINESCROLL, 0, 20);
  text = b.start(b.first());
  b.resize(80, 24);
  EXPECT_EQ(b.rowof(text), b.first());
  EXPECT_EQ(b.caret(), 0);
}

}  // namespace
