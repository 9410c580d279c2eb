// Short strings: the primitive operations on shortstr, with their cutting and position rules.
// Everything works inside fixed 256-byte values; nothing here allocates or touches the platform.
#include "text/shortstr.h"
#include <string.h>

static int32_t clip255(int32_t n) {
  if (n < 0) return 0;
  if (n > 255) return 255;
  return n;
}

shortstr mkstr(const char* s) {
  shortstr r = {};
  if (s == nullptr) return r;
  int32_t n = 0;
  while (n < 255 && s[n] != 0) n++;
  memcpy(r.ch, s, n);
  r.len = (unsigned char)n;
  return r;
}

shortstr mkstrn(const void* p, int32_t n) {
  shortstr r = {};
  n = clip255(n);
  if (p == nullptr) n = 0;
  if (n > 0) memcpy(r.ch, p, n);
  r.len = (unsigned char)n;
  return r;
}

// Beyond the length there is nothing defined to read, so those positions give 0.
unsigned char charat(const shortstr& s, int32_t pos) {
  if (pos == 0) return s.len;
  if (pos < 1 || pos > s.len) return 0;
  return s.ch[pos - 1];
}

shortstr copymax(const shortstr& src, int32_t max) {
  shortstr r = {};
  int32_t n = src.len;
  if (n > clip255(max)) n = clip255(max);
  memcpy(r.ch, src.ch, n);
  r.len = (unsigned char)n;
  return r;
}

// a is kept whole; only the end of b is lost.
shortstr concat(const shortstr& a, const shortstr& b) {
  shortstr r = {};
  int32_t nb = b.len;
  if (nb > 255 - a.len) nb = 255 - a.len;
  memcpy(r.ch, a.ch, a.len);
  memcpy(r.ch + a.len, b.ch, nb);
  r.len = (unsigned char)(a.len + nb);
  return r;
}

void appendmax(shortstr& d, const shortstr& s, int32_t max) {
  int32_t room = clip255(max) - d.len;
  if (room <= 0) return;
  int32_t n = s.len < room ? s.len : room;
  memmove(d.ch + d.len, s.ch, n);  // s may be d itself
  d.len = (unsigned char)(d.len + n);
}

void delchars(shortstr& s, int32_t index, int32_t count) {
  if (index < 1 || index > s.len || count < 1) return;
  int32_t rest = s.len - index + 1;
  if (count > rest) count = rest;
  memmove(s.ch + index - 1, s.ch + index - 1 + count, rest - count);
  s.len = (unsigned char)(s.len - count);
}

// What does not fit comes off the end of the tail first, then off the end of t.
void insertstr(const shortstr& t, shortstr& s, int32_t max, int32_t index) {
  shortstr ins = t;  // t may be s itself
  max = clip255(max);
  if (index < 1) index = 1;
  if (index > s.len + 1) index = s.len + 1;
  int32_t tail = s.len - index + 1;
  int32_t keptt = ins.len;
  int32_t excess = s.len + ins.len - max;
  if (excess > 0) {
    int32_t fromtail = excess < tail ? excess : tail;
    tail -= fromtail;
    excess -= fromtail;
    keptt -= excess < keptt ? excess : keptt;
  }
  // Offsets first: at index 256 of a full string, s.ch + index would lie past the array.
  int32_t at = index - 1;
  memmove(s.ch + (at + keptt), s.ch + at, tail);
  memcpy(s.ch + at, ins.ch, keptt);
  s.len = (unsigned char)(at + keptt + tail);
}

int32_t poschar(unsigned char c, const shortstr& s) {
  for (int32_t i = 0; i < s.len; i++)
    if (s.ch[i] == c) return i + 1;
  return 0;
}

int32_t posstr(const shortstr& sub, const shortstr& s) {
  if (sub.len == 0 || sub.len > s.len) return 0;
  for (int32_t i = 0; i <= s.len - sub.len; i++)
    if (memcmp(s.ch + i, sub.ch, sub.len) == 0) return i + 1;
  return 0;
}

int32_t comparestr(const shortstr& a, const shortstr& b) {
  int32_t n = a.len < b.len ? a.len : b.len;
  for (int32_t i = 0; i < n; i++)
    if (a.ch[i] != b.ch[i]) return (int32_t)a.ch[i] - (int32_t)b.ch[i];
  return (int32_t)a.len - (int32_t)b.len;
}

void movebytes(const void* src, void* dst, int32_t count) {
  if (count <= 0 || src == dst) return;
  memmove(dst, src, count);
}

shortstr dectext(int64_t v) {
  char buf[20];
  int32_t n = 0;
  // Work on the unsigned magnitude so that the most negative value needs no special case.
  uint64_t m = v < 0 ? 0u - (uint64_t)v : (uint64_t)v;
  do {
    buf[19 - n] = (char)('0' + m % 10);
    n++;
    m /= 10;
  } while (m != 0);
  if (v < 0) {
    buf[19 - n] = '-';
    n++;
  }
  return mkstrn(buf + 20 - n, n);
}

static int32_t digitvalue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 99;
}

int32_t parsenum(const shortstr& s, int32_t& errpos) {
  int32_t len = s.len;
  int32_t i = 1;  // scan position, 1-based
  while (i <= len && (s.ch[i - 1] == ' ' || s.ch[i - 1] == '\t')) i++;
  bool neg = false;
  if (i <= len && (s.ch[i - 1] == '+' || s.ch[i - 1] == '-')) {
    neg = s.ch[i - 1] == '-';
    i++;
  }
  uint32_t base = 10;
  if (i <= len) {
    unsigned char c = s.ch[i - 1];
    if (c == '$') {
      base = 16;
      i++;
    } else if (c == '%') {
      base = 2;
      i++;
    } else if (c == '&') {
      base = 8;
      i++;
    } else if (c == '0' && i + 1 <= len && (s.ch[i] == 'x' || s.ch[i] == 'X')) {
      base = 16;
      i += 2;
    }
  }
  if (i > len) {
    errpos = len + 1;
    return 0;
  }
  uint64_t limit = 4294967295u;
  if (base == 10) limit = neg ? 2147483648u : 2147483647u;
  uint64_t mag = 0;
  for (; i <= len; i++) {
    uint32_t d = (uint32_t)digitvalue(s.ch[i - 1]);
    if (d >= base || mag * base + d > limit) {
      errpos = i;
      return 0;
    }
    mag = mag * base + d;
  }
  errpos = 0;
  uint32_t v = (uint32_t)mag;
  if (neg) v = 0u - v;
  return (int32_t)v;
}

// The buffer has room for 255 characters and the NUL after them.
cstrbuf cstr(const shortstr& s) {
  cstrbuf r;
  memcpy(r.c, s.ch, s.len);
  r.c[s.len] = 0;
  return r;
}
