// Polish letters and collation: the Mazovia tables, plorder and the routines on them.
#include <gtest/gtest.h>
#include "text/polish.h"
#include "text/textunit.h"
#include "tests/text/textcheck.h"

// Builds strings from Mazovia byte values and checks the letter tables, the sort order and the
// routines that use them. pllower and plupper pair the two cases of a letter by index, which is
// what the case mapping is checked against. plorder lists bytes in sorting order, and cmppolish is
// expected to follow it, answering 0 for equal, 1 when the first text sorts earlier and 2 when it
// sorts later.
static shortstr bytes(std::initializer_list<int> b) {
  shortstr s = {};
  for (int c : b) s.ch[s.len++] = (unsigned char)c;
  return s;
}

TEST(polish, tables_are_mazovia) {
  EXPECT_TRUE(sameas(pllower,
                     "a\x86"
                     "bc\x8D"
                     "de\x91"
                     "fghijkl\x92"
                     "mn\xA4o\xA2pqrs\x9E"
                     "tuvwxyz\xA6\xA7"));
  EXPECT_TRUE(sameas(plupper,
                     "A\x8F"
                     "BC\x95"
                     "DE\x90"
                     "FGHIJKL\x9C"
                     "MN\xA5O\xA3PQRS\x98"
                     "TUVWXYZ\xA0\xA1"));
  // poschar gives 0 for a character it does not find, so no byte may stand in both tables.
  for (int i = 0; i < 35; i++) EXPECT_EQ(0, poschar(pllower.ch[i], plupper)) << i;
}

TEST(polish, plorder_holds_each_byte_but_ff_once) {
  ASSERT_EQ(255, plorder.len);
  int seen[256] = {};
  for (int i = 0; i < 255; i++) seen[plorder.ch[i]]++;
  for (int b = 0; b < 255; b++) EXPECT_EQ(1, seen[b]) << b;
  EXPECT_EQ(0, seen[255]);
  // Bytes 00 to 40 keep their places, then come 35 capitals at 65 to 99, the six bytes 5B to 60,
  // and 35 small letters at 106 to 140.
  EXPECT_EQ(0x40, plorder.ch[64]);
  EXPECT_EQ('A', plorder.ch[65]);
  EXPECT_EQ(0xA1, plorder.ch[99]);
  EXPECT_EQ(0x5B, plorder.ch[100]);
  EXPECT_EQ('a', plorder.ch[106]);
  EXPECT_EQ(0xA7, plorder.ch[140]);
  EXPECT_EQ(0x7B, plorder.ch[141]);
  EXPECT_EQ(0x87, plorder.ch[152]);  // after 7B-7F and 80-85, 86 being a letter
  EXPECT_EQ(0xFE, plorder.ch[254]);
}

TEST(polish, case_mapping) {
  shortstr in = bytes({0x7A, 0x61, 0xA7, 0xA2, 0x92, 0x8D});
  shortstr up = toupperpl(in);
  EXPECT_TRUE(sameas(up, "\x5A\x41\xA1\xA3\x9C\x95"));
  EXPECT_TRUE(sameas(tolowerpl(up), in.ch, in.len));
  // B9 is a letter in CP1250 but not in Mazovia, so it passes through unchanged.
  EXPECT_TRUE(sameas(tolowerpl(mkstr("09,.!\xB9 ")), "09,.!\xB9 "));
  EXPECT_TRUE(
    sameas(tolowerpl(bytes({0xA5})), "\xA4"));  // CP1250's capital a-ogonek is Mazovia n-acute
  EXPECT_TRUE(sameas(toupperpl(pllower), plupper.ch, 35));
  EXPECT_TRUE(sameas(tolowerpl(plupper), pllower.ch, 35));
}

TEST(polish, isalnumpl_cases) {
  struct {
    int c;
    bool want;
  } cases[] = {
    {0x86, true}, {'7', true}, {' ', false}, {'_', false},  {0xB9, false},
    {'Z', true},  {'z', true}, {0xA1, true}, {0xFF, false}, {0, false},
  };
  for (auto& c : cases) EXPECT_EQ(c.want, isalnumpl((unsigned char)c.c)) << c.c;
}

// FF is missing from plorder and sorts before 00, the first byte listed there. Capitals come
// before small letters as a block, so Z precedes a.
TEST(polish, cmppolish_order) {
  struct {
    shortstr a, b;
    int want;
  } cases[] = {
    {bytes({0x86}), mkstr("b"), 1},       {mkstr("Z"), mkstr("a"), 1},
    {bytes({0xA7}), mkstr("{"), 1},       {bytes({0xFF}), bytes({0x00}), 1},
    {bytes({0x00}), bytes({0xFF}), 2},    {mkstr(""), mkstr(""), 0},
    {mkstr(""), mkstr("a"), 1},           {mkstr("a"), mkstr(""), 2},
    {mkstr("ab"), mkstr("abc"), 1},       {mkstr("abc"), mkstr("ab"), 2},
    {mkstr("abc"), mkstr("abc"), 0},      {mkstr("z"), bytes({0xA6}), 1},
    {bytes({0xA1}), mkstr("["), 1},       {mkstr("9"), mkstr("A"), 1},
    {bytes({'a', 0x86}), mkstr("ab"), 1},
  };
  for (auto& c : cases)
    EXPECT_EQ(c.want, cmppolish(c.a, c.b)) << shown(c.a) << " vs " << shown(c.b);
  // By raw value 86 is above 62, the letter b, so the plain comparison gives the opposite answer
  // to cmppolish.
  EXPECT_EQ(2, cmpbytes(bytes({0x86}), mkstr("b")));
}
