// Narrow literals are Windows-1250 at run time on both targets, whatever the source's UTF-8.
#include <gtest/gtest.h>
#include <string.h>

TEST(charset, literals_are_cp1250) {
  struct {
    const char* text;
    const char* bytes;
  } cases[] = {
    {"Błąd", "\x42\xB3\xB9\x64"},
    {"zażółć gęślą jaźń", "za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1"},
    {"ZAŻÓŁĆ GĘŚLĄ JAŹŃ", "ZA\xAF\xD3\xA3\xC6 G\xCA\x8CL\xA5 JA\x8F\xD1"},
    {"dostęp do pliku zabroniony", "dost\xEAp do pliku zabroniony"},
  };
  for (auto& c : cases) {
    ASSERT_EQ(strlen(c.text), strlen(c.bytes)) << c.bytes;
    EXPECT_EQ(0, memcmp(c.text, c.bytes, strlen(c.bytes))) << c.bytes;
  }
}
