// The list box's comparison of texts: the Polish locale's case-insensitive order as Windows
// gives it in CP1250, as sort keys, a comparison of two texts and a prefix match.
#include "host/user32/user.h"
#include <string.h>

namespace {

// Per byte: kind (0 weighed, 1 ignored but for the last level, 2 ignored), primary weight
// (a Polish letter has its own, right after its base letter; other accents share the base
// letter's), secondary weight (the accent). Measured under Wine with the Polish locale.
struct weight {
  BYTE kind, primary, secondary;
};
// Laid out by hand: a row of eight bytes a line.
// clang-format off
const weight weights[256] = {
    {2, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {1, 4, 0}, {1, 5, 0}, {1, 6, 0}, {1, 7, 0},  // 00
    {1, 8, 0}, {0, 3, 0}, {0, 4, 0}, {0, 5, 0}, {0, 6, 0}, {0, 7, 0}, {1, 9, 0}, {1, 10, 0},  // 08
    {1, 11, 0}, {1, 12, 0}, {1, 13, 0}, {1, 14, 0}, {1, 15, 0}, {1, 16, 0}, {1, 17, 0}, {1, 18, 0},  // 10
    {1, 19, 0}, {1, 20, 0}, {1, 21, 0}, {1, 22, 0}, {1, 23, 0}, {1, 24, 0}, {1, 25, 0}, {1, 26, 0},  // 18
    {0, 1, 0}, {0, 8, 0}, {0, 9, 0}, {0, 10, 0}, {0, 11, 0}, {0, 12, 0}, {0, 13, 0}, {1, 28, 0},  // 20
    {0, 14, 0}, {0, 15, 0}, {0, 16, 0}, {0, 52, 0}, {0, 17, 0}, {1, 29, 0}, {0, 18, 0}, {0, 19, 0},  // 28
    {0, 75, 0}, {0, 76, 0}, {0, 77, 0}, {0, 78, 0}, {0, 79, 0}, {0, 80, 0}, {0, 81, 0}, {0, 82, 0},  // 30
    {0, 83, 0}, {0, 84, 0}, {0, 20, 0}, {0, 21, 0}, {0, 53, 0}, {0, 54, 0}, {0, 55, 0}, {0, 22, 0},  // 38
    {0, 23, 0}, {0, 85, 0}, {0, 87, 0}, {0, 88, 0}, {0, 90, 0}, {0, 91, 0}, {0, 93, 0}, {0, 94, 0},  // 40
    {0, 95, 0}, {0, 96, 0}, {0, 97, 0}, {0, 98, 0}, {0, 99, 0}, {0, 101, 0}, {0, 102, 0}, {0, 104, 0},  // 48
    {0, 106, 0}, {0, 107, 0}, {0, 108, 0}, {0, 109, 0}, {0, 112, 0}, {0, 114, 0}, {0, 115, 0}, {0, 116, 0},  // 50
    {0, 117, 0}, {0, 118, 0}, {0, 119, 0}, {0, 24, 0}, {0, 25, 0}, {0, 26, 0}, {0, 27, 0}, {0, 28, 0},  // 58
    {0, 29, 0}, {0, 85, 0}, {0, 87, 0}, {0, 88, 0}, {0, 90, 0}, {0, 91, 0}, {0, 93, 0}, {0, 94, 0},  // 60
    {0, 95, 0}, {0, 96, 0}, {0, 97, 0}, {0, 98, 0}, {0, 99, 0}, {0, 101, 0}, {0, 102, 0}, {0, 104, 0},  // 68
    {0, 106, 0}, {0, 107, 0}, {0, 108, 0}, {0, 109, 0}, {0, 112, 0}, {0, 114, 0}, {0, 115, 0}, {0, 116, 0},  // 70
    {0, 117, 0}, {0, 118, 0}, {0, 119, 0}, {0, 30, 0}, {0, 31, 0}, {0, 32, 0}, {0, 33, 0}, {1, 27, 0},  // 78
    {0, 51, 0}, {0, 74, 0}, {0, 44, 0}, {0, 74, 1}, {0, 47, 0}, {0, 69, 0}, {0, 70, 0}, {0, 71, 0},  // 80
    {0, 74, 2}, {0, 73, 0}, {0, 109, 1}, {0, 48, 0}, {0, 111, 0}, {0, 112, 1}, {0, 119, 1}, {0, 120, 0},  // 88
    {0, 74, 3}, {0, 42, 0}, {0, 43, 0}, {0, 45, 0}, {0, 46, 0}, {0, 72, 0}, {1, 30, 0}, {1, 31, 0},  // 90
    {0, 74, 4}, {0, 113, 0}, {0, 109, 1}, {0, 49, 0}, {0, 111, 0}, {0, 112, 1}, {0, 119, 1}, {0, 120, 0},  // 98
    {0, 2, 0}, {0, 38, 0}, {0, 38, 1}, {0, 100, 0}, {0, 50, 0}, {0, 86, 0}, {0, 34, 0}, {0, 61, 0},  // A0
    {0, 35, 0}, {0, 62, 0}, {0, 109, 2}, {0, 57, 0}, {0, 63, 0}, {2, 0, 0}, {0, 64, 0}, {0, 121, 0},  // A8
    {0, 65, 0}, {0, 56, 0}, {0, 40, 0}, {0, 100, 0}, {0, 36, 0}, {0, 66, 0}, {0, 67, 0}, {0, 68, 0},  // B0
    {0, 37, 0}, {0, 86, 0}, {0, 109, 2}, {0, 58, 0}, {0, 99, 2}, {0, 41, 0}, {0, 99, 2}, {0, 121, 0},  // B8
    {0, 108, 1}, {0, 85, 1}, {0, 85, 2}, {0, 85, 4}, {0, 85, 3}, {0, 99, 1}, {0, 89, 0}, {0, 88, 2},  // C0
    {0, 88, 1}, {0, 91, 1}, {0, 92, 0}, {0, 91, 2}, {0, 91, 3}, {0, 96, 1}, {0, 96, 2}, {0, 90, 1},  // C8
    {0, 90, 2}, {0, 103, 0}, {0, 102, 1}, {0, 105, 0}, {0, 104, 1}, {0, 104, 3}, {0, 104, 2}, {0, 59, 0},  // D0
    {0, 108, 2}, {0, 114, 3}, {0, 114, 1}, {0, 114, 4}, {0, 114, 2}, {0, 118, 1}, {0, 112, 2}, {0, 110, 0},  // D8
    {0, 108, 1}, {0, 85, 1}, {0, 85, 2}, {0, 85, 4}, {0, 85, 3}, {0, 99, 1}, {0, 89, 0}, {0, 88, 2},  // E0
    {0, 88, 1}, {0, 91, 1}, {0, 92, 0}, {0, 91, 2}, {0, 91, 3}, {0, 96, 1}, {0, 96, 2}, {0, 90, 1},  // E8
    {0, 90, 2}, {0, 103, 0}, {0, 102, 1}, {0, 105, 0}, {0, 104, 1}, {0, 104, 3}, {0, 104, 2}, {0, 60, 0},  // F0
    {0, 108, 2}, {0, 114, 3}, {0, 114, 1}, {0, 114, 4}, {0, 114, 2}, {0, 118, 1}, {0, 112, 2}, {0, 39, 0},  // F8
};
// clang-format on

const BYTE sharps = 0xDF;  // ß sorts as "ss"

}  // namespace

// A key whose byte order is the comparison's order: the primary weights, then the accents,
// then the ignored characters (hyphen, apostrophe, control characters) by where they stand,
// one standing earlier sorting later, as Windows does.
void plkey(const char* text, size_t len, std::string* key) {
  key->clear();
  key->reserve(len * 2 + 4);
  const BYTE* s = (const BYTE*)text;
  for (size_t i = 0; i < len; i++) {
    const weight& w = weights[s[i]];
    if (w.kind) continue;
    key->push_back((char)w.primary);
    if (s[i] == sharps) key->push_back((char)w.primary);
  }
  key->push_back(0);
  for (size_t i = 0; i < len; i++) {
    const weight& w = weights[s[i]];
    if (w.kind) continue;
    key->push_back((char)(w.secondary + 1));
    if (s[i] == sharps) key->push_back((char)(w.secondary + 1));
  }
  key->push_back(0);
  unsigned pos = 0;
  for (size_t i = 0; i < len; i++) {
    const weight& w = weights[s[i]];
    if (w.kind == 0) {
      pos += s[i] == sharps ? 2 : 1;
      continue;
    }
    if (w.kind == 2) continue;
    unsigned p = 0xFFFF - (pos > 0xFEFF ? 0xFEFF : pos);
    key->push_back((char)(p >> 8));
    key->push_back((char)(p & 0xFF));
    key->push_back((char)w.primary);
  }
  key->push_back(0);
}

int plcompare(const char* a, const char* b) {
  std::string ka, kb;
  plkey(a, strlen(a), &ka);
  plkey(b, strlen(b), &kb);
  int r = ka.compare(kb);
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

namespace {

// The next primary weight of a text, 0 at its end; a ß gives its weight twice.
int primary(const BYTE** s, const BYTE* end, int* again) {
  if (*again) {
    int w = *again;
    *again = 0;
    return w;
  }
  while (*s < end) {
    BYTE c = *(*s)++;
    const weight& w = weights[c];
    if (w.kind) continue;
    if (c == sharps) *again = w.primary;
    return w.primary;
  }
  return 0;
}

}  // namespace

// plkey's order without building the keys: the primary weights, read off both texts together,
// decide nearly every pair; only texts equal on them get their keys made.
int plcomparen(const char* a, size_t la, const char* b, size_t lb) {
  // Equal bytes give equal weights: the primary walk starts after the common beginning.
  size_t i = 0;
  while (i < la && i < lb && a[i] == b[i]) i++;
  const BYTE *s = (const BYTE*)a + i, *t = (const BYTE*)b + i;
  int sa = 0, ta = 0;
  for (;;) {
    int ws = primary(&s, (const BYTE*)a + la, &sa);
    int wt = primary(&t, (const BYTE*)b + lb, &ta);
    if (ws != wt) return ws < wt ? -1 : 1;
    if (ws == 0) break;
  }
  std::string ka, kb;
  plkey(a, la, &ka);
  plkey(b, lb, &kb);
  int r = ka.compare(kb);
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

// The beginning of text equal to prefix by the same comparison.
bool plprefix(const char* text, const char* prefix) {
  size_t n = strlen(prefix);
  if (n == 0 || strnlen(text, n) < n) return false;
  std::string ka, kb;
  plkey(text, n, &ka);
  plkey(prefix, n, &kb);
  return ka == kb;
}
