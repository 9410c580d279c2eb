// Code page 1250: the characters of its bytes 0x80-0xFF and the way back, UTF-8 (the form the
// host's names and terminal take), and host names to and from their one Windows name.
#include "host/kernel32/codepage.h"
#include <string.h>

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

// ---- UTF-8 ----

int utf8put(uint32_t u, char* out) {
  if (u < 0x80) {
    out[0] = (char)u;
    return 1;
  }
  if (u < 0x800) {
    out[0] = (char)(0xC0 | (u >> 6));
    out[1] = (char)(0x80 | (u & 0x3F));
    return 2;
  }
  if (u < 0x10000) {
    out[0] = (char)(0xE0 | (u >> 12));
    out[1] = (char)(0x80 | ((u >> 6) & 0x3F));
    out[2] = (char)(0x80 | (u & 0x3F));
    return 3;
  }
  out[0] = (char)(0xF0 | (u >> 18));
  out[1] = (char)(0x80 | ((u >> 12) & 0x3F));
  out[2] = (char)(0x80 | ((u >> 6) & 0x3F));
  out[3] = (char)(0x80 | (u & 0x3F));
  return 4;
}

int utf8get(const unsigned char* s, int n, uint32_t* u) {
  unsigned c = s[0];
  if (c < 0x80) {
    *u = c;
    return 1;
  }
  // The lead byte decides the length and how far the second byte may range: that bounds out the
  // overlong forms, the surrogates and what lies past U+10FFFF.
  int len;
  unsigned lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF)
    len = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (n < len || s[1] < lo || s[1] > hi) return 0;
  uint32_t v = c & (0x7F >> len);
  for (int i = 1; i < len; i++) {
    if ((s[i] & 0xC0) != 0x80) return 0;
    v = v << 6 | (s[i] & 0x3F);
  }
  *u = v;
  return len;
}

int utf8span(const unsigned char* s, int n, bool* cut) {
  unsigned c = s[0];
  int len = c >= 0xC0 && c < 0xE0 ? 2 : c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xF0 && c < 0xF8 ? 4 : 1;
  int i = 1;
  while (i < len && i < n && (s[i] & 0xC0) == 0x80) i++;
  *cut = i < len && i == n;
  return i;
}

// ---- Host names and their Windows names ----

namespace {

// The bytes that may stand for themselves in a name, looked up for every byte of every name a
// listing converts: characters, but for those Windows refuses in names.
struct safetable {
  bool safe[256];
};

constexpr char refused[] = "\\/:*?\"<>|";

constexpr safetable makesafe() {
  safetable t = {};
  for (int c = 0x20; c < 256; c++) t.safe[c] = c < 0x80 || cphigh[c - 0x80] != 0;
  for (size_t i = 0; i + 1 < sizeof refused; i++) t.safe[(unsigned char)refused[i]] = false;
  return t;
}

constexpr safetable safes = makesafe();

}  // namespace

bool cpsafe(unsigned char c) { return safes.safe[c]; }

static int hexval(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

cppiece cpread(const unsigned char* s, int n) {
  cppiece p = {piecebyte, 1, s[0]};
  if (s[0] == cpmark) {
    p.kind = piecemark;
    return p;
  }
  int digits = s[0] == cpescraw ? 2 : s[0] == cpescbmp ? 4 : s[0] == cpescbig ? 6 : 0;
  if (digits == 0 || n < 1 + digits) return p;
  uint32_t v = 0;
  for (int i = 1; i <= digits; i++) {
    int d = hexval(s[i]);
    if (d < 0) return p;
    v = v << 4 | d;
  }
  if (digits == 4 && v >= 0xD800 && v <= 0xDFFF) return p;
  if (digits == 6 && (v < 0x10000 || v > 0x10FFFF)) return p;
  p.kind = digits == 2 ? pieceraw : piecechar;
  p.len = 1 + digits;
  p.value = v;
  return p;
}

static const char hexdigits[] = "0123456789ABCDEF";

// An escape of the given digits into out; false when it does not fit.
static bool putescape(unsigned char lead, uint32_t v, int digits, char* out, int* m, int cap) {
  if (*m + 1 + digits >= cap) return false;
  out[(*m)++] = (char)lead;
  for (int i = digits - 1; i >= 0; i--) out[(*m)++] = hexdigits[(v >> (4 * i)) & 15];
  return true;
}

// The CP1250 byte a character of a name may stand as, -1 when it must be escaped.
static int safebyte(uint32_t u) {
  int b = cpbyte(u);
  return b >= 0 && cpsafe((unsigned char)b) ? b : -1;
}

int cpwinname(const char* host, int n, char* win, int cap) {
  const unsigned char* s = (const unsigned char*)host;
  bool dots = (n == 1 && s[0] == '.') || (n == 2 && s[0] == '.' && s[1] == '.');
  // An ordinary name is its characters in CP1250, read in one walk, a byte at a time while they
  // are ASCII; the first that cannot stand as itself sends the name to the escaped form. That
  // form is longer than the ordinary one, so a name whose ordinary form does not fit fits in
  // neither.
  bool plain =
    n > 0 &&
    (dots || !((n >= 2 && s[0] == '[' && s[n - 1] == ']') || s[n - 1] == '.' || s[n - 1] == ' '));
  int i = 0, m = 0;
  while (plain && i < n) {
    if (m + 1 >= cap) return -1;
    if (s[i] < 0x80) {
      if (!safes.safe[s[i]]) break;
      win[m++] = (char)s[i++];
      continue;
    }
    uint32_t u;
    int k = utf8get(s + i, n - i, &u);
    int b = k ? safebyte(u) : -1;
    if (b < 0) break;
    win[m++] = (char)b;
    i += k;
  }
  if (plain && i == n) {
    win[m] = 0;
    return m;
  }
  if (cap < 2) return -1;
  m = 0;
  win[m++] = (char)cpmark;
  for (i = 0; i < n;) {
    uint32_t u;
    int k = utf8get(s + i, n - i, &u);
    bool ok;
    if (k == 0) {
      ok = putescape(cpescraw, s[i], 2, win, &m, cap);
      k = 1;
    } else {
      int b = safebyte(u);
      // A last dot or blank would be trimmed away by Windows: it is escaped.
      if (i + k == n && (u == '.' || u == ' ')) b = -1;
      if (b >= 0) {
        ok = m + 1 < cap;
        if (ok) win[m++] = (char)b;
      } else {
        ok = u <= 0xFFFF ? putescape(cpescbmp, u, 4, win, &m, cap)
                         : putescape(cpescbig, u, 6, win, &m, cap);
      }
    }
    if (!ok) return -1;
    i += k;
  }
  win[m] = 0;
  return m;
}

int cphostname(const char* win, int n, char* host, int cap) {
  const unsigned char* s = (const unsigned char*)win;
  int m = 0;
  if (n == 0) return -1;
  bool escaped = s[0] == cpmark;
  for (int i = escaped ? 1 : 0; i < n;) {
    cppiece p = escaped ? cpread(s + i, n - i) : cppiece{piecebyte, 1, s[i]};
    if (m + 4 >= cap) return -1;
    if (p.kind == piecebyte) {
      if (!cpsafe((unsigned char)p.value)) return -1;
      m += utf8put(cpuni((unsigned char)p.value), host + m);
    } else if (p.kind == pieceraw) {
      host[m++] = (char)p.value;
    } else if (p.kind == piecechar) {
      if (p.value == 0 || p.value == '/') return -1;
      m += utf8put(p.value, host + m);
    } else {
      return -1;
    }
    i += p.len;
  }
  host[m] = 0;
  // The mark alone: no host name is empty, and an empty one would be the folder itself.
  if (m == 0) return -1;
  if (escaped) {
    // Only the form cpwinname gives: any other spelling of the same bytes names nothing.
    char again[cpnamemax + 1];
    int k = cpwinname(host, m, again, sizeof again);
    if (k != n || memcmp(again, win, n) != 0) return -1;
  }
  return m;
}
