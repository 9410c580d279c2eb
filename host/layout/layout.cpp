// The text layout: what each byte or character of a text shows as and the cells it takes, in
// Windows-1250, escaped names and UTF-8; which lines read as UTF-8; rows and places in them.
#include "host/layout/layout.h"
#include <locale.h>
#include <string.h>
#include <wchar.h>
#include "host/kernel32/codepage.h"

namespace {

// ---- Widths ----

// The C library's widths in a UTF-8 locale, whatever locale the program runs in, so that rows
// come out the same in a test and in a terminal (which takes its locale's, the same in every
// UTF-8 locale). Made at the first use; without one, the program's locale answers.
locale_t utf8locale;
bool utf8tried;

int widthof(uint32_t u) {
  if (u >= 0xA0 && u < 0x300) return 1;  // Latin letters, the most usual past ASCII
  if (!utf8tried) {
    utf8tried = true;
    utf8locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", (locale_t)0);
  }
  if (!utf8locale) return wcwidth((wchar_t)u);
  locale_t was = uselocale(utf8locale);
  int w = wcwidth((wchar_t)u);
  uselocale(was);
  return w;
}

// Zero-width characters that only steer how text around them shows (spaces of no width,
// joiners, direction marks, the byte order mark, tags): drawn as nothing. Others of no width
// are combining marks, drawn on the character before them.
bool invisible(uint32_t u) {
  return (u >= 0x200B && u <= 0x200F) || (u >= 0x202A && u <= 0x202E) ||
         (u >= 0x2060 && u <= 0x206F) || u == 0xFEFF || u == 0x061C || u == 0x180E ||
         (u >= 0xE0000 && u <= 0xE007F);
}

// ---- What a cell shows ----

const uint32_t replacement = 0xFFFD;  // a byte or character without a glyph of one or two cells
const uint32_t controlpictures = 0x2400, deletepicture = 0x2421;

// A character of one cell as it shows: a control character (but the tab, which moves) as '?', a
// no-break space as a blank and a soft hyphen as a hyphen, which every terminal draws in a cell.
uint32_t shown(uint32_t u) {
  if (u < 0x20 || u == 0x7F) return u == 0 ? ' ' : '?';
  if (u == 0xA0) return ' ';
  if (u == 0xAD) return '-';
  return u;
}

layunit single(int len, uint32_t ch, bool escaped) {
  layunit u = {};
  u.len = len;
  u.cells = 1;
  u.ch = ch;
  u.escaped = escaped;
  return u;
}

// The character an escaped name stands for: a control character as its picture, anything
// without a glyph of one or two cells as the replacement mark.
layunit namechar(int len, uint32_t v) {
  if (v < 0x20) return single(len, controlpictures + v, true);
  if (v == 0x7F) return single(len, deletepicture, true);
  int w = v < 0x80 ? 1 : widthof(v);
  layunit u = single(len, w < 1 || w > 2 ? replacement : v, true);
  if (w == 2) u.cells = 2;
  return u;
}

// Bytes an escaped name may hold: its safe characters and its escapes' first bytes.
bool namebyte(unsigned char c) {
  return cpsafe(c) || c == cpmark || c == cpescraw || c == cpescbmp || c == cpescbig;
}

layunit cpunit(const unsigned char* s, int n, int at, bool* inname) {
  unsigned char c = s[at];
  if (c == cpmark) {
    *inname = true;
    layunit u = single(1, 0, true);
    u.cells = 0;
    return u;
  }
  if (*inname && !namebyte(c)) *inname = false;
  uint32_t ch = cpuni(c);
  ch = ch == 0 && c != 0 ? '?' : shown(ch);  // a byte the code page leaves unused as '?'
  if (!*inname) return single(1, ch, false);
  cppiece p = cpread(s + at, n - at);
  if (p.kind == pieceraw) return single(p.len, replacement, true);
  if (p.kind == piecechar) return namechar(p.len, p.value);
  return single(1, ch, true);
}

// Whether s[0..m) is a character the text's end has cut: a byte that begins one (0xC2 to 0xF4),
// then fewer of the bytes that go on it than it needs.
const unsigned char firstlead = 0xC2, lastlead = 0xF4;
bool cutchar(const unsigned char* s, int m) {
  bool cut;
  return s[0] >= firstlead && s[0] <= lastlead && utf8span(s, m, &cut) == m && cut;
}

layunit utf8unit(const unsigned char* s, int n, int at) {
  uint32_t u;
  int k = utf8get(s + at, n - at, &u);
  if (k == 0) {
    if (cutchar(s + at, n - at)) return single(n - at, replacement, false);
    return single(1, shown(cpuni(s[at]) ? cpuni(s[at]) : '?'), false);  // not in a UTF-8 line
  }
  layunit unit = single(k, shown(u), false);
  if (u < 0x20 || u == 0x7F) return unit;  // a control character, or a tab, takes no marks
  int w = u < 0x80 ? 1 : widthof(u);
  int i = at + k;
  if (w == 0 && invisible(u)) {
    // Shown as nothing: it goes with the character after it when one that takes a cell follows
    // (not a control character or a line break), else it is a unit of no cells.
    uint32_t next = 0;
    int k2 = i < n ? utf8get(s + i, n - i, &next) : 0;
    bool cell = k2 && (next < 0x80 ? next >= 0x20 && next != 0x7F : widthof(next) > 0);
    if (cell) {
      unit = utf8unit(s, n, i);
      unit.len += i - at;
      return unit;
    }
    unit.cells = 0;
    unit.ch = 0;
  } else if (w == 0) {
    unit.ch = ' ';  // a mark with no character before it, drawn on a blank
    unit.marks[unit.nmarks++] = u;
  } else if (w == 2) {
    unit.cells = 2;
  } else if (w < 0) {
    unit.ch = replacement;
  }
  // The marks and zero-width characters after it go with it.
  while (i < n) {
    uint32_t m;
    int km = utf8get(s + i, n - i, &m);
    if (km == 0 || m < 0x300 || widthof(m) != 0) break;
    if (!invisible(m) && unit.cells > 0 && unit.nmarks < laymarks) unit.marks[unit.nmarks++] = m;
    i += km;
  }
  unit.len = i - at;
  return unit;
}

// Most units are known without taking them apart: outside an escaped name a Windows-1250 byte is
// one cell, and so in UTF-8 is an ASCII character or a Latin letter of two bytes that no mark
// follows (marks and zero-width characters begin with 0xCC or above). The bytes of such a unit
// at s[at], or 0 when it must be taken apart.
int plainlen(const unsigned char* s, int n, int at, bool utf8, bool inname) {
  unsigned char c = s[at];
  if (!utf8) return inname || c == cpmark ? 0 : 1;
  int len = 0;
  if (c < 0x80)
    len = 1;
  else if (c >= 0xC2 && c <= 0xCB && at + 1 < n && (s[at + 1] & 0xC0) == 0x80)
    len = 2;
  return len && (at + len >= n || s[at + len] < 0xCC) ? len : 0;
}

// The column after a unit of the given cells at t[at] begun at col: a tab goes to the next stop.
int nextcol(const char* t, int at, int col, int cells) {
  return t[at] == '\t' ? (col / laytab + 1) * laytab : col + cells;
}

// ---- Which lines read as UTF-8 ----

// Polish Windows-1250 text is well-formed UTF-8 in a few places: a capital Ć, Ę, Ń or Ó followed
// by a Polish letter Ą, Ł, Ś, Ź or Ż (or a mark that closes a word) spells a character of two
// bytes ("PÓŁNOC", "GĘŚ", "MĘŻCZYZNA", "RÓŻA", "PÓŹNO", "BYĆ…"), and a small ć, ę, ń or ó
// followed by small ones or such marks one of three or four ("chcę…”"). Such a character beside
// ASCII letters (after them, for the longer ones, which end a word) is that text, not UTF-8: the
// UTF-8 it would be (Cyrillic, IPA, ideographs) does not stand inside words of Latin letters.
const char closing[] = "…”“„’‘‚»«–—\xA0";
const char capitals[] = "ĆĘŃÓ", smalls[] = "ćęńó";
const char letters[] = "ĄŁŚŹŻąłśźż", smallletters[] = "ąłśźż";

bool among(const char* set, unsigned char c) { return c && strchr(set, (char)c); }

bool asciiletter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

bool polishspelled(const unsigned char* s, int from, int to, int at, int k) {
  bool before = at > from && asciiletter(s[at - 1]);
  bool after = at + k < to && asciiletter(s[at + k]);
  const char* follow = k == 2 ? letters : smallletters;
  if (k == 2 ? !(before || after) || !among(capitals, s[at]) : !before || !among(smalls, s[at]))
    return false;
  for (int i = 1; i < k; i++)
    if (!among(follow, s[at + i]) && !among(closing, s[at + i])) return false;
  return true;
}

enum { lineascii, lineutf8, linecp };

// How the line t[from..to) of a text of n bytes reads: ASCII (or nothing past ASCII but a
// character the text's end cut), UTF-8, or Windows-1250.
int linekind(const unsigned char* s, int n, int from, int to) {
  bool wide = false;
  for (int i = from; i < to;) {
    if (s[i] < 0x80) {
      i++;
      continue;
    }
    uint32_t u;
    int k = utf8get(s + i, to - i, &u);
    if (k == 0) return to == n && cutchar(s + i, n - i) ? (wide ? lineutf8 : lineascii) : linecp;
    if (polishspelled(s, from, to, i, k)) return linecp;
    wide = true;
    i += k;
  }
  return wide ? lineutf8 : lineascii;
}

int lineend(const char* t, int n, int at) {
  while (at < n && t[at] != '\r' && t[at] != '\n') at++;
  return at;
}

// Whether the text's lines may read as UTF-8 at all: some do, and no fewer than those that
// cannot.
bool leansutf8(const char* t, int n) {
  const unsigned char* s = (const unsigned char*)t;
  int utf8 = 0, cp = 0;
  for (int at = 0;;) {
    int end = lineend(t, n, at);
    int kind = linekind(s, n, at, end);
    utf8 += kind == lineutf8;
    cp += kind == linecp;
    if (end >= n) break;
    at = end + laybreak(t, n, end);
  }
  return utf8 > 0 && utf8 >= cp;
}

// ---- Rows ----

// Where the row that begins at s ends, before the line's end at end; *inname becomes the
// escaped name's state there.
int rowfit(const char* t, int n, int s, int end, int width, bool utf8, bool hang, bool* inname) {
  int col = 0, i = s, blank = -1;
  bool st = *inname, atblank = false;
  while (i < end) {
    bool next = st;
    int len = plainlen((const unsigned char*)t, n, i, utf8, st), cells = 1;
    if (!len) {
      layunit u = layat(t, n, i, utf8, &next);
      len = u.len;
      cells = u.cells;
    }
    int c2 = nextcol(t, i, col, cells);
    if (c2 > width && i > s) {
      // Only a bare blank hangs: one that carries marks shows them, and wraps as a character.
      if (hang && t[i] == ' ' && len == 1) {
        *inname = next;
        return i + 1;
      }
      break;
    }
    col = c2;
    st = next;
    i += len;
    if (t[i - len] == ' ') blank = i, atblank = st;
  }
  if (i >= end || blank < 0) {
    *inname = st;
    return i;
  }
  *inname = atblank;
  return blank;
}

}  // namespace

layunit layat(const char* t, int n, int at, bool utf8, bool* inname) {
  const unsigned char* s = (const unsigned char*)t;
  return utf8 ? utf8unit(s, n, at) : cpunit(s, n, at, inname);
}

int laynext(const char* t, int at, int col, const layunit& u) {
  return nextcol(t, at, col, u.cells);
}

int laybreak(const char* t, int n, int at) {
  if (at >= n || (t[at] != '\r' && t[at] != '\n')) return 0;
  return t[at] == '\r' && at + 1 < n && t[at + 1] == '\n' ? 2 : 1;
}

int laywrap(const char* t, int n, int width, int how, layrow* out, int max) {
  bool utf8 = (how & layutf8lines) && leansutf8(t, n);
  int count = 0;
  for (int at = 0;;) {
    int end = lineend(t, n, at);
    layrow r = {at, 0, false, utf8 && linekind((const unsigned char*)t, n, at, end) != linecp};
    bool inname = false;
    int s = at;
    do {
      r.start = s;
      r.inname = inname;
      int stop = width > 0 ? rowfit(t, n, s, end, width, r.utf8, how & layhang, &inname) : end;
      r.len = stop - s;
      if (count < max) out[count] = r;
      count++;
      s = stop;
    } while (s < end);
    if (end >= n) break;
    at = end + laybreak(t, n, end);
    if (at >= n) {  // a text that ends with a line break: an empty last row
      if (count < max) out[count] = {n, 0, false, utf8};
      count++;
      break;
    }
  }
  return count;
}

layplace laygo(const char* t, int n, const layrow& r, int to) {
  layplace p = {r.start, 0, r.inname};
  int end = r.start + r.len;
  while (p.at < end) {
    bool next = p.inname;
    int len = plainlen((const unsigned char*)t, n, p.at, r.utf8, next), cells = 1;
    if (!len) {
      layunit u = layat(t, n, p.at, r.utf8, &next);
      len = u.len;
      cells = u.cells;
    }
    if (p.at + len > to) break;
    p.col = nextcol(t, p.at, p.col, cells);
    p.inname = next;
    p.at += len;
  }
  return p;
}

int laypoint(const char* t, int n, const layrow& r, int x, int cellw) {
  bool inname = r.inname;
  int col = 0, i = r.start, end = r.start + r.len;
  while (i < end) {
    layunit u = layat(t, n, i, r.utf8, &inname);
    int c2 = laynext(t, i, col, u);
    if (c2 > col && x - col * cellw <= c2 * cellw - x) break;
    col = c2;
    i += u.len;
  }
  return i;
}
