// Text utilities: trimming, words, conversions, replaceall's stop rule and lastpos.
#include <gtest/gtest.h>
#include "text/textunit.h"
#include "tests/text/textcheck.h"

// Runs the text utilities over tables of inputs and wanted results, mostly on blanks, words and
// numbers at the edges of a text. Trimming, word lookup and conversions return their result and
// are given the input as it is, while cutfirstword, cutlastword, replaceall, reversestr and
// droplast change the string, which is then checked as well. Where a routine depends on what
// counts as a letter, the Mazovia bytes decide, not CP1250.
TEST(textunit, trimming_and_squeezing) {
  struct {
    const char* s;
    const char* left;
    // Tabs are removed at the ends like spaces, but inside the text just runs of spaces shrink:
    // space, tab, space stays as three characters.
    const char* right;
    const char* squeezed;
  } cases[] = {
    {"  a   b  c ", "a   b  c ", "  a   b  c", "a b c"},
    {" \t \t", "", "", ""},
    {"", "", "", ""},
    {"\tx\t", "x\t", "\tx", "x"},
    {"a\tb", "a\tb", "a\tb", "a\tb"},
    {" a \t b ", "a \t b ", " a \t b", "a \t b"},
  };
  for (auto& c : cases) {
    shortstr s = mkstr(c.s);
    EXPECT_TRUE(sameas(trimleft(s), c.left)) << "'" << c.s << "'";
    EXPECT_TRUE(sameas(trimright(s), c.right)) << "'" << c.s << "'";
    EXPECT_TRUE(sameas(squeezeblanks(s), c.squeezed)) << "'" << c.s << "'";
  }
  EXPECT_TRUE(sameas(trimboth(mkstr(" \tab c\t ")), "ab c"));
  EXPECT_TRUE(sameas(squeezeblanks(filled(255, ' ')), ""));
}

// The answer is 0 for equal, 1 when the first text is lower and 2 when it is higher; a text that
// is the beginning of the other is lower.
TEST(textunit, cmpbytes_three_way) {
  EXPECT_EQ(0, cmpbytes(mkstr(""), mkstr("")));
  EXPECT_EQ(1, cmpbytes(mkstr("ab"), mkstr("abc")));
  EXPECT_EQ(2, cmpbytes(mkstr("b"), mkstr("abc")));
  EXPECT_EQ(2, cmpbytes(mkstr("\x86"), mkstr("b")));
}

TEST(textunit, first_and_last_words) {
  struct {
    const char* s;
    // With true a word is made of letters and digits; with false it runs up to a space, and a tab
    // belongs to it. Outer spaces are skipped in both modes, but a comma is not, so with true the
    // first word of ,x is empty.
    bool mode;
    const char* first;
    const char* last;
  } cases[] = {
    {"  foo,bar", true, "foo", "bar"},
    {"  foo,bar", false, "foo,bar", "foo,bar"},
    {"abc def ", true, "abc", "def"},
    {"abc def ", false, "abc", "def"},
    {",x", true, "", "x"},
    {"x,", true, "x", ""},
    {"", true, "", ""},
    {"a\tb c", false, "a\tb", "c"},
    {"\x86\xA7z_1", true, "\x86\xA7z", "1"},  // Mazovia letters are letters
    {"\xB9"
     "a",
     true, "", "a"},  // CP1250 a with ogonek is not
  };
  for (auto& c : cases) {
    EXPECT_TRUE(sameas(firstword(mkstr(c.s), c.mode), c.first)) << "'" << c.s << "' " << c.mode;
    EXPECT_TRUE(sameas(lastword(mkstr(c.s), c.mode), c.last)) << "'" << c.s << "' " << c.mode;
  }
}

// The spaces that set the word apart go with it, other separators stay: alpha, beta leaves the
// comma at the front. When the word is empty because of a comma, the text stays as it was.
TEST(textunit, cutting_words) {
  struct {
    const char* s;
    bool mode;
    bool first;
    const char* word;
    const char* rest;
  } cases[] = {
    {"  alpha beta", false, true, "alpha", "beta"},
    {",x", true, true, "", ",x"},
    {"alpha beta  ", false, false, "beta", "alpha"},
    {"alpha, beta", true, true, "alpha", ", beta"},
    {"x,", true, false, "", "x,"},
    {"one", false, false, "one", ""},
    {"   ", false, true, "", ""},
  };
  for (auto& c : cases) {
    shortstr s = mkstr(c.s);
    shortstr w = c.first ? cutfirstword(s, c.mode) : cutlastword(s, c.mode);
    EXPECT_TRUE(sameas(w, c.word)) << "'" << c.s << "'";
    EXPECT_TRUE(sameas(s, c.rest)) << "'" << c.s << "'";
  }
}

// Digits are taken from the left while the value fits 32 bits: of eleven nines, nine are kept,
// because ten would exceed 2147483647. tailnumber does the same with the digits that end the text
// and ignores a minus before them.
TEST(textunit, integer_conversions) {
  struct {
    const char* s;
    int32_t toint;
    int32_t tail;
  } cases[] = {
    {"$1F", 31, 0},
    {"", 0, 0},
    {"99999999999", 999999999, 999999999},
    {"12abc", 12, 0},
    {"  -7 kg", -7, 0},
    {"abc", 0, 0},
    {"plik007", 0, 7},
    {"x12345678901", 0, 1234567890},  // eleventh digit would overflow
    {"x99999999999", 0, 999999999},
    {"-2147483648", INT32_MIN, 214748364},  // the tail alone overflows by its last digit
    {"0x", 0, 0},
  };
  for (auto& c : cases) {
    EXPECT_EQ(c.toint, strtoint(mkstr(c.s))) << "'" << c.s << "'";
    EXPECT_EQ(c.tail, tailnumber(mkstr(c.s))) << "'" << c.s << "'";
  }
  EXPECT_TRUE(sameas(inttostr(INT32_MIN), "-2147483648"));
  EXPECT_TRUE(sameas(inttostr(0), "0"));
}

TEST(textunit, zeropad_widens_only_non_negative) {
  struct {
    int32_t n;
    int width;
    const char* want;
  } cases[] = {
    {5, 3, "005"}, {-5, 3, "-5"}, {1234, 2, "1234"}, {0, 4, "0000"}, {12, 0, "12"}, {7, 1, "7"},
  };
  for (auto& c : cases) EXPECT_TRUE(sameas(zeropad(c.n, (unsigned char)c.width), c.want)) << c.n;
  // The widest width fills the string exactly: 254 zeros and the 1.
  EXPECT_EQ(255, zeropad(1, 255).len);
}

// The rows fit one rule: work ends when the next occurrence starts before the end of the text just
// put in. In aXa the new ab ends at 2 and the next a is at 1, so it stops. In xaa nothing is put
// in at 2, so the a that moves there is still removed.
TEST(textunit, replaceall_and_its_stop_rule) {
  struct {
    const char* s;
    const char* old;
    const char* nw;
    const char* want;
  } cases[] = {
    {"a.b.c", ".", "--", "a--b--c"}, {"a.b.c", ".", "", "abc"},
    {"aXa", "a", "ab", "abXa"},  // the new text holds the old: stops at once
    {"aabb", "ab", "", "ab"},    // the joined occurrence starts before the last change
    {"abc", "", "x", "abc"},         {"abc", "z", "x", "abc"},
    {"aaa", "a", "b", "bbb"},        {"xaa", "a", "", "x"},
  };
  for (auto& c : cases) {
    shortstr s = mkstr(c.s);
    replaceall(s, mkstr(c.old), mkstr(c.nw));
    EXPECT_TRUE(sameas(s, c.want)) << c.s << " " << c.old << "->" << c.nw;
  }
  // Growing past 255 is cut inside insertstr; the routine still ends.
  shortstr s = filled(200, '.');
  replaceall(s, mkstr("."), mkstr("ab"));
  EXPECT_EQ(255, s.len);
  EXPECT_EQ(0, memcmp(s.ch, "abab", 4));
  // After 127 pairs, 254 characters, a single place is left for the last ab, so its b is lost.
  EXPECT_EQ('a', s.ch[254]);
}

TEST(textunit, reverse_and_lastpos) {
  shortstr r = mkstr("abc");
  reversestr(r);
  EXPECT_TRUE(sameas(r, "cba"));
  shortstr e = mkstr("");
  reversestr(e);
  EXPECT_EQ(0, e.len);

  struct {
    const char* sub;
    const char* s;
    int want;
  } cases[] = {
    {"bc", "abcabc", 5}, {"aa", "aaa", 2}, {"", "abc", 0},     {"x", "abc", 0},
    {"abc", "abc", 1},   {"c", "abc", 3},  {"abcd", "abc", 0},
  };
  for (auto& c : cases) {
    shortstr sub = mkstr(c.sub), s = mkstr(c.s);
    EXPECT_EQ(c.want, lastpos(sub, s)) << c.sub << " in " << c.s;
    // Both arguments must come out unchanged, so a search that reverses texts has to work on
    // copies.
    EXPECT_TRUE(sameas(sub, c.sub));
    EXPECT_TRUE(sameas(s, c.s));
  }
  shortstr big = filled(255, 'a');
  EXPECT_EQ(255, lastpos(mkstr("a"), big));
}

TEST(textunit, small_helpers) {
  EXPECT_EQ(0, lastchar(mkstr("")));
  EXPECT_EQ('c', lastchar(mkstr("abc")));
  shortstr s = mkstr("");
  droplast(s);
  EXPECT_EQ(0, s.len);
  s = mkstr("ab");
  droplast(s);
  EXPECT_TRUE(sameas(s, "a"));
  EXPECT_TRUE(startswith(mkstr("abc"), mkstr("ab")));
  // An empty prefix does not count as a match, in line with posstr, which does not find an empty
  // text.
  EXPECT_FALSE(startswith(mkstr("abc"), mkstr("")));
  EXPECT_FALSE(startswith(mkstr("xabc"), mkstr("ab")));
  EXPECT_FALSE(startswith(mkstr("a"), mkstr("ab")));
  EXPECT_TRUE(isdecdigit('0'));
  EXPECT_TRUE(isdecdigit('9'));
  // The slash and the colon are the direct neighbours of 0 and 9 in ASCII, so a bound that is off
  // by one shows here.
  EXPECT_FALSE(isdecdigit('/'));
  EXPECT_FALSE(isdecdigit(':'));
}
