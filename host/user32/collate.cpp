// The list box's comparison of texts: the Polish locale's case-insensitive order as Windows
// gives it in CP1250: a comparison of two texts, the head of a text that decides most pairs
// before the texts are read again, and a prefix match.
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
constexpr weight weights[256] = {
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

// A head holds its primary weights in seven bits each: every one is below 128.
const int weightbits = 7;
constexpr bool narrow() {
  for (const weight& w : weights)
    if (w.primary >> weightbits) return false;
  return true;
}
static_assert(narrow(), "a primary weight needs more than seven bits");
static_assert(plheadweights * weightbits <= 64, "a head is one 64-bit number");

// Where a head's primary walk stands: the byte it reads next, and whether a ß has given only the
// first of its two weights.
const uint16_t resumeat = 0x7FFF, resumehalf = 0x8000;

// The last level weighs an ignored character by where it stands, counted in weighed characters,
// one standing earlier weighing more; so far at most.
const unsigned nearest = 0xFFFF, farthest = 0xFEFF;

// The next weight of a text on the first level (its primary weight) or the second (its accent,
// plus one so that it is never 0), 0 at its end; a ß gives its weight twice.
int weighed(const BYTE** s, const BYTE* end, int* again, bool accents) {
  if (*again) {
    int w = *again;
    *again = 0;
    return w;
  }
  while (*s < end) {
    BYTE c = *(*s)++;
    const weight& w = weights[c];
    if (w.kind) continue;
    int v = accents ? w.secondary + 1 : w.primary;
    if (c == sharps) *again = v;
    return v;
  }
  return 0;
}

// The next ignored character of a text on the last level, as one number (its place, then its
// weight), 0 at the end; pos counts the weighed characters read so far.
unsigned ignored(const BYTE** s, const BYTE* end, unsigned* pos) {
  while (*s < end) {
    BYTE c = *(*s)++;
    const weight& w = weights[c];
    if (w.kind == 0) {
      *pos += c == sharps ? 2 : 1;
      continue;
    }
    if (w.kind == 2) continue;
    unsigned p = nearest - (*pos > farthest ? farthest : *pos);
    return p << 8 | w.primary;
  }
  return 0;
}

// One level of two texts from where their walks stand, read together until they differ.
int level(const BYTE* s, const BYTE* es, int sa, const BYTE* t, const BYTE* et, int ta,
          bool accents) {
  for (;;) {
    int ws = weighed(&s, es, &sa, accents);
    int wt = weighed(&t, et, &ta, accents);
    if (ws != wt) return ws < wt ? -1 : 1;
    if (ws == 0) return 0;
  }
}

// The levels after the first, for texts equal on it: the accents, then the ignored characters.
int later(const BYTE* s, size_t ls, const BYTE* t, size_t lt) {
  int r = level(s, s + ls, 0, t, t + lt, 0, true);
  if (r) return r;
  const BYTE *es = s + ls, *et = t + lt;
  unsigned ps = 0, pt = 0;
  for (;;) {
    unsigned ws = ignored(&s, es, &ps);
    unsigned wt = ignored(&t, et, &pt);
    if (ws != wt) return ws < wt ? -1 : 1;
    if (ws == 0) return 0;
  }
}

}  // namespace

// The primary weights decide nearly every pair; only texts equal on them are read again for the
// accents and the ignored characters.
int plcomparen(const char* a, size_t la, const char* b, size_t lb) {
  // Equal bytes give equal weights: the first level starts after the common beginning.
  size_t i = 0;
  while (i < la && i < lb && a[i] == b[i]) i++;
  const BYTE *s = (const BYTE*)a, *t = (const BYTE*)b;
  int r = level(s + i, s + la, 0, t + i, t + lb, 0, false);
  return r ? r : later(s, la, t, lb);
}

int plcompare(const char* a, const char* b) { return plcomparen(a, strlen(a), b, strlen(b)); }

uint64_t plhead(const char* text, size_t len, uint16_t* resume) {
  const BYTE *s = (const BYTE*)text, *end = s + len;
  int again = 0;
  uint64_t head = 0;
  for (int k = 0; k < plheadweights; k++)
    head = head << weightbits | (uint64_t)weighed(&s, end, &again, false);
  *resume = (uint16_t)((s - (const BYTE*)text) | (again ? resumehalf : 0));
  return head;
}

int plcomparefrom(const char* a, size_t la, uint16_t ra, const char* b, size_t lb, uint16_t rb) {
  const BYTE *s = (const BYTE*)a, *t = (const BYTE*)b;
  int sa = ra & resumehalf ? weights[sharps].primary : 0;
  int ta = rb & resumehalf ? weights[sharps].primary : 0;
  int r = level(s + (ra & resumeat), s + la, sa, t + (rb & resumeat), t + lb, ta, false);
  return r ? r : later(s, la, t, lb);
}

bool plprefix(const char* text, size_t len, const char* prefix, size_t n) {
  return n > 0 && len >= n && plcomparen(text, n, prefix, n) == 0;
}
