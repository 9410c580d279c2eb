// The edit control: lines broken at CR LF, the keys and typing of a multi-line and a single-line
// edit, selection with Shift, the password echo, and the text limit.
#include <gtest/gtest.h>
#include "tests/user/ui.h"

namespace {

std::string shown(HWND e) {
  std::string t = textof(e), r;
  for (char c : t)
    r += c == '\r'   ? std::string("\\r")
         : c == '\n' ? std::string("\\n")
         : c == '\t' ? std::string("\\t")
                     : std::string(1, c);
  DWORD a = 0, b = 0;
  SendMessageA(e, EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
  return r + " " + std::to_string(a) + "-" + std::to_string(b);
}

void keys(std::initializer_list<WORD> vks) {
  for (WORD vk : vks) press(vk);
  pumpfor(150);
}

// Texts too short to wrap; wrap_test.cpp has the rows of longer ones and the lone LF.
TEST(edit, linebreaks) {
  mainwin m;
  HWND e = child("edit", WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0, 700, 200, m.w);
  struct {
    const char* text;
    int lines, index1, len1;
  } cases[] = {
    {"a\r\nbc\r\nd", 3, 3, 2}, {"abc\r\n", 2, 5, 0},   {"", 1, -1, 0},
    {"\r\n\r\n", 3, 2, 0},     {"one line", 1, -1, 8},
  };
  for (auto& c : cases) {
    SetWindowTextA(e, c.text);
    EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), c.lines) << c.text;
    EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, 1, 0), c.index1) << c.text;
    int at = c.index1 >= 0 ? c.index1 : 0;
    EXPECT_EQ(SendMessageA(e, EM_LINELENGTH, at, 0), c.len1) << c.text;
  }
  // SetWindowTextA takes a long text whole.
  std::string big(35000, 'x');
  EXPECT_TRUE(SetWindowTextA(e, big.c_str()));
  EXPECT_EQ(GetWindowTextLengthA(e), 35000);
  EXPECT_EQ(SendMessageA(e, EM_GETLIMITTEXT, 0, 0), 30000);
}

TEST(edit, multilinekeys) {
  mainwin m;
  HWND e = child("edit", WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0, 700, 200, m.w);
  SetWindowTextA(e, "ab\r\ncd\r\nef");
  EXPECT_EQ(shown(e), "ab\\r\\ncd\\r\\nef 0-0");
  SetFocus(e);
  keys({'X', VK_TAB, VK_RETURN, VK_BACK, VK_END, 'Y', VK_HOME, VK_DELETE, VK_DOWN, 'Z'});
  EXPECT_EQ(shown(e), "\\taby\\r\\nzcd\\r\\nef 7-7");
  keys({VK_END, VK_DELETE});  // Delete at a line's end joins the lines
  EXPECT_EQ(shown(e), "\\taby\\r\\nzcdef 9-9");
}

TEST(edit, singleline) {
  mainwin m;
  HWND e = child("edit", WS_BORDER | ES_AUTOHSCROLL, 0, 0, 300, 20, m.w);
  EXPECT_EQ(SendMessageA(e, EM_GETLIMITTEXT, 0, 0), 30000);
  EXPECT_EQ(GetWindowLongA(e, GWL_STYLE) & WS_BORDER, 0);  // the edit draws its border itself
  SetWindowTextA(e, "hello");
  SetFocus(e);
  keys({VK_END, 'A', VK_LEFT, VK_LEFT, VK_BACK, VK_HOME, VK_DELETE, VK_RETURN, VK_TAB});
  EXPECT_EQ(shown(e), "eloa 0-0");
  keys({VK_END});
  presswith(VK_SHIFT, VK_LEFT);
  presswith(VK_SHIFT, VK_LEFT);
  pumpfor(100);
  EXPECT_EQ(shown(e), "eloa 2-4");
  keys({'X'});
  EXPECT_EQ(shown(e), "elx 3-3");
  presswith(VK_SHIFT, 'Q');
  pumpfor(100);
  EXPECT_EQ(shown(e), "elxQ 4-4");
}

TEST(edit, passwordandlimit) {
  mainwin m;
  HWND e = child("edit", WS_BORDER | ES_AUTOHSCROLL, 0, 0, 300, 20, m.w);
  SendMessageA(e, EM_SETPASSWORDCHAR, '*', 0);
  EXPECT_EQ(SendMessageA(e, EM_GETPASSWORDCHAR, 0, 0), '*');
  EXPECT_NE(GetWindowLongA(e, GWL_STYLE) & ES_PASSWORD, 0);
  SetFocus(e);
  SendMessageA(e, EM_LIMITTEXT, 4, 0);
  keys({'A', 'B', 'C', 'D', 'E', 'F'});
  EXPECT_EQ(shown(e), "abcd 4-4");  // the text itself, not its echo
  EXPECT_EQ(SendMessageA(e, EM_GETLIMITTEXT, 0, 0), 4);
  keys({VK_BACK, 'G'});
  EXPECT_EQ(shown(e), "abcg 4-4");
}

// EM_SETSEL, as a dialog selects its edit's text and the terminal places the caret: the caret at
// the second end, the text between selected; -1 or a number past the end is the end, and a start of
// -1 only lets the selection go.
TEST(edit, setsel) {
  mainwin m;
  HWND e = child("edit", WS_BORDER | ES_AUTOHSCROLL, 0, 0, 300, 20, m.w);
  SetFocus(e);
  struct {
    int from, to;
    const char* shows;
    const char* typed;  // after typing x there
  } cases[] = {
    {2, 2, "hello 2-2", "hexllo"}, {0, -1, "hello 0-5", "x"},    {1, 3, "hello 1-3", "hxlo"},
    {4, 1, "hello 1-4", "hxo"},    {3, 99, "hello 3-5", "helx"},
  };
  for (auto& c : cases) {
    SetWindowTextA(e, "hello");
    SendMessageA(e, EM_SETSEL, (WPARAM)c.from, (LPARAM)c.to);
    EXPECT_EQ(shown(e), c.shows) << c.from << "," << c.to;
    keys({'X'});
    EXPECT_EQ(textof(e), c.typed) << c.from << "," << c.to;
  }
  SetWindowTextA(e, "hello");
  SendMessageA(e, EM_SETSEL, 1, 3);
  SendMessageA(e, EM_SETSEL, (WPARAM)-1, 0);
  EXPECT_EQ(shown(e), "hello 3-3");
}

// A multi-line edit's rows, lines too short to wrap: EM_GETRECT holds a whole number of them,
// EM_POSFROMCHAR and EM_LINEFROMCHAR find a character's, EM_LINESCROLL moves the first one shown
// (EM_GETFIRSTVISIBLELINE) and no further than the text goes.
TEST(edit, rows) {
  mainwin m;
  HWND e = child("edit", WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0, 600, 200, m.w);
  const int lines = 30;
  std::string t;
  for (int i = 0; i < lines; i++) t += (i ? "\r\n" : "") + std::string("line ") + std::to_string(i);
  SetWindowTextA(e, t.c_str());
  auto start = [&](int line) { return (int)SendMessageA(e, EM_LINEINDEX, line, 0); };
  auto y = [&](int at) { return (int)(SHORT)HIWORD(SendMessageA(e, EM_POSFROMCHAR, at, 0)); };
  int top = y(start(0)), rowh = y(start(1)) - top;
  ASSERT_GT(rowh, 0);
  RECT r = {};
  SendMessageA(e, EM_GETRECT, 0, (LPARAM)&r);
  // How many rows that is depends on the frame the edit is drawn with (12 under Wine, whose
  // frame takes 2 pixels a side; 10 on the host, whose frame takes a character cell).
  int inview = (r.bottom - r.top) / rowh;
  EXPECT_EQ((r.bottom - r.top) % rowh, 0);
  ASSERT_GE(inview, 8);
  EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, start(5) + 2, 0), 5);
  EXPECT_EQ(SendMessageA(e, EM_POSFROMCHAR, t.size(), 0), -1);
  struct {
    int by, first;
  } scrolls[] = {{3, 3}, {5, 8}, {-2, 6}, {100, lines - inview}, {-100, 0}};
  for (auto& s : scrolls) {
    SendMessageA(e, EM_LINESCROLL, 0, s.by);
    EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), s.first) << s.by;
  }
  // Scrolled by three, the fourth line is shown first, where the first was.
  SendMessageA(e, EM_LINESCROLL, 0, 3);
  EXPECT_EQ(y(start(3)), top);
  EXPECT_EQ(y(start(5)), top + 2 * rowh);
}

// A line longer than the edit scrolls it sideways with the caret, a single-line edit's and a
// multi-line one's whose lines do not wrap (ES_AUTOHSCROLL): End brings the last character into
// the client area, Home the first back to its start. A single-line edit's first character shown
// (EM_GETFIRSTVISIBLELINE) moves with it; a multi-line edit's first row stays.
TEST(edit, scrollssideways) {
  mainwin m;
  std::string t;
  for (int i = 0; i < 40; i++) t += "word" + std::to_string(i);
  struct {
    DWORD style;
    bool multi;
  } cases[] = {
    {WS_BORDER | ES_AUTOHSCROLL, false},
    {WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL, true},
  };
  for (auto& c : cases) {
    HWND e = child("edit", c.style, 0, 0, 300, c.multi ? 100 : 20, m.w);
    SetWindowTextA(e, t.c_str());
    SetFocus(e);
    RECT r;
    GetClientRect(e, &r);
    auto x = [&](int at) { return (int)(SHORT)LOWORD(SendMessageA(e, EM_POSFROMCHAR, at, 0)); };
    auto first = [&] { return (int)SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0); };
    int last = (int)t.size() - 1, start = x(0);
    EXPECT_GE(start, 0) << c.multi;
    EXPECT_GT(x(last), r.right) << c.multi;
    keys({VK_END});
    EXPECT_GE(x(last), 0) << c.multi;
    EXPECT_LT(x(last), r.right) << c.multi;
    EXPECT_LT(x(0), 0) << c.multi;
    if (c.multi)
      EXPECT_EQ(first(), 0);
    else
      EXPECT_GT(first(), 0);
    keys({VK_HOME});
    EXPECT_EQ(x(0), start) << c.multi;
    EXPECT_EQ(first(), 0) << c.multi;
    DestroyWindow(e);
  }
}

}  // namespace
