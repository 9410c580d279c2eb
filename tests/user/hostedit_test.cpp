// The host's multi-line edit breaks rows at a lone CR as well as at a lone LF and CR LF, so Linux
// and old Mac texts show as lines; Windows breaks at no lone CR, hence a test for the host only.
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

}  // namespace
