// UTF-8, the form the host's names and its terminal take, read and written by the one decoder
// and encoder of the layer; and host names to and from their one Windows name.
#include "host/kernel32/codepage.h"
#include <string.h>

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

// The ASCII bytes that may stand for themselves in a name, looked up for every byte of every name
// a listing converts: characters, but for those Windows refuses in names. Past ASCII, every
// character of the code page may.
struct safetable {
  bool safe[0x80];
};

constexpr char refused[] = "\\/:*?\"<>|";

constexpr safetable makesafe() {
  safetable t = {};
  for (int c = 0x20; c < 0x80; c++) t.safe[c] = true;
  for (size_t i = 0; i + 1 < sizeof refused; i++) t.safe[(unsigned char)refused[i]] = false;
  return t;
}

constexpr safetable safes = makesafe();

}  // namespace

bool cpsafe(unsigned char c) { return c < 0x80 ? safes.safe[c] : cpuni(c) != 0; }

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
