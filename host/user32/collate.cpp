// The list box's comparison of texts: the Polish locale's case-insensitive order as Windows
// gives it in CP1250: a comparison of two texts, the head of a text that decides most pairs
// before the texts are read again, and prefix matches; escaped names by their characters.
#include "host/user32/user.h"
#include "host/kernel32/codepage.h"
#include <string.h>

namespace {

// Per byte: kind (0 weighed, 1 ignored but for the last level, 2 ignored), primary weight
// (a Polish letter has its own, right after its base letter; other accents share the base
// letter's), secondary weight (the accent). Measured under Wine with the Polish locale; but for
// the mark of an escaped name (0x81, which CP1250 leaves unused), which is the layer's own: it
// weighs 127 on both levels, as no character does, so that meeting it tells a walk byte by byte
// that the text is to be read by its characters.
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
    {0, 51, 0}, {0, 127, 126}, {0, 44, 0}, {0, 74, 1}, {0, 47, 0}, {0, 69, 0}, {0, 70, 0}, {0, 71, 0},  // 80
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
const BYTE ignoredlast = 1, ignoredall = 2;

// The mark's weight on the first level and, with the one added there, on the second.
const int markweight = 127;
static_assert(weights[cpmark].primary == markweight && weights[cpmark].secondary + 1 == markweight,
              "the mark weighs what no character does");

// A head holds its primary weights in seven bits each. Every character's weight is below the
// widest seven bits hold, which stands in a head for any wider one (see escapedhead).
const int weightbits = 7, headweights = plheadweights + plmoreweights;
const uint32_t headwide = (1u << weightbits) - 1;
constexpr bool narrow() {
  for (int c = 0; c < 256; c++)
    if (c != cpmark && weights[c].primary >= headwide) return false;
  return true;
}
static_assert(narrow(), "a character's weight is too wide for a head to tell it from a wider one");
static_assert(plheadweights * weightbits <= 64, "a head is one 64-bit number");
static_assert(plmoreweights * weightbits <= 16, "the weights after a head are one 16-bit number");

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

// ---- Escaped names ----

// Past the mark a text is an escaped name: its pieces are the characters they stand for. A
// character of the code page weighs as its byte does; one outside it weighs its code point,
// after every letter (the least such code point, 0x80, is past every character's weight); a
// byte that is not UTF-8 weighs after every character, by its value. The mark weighs nothing.
const uint32_t rawweight = 0x110000;  // plus the byte
const int longestpiece = 7;           // an escape of six hex digits

// One character's weights, the primary one wide enough for a code point.
struct wide {
  BYTE kind;
  uint32_t primary;
  BYTE secondary;
  bool sharp;
};

const wide nothing = {ignoredall, 0, 0, false};

wide byteweight(BYTE c) {
  const weight& w = weights[c];
  return {w.kind, w.primary, w.secondary, c == sharps};
}

// Where a walk over a text stands: the byte it reads next, the text's end, a ß's second weight
// still to give, and whether it has passed the mark.
struct walk {
  const BYTE* s;
  const BYTE* end;
  int again;
  bool escaped;
};

cppiece pieceat(const BYTE* s, const BYTE* end) {
  ptrdiff_t left = end - s;
  return cpread(s, left < longestpiece ? (int)left : longestpiece);
}

// The next character of a walk.
wide character(walk* w) {
  if (!w->escaped) {
    BYTE c = *w->s++;
    if (c != cpmark) return byteweight(c);
    w->escaped = true;
    return nothing;
  }
  cppiece p = pieceat(w->s, w->end);
  w->s += p.len;
  if (p.kind == piecemark) return nothing;
  if (p.kind == piecebyte) return byteweight((BYTE)p.value);
  if (p.kind == pieceraw) return {0, rawweight + p.value, 0, false};
  int b = cpbyte(p.value);
  return b >= 0 ? byteweight((BYTE)b) : wide{0, p.value, 0, false};
}

// The next weight on the first or second level of any text, as weighed gives it.
uint32_t slowweighed(walk* w, bool accents) {
  if (w->again) {
    uint32_t v = (uint32_t)w->again;
    w->again = 0;
    return v;
  }
  while (w->s < w->end) {
    wide k = character(w);
    if (k.kind) continue;
    uint32_t v = accents ? k.secondary + 1u : k.primary;
    if (k.sharp) w->again = (int)v;
    return v;
  }
  return 0;
}

// Past any marks and one character of a text; false when nothing but marks was left.
bool nextchar(const BYTE** s, const BYTE* end, bool* escaped) {
  while (*s < end && **s == cpmark) {
    *escaped = true;
    ++*s;
  }
  if (*s == end) return false;
  *s += *escaped ? pieceat(*s, end).len : 1;
  return true;
}

// ---- Levels ----

// One level of two texts from where their walks stand, read together by their characters until
// they differ.
int slowlevel(walk a, walk b, bool accents) {
  for (;;) {
    uint32_t ws = slowweighed(&a, accents), wt = slowweighed(&b, accents);
    if (ws != wt) return ws < wt ? -1 : 1;
    if (ws == 0) return 0;
  }
}

// The same, byte by byte, for walks that have not passed the mark; markmet when one meets it,
// for the caller to read both again from where they stood, by their characters.
const int markmet = 2;
int levelcompare(const BYTE* s, const BYTE* es, int sa, const BYTE* t, const BYTE* et, int ta,
                 bool accents) {
  for (;;) {
    int ws = weighed(&s, es, &sa, accents);
    int wt = weighed(&t, et, &ta, accents);
    if (ws != wt) return ws == markweight || wt == markweight ? markmet : ws < wt ? -1 : 1;
    if (ws == 0) return 0;
    if (ws == markweight) return markmet;
  }
}

// The next ignored character of a text on the last level, as one number (its place, then its
// weight), 0 at the end; pos counts the weighed characters read so far.
unsigned ignored(walk* w, unsigned* pos) {
  while (w->s < w->end) {
    wide k = character(w);
    if (k.kind == 0) {
      *pos += k.sharp ? 2 : 1;
      continue;
    }
    if (k.kind != ignoredlast) continue;
    unsigned p = nearest - (*pos > farthest ? farthest : *pos);
    return p << 8 | k.primary;
  }
  return 0;
}

// The levels after the first, for texts equal on it: the accents, then the ignored characters.
int laterlevels(const BYTE* s, size_t ls, const BYTE* t, size_t lt) {
  walk a = {s, s + ls, 0, false}, b = {t, t + lt, 0, false};
  int r = levelcompare(s, s + ls, 0, t, t + lt, 0, true);
  if (r == markmet) r = slowlevel(a, b, true);
  if (r) return r;
  unsigned ps = 0, pt = 0;
  for (;;) {
    unsigned ws = ignored(&a, &ps);
    unsigned wt = ignored(&b, &pt);
    if (ws != wt) return ws < wt ? -1 : 1;
    if (ws == 0) return 0;
  }
}

// ---- Heads ----

// Weight k of a head (counted from 0) into the head or the number after it.
void slot(uint64_t* head, unsigned* more, int k, unsigned w) {
  if (k < plheadweights)
    *head = *head << weightbits | w;
  else
    *more = *more << weightbits | w;
}

// The rest of a head past the mark (at s, after k weights), by characters. A weight wider than
// seven bits (a character outside the code page) stands as the widest they hold and ends the
// head, with zeros after it: heads that differ still differ as their texts do. Out of line: in
// plhead it would cost every ordinary head the registers it keeps.
__attribute__((noinline)) uint64_t escapedhead(const BYTE* s, const BYTE* end, uint64_t head,
                                               unsigned more, int k, uint16_t* rest) {
  walk w = {s, end, 0, true};
  for (; k < headweights; k++) {
    uint32_t v = slowweighed(&w, false);
    if (v >= headwide) {
      slot(&head, &more, k, headwide);
      for (k++; k < headweights; k++) slot(&head, &more, k, 0);
      break;
    }
    slot(&head, &more, k, v);
  }
  *rest = (uint16_t)more;
  return head;
}

}  // namespace

// The primary weights decide nearly every pair; only texts equal on them are read again for the
// accents and the ignored characters.
int plcomparen(const char* a, size_t la, const char* b, size_t lb) {
  // Equal bytes give equal weights: the first level starts after the common beginning, short of
  // a mark, past which a byte may be inside an escape.
  size_t i = 0;
  while (i < la && i < lb && a[i] == b[i] && (BYTE)a[i] != cpmark) i++;
  const BYTE *s = (const BYTE*)a, *t = (const BYTE*)b;
  int r = levelcompare(s + i, s + la, 0, t + i, t + lb, 0, false);
  if (r == markmet) r = slowlevel({s + i, s + la, 0, false}, {t + i, t + lb, 0, false}, false);
  return r ? r : laterlevels(s, la, t, lb);
}

int plcompare(const char* a, const char* b) { return plcomparen(a, strlen(a), b, strlen(b)); }

uint64_t plhead(const char* text, size_t len, uint16_t* more) {
  const BYTE *s = (const BYTE*)text, *end = s + len;
  int again = 0;
  uint64_t head = 0;
  unsigned rest = 0;
  for (int k = 0; k < headweights; k++) {
    int w = weighed(&s, end, &again, false);
    if (w == markweight) return escapedhead(s, end, head, rest, k, more);
    slot(&head, &rest, k, (unsigned)w);
  }
  *more = (uint16_t)rest;
  return head;
}

int plprimary(const char* text, size_t len, const char* prefix, size_t n, bool bracketed) {
  walk t = {(const BYTE*)text, (const BYTE*)text + len, 0, false};
  walk p = {(const BYTE*)prefix, (const BYTE*)prefix + n, 0, false};
  uint32_t wp = bracketed ? weights[(BYTE)'['].primary : slowweighed(&p, false);
  for (; wp; wp = slowweighed(&p, false)) {
    uint32_t wt = slowweighed(&t, false);
    if (wt != wp) return wt < wp ? -1 : 1;
  }
  return 0;
}

bool plprefix(const char* text, size_t len, const char* prefix, size_t n) {
  if (n == 0) return false;
  if (!memchr(prefix, cpmark, n) && !memchr(text, cpmark, len < n ? len : n))
    return len >= n && plcomparen(text, n, prefix, n) == 0;
  // A name escaped so as not to read as a folder's or a drive's row ("[x]") is not reached as
  // one: the "[" an ordinary prefix begins with is a row's, never one of an escaped name's own.
  if (len > 0 && (BYTE)text[0] == cpmark && prefix[0] == '[') return false;
  // With the mark a text holds fewer characters than bytes: the text's first as many characters
  // as the prefix holds are compared with it. A prefix of marks alone holds none, as "" does.
  const BYTE *p = (const BYTE*)prefix, *pend = p + n;
  const BYTE *t = (const BYTE*)text, *tend = t + len;
  bool pescaped = false, tescaped = false, any = false;
  while (nextchar(&p, pend, &pescaped)) {
    if (!nextchar(&t, tend, &tescaped)) return false;
    any = true;
  }
  return any && plcomparen(text, t - (const BYTE*)text, prefix, n) == 0;
}
