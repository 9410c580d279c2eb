// The host's multi-line edit breaks rows at a lone CR as well as at a lone LF and CR LF, so Linux
// and old Mac texts show as lines, and shows the lines of a text that are UTF-8 as their
// characters; Windows does neither, hence tests for the host only. Plain literals are
// Windows-1250 here, u8 literals UTF-8.
#include <gtest/gtest.h>
#include "tests/user/ui.h"

namespace {

// Each break is one row's end and no part of its length: CR LF, then a lone LF or CR one
// character each, also next to each other (CR CR LF, LF CR); the text stays as it was given.
TEST(hostedit, lonebreaks) {
  pane p;
  struct {
    const char* text;
    std::vector<int> starts, lengths;
  } cases[] = {
    {"a\rb\r\nc", {0, 2, 5}, {1, 1, 1}},
    {"abc\r", {0, 4}, {3, 0}},
    {"a\r\r\nb", {0, 2, 4}, {1, 0, 1}},
    {"a\n\rb", {0, 2, 3}, {1, 0, 1}},
    {"ab\n\ncd\r\r", {0, 3, 4, 7, 8}, {2, 0, 2, 0, 0}},
  };
  for (auto& c : cases) {
    p.show(c.text);
    EXPECT_EQ(textof(p.e), c.text);
    ASSERT_EQ(p.rows(), (int)c.starts.size()) << c.text;
    for (size_t r = 0; r < c.starts.size(); r++) {
      EXPECT_EQ(p.start((int)r), c.starts[r]) << c.text << " row " << r;
      EXPECT_EQ(p.length(c.starts[r]), c.lengths[r]) << c.text << " row " << r;
    }
  }
}

// In a text of lone CRs the keys go by its lines: End stops before the CR, Right steps over it
// to the next line, Down keeps the column.
TEST(hostedit, crkeys) {
  pane p;
  p.show("abcd\rabcdefgh\rab");
  p.put(1);
  struct {
    WORD vk;
    int to;
  } steps[] = {
    {VK_DOWN, 6}, {VK_DOWN, 15}, {VK_UP, 6}, {VK_UP, 1}, {VK_END, 4}, {VK_RIGHT, 5}, {VK_LEFT, 4},
  };
  for (auto& s : steps) {
    ASSERT_TRUE(presswait(s.vk));
    EXPECT_EQ(p.caret(), s.to) << "key " << s.vk;
  }
}

std::string utf8(const char8_t* s) { return (const char*)s; }

// The pane's header as the browser writes it, its name in Windows-1250.
const std::string header = "Nazwa pliku: zażółć.txt\r\nRozmiar w bajtach: 99\r\n\r\n";

// Through a UTF-8 line the keys go by characters: Right and Left over letters of two bytes and
// wide ones of three, End to the line's end, Down and Up to the same column as shown, not the
// same number of bytes; a caret put inside a character stands before it.
TEST(hostedit, utf8keys) {
  pane p;
  std::string line = utf8(u8"zażółć 日本"), below = "abcdefghijklmnop";
  p.show(header + line + "\r\n" + below);
  int s = (int)header.size(), next = s + (int)line.size() + 2;
  p.put(s);
  struct {
    WORD vk;
    int to;
  } steps[] = {
    {VK_RIGHT, s + 1},   {VK_RIGHT, s + 2}, {VK_RIGHT, s + 4},   {VK_RIGHT, s + 6},
    {VK_LEFT, s + 4},    {VK_END, s + 17},  {VK_LEFT, s + 14},   {VK_LEFT, s + 11},
    {VK_DOWN, next + 7}, {VK_UP, s + 11},   {VK_DOWN, next + 7}, {VK_END, next + 16},
    {VK_UP, s + 17},     {VK_HOME, s},
  };
  for (auto& st : steps) {
    ASSERT_TRUE(presswait(st.vk));
    EXPECT_EQ(p.caret(), st.to) << "key " << st.vk;
  }
  p.put(s + 3);
  EXPECT_EQ(p.caret(), s + 2) << "inside ż";
  p.put(s + 16);
  EXPECT_EQ(p.caret(), s + 14) << "inside the last ideograph";
  RECT r;
  SendMessageA(p.e, EM_GETRECT, 0, (LPARAM)&r);
  int x11 = LOWORD(SendMessageA(p.e, EM_POSFROMCHAR, s + 11, 0));
  int x14 = LOWORD(SendMessageA(p.e, EM_POSFROMCHAR, s + 14, 0));
  EXPECT_EQ(x11 - r.left, 7 * 7) << "seven characters of a cell before the wide one";
  EXPECT_EQ(x14 - x11, 2 * 7) << "a wide character takes two cells";
}

// Delete and Backspace take a whole character of a UTF-8 line.
TEST(hostedit, utf8delete) {
  pane p;
  p.show(header + utf8(u8"aż日b"));
  int s = (int)header.size();
  p.put(s + 1);
  ASSERT_TRUE(presswait(VK_DELETE));
  std::string deleted = header + utf8(u8"a日b");
  EXPECT_EQ(textof(p.e), deleted);
  p.put(s + 4);
  ASSERT_TRUE(presswait(VK_BACK));
  EXPECT_EQ(textof(p.e), header + "ab");
  EXPECT_EQ(p.caret(), s + 1);
}

// A long UTF-8 line wraps at the same characters as its ASCII twin, and Down goes one row on
// screen through it; wide characters fill half as many a row.
TEST(hostedit, utf8rows) {
  pane p;
  std::string pl, twin;
  for (int i = 0; i < 40; i++) pl += utf8(u8"żółw "), twin += "zolw ";
  p.show(twin);
  std::vector<int> starts;
  starts.reserve(p.rows());
  for (int r = 0; r < p.rows(); r++) starts.push_back(p.start(r));
  ASSERT_GE(starts.size(), 3u);
  p.show(pl);
  ASSERT_EQ(p.rows(), (int)starts.size());
  for (size_t r = 0; r < starts.size(); r++)
    EXPECT_EQ(p.start((int)r), (int)utf8(u8"żółw ").size() * starts[r] / 5) << "row " << r;
  p.put(2 + 2);  // after "żó"
  for (int r = 1; r < p.rows(); r++) {
    ASSERT_TRUE(presswait(VK_DOWN));
    EXPECT_EQ(p.caret(), p.start(r) + 4) << "row " << r;
  }
  std::string cjk;
  for (int i = 0; i < 100; i++) cjk += utf8(u8"日");
  p.show(cjk);
  int full = p.start(1) / 3;  // characters in a full row
  p.show(std::string(300, 'x'));
  EXPECT_EQ(full, p.start(1) / 2);
}

// A click in a UTF-8 line lands between characters, on the nearer side of a wide one.
TEST(hostedit, utf8click) {
  pane p;
  p.show(header + utf8(u8"żółw 日本 koniec"));
  int s = (int)header.size();
  int at = s + 8;  // the first ideograph
  LRESULT pos = SendMessageA(p.e, EM_POSFROMCHAR, at, 0);
  int x = LOWORD(pos), y = HIWORD(pos) + 8;
  click(p.e, x + 3, y, 1);
  EXPECT_TRUE(pumpuntil([&] { return p.caret() == at; })) << p.caret();
  click(p.e, x + 11, y, 1);
  EXPECT_TRUE(pumpuntil([&] { return p.caret() == at + 3; })) << p.caret();
}

// A Polish letter typed (its Windows-1250 byte, as the keyboard gives it) goes into a UTF-8
// line as UTF-8, so that the line still shows it; into a Windows-1250 text, or one with nothing
// past ASCII, as its byte, as on Windows. The text is never more than what was typed into it.
TEST(hostedit, typing) {
  pane p;
  const BYTE zet = (BYTE)("ż"[0]);
  struct {
    std::string text, typed;
  } cases[] = {
    {header + utf8(u8"zażółć"), header + utf8(u8"żzażółć")},
    {header + utf8(u8"zażółć\r\n"), header + utf8(u8"zażółć\r\nż")},
    {header + "zażółć", header + "żzażółć"},
    {"", "ż"},
    {"abc", "żabc"},
  };
  for (auto& c : cases) {
    p.show(c.text);
    p.put(c.text.empty() || c.text.back() == '\n' ? (int)c.text.size() : (int)header.size());
    if (c.text.size() < header.size()) p.put(0);
    SendMessageA(p.e, WM_CHAR, zet, 0);
    EXPECT_EQ(textof(p.e), c.typed) << c.text;
  }
}

// A single-line edit holding an escaped name (the rename field, for a host name CP1250 cannot
// spell) steps over each character it stands for whole, as the multi-line edit does: Left and
// Right, and a caret put inside an escape, stand before or after a character, never among its
// bytes, so that what is typed there keeps the name one a host name has.
TEST(hostedit, escapedfield) {
  mainwin m;
  HWND e = child("edit", WS_BORDER | ES_AUTOHSCROLL, 0, 0, 300, 20, m.w);
  SetFocus(e);
  // 日本.txt as its one Windows name: the mark, then each ideograph's escape of five bytes.
  const std::string mark = "\x81", ri = std::string("\x88") + "65E5";
  const std::string hon = std::string("\x88") + "672C", name = mark + ri + hon + ".txt";
  SetWindowTextA(e, name.c_str());
  auto caret = [&] {
    DWORD a = 0, b = 0;
    SendMessageA(e, EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
    return a == b ? (int)b : -1;
  };
  struct {
    WORD vk;
    int to;
  } steps[] = {
    {VK_END, 15}, {VK_LEFT, 14}, {VK_LEFT, 13}, {VK_LEFT, 12},  {VK_LEFT, 11},
    {VK_LEFT, 6}, {VK_LEFT, 1},  {VK_RIGHT, 6}, {VK_RIGHT, 11},
  };
  for (auto& st : steps) {
    ASSERT_TRUE(presswait(st.vk));
    EXPECT_EQ(caret(), st.to) << "key " << st.vk;
  }
  SendMessageA(e, EM_SETSEL, 8, 8);  // inside the second escape
  EXPECT_EQ(caret(), 6);
  SendMessageA(e, WM_CHAR, 'x', 0);
  EXPECT_EQ(textof(e), mark + ri + "x" + hon + ".txt");  // 日x本.txt
  ASSERT_TRUE(presswait(VK_BACK));
  EXPECT_EQ(textof(e), name);
  ASSERT_TRUE(presswait(VK_DELETE));
  EXPECT_EQ(textof(e), mark + ri + ".txt");  // 日.txt
}

}  // namespace
