// I/O error messages: the composed text, the default row and the CP1250 bytes of the table.
#include <gtest/gtest.h>
#include "text/iomsg.h"
#include "tests/text/textcheck.h"

// Checks the text iomessage builds from an error code: a fixed prefix, the code in decimal and a
// description. Codes without a description of their own, such as 7 or 255, share one default
// wording but still show their number. The wanted texts are given first as literals and then as
// bytes, and a last pass over the codes 0 to 255 measures the longest result.
TEST(iomsg, composed_texts) {
  struct {
    int code;
    const char* want;
  } cases[] = {
    {2, "we/wy nr 2 Nie odnaleziono pliku"},
    {0, "we/wy nr 0 nieznany problem"},
    {156, "we/wy nr 156 błąd szukania na dysku"},
    {123, "we/wy nr 123 nieznany problem"},
    {206, "we/wy nr 206 niedomiar operacji zmiennoprzecinkowej"},
    {255, "we/wy nr 255 nieznany problem"},
    {7, "we/wy nr 7 nieznany problem"},
    {163, "we/wy nr 163 nieznany problem"},
    {227, "we/wy nr 227 Assertion failed error"},
    {151, "we/wy nr 151 nieprawidłowa długość struktury polecenia dyskowego"},
  };
  for (auto& c : cases) EXPECT_TRUE(sameas(iomessage((unsigned char)c.code), c.want)) << c.code;
}

// Written as bytes, so a source or charset slip cannot make both sides wrong together.
TEST(iomsg, texts_are_cp1250_bytes) {
  // Some literals are split because a hex escape swallows the hex digits after it: the c of the
  // next piece would otherwise join 9C.
  struct {
    int code;
    const char* bytes;
  } cases[] = {
    {5, "we/wy nr 5 dost\xEAp do pliku zabroniony"},
    {1, "we/wy nr 1 Z\xB3y numer funkcji systemowej"},
    {3,
     "we/wy nr 3 Nie odnaleziono \x9C"
     "cie\xBFki"},
    {4, "we/wy nr 4 za du\xBFo otwartych zbior\xF3w"},
    {16,
     "we/wy nr 16 nie mo\xBFna usun\xB9\xE6 bie\xBF\xB9"
     "cego folderu"},
    {101,
     "we/wy nr 101 B\xB3\xB9"
     "d zapisu na dysk"},
    {157, "we/wy nr 157 nieznany typ no\x9Cnika"},
    {160,
     "we/wy nr 160 problem z zapisem do urz\xB9"
     "dzenia"},
    {162, "we/wy nr 162 awaria sprz\xEAtu"},
    {205, "we/wy nr 205 przepe\xB3nienie operacji zmiennoprzecinkowej"},
    {211,
     "we/wy nr 211 wywo\xB3"
     "anie abstrakcyjnej metody"},
  };
  for (auto& c : cases) EXPECT_TRUE(sameas(iomessage((unsigned char)c.code), c.bytes)) << c.code;
}

TEST(iomsg, longest_is_not_cut) {
  int longest = 0;
  // The counter is an int, as an unsigned char would wrap at 255 and the loop would not end.
  for (int c = 0; c <= 255; c++) {
    shortstr s = iomessage((unsigned char)c);
    if (s.len > longest) longest = s.len;
  }
  // Code 151 sets the length: 13 characters up to the description and 51 in it.
  EXPECT_EQ(64, longest);
  EXPECT_EQ(64, iomessage(151).len);
}
