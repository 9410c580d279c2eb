// The host's text layout: which lines of a text read as UTF-8 (Polish text in Windows-1250 never
// does), and the cells, units and rows of what they hold. Plain literals are Windows-1250 here,
// u8 literals UTF-8.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "host/layout/layout.h"

namespace {

std::string utf8(const char8_t* s) { return std::string((const char*)s); }

std::vector<layrow> rowsof(const std::string& t, int width = 0, int how = layutf8lines) {
  std::vector<layrow> rows(t.size() + 2);
  int n = laywrap(t.data(), (int)t.size(), width, how, rows.data(), (int)rows.size());
  rows.resize(n);
  return rows;
}

// How each line of a text reads, one letter a line: u for UTF-8, c for Windows-1250.
std::string kinds(const std::string& t) {
  std::string k;
  for (const layrow& r : rowsof(t)) k += r.utf8 ? 'u' : 'c';
  return k;
}

// The pane's header as the browser writes it, with a name in Windows-1250.
const std::string header = "Nazwa pliku: zażółć.txt\r\nRozmiar w bajtach: 120\r\n\r\n";
const std::string asciiheader = "Nazwa pliku: notatka.txt\r\nRozmiar w bajtach: 120\r\n\r\n";

// Real Polish phrases in both encodings. In Windows-1250 several are well-formed UTF-8: a capital
// Ć, Ę, Ń or Ó before Ą, Ł, Ś, Ź or Ż spells Cyrillic or IPA (PÓŁNOC as PӣNOC), a small ć or ę
// before two closing marks an ideograph.
struct phrase {
  const char* cp;
  const char8_t* u8;
} phrases[] = {
  {"Źdźbło", u8"Źdźbło"},
  {"Zażółć gęślą jaźń", u8"Zażółć gęślą jaźń"},
  {"Pchnąć w tę łódź jeża lub ośm skrzyń fig", u8"Pchnąć w tę łódź jeża lub ośm skrzyń fig"},
  {"PÓŁNOC", u8"PÓŁNOC"},
  {"WESÓŁY", u8"WESÓŁY"},
  {"ŁÓDŹ", u8"ŁÓDŹ"},
  {"GĘŚLĄ", u8"GĘŚLĄ"},
  {"ZAŻÓŁĆ", u8"ZAŻÓŁĆ"},
  {"STÓŁ I PÓŁKA", u8"STÓŁ I PÓŁKA"},
  {"GĘŚ", u8"GĘŚ"},
  {"WIĘŹ", u8"WIĘŹ"},
  {"MĘŻCZYZNA", u8"MĘŻCZYZNA"},
  {"KSIĘŻYC", u8"KSIĘŻYC"},
  {"RÓŻA I NÓŻ", u8"RÓŻA I NÓŻ"},
  {"PÓŹNO", u8"PÓŹNO"},
  {"KÓŁKO", u8"KÓŁKO"},
  {"Tak, chcę…”", u8"Tak, chcę…”"},
  {"Może być…»", u8"Może być…»"},
  {"Tak, chcę\xA0– tak", u8"Tak, chcę\u00A0– tak"},
};

// The table: a phrase in Windows-1250 reads so alone, after the header and among UTF-8 lines;
// the same phrase in UTF-8 reads as UTF-8 alone and after a header whose name is Windows-1250.
TEST(layout, polishphrases) {
  for (const phrase& p : phrases) {
    std::string cp = p.cp, u8 = utf8(p.u8);
    EXPECT_EQ(kinds(cp), "c") << cp;
    EXPECT_EQ(kinds(asciiheader + cp), "cccc") << cp;
    EXPECT_EQ(kinds(header + cp + "\r\n" + u8 + "\n" + u8), "cuucuu") << cp;
    EXPECT_EQ(kinds(u8), "u") << cp;
    EXPECT_EQ(kinds(header + u8), "cuuu") << cp;
  }
}

// Other scripts in UTF-8 read as UTF-8: Cyrillic, Greek, ideographs and kana beside ASCII words,
// Hangul after one, emoji, a combining accent, a byte order mark.
TEST(layout, otherscripts) {
  const char8_t* texts[] = {
    u8"Привет, мир! Съешь же ещё этих мягких французских булок",
    u8"Ξεσκεπάζω την ψυχοφθόρα βδελυγμία",
    u8"日本語のテキストとLinuxの話",
    u8"Linux가 좋다",
    u8"ok 🙂 👍",
    u8"Cafe\u0301 noir",
    u8"\uFEFFtekst z BOM",
  };
  for (const char8_t* t : texts) {
    EXPECT_EQ(kinds(utf8(t)), "u") << (const char*)t;
    EXPECT_EQ(kinds(header + utf8(t)), "cuuu") << (const char*)t;
  }
}

// ASCII, an empty text and binary bytes read as Windows-1250, as on Windows; an ASCII line of a
// text that reads as UTF-8 reads so too (what is typed into it goes in as UTF-8).
TEST(layout, plain) {
  EXPECT_EQ(kinds(""), "c");
  EXPECT_EQ(kinds("plain text\r\nmore"), "cc");
  std::string binary;
  unsigned seed = 1;
  for (int i = 0; i < 4096; i++) {
    seed = seed * 1103515245 + 12345;
    binary += (char)((seed >> 16) % 255 + 1);  // the browser shows a NUL as a blank
  }
  EXPECT_EQ(kinds(binary).find('u'), std::string::npos);
  EXPECT_EQ(kinds(header + utf8(u8"zażółć\r\nabc\r\n")), "cuuuuu");
}

// The text as a whole decides too: UTF-8 lines at least as many as the others that are not
// ASCII. A lone pair of capitals stands outside any word and is well-formed, but does not turn
// a Windows-1250 text; one UTF-8 line does not turn two of Windows-1250.
TEST(layout, lean) {
  std::string cp = std::string("Zażółć gęślą jaźń\r\nPchnąć w tę łódź\r\n") + "ÓŁ";
  EXPECT_EQ(kinds(cp), "ccc");
  EXPECT_EQ(kinds(std::string("ÓŁ")), "u");  // alone it is a Cyrillic letter
  EXPECT_EQ(kinds(header + utf8(u8"zażółć")), "cuuu");
  EXPECT_EQ(kinds(header + "Zażółć\r\n" + utf8(u8"zażółć")), "ccccc");
}

// A character cut by the text's end (the pane holds a file's first 20,480 bytes) leaves its line
// as the rest of it reads; cut anywhere else, it is not UTF-8.
TEST(layout, cutchar) {
  std::string u8 = utf8(u8"Zażółć gęślą jaźń 日本");
  for (int cut = 1; cut <= 2; cut++) {
    std::string t = header + u8.substr(0, u8.size() - cut);
    EXPECT_EQ(kinds(t), "cuuu") << cut;
    std::vector<layrow> rows = rowsof(t);
    const layrow& last = rows.back();
    layplace end = laygo(t.data(), (int)t.size(), last, (int)t.size());
    EXPECT_EQ(end.at, (int)t.size()) << "the cut character is one unit";
  }
  EXPECT_EQ(kinds(u8.substr(0, u8.size() - 1) + " "), "c");
  EXPECT_EQ(kinds(std::string("CZĘŚĆ")), "c");  // its Ć begins a character of two bytes
  EXPECT_EQ(kinds(std::string("KOŃ")), "c");
}

struct cell {
  int len, cells;
  uint32_t ch;
  int nmarks;
};

std::vector<cell> unitsof(const std::string& t, bool utf8) {
  std::vector<cell> out;
  bool inname = false;
  for (int i = 0; i < (int)t.size();) {
    layunit u = layat(t.data(), (int)t.size(), i, utf8, &inname);
    out.push_back({u.len, u.cells, u.ch, u.nmarks});
    i += u.len;
  }
  return out;
}

// The units of UTF-8 and Windows-1250 texts: a character and the marks on it are one unit,
// a wide one two cells, zero-width characters nothing, control characters and what has no glyph
// one cell as before; an escaped name's mark none and its escapes the character they stand for.
TEST(layout, units) {
  struct {
    std::string text;
    bool utf8;
    std::vector<cell> units;
  } cases[] = {
    {utf8(u8"aż日"), true, {{1, 1, 'a', 0}, {2, 1, 0x17C, 0}, {3, 2, 0x65E5, 0}}},
    {utf8(u8"e\u0301\u0328x"), true, {{5, 1, 'e', 2}, {1, 1, 'x', 0}}},
    {utf8(u8"a\u200Bb"), true, {{4, 1, 'a', 0}, {1, 1, 'b', 0}}},
    {utf8(u8"\uFEFFab"), true, {{4, 1, 'a', 0}, {1, 1, 'b', 0}}},
    {utf8(u8"\u200B\t"), true, {{3, 0, 0, 0}, {1, 1, '?', 0}}},
    {utf8(u8"\u0301a"), true, {{2, 1, ' ', 1}, {1, 1, 'a', 0}}},
    {utf8(u8"\u0085\x01\u00A0"), true, {{2, 1, 0xFFFD, 0}, {1, 1, '?', 0}, {2, 1, ' ', 0}}},
    {"\xBF\x01\x98\xA0", false, {{1, 1, 0x17C, 0}, {1, 1, '?', 0}, {1, 1, '?', 0}, {1, 1, ' ', 0}}},
    {"\x81"
     "a\x88"
     "65E5\x83"
     "FF",
     false,
     {{1, 0, 0, 0}, {1, 1, 'a', 0}, {5, 2, 0x65E5, 0}, {3, 1, 0xFFFD, 0}}},
  };
  for (auto& c : cases) {
    std::vector<cell> got = unitsof(c.text, c.utf8);
    ASSERT_EQ(got.size(), c.units.size()) << c.text;
    for (size_t i = 0; i < got.size(); i++) {
      EXPECT_EQ(got[i].len, c.units[i].len) << c.text << " unit " << i;
      EXPECT_EQ(got[i].cells, c.units[i].cells) << c.text << " unit " << i;
      EXPECT_EQ(got[i].ch, c.units[i].ch) << c.text << " unit " << i;
      EXPECT_EQ(got[i].nmarks, c.units[i].nmarks) << c.text << " unit " << i;
    }
  }
}

// Rows by cells: wide characters, which do not go past the width, and characters of several
// bytes count as what they show; tabs to the next stop; an edit's blank at the edge begins the
// next row, a static's stays.
TEST(layout, rows) {
  std::vector<layrow> rows = rowsof(utf8(u8"日本語日本"), 5);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].start, 6);
  EXPECT_EQ(rows[2].start, 12);
  rows = rowsof(utf8(u8"żółw żółw żółw"), 10);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].start, (int)utf8(u8"żółw żółw ").size());
  const std::string tabs = "a\tb\tc";
  layrow all = {0, (int)tabs.size(), false, false};
  EXPECT_EQ(laygo(tabs.data(), 5, all, 3).col, 9);
  EXPECT_EQ(laypoint(tabs.data(), 5, all, 6, 1), 2) << "nearer the tab's end";
  EXPECT_EQ(laypoint(tabs.data(), 5, all, 3, 1), 1) << "nearer the tab's start";
  const std::string words = "aaa bbbb ccc";
  EXPECT_EQ(rowsof(words, 8)[1].start, 4);
  EXPECT_EQ(rowsof(words, 8, layhang)[1].start, 9);
  // A blank that carries a mark shows as a character: at the edge it begins the next row with its
  // mark, and hangs over it no more than a letter would.
  for (int w = 1; w <= 40; w++) {
    rows = rowsof(std::string(w, '/') + utf8(u8" \u0301"), w, layhang | layutf8lines);
    ASSERT_EQ(rows.size(), 2u) << w;
    EXPECT_EQ(rows[1].start, w) << w;
    EXPECT_EQ(rows[1].len, 3) << w;
  }
  const std::string breaks = "a\rb\nc\r\nd";
  EXPECT_EQ(rowsof(breaks, 0, layhang).size(), 4u) << "a static breaks lines as the edit does";
}

}  // namespace
