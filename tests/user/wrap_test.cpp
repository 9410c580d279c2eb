// A word-wrapping multi-line edit of the view pane's styles: the rows the line messages count,
// and the caret keys, which move by the rows on screen, not by the CR LF lines of the text.
#include <gtest/gtest.h>
#include "tests/user/ui.h"

namespace {

const int paragraphwords = 60;  // "word word ...": several rows wide in a pane of any usual width
const int longword = 400;       // a word without blanks that needs several rows

std::string words(int n) {
  std::string s;
  for (int i = 0; i < n; i++) s += i ? " word" : "word";
  return s;
}

// What the row messages count: rows as shown, a break after the last blank that fits, a word
// split only when it alone is wider than a row; CR LF and a lone LF end a row and are not part
// of its length.
TEST(wrap, rows) {
  pane p;
  std::string para = words(paragraphwords), tail = "short";
  p.show(para + "\r\n" + tail);
  int n = p.rows() - 1;  // the paragraph's rows
  ASSERT_GE(n, 3) << "the paragraph should wrap";
  EXPECT_EQ(p.start(0), 0);
  for (int r = 1; r < n; r++) {
    int s = p.start(r);
    EXPECT_EQ(para[s - 1], ' ') << "row " << r << " begins inside a word";
    EXPECT_EQ(para.compare(s, 4, "word"), 0) << r;
    EXPECT_EQ(p.length(p.start(r - 1)), s - p.start(r - 1))
      << "a wrapped row keeps its blank " << r;
    EXPECT_EQ(p.rowof(s), r);
    EXPECT_EQ(p.rowof(s - 1), r - 1);
  }
  int cr = (int)para.size();
  EXPECT_EQ(p.length(p.start(n - 1)), cr - p.start(n - 1));
  EXPECT_EQ(p.rowof(cr), n - 1);
  EXPECT_EQ(p.rowof(cr + 1), n - 1);
  EXPECT_EQ(p.start(n), cr + 2);
  EXPECT_EQ(p.length(cr + 2), (int)tail.size());
  EXPECT_EQ(SendMessageA(p.e, EM_LINEINDEX, n + 1, 0), -1);
  p.put(p.start(1) + 1);
  EXPECT_EQ(SendMessageA(p.e, EM_LINEFROMCHAR, (WPARAM)-1, 0), 1);
  EXPECT_EQ(SendMessageA(p.e, EM_LINEINDEX, (WPARAM)-1, 0), p.start(1));

  // A word without blanks fills its rows to the edge, the same number of characters each.
  p.show(std::string(longword, 'x'));
  n = p.rows();
  ASSERT_GE(n, 3);
  int full = p.start(1);
  for (int r = 1; r < n; r++) EXPECT_EQ(p.start(r), r * full) << r;
  EXPECT_LE(p.length(p.start(n - 1)), full);
  // A long word after a short one begins a row of its own before it is split.
  p.show("aa " + std::string(longword, 'x'));
  EXPECT_EQ(p.start(1), 3);
  EXPECT_EQ(p.start(2), 3 + full);
  // A word that would fit a row of its own goes to the next row whole.
  std::string run(full * 3 / 4, 'y');
  std::string head = words(full / 10) + " ";  // about half a row
  p.show(head + run + " z");
  ASSERT_EQ(p.rows(), 2);
  EXPECT_EQ(p.start(1), (int)head.size());

  struct {
    const char* text;
    std::vector<int> starts, lengths;
  } breaks[] = {
    {"a\nb\r\nc", {0, 2, 5}, {1, 1, 1}},
    {"abc\n", {0, 4}, {3, 0}},
    {"ab\r\n\ncd\n\n", {0, 4, 5, 8, 9}, {2, 0, 2, 0, 0}},
  };
  for (auto& b : breaks) {
    p.show(b.text);
    ASSERT_EQ(p.rows(), (int)b.starts.size()) << b.text;
    for (size_t r = 0; r < b.starts.size(); r++) {
      EXPECT_EQ(p.start((int)r), b.starts[r]) << b.text << " row " << r;
      EXPECT_EQ(p.length(b.starts[r]), b.lengths[r]) << b.text << " row " << r;
    }
  }
}

// A place in the text: the start of a row (counted from the last when negative) and a number of
// characters after it (before it when negative).
struct at {
  int row, col;
};
// A key with its modifier and where the caret is after it; vk 0 puts the caret there first.
struct step {
  WORD mod, vk;
  at to;
};
const WORD set = 0, none = 0, ctrl = VK_CONTROL;

// Shows the text, which must have at least minrows rows, and takes the steps.
void walk(pane& p, const std::string& text, int minrows, const std::vector<step>& steps) {
  p.show(text);
  ASSERT_GE(p.rows(), minrows) << text;
  int i = 0;
  for (auto& s : steps) {
    int want = p.start(s.to.row) + s.to.col;
    i++;
    if (s.vk == set) {
      p.put(want);
      continue;
    }
    ASSERT_TRUE(presswait(s.vk, s.mod));
    EXPECT_EQ(p.caret(), want) << "step " << i << ": key " << s.vk << (s.mod ? " with Ctrl" : "")
                               << ", to row " << s.to.row << " + " << s.to.col << " of "
                               << text.substr(0, 20);
  }
}

// Up, Down, Home and End go by the wrapped rows. End leaves the caret at the end of its row on
// screen, which has the index of the next row's start: Home then goes to the start of the same
// row, and Down from there to the end of the row below.
TEST(wrap, rowkeys) {
  pane p;
  walk(p, words(paragraphwords) + "\r\nshort\r\nend", 5,
       {{none, set, {0, 0}},
        {none, VK_DOWN, {1, 0}},
        {none, VK_DOWN, {2, 0}},
        {none, VK_UP, {1, 0}},
        {none, set, {0, 2}},
        {none, VK_DOWN, {1, 2}},
        {none, VK_UP, {0, 2}},
        {none, VK_UP, {0, 2}},
        {none, set, {1, 2}},
        {none, VK_HOME, {1, 0}},
        {none, VK_HOME, {1, 0}},
        {none, set, {0, 2}},
        {none, VK_END, {1, 0}},
        {none, VK_END, {1, 0}},
        {none, VK_HOME, {0, 0}},
        {none, VK_END, {1, 0}},
        {none, VK_DOWN, {2, 0}},
        {none, VK_UP, {1, 0}},
        {none, VK_RIGHT, {1, 1}},
        {none, VK_LEFT, {1, 0}},
        {none, VK_LEFT, {1, -1}},
        // the paragraph's last row, ended by CR LF, and the text's last row
        {none, set, {-3, 1}},
        {none, VK_END, {-2, -2}},
        {none, VK_RIGHT, {-2, 0}},
        {none, VK_LEFT, {-2, -2}},
        {none, set, {-1, 1}},
        {none, VK_DOWN, {-1, 1}},
        {none, VK_END, {-1, 3}},
        {none, VK_DOWN, {-1, 3}},
        {ctrl, VK_HOME, {0, 0}},
        {ctrl, VK_END, {-1, 3}},
        {none, VK_NEXT, {-1, 3}}});
}

// Onto a shorter row the caret goes to that row's end; the column it came from is not kept.
TEST(wrap, shorterrow) {
  pane p;
  walk(p, "abcdefghijklmnopqrstuvwxyz\r\nab\r\nabcdefghijklmnopqrstuvwxyz", 3,
       {{none, set, {0, 20}},
        {none, VK_DOWN, {1, 2}},
        {none, VK_DOWN, {2, 2}},
        {none, VK_UP, {1, 2}},
        {none, VK_UP, {0, 2}}});
  // The rows of a long word: all but the last as wide; the last is shorter than a full row.
  std::string text = std::string(longword, 'x') + "\r\nxx";
  p.show(text);
  int full = p.start(1), last = longword - p.start(-2);
  ASSERT_LT(last, full - 3) << "the word's last row should be shorter";  // than {-2, -3}
  walk(p, text, 5,
       {{none, set, {0, 5}},
        {none, VK_DOWN, {1, 5}},
        {none, VK_END, {2, 0}},
        {none, VK_DOWN, {3, 0}},
        {none, VK_HOME, {2, 0}},
        {none, set, {-2, -3}},
        {none, VK_DOWN, {-1, -2}},
        {none, VK_DOWN, {-1, 2}},
        {none, VK_UP, {-2, 2}}});
}

// A lone LF ends a row: End stops before it, Right and Left step over it as one character.
TEST(wrap, lonelf) {
  pane p;
  walk(p, "abcd\nabcdefgh\r\nab", 3,
       {{none, set, {0, 1}},
        {none, VK_DOWN, {1, 1}},
        {none, VK_DOWN, {2, 1}},
        {none, VK_DOWN, {2, 1}},
        {none, VK_UP, {1, 1}},
        {none, VK_UP, {0, 1}},
        {none, VK_END, {0, 4}},
        {none, VK_RIGHT, {1, 0}},
        {none, VK_LEFT, {0, 4}},
        {none, set, {1, 6}},
        {none, VK_UP, {0, 4}},
        {none, VK_DOWN, {1, 4}},
        {none, VK_END, {1, 8}},
        {none, VK_RIGHT, {2, 0}},
        {none, VK_LEFT, {1, 8}},
        {none, VK_HOME, {1, 0}},
        {ctrl, VK_END, {2, 2}},
        {ctrl, VK_HOME, {0, 0}}});
}

// Page Down and Page Up move the caret by as many rows as the pane shows and scroll no more than
// it takes to keep it in view; the first visible line is a row too, and the last row is as far
// as the pane scrolls.
TEST(wrap, paging) {
  pane p;
  std::string text = words(paragraphwords) + "\r\n";
  p.show(text);
  int n = rowsinview(p.e);
  ASSERT_GT(n, 1) << "EM_GETRECT and EM_POSFROMCHAR should give the rows in view";
  while (p.rows() <= 3 * n) {
    text += words(paragraphwords) + "\r\n";
    p.show(text);
  }
  p.show(text + "end");
  int rows = p.rows();
  struct {
    WORD vk;
    int row, first;
  } pages[] = {
    {VK_NEXT, n, 1}, {VK_NEXT, 2 * n, n + 1}, {VK_PRIOR, n, n}, {VK_PRIOR, 0, 0}, {VK_PRIOR, 0, 0},
  };
  const int col = 3;  // every row begins with "word": the caret keeps its column
  p.put(col);
  for (auto& g : pages) {
    ASSERT_TRUE(presswait(g.vk));
    EXPECT_EQ(p.caret(), p.start(g.row) + col) << g.vk << " to row " << g.row;
    EXPECT_EQ(p.first(), g.first) << g.vk << " to row " << g.row;
  }
  // Within a page of either end the caret goes to the first or the last row.
  p.put(p.start(rows - 1 - n / 2));
  ASSERT_TRUE(presswait(VK_NEXT));
  EXPECT_EQ(p.caret(), p.start(rows - 1));
  EXPECT_EQ(p.first(), rows - n);
  ASSERT_TRUE(presswait(VK_NEXT));
  EXPECT_EQ(p.caret(), p.start(rows - 1));
  p.put(p.start(n / 2));
  ASSERT_TRUE(presswait(VK_PRIOR));
  EXPECT_EQ(p.caret(), 0);
  EXPECT_EQ(p.first(), 0);
  ASSERT_TRUE(presswait(VK_END, VK_CONTROL));
  EXPECT_EQ(p.first(), rows - n);
  ASSERT_TRUE(presswait(VK_PRIOR));
  EXPECT_EQ(p.rowof(p.caret()), rows - 1 - n);
  EXPECT_EQ(p.first(), rows - 1 - n);
  SendMessageA(p.e, EM_LINESCROLL, 0, 2 * rows);  // past the end
  EXPECT_EQ(p.first(), rows - n);
  SendMessageA(p.e, EM_LINESCROLL, 0, -2 * rows);
  EXPECT_EQ(p.first(), 0);
}

}  // namespace
