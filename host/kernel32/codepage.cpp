// Code page 1250: the characters of its bytes 0x80-0xFF and the way back, and the case of its
// letters as Windows maps them. UTF-8 and the names made of both are utf8names.cpp's.
#include "host/kernel32/codepage.h"

// 0x80..0xFF; 0 where the code page has no character.
static constexpr uint16_t cphigh[128] = {
  0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, 0x0000, 0x2030, 0x0160, 0x2039,
  0x015A, 0x0164, 0x017D, 0x0179, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
  0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
  0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
  0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
  0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
  0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
  0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
  0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
  0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
  0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

uint32_t cpuni(unsigned char c) { return c < 0x80 ? c : cphigh[c - 0x80]; }

namespace {

// The way back, a byte per character: the code page's characters past ASCII lie in two ranges,
// U+0080-U+02FF and U+2000-U+212F; 0 for a character it lacks.
constexpr uint32_t lowfrom = 0x80, lowto = 0x300, highfrom = 0x2000, highto = 0x2130;

struct backtables {
  unsigned char low[lowto - lowfrom], high[highto - highfrom];
  bool whole;  // every character of the code page has its byte
};

constexpr backtables makeback() {
  backtables t = {};
  t.whole = true;
  for (int i = 0; i < 128; i++) {
    uint32_t u = cphigh[i];
    if (u == 0) continue;
    if (u >= lowfrom && u < lowto)
      t.low[u - lowfrom] = (unsigned char)(0x80 + i);
    else if (u >= highfrom && u < highto)
      t.high[u - highfrom] = (unsigned char)(0x80 + i);
    else
      t.whole = false;
  }
  return t;
}

constexpr backtables back = makeback();
static_assert(back.whole, "a character of the code page lies outside the tables of the way back");

}  // namespace

int cpbyte(uint32_t u) {
  if (u < 0x80) return (int)u;
  unsigned char b = 0;
  if (u < lowto)
    b = back.low[u - lowfrom];
  else if (u >= highfrom && u < highto)
    b = back.high[u - highfrom];
  return b ? b : -1;
}

// ---- Case ----

namespace {

// The letters of 0x80-0xFF with both cases, capital then small; ASCII's are A-Z and a-z.
constexpr unsigned char casepairs[][2] = {
  {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F},
  {0xA3, 0xB3}, {0xA5, 0xB9}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xBC, 0xBE},
};
// 0xC0-0xDE are the capitals of 0xE0-0xFE, but for the multiplication sign 0xD7.
constexpr unsigned char capitalsfrom = 0xC0, capitalsto = 0xDE, tosmall = 0x20, timessign = 0xD7;

struct casetables {
  unsigned char lower[256], upper[256];
};

constexpr casetables makecase() {
  casetables t = {};
  for (int c = 0; c < 256; c++) t.lower[c] = t.upper[c] = (unsigned char)c;
  for (int c = 'A'; c <= 'Z'; c++) {
    t.lower[c] = (unsigned char)(c + tosmall);
    t.upper[c + tosmall] = (unsigned char)c;
  }
  for (int c = capitalsfrom; c <= capitalsto; c++) {
    if (c == timessign) continue;
    t.lower[c] = (unsigned char)(c + tosmall);
    t.upper[c + tosmall] = (unsigned char)c;
  }
  for (const auto& p : casepairs) {
    t.lower[p[0]] = p[1];
    t.upper[p[1]] = p[0];
  }
  return t;
}

constexpr casetables cases = makecase();

}  // namespace

unsigned char cplower(unsigned char c) { return cases.lower[c]; }
unsigned char cpupper(unsigned char c) { return cases.upper[c]; }

char cpchar(uint32_t u) {
  int b = cpbyte(u);
  return b < 0 ? '?' : (char)b;
}
