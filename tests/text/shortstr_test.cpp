// Short strings: cutting at 255, 1-based positions and the number conversions.
// Cases are the edges where an off-by-one or a wrong cut shows.
#include <gtest/gtest.h>
#include <string.h>
#include "tests/text/textcheck.h"

// Exercises the shortstr routines where the 255-character limit, an empty text or an index out of
// range changes the result. Characters lie from ch[0], but positions passed in or returned count
// from 1, so position p is ch[p - 1]. appendmax, delchars and insertstr change the string they are
// given, while concat and copymax return a new one. sameas compares length and bytes, so a zero
// byte inside a text counts like the others.
TEST(shortstr, mkstr_cuts_at_255_and_mkstrn_keeps_nuls) {
  char big[400];
  memset(big, 'q', 399);
  big[399] = 0;
  shortstr s = mkstr(big);
  EXPECT_EQ(255, s.len);
  EXPECT_EQ('q', s.ch[254]);
  EXPECT_TRUE(sameas(mkstrn("a\0b", 3), "a\0b", 3));
  EXPECT_EQ(255, mkstrn(big, 399).len);
  EXPECT_EQ(0, mkstrn(big, -4).len);
  EXPECT_EQ(0, mkstr("").len);
}

TEST(shortstr, charat_position_zero_is_length) {
  shortstr s = mkstr("abc");
  EXPECT_EQ(3, charat(s, 0));
  EXPECT_EQ('a', charat(s, 1));
  EXPECT_EQ('c', charat(s, 3));
  shortstr e = mkstr("");
  // Asking for the last character of an empty string lands on position 0 and reads the length, 0,
  // so it needs no separate check for emptiness.
  EXPECT_EQ(0, charat(e, e.len));
}

TEST(shortstr, copymax_takes_the_front) {
  shortstr s = mkstr("abcdef");
  EXPECT_TRUE(sameas(copymax(s, 3), "abc"));
  EXPECT_TRUE(sameas(copymax(s, 0), ""));
  EXPECT_TRUE(sameas(copymax(s, 255), "abcdef"));
  EXPECT_TRUE(sameas(copymax(s, 9), "abcdef"));
}

// With 250 characters in a there is room for 5, so 01234 is kept and 56789 is lost.
TEST(shortstr, concat_never_cuts_a) {
  shortstr a = filled(250, 'a');
  shortstr r = concat(a, mkstr("0123456789"));
  ASSERT_EQ(255, r.len);
  EXPECT_EQ(0, memcmp(r.ch, a.ch, 250));
  EXPECT_EQ(0, memcmp(r.ch + 250, "01234", 5));
  EXPECT_TRUE(sameas(concat(filled(255, 'a'), mkstr("x")), filled(255, 'a').ch, 255));
  EXPECT_TRUE(sameas(concat(mkstr("ab"), mkstr("cd")), "abcd"));
  // Joined pairwise from the left: the right-most part is lost first.
  shortstr chain = concat(concat(filled(200, 'x'), filled(50, 'y')), mkstr("zzzzzzzzzz"));
  // 200 and 50 make 250, which leaves room for five of the ten z at ch[250] to ch[254].
  EXPECT_EQ(255, chain.len);
  EXPECT_EQ('y', chain.ch[249]);
  EXPECT_EQ('z', chain.ch[254]);
}

TEST(shortstr, appendmax_stops_at_maximum) {
  shortstr d = mkstr("abc");
  appendmax(d, mkstr("defgh"), 6);
  EXPECT_TRUE(sameas(d, "abcdef"));
  appendmax(d, mkstr("xyz"), 4);  // already past the maximum: not cut, nothing added
  EXPECT_TRUE(sameas(d, "abcdef"));
  // The source is also the destination, so the amount to copy must be fixed before the length
  // changes.
  appendmax(d, d, 255);
  EXPECT_TRUE(sameas(d, "abcdefabcdef"));
  shortstr f = filled(250, 'f');
  // A maximum above 255 does not lift the limit of the string itself.
  appendmax(f, mkstr("0123456789"), 300);
  EXPECT_EQ(255, f.len);
}

// An index outside the text or a count below 1 changes nothing, while a count reaching past the
// end is cut to what is there: from 3 in abcde, 100 removes just cde.
TEST(shortstr, delchars_rules) {
  struct {
    const char* s;
    int index, count;
    const char* want;
  } cases[] = {
    {"abcde", 0, 1, "abcde"},
    {"abcde", 6, 1, "abcde"},
    {"abcde", 2, 0, "abcde"},
    {"abcde", 2, -3, "abcde"},
    {"abcde", -1, 2, "abcde"},
    {"abcde", 3, 100, "ab"},
    {"abcde", 3, 3, "ab"},
    {"abcde", 2, 2, "ade"},
    {"abcde", 1, 1, "bcde"},
    {"abcde", 5, 1, "abcd"},
    {"", 1, 1, ""},
  };
  for (auto& c : cases) {
    shortstr s = mkstr(c.s);
    delchars(s, c.index, c.count);
    EXPECT_TRUE(sameas(s, c.want)) << c.s << " " << c.index << " " << c.count;
  }
  shortstr big = filled(255, 0);
  // Index plus count would overflow an int here, so the count has to be compared with the
  // characters that remain.
  delchars(big, 1, 0x7fffffff);
  EXPECT_EQ(0, big.len);
}

// An index below 1 counts as 1 and one past the end as the length plus 1. In the row with maximum
// 4, the a and XY use three places and leave one for the tail, so b stays and c goes.
TEST(shortstr, insertstr_clips_index) {
  struct {
    const char* t;
    const char* s;
    int max, index;
    const char* want;
  } cases[] = {
    {"XY", "abc", 255, 0, "XYabc"},   {"XY", "abc", 255, -9, "XYabc"},
    {"XY", "abc", 255, 300, "abcXY"}, {"XY", "abc", 255, 4, "abcXY"},
    {"XY", "abc", 255, 2, "aXYbc"},   {"XY", "abc", 4, 2, "aXYb"},  // the tail goes first
    {"XYZ", "abc", 3, 2, "aXY"},                                    // then the end of t
    {"", "abc", 255, 2, "abc"},       {"XY", "", 255, 1, "XY"},
  };
  for (auto& c : cases) {
    shortstr s = mkstr(c.s);
    insertstr(mkstr(c.t), s, c.max, c.index);
    EXPECT_TRUE(sameas(s, c.want)) << c.t << " into " << c.s << " at " << c.index;
  }
}

TEST(shortstr, insertstr_drops_the_tail_first) {
  shortstr t = mkstr("0123456789");
  shortstr base = filled(250, 0);

  shortstr s = base;
  insertstr(t, s, 255, 246);  // 5-character tail dropped, all 10 kept
  ASSERT_EQ(255, s.len);
  EXPECT_EQ(0, memcmp(s.ch, base.ch, 245));
  EXPECT_EQ(0, memcmp(s.ch + 245, "0123456789", 10));

  s = base;
  insertstr(t, s, 255, 248);  // 3-character tail and the last 2 of t dropped
  ASSERT_EQ(255, s.len);
  // The 247 characters in front of the index stay, and 255 - 247 leaves 8 places for t.
  EXPECT_EQ(0, memcmp(s.ch, base.ch, 247));
  EXPECT_EQ(0, memcmp(s.ch + 247, "01234567", 8));

  s = base;
  insertstr(t, s, 255, 240);  // only part of the tail goes
  ASSERT_EQ(255, s.len);
  EXPECT_EQ(0, memcmp(s.ch + 239, "0123456789", 10));
  // 239 characters in front and 10 inserted leave 6 places, which go to the start of the
  // 11-character tail.
  EXPECT_EQ(0, memcmp(s.ch + 249, base.ch + 239, 6));

  s = mkstr("abc");
  // The inserted text must be the string as it was before the call: a, then abc, then bc.
  insertstr(s, s, 255, 2);
  EXPECT_TRUE(sameas(s, "aabcbc"));
}

// At the end of a full string nothing fits and nothing moves; the place to insert at is then just
// past the last character, to be reached without a pointer beyond the array on the way.
TEST(shortstr, insertstr_at_the_end_of_a_full_string) {
  const shortstr full = filled(255, 'a');
  // The row with maximum 100 starts longer than its maximum and must not be shortened. With 254
  // characters one place is free, so the X fits and the Y does not.
  struct {
    int len, max, index;
    const char* t;
    int wantlen;
    const char* wantend;
  } cases[] = {
    {255, 255, 256, "XY", 255, "aa"}, {255, 255, 300, "XY", 255, "aa"},
    {255, 255, 256, "", 255, "aa"},   {255, 100, 256, "XY", 255, "aa"},
    {255, 255, 255, "XY", 255, "aX"},  // the one tail character goes, then the Y
    {254, 255, 255, "XY", 255, "aX"}, {254, 255, 300, "XY", 255, "aX"},
  };
  for (auto& c : cases) {
    shortstr s = copymax(full, c.len);
    insertstr(mkstr(c.t), s, c.max, c.index);
    ASSERT_EQ(c.wantlen, s.len) << c.len << " at " << c.index;
    // The first 253 characters must be untouched; the last two are compared separately, which
    // together covers the full 255.
    EXPECT_EQ(0, memcmp(s.ch, full.ch, 253)) << c.len << " at " << c.index;
    EXPECT_EQ(0, memcmp(s.ch + 253, c.wantend, 2)) << c.len << " at " << c.index;
  }
}

TEST(shortstr, poschar_and_posstr) {
  EXPECT_EQ(0, poschar('a', mkstr("")));
  EXPECT_EQ(2, poschar('b', mkstr("abcb")));
  EXPECT_EQ(0, poschar('z', mkstr("abcb")));
  EXPECT_EQ(2, poschar(0, mkstrn("a\0b", 3)));
  // An empty text to look for is never found, not even in an empty string. Finding aab in aaab
  // needs a fresh try at position 2 after the partial match at 1.
  struct {
    const char* sub;
    const char* s;
    int want;
  } cases[] = {
    {"", "", 0},        {"", "abc", 0},     {"abcd", "abc", 0}, {"abc", "abc", 1},
    {"bc", "abcbc", 2}, {"cc", "abcbc", 0}, {"c", "abc", 3},    {"aab", "aaab", 2},
  };
  for (auto& c : cases)
    EXPECT_EQ(c.want, posstr(mkstr(c.sub), mkstr(c.s))) << c.sub << " in " << c.s;
  shortstr big = filled(255, 'a');
  big.ch[254] = 'b';
  // The last place a two-character text can start is 255 - 2 + 1 = 254, so the search must include
  // that position.
  EXPECT_EQ(254, posstr(mkstr("ab"), big));
}

TEST(shortstr, comparestr_unsigned_and_prefix_first) {
  EXPECT_LT(comparestr(mkstr("ab"), mkstr("abc")), 0);
  EXPECT_GT(comparestr(mkstr("b"), mkstr("abc")), 0);
  EXPECT_EQ(0, comparestr(mkstr(""), mkstr("")));
  EXPECT_EQ(0, comparestr(mkstr("abc"), mkstr("abc")));
  EXPECT_GT(comparestr(mkstr("\xB9"), mkstr("z")), 0);  // bytes are unsigned
  // The result is the difference of the first bytes that differ, 185 - 122 = 63; with signed
  // characters it would be negative.
  EXPECT_EQ(0xB9 - 'z', comparestr(mkstr("\xB9"), mkstr("z")));
  EXPECT_LT(comparestr(mkstr(""), mkstrn("\0", 1)), 0);
}

TEST(shortstr, movebytes_overlap_both_ways) {
  char b[11] = "0123456789";
  // Copying upwards one byte at a time would read bytes already overwritten and give 0101010789.
  movebytes(b, b + 2, 5);
  EXPECT_EQ(0, memcmp(b, "0101234789", 10));
  char c[11] = "0123456789";
  movebytes(c + 2, c, 5);
  EXPECT_EQ(0, memcmp(c, "2345656789", 10));
  char d[4] = "abc";
  movebytes("xyz", d, 0);
  movebytes("xyz", d, -1);
  EXPECT_STREQ("abc", d);
}

// INT64_MIN has no positive counterpart in 64 bits, so its digits cannot be had by simply negating
// the value.
TEST(shortstr, dectext_cases) {
  struct {
    int64_t v;
    const char* want;
  } cases[] = {
    {0, "0"},
    {7, "7"},
    {-7, "-7"},
    {100, "100"},
    {2147483647, "2147483647"},
    {INT32_MIN, "-2147483648"},
    // The sizes of files of 3 and 5 GiB, and the widest values.
    {3221225472, "3221225472"},
    {5368709120, "5368709120"},
    {INT64_MAX, "9223372036854775807"},
    {INT64_MIN, "-9223372036854775808"},
  };
  for (auto& c : cases) EXPECT_TRUE(sameas(dectext(c.v), c.want)) << c.v;
}

// err is 0 on success, otherwise the position of the first character that cannot be accepted, with
// the value 0. A text that ends too early reports one past its length, as 0x gives 3. Decimal is
// limited to the signed range, but the other bases may fill 32 bits, so $FFFFFFFF is -1 and its
// negation 1.
TEST(shortstr, parsenum_values_and_error_positions) {
  struct {
    const char* s;
    int32_t value, err;
  } cases[] = {
    {"  -12", -12, 0},
    {"\t 5", 5, 0},
    {"+5", 5, 0},
    {"12 ", 0, 3},
    {"", 0, 1},
    {"   ", 0, 4},
    {"-", 0, 2},
    {"$", 0, 2},
    {"0x", 0, 3},
    {"-0X", 0, 4},
    {"0", 0, 0},
    {"$1F", 31, 0},
    {"0x1f", 31, 0},
    {"0X1F", 31, 0},
    {"-$10", -16, 0},
    {"%101", 5, 0},
    {"%102", 0, 4},
    {"&17", 15, 0},
    {"&18", 0, 3},
    {"1a", 0, 2},
    {"2147483647", 2147483647, 0},
    {"2147483648", 0, 10},
    {"-2147483648", INT32_MIN, 0},
    {"-2147483649", 0, 11},
    {"$FFFFFFFF", -1, 0},
    {"$100000000", 0, 10},
    {"-$FFFFFFFF", 1, 0},
    {"%11111111111111111111111111111111", -1, 0},
    {"--1", 0, 2},
    {"- 1", 0, 2},
    {"x", 0, 1},
  };
  for (auto& c : cases) {
    // Starts at a value no row expects, so a call that leaves err unset fails.
    int32_t err = -99;
    int32_t v = parsenum(mkstr(c.s), err);
    EXPECT_EQ(c.value, v) << "'" << c.s << "'";
    EXPECT_EQ(c.err, err) << "'" << c.s << "'";
  }
}

TEST(shortstr, cstr_ends_right_after_the_text) {
  EXPECT_EQ(0, cstr(mkstr("")).c[0]);
  cstrbuf b = cstr(mkstrn("ab\0c", 4));
  // Five bytes are compared: the four of the text, its inner zero included, and the terminator. A
  // full string therefore needs 256.
  EXPECT_EQ(0, memcmp(b.c, "ab\0c\0", 5));
  shortstr full = filled(255, 'w');
  cstrbuf f = cstr(full);
  EXPECT_EQ(255u, strlen(f.c));
  EXPECT_EQ(0, f.c[255]);
}
