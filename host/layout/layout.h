// The text layout of the host layer: the cells each character of a text takes, tab stops, line
// breaks and the wrapping into rows, one for what the controls do and what a front-end draws.
#pragma once
#include <stdint.h>

// A text is in Windows-1250, the layer's code page, where an escaped name (host/kernel32/
// codepage.h) shows as the characters it stands for. A multi-line edit's lines may instead read
// as UTF-8 (a Linux file shown in the pane), each character as itself: see laywrap.

// One unit of a text: a character as it shows, the place a caret may stand before or after. A
// UTF-8 character takes the combining marks and zero-width characters after it with it.
enum { laymarks = 4 };  // combining marks drawn on one character, at most; the rest are left out
struct layunit {
  int len;      // its bytes
  int cells;    // 0 (a name's mark, zero-width characters alone), 1, or 2 for a wide character
  uint32_t ch;  // the character its cells show; a tab's cells are blanks up to the next stop
  uint32_t marks[laymarks];  // the combining marks drawn on it
  int nmarks;
  bool escaped;  // part of an escaped name
};
// The unit at t[at] (at < n) of a text of n bytes, read as UTF-8 or as Windows-1250; *inname,
// whether an escaped name goes on there, is carried on.
layunit layat(const char* t, int n, int at, bool utf8, bool* inname);
// The column after the unit at t[at] begun at col: tabs go to the next multiple of laytab.
enum { laytab = 8 };
int laynext(const char* t, int at, int col, const layunit& u);
// The line break at t[at]: 2 for CR LF, 1 for a lone CR or LF, 0 for none.
int laybreak(const char* t, int n, int at);

// A row as a text is wrapped: its first byte, its bytes without the line break that may end it,
// whether it begins inside an escaped name, and whether its line reads as UTF-8. A row with no
// line break ends where the next begins.
struct layrow {
  int start, len;
  bool inname;
  bool utf8;
};
// The rows of a text broken at CR LF, at a lone LF and at a lone CR, and wrapped at width cells
// (none when width is 0 or less): after the last blank that fits, or where the row is full when
// a word alone is wider; a row takes one unit at least. Gives their number, of which the first
// max are in out; a text has at most one row more than it has bytes.
enum {
  layhang = 1,  // a blank at the edge stays on its row, as a static's text lets it hang over
  // Lines may read as UTF-8: each line that is well-formed UTF-8 and does not read as Polish
  // Windows-1250 text does, when such lines are at least as many as the other lines with bytes
  // past ASCII (a CP1250 name in a header does not turn a UTF-8 text); a character cut by the
  // text's end leaves its line as it was. In a text that reads so, its ASCII lines are UTF-8.
  layutf8lines = 2,
};
int laywrap(const char* t, int n, int width, int how, layrow* out, int max);

// A place in a row: a byte offset that begins a unit (or the row's end), its column, and the
// escaped name's state there.
struct layplace {
  int at, col;
  bool inname;
};
// From the row's start to the last place at or before to (the row's end at most): a place
// inside a unit is its start.
layplace laygo(const char* t, int n, const layrow& r, int to);
// The place in a row for x, measured from the row's start in units of which a cell has cellw:
// before the first unit of one or more cells whose start x is nearer than its end, else the
// row's end.
int laypoint(const char* t, int n, const layrow& r, int x, int cellw);
