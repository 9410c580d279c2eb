// The "edit" control: single-line and multi-line text (a multi-line edit wraps its text into
// rows on screen, its UTF-8 lines as their characters), the caret and selection, typing and the
// keys, the wheel, the password echo.
#include "host/user32/user.h"
#include "host/front.h"
#include "host/kernel32/codepage.h"
#include <string.h>

namespace {

struct edit {
  std::string text;
  int caret = 0;
  int anchor = 0;     // the other end of the selection
  int limit = 30000;  // what Windows gives an edit before EM_LIMITTEXT; it limits typing
  BYTE pwchar = 0;
  int firstline = 0;  // multi-line: first row shown
  // The first cell column shown of an edit that scrolls sideways (single-line, or multi-line with
  // ES_AUTOHSCROLL, whose lines do not wrap), and the cells across a front-end shows of it where
  // fewer than its rectangle holds (a box laid out again in cells), 0 where it said nothing.
  int firstcol = 0;
  int shown = 0;
  // The caret stands at the end of a wrapped row, whose index is the next row's start: End, or
  // Up and Down onto a row's end, leave it there, where it is shown.
  bool atend = false;
  int wheelrest = 0;         // the part of a wheel notch not scrolled yet
  std::vector<layrow> rows;  // multi-line: the rows on screen, made for rowcells
  int rowcells = -1;         // -1: the rows must be made again
};

const int charw = 7;  // a character of the dialog font, the average width: a cell of the look
const int nolimit = 0x7FFFFFFE;  // EM_LIMITTEXT of 0: as much as Windows allows
const int nowheelcap = 0x7FFF;   // the edit scrolls a notch's lines however few rows it shows

edit* get(HWND h) {
  wnd* w = wget(h);
  return w ? (edit*)w->data : 0;
}

DWORD style(HWND h) { return wget(h)->style; }
bool multi(HWND h) { return style(h) & ES_MULTILINE; }
int len(edit* e) { return (int)e->text.size(); }
int selmin(edit* e) { return e->caret < e->anchor ? e->caret : e->anchor; }
int selmax(edit* e) { return e->caret > e->anchor ? e->caret : e->anchor; }
// The character a message's wParam names: the caret's for -1, the text's end at most.
int charof(edit* e, WPARAM wp) {
  int pos = (int)wp == -1 ? e->caret : (int)wp;
  return pos > len(e) ? len(e) : pos;
}

// ---- Measuring: what the look draws ----

// The formatting rectangle: the host's look draws a frame as a cell of its own at each side (as
// brackets beside the text when lower than three rows), and a multi-line edit in the rows of
// cells its top and bottom edges fall in (its parent's client area beginning a row), the frame's
// top and bottom a row each once it has three; the rectangle holds the whole rows left inside,
// so that what the keys scroll by is what shows. A single-line edit's text takes its client
// area's height.
int floorrow(int y) { return y >= 0 ? y / mitemheight : -((-y + mitemheight - 1) / mitemheight); }

void textrect(HWND h, RECT* r) {
  wnd* w = wget(h);
  RECT c;
  GetClientRect(h, &c);
  *r = c;
  bool framed = w->frame && c.right >= 3 * charw;
  if (framed) {
    r->left += charw;
    r->right -= charw;
  }
  if (!multi(h)) return;
  int top = floorrow(w->r.top), rows = floorrow(w->r.bottom) - top;
  if (rows < 1) rows = 1;
  if (framed && rows >= 3) top++, rows -= 2;
  // The first row's top in the client area, which begins below the window's edge.
  int el, et, er, eb;
  wnonclient(w, &el, &et, &er, &eb);
  r->top = top * mitemheight - (w->r.top + et);
  if (r->top < 0) r->top = 0;
  r->bottom = r->top + rows * mitemheight;
}

int rowsinview(HWND h) {
  RECT r;
  textrect(h, &r);
  return (r.bottom - r.top) / mitemheight;
}

// ---- The rows: the text broken at CR LF, at a lone LF and at a lone CR, and wrapped ----

// As the layout makes them (host/layout/layout.cpp), with lines that may read as UTF-8: into the
// room the rows had, and once more when they need more.
void makerows(edit* e, int width, bool wraps) {
  const char* t = e->text.data();
  int n = len(e), w = wraps ? width : 0;
  e->rows.resize(e->rows.capacity());
  int count = laywrap(t, n, w, layutf8lines, e->rows.data(), (int)e->rows.size());
  if (count > (int)e->rows.size()) {
    e->rows.resize(count);
    laywrap(t, n, w, layutf8lines, e->rows.data(), count);
  }
  e->rows.resize(count);
  e->rowcells = width;
}

// The rows, made again when the text or the width changed.
const std::vector<layrow>& rowsof(HWND h, edit* e) {
  RECT r;
  textrect(h, &r);
  int width = (r.right - r.left) / charw;
  if (width < 1) width = 1;
  if (e->rowcells != width) makerows(e, width, !(style(h) & ES_AUTOHSCROLL));
  return e->rows;
}

int rowcount(HWND h, edit* e) { return (int)rowsof(h, e).size(); }

// The row a character is in: the last that begins at it or before (a line break belongs to the
// row it ends).
int rowof(HWND h, edit* e, int pos) {
  const std::vector<layrow>& rows = rowsof(h, e);
  int lo = 0, hi = (int)rows.size() - 1;
  while (lo < hi) {
    int mid = (lo + hi + 1) / 2;
    if (rows[mid].start <= pos)
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

// The line a place is in: a multi-line edit's row, a single-line edit's whole text.
layrow lineof(HWND h, edit* e, int pos) {
  if (multi(h)) return rowsof(h, e)[rowof(h, e, pos)];
  return {0, len(e), false, false};
}

// A wrapped row ends where the next begins, with no line break between.
bool wrapped(HWND h, edit* e, int row) {
  const std::vector<layrow>& rows = rowsof(h, e);
  return row + 1 < (int)rows.size() && rows[row].start + rows[row].len == rows[row + 1].start;
}

int rowend(HWND h, edit* e, int row) {
  const layrow& r = rowsof(h, e)[row];
  return r.start + r.len;
}

// The row the caret is shown in.
int caretrow(HWND h, edit* e) {
  int row = rowof(h, e, e->caret);
  if (e->atend && row > 0 && rowsof(h, e)[row].start == e->caret && wrapped(h, e, row - 1)) row--;
  return row;
}

// Pixels from a row's start to a character in it (to the start of the character pos is in).
int xofchar(HWND h, edit* e, int row, int pos) {
  return laygo(e->text.data(), len(e), rowsof(h, e)[row], pos).col * charw;
}

// The place in a row nearest to x pixels from its start; *end tells that it is the end of a
// wrapped row.
int charatx(HWND h, edit* e, int row, int x, bool* end) {
  const layrow& r = rowsof(h, e)[row];
  int i = laypoint(e->text.data(), len(e), r, x, charw);
  *end = i == r.start + r.len && wrapped(h, e, row);
  return i;
}

// ---- The caret and the view ----

// Whether the edit scrolls sideways: a single-line edit, or a multi-line one whose lines do not
// wrap.
bool sideways(HWND h) { return !multi(h) || (style(h) & ES_AUTOHSCROLL); }

// The cell column of a place in its line: each character's cells as the layout has them, but a
// password edit's, which shows one echo character a byte.
int colof(edit* e, const layrow& r, int pos) {
  if (e->pwchar) return pos;
  return laygo(e->text.data(), len(e), r, pos).col;
}

// The place in a line nearest to x pixels from the line's start.
int placeat(edit* e, const layrow& r, int x) {
  if (!e->pwchar) return laypoint(e->text.data(), len(e), r, x, charw);
  int pos = (x < 0 ? 0 : x + charw / 2) / charw;
  return pos < len(e) ? pos : len(e);
}

// The cells across of the text that show: what a front-end says it shows where that is fewer,
// else what the formatting rectangle holds.
int colsinview(HWND h, edit* e) {
  RECT r;
  textrect(h, &r);
  int n = (r.right - r.left) / charw;
  if (e->shown > 0 && e->shown < n) n = e->shown;
  return n < 1 ? 1 : n;
}

// Keeps the caret's cell in sight sideways: the first column shown moves no further than that
// takes. True when it moved.
bool showcaretcol(HWND h, edit* e) {
  if (!sideways(h)) return false;
  layrow r = multi(h) ? rowsof(h, e)[caretrow(h, e)] : lineof(h, e, 0);
  int col = colof(e, r, e->caret), vis = colsinview(h, e), first = e->firstcol;
  if (col < first) first = col;
  if (col >= first + vis) first = col - vis + 1;
  if (first == e->firstcol) return false;
  e->firstcol = first;
  return true;
}

int lastfirst(HWND h, edit* e) {
  int n = rowcount(h, e) - rowsinview(h);
  return n > 0 ? n : 0;
}

void scrollto(HWND h, edit* e, int first) {
  int most = lastfirst(h, e);
  if (first > most) first = most;
  if (first < 0) first = 0;
  if (first != e->firstline) wchanged(h);
  e->firstline = first;
}

void showcaret(HWND h, edit* e) {
  if (multi(h)) {
    int row = caretrow(h, e), vis = rowsinview(h);
    int first = e->firstline;
    if (row < first) first = row;
    if (row >= first + vis) first = row - vis + 1;
    scrollto(h, e, first);
  }
  showcaretcol(h, e);
  wchanged(h);
}

void changed(HWND h, edit* e) {
  e->rowcells = -1;
  showcaret(h, e);
  wnotify(h, EN_UPDATE);
  wnotify(h, EN_CHANGE);
}

// Replaces the selection with s, as far as the limit lets it (whole: all of s or nothing). As
// under Wine, a text that meets the limit is told of before the change, and the change is told
// of even when nothing fitted.
void replacesel(HWND h, edit* e, const std::string& s, bool whole = false) {
  int a = selmin(e), b = selmax(e);
  long room = (long)e->limit - (len(e) - (b - a));
  if (room < 0) room = 0;
  std::string in = s;
  if ((long)in.size() > room) {
    in.resize(whole ? 0 : room);
    wnotify(h, EN_MAXTEXT);
  }
  e->text.replace(a, b - a, in);
  e->caret = e->anchor = a + (int)in.size();
  e->atend = false;
  changed(h, e);
}

void moveto(HWND h, edit* e, int pos, bool extend, bool atend = false) {
  if (pos < 0) pos = 0;
  if (pos > len(e)) pos = len(e);
  e->caret = pos;
  e->atend = atend;
  if (!extend) e->anchor = pos;
  showcaret(h, e);
}

// The start of the character pos is in: a character of an escaped name or of a UTF-8 line takes
// several bytes, and the caret stands only before or after it (a password edit's text shows a
// character a byte).
int snap(HWND h, edit* e, int pos) {
  if (e->pwchar || pos <= 0 || pos >= len(e)) return pos;
  layrow r = lineof(h, e, pos);
  return pos < r.start + r.len ? laygo(e->text.data(), len(e), r, pos).at : pos;
}

// Left and Right: a character, CR LF as one.
int left(HWND h, edit* e, int pos) {
  if (pos >= 2 && e->text[pos - 2] == '\r' && e->text[pos - 1] == '\n') return pos - 2;
  return pos > 0 ? snap(h, e, pos - 1) : 0;
}

int right(HWND h, edit* e, int pos) {
  int n = len(e), brk = laybreak(e->text.data(), n, pos);
  if (brk) return pos + brk;
  if (pos >= n) return pos;
  if (e->pwchar) return pos + 1;
  layrow r = lineof(h, e, pos);
  layplace p = laygo(e->text.data(), n, r, pos);
  return p.at + layat(e->text.data(), n, p.at, r.utf8, &p.inname).len;
}

// Up, Down, Page Up and Page Down: by rows on screen, to the place nearest the caret's x in the
// row they reach; on the first or the last row, towards the end it stands at, nothing.
void rowmove(HWND h, edit* e, int by, bool extend) {
  int row = caretrow(h, e), last = rowcount(h, e) - 1;
  int to = row + by;
  if (to < 0) to = 0;
  if (to > last) to = last;
  if (to == row) return;
  bool end;
  int pos = charatx(h, e, to, xofchar(h, e, row, e->caret), &end);
  moveto(h, e, pos, extend, end);
}

// Home and End: the start and the end of the caret's row on screen.
void rowends(HWND h, edit* e, bool home, bool extend) {
  int row = caretrow(h, e);
  if (home)
    moveto(h, e, rowsof(h, e)[row].start, extend);
  else
    moveto(h, e, rowend(h, e, row), extend, wrapped(h, e, row));
}

void keydown(HWND h, edit* e, WPARAM vk) {
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  bool ml = multi(h);
  int c = e->caret;
  switch (vk) {
    case VK_LEFT:
      moveto(h, e, (!shift && selmin(e) != selmax(e)) ? selmin(e) : left(h, e, c), shift);
      break;
    case VK_RIGHT:
      moveto(h, e, (!shift && selmin(e) != selmax(e)) ? selmax(e) : right(h, e, c), shift);
      break;
    case VK_UP:
      if (ml)
        rowmove(h, e, -1, shift);
      else
        moveto(h, e, left(h, e, c), shift);
      break;
    case VK_DOWN:
      if (ml)
        rowmove(h, e, 1, shift);
      else
        moveto(h, e, right(h, e, c), shift);
      break;
    case VK_PRIOR:
      if (ml) rowmove(h, e, -rowsinview(h), shift);
      break;
    case VK_NEXT:
      if (ml) rowmove(h, e, rowsinview(h), shift);
      break;
    case VK_HOME:
      if (ctrl || !ml)
        moveto(h, e, 0, shift);
      else
        rowends(h, e, true, shift);
      break;
    case VK_END:
      if (ctrl || !ml)
        moveto(h, e, len(e), shift);
      else
        rowends(h, e, false, shift);
      break;
    case VK_DELETE:
      if (selmin(e) == selmax(e)) {
        if (c >= len(e)) break;
        e->anchor = right(h, e, c);
      }
      replacesel(h, e, "");
      break;
  }
}

// A character typed: its CP1250 byte, or in a line that reads as UTF-8 its UTF-8 bytes, so that
// the line still reads so; a character is put in whole or not at all.
void typechar(HWND h, edit* e, BYTE ch) {
  bool ml = multi(h);
  if (ch == 8) {
    if (selmin(e) == selmax(e)) {
      if (e->caret == 0) return;
      e->anchor = left(h, e, e->caret);
    }
    replacesel(h, e, "");
    return;
  }
  if (ch == '\r' || ch == '\n') {
    if (ml) replacesel(h, e, "\r\n");
    return;
  }
  if (ch == '\t') {
    if (ml) replacesel(h, e, "\t");
    return;
  }
  if (ch < 0x20 || ch == 0x7F) return;
  if (ch >= 0x80 && ml && rowsof(h, e)[rowof(h, e, selmin(e))].utf8) {
    char bytes[4];
    uint32_t u = cpuni(ch);
    if (u) replacesel(h, e, std::string(bytes, utf8put(u, bytes)), true);
    return;
  }
  replacesel(h, e, std::string(1, (char)ch));
}

// The place a click at client coordinates lp lands on, in the text as it shows, scrolled;
// *end as charatx gives it. Left of a single-line edit's text, its first place shown.
int charfrompoint(HWND h, edit* e, LPARAM lp, bool* end) {
  int x = (SHORT)LOWORD(lp), y = (SHORT)HIWORD(lp);
  *end = false;
  RECT r;
  textrect(h, &r);
  int dx = x - r.left, scrolled = e->firstcol * charw;
  if (multi(h)) {
    int row = e->firstline + (y < r.top ? 0 : (y - r.top) / mitemheight);
    int last = rowcount(h, e) - 1;
    return charatx(h, e, row < last ? row : last, dx + scrolled, end);
  }
  return placeat(e, lineof(h, e, 0), (dx < 0 ? 0 : dx) + scrolled);
}

// ---- The messages, one handler each ----

// As under Wine: the border leaves the style (the edit draws it), inside a dialog as a client
// edge.
LRESULT onnccreate(wnd* w) {
  edit* e = new edit();
  w->data = e;
  w->frame = (w->style & WS_BORDER) != 0;
  w->style &= ~WS_BORDER;
  if ((w->style & ES_PASSWORD) && !(w->style & ES_MULTILINE)) e->pwchar = '*';
  return TRUE;
}

LRESULT onncdestroy(wnd* w, edit* e) {
  delete e;
  w->data = 0;
  return 0;
}

LRESULT onsettext(HWND h, edit* e, LPARAM lp) {
  const char* t = lp ? (const char*)lp : "";
  e->text = t;
  if (!multi(h) && len(e) > e->limit) e->text.resize(e->limit);
  e->caret = e->anchor = 0;
  e->atend = false;
  e->firstline = e->firstcol = 0;
  e->rowcells = -1;
  wchanged(h);
  // Wine notifies for a single-line edit only.
  if (!multi(h)) {
    wnotify(h, EN_UPDATE);
    wnotify(h, EN_CHANGE);
  }
  return TRUE;
}

LRESULT ongetsel(edit* e, WPARAM wp, LPARAM lp) {
  if (wp) *(DWORD*)wp = selmin(e);
  if (lp) *(DWORD*)lp = selmax(e);
  return MAKELONG(selmin(e) > 0xFFFF ? 0xFFFF : selmin(e), selmax(e) > 0xFFFF ? 0xFFFF : selmax(e));
}

LRESULT onsetsel(HWND h, edit* e, WPARAM wp, LPARAM lp) {
  int a = (int)wp, b = (int)lp;
  if (a == -1) {
    e->anchor = e->caret;
  } else {
    if (a < 0 || a > len(e)) a = len(e);
    if (b < 0 || b > len(e)) b = len(e);
    e->anchor = snap(h, e, a);
    e->caret = snap(h, e, b);
  }
  e->atend = false;
  showcaret(h, e);
  return 0;
}

LRESULT onlineindex(HWND h, edit* e, WPARAM wp) {
  if (!multi(h)) return 0;
  // Of the caret: the row its index is in, even where it is shown at the row above's end.
  int row = (int)wp == -1 ? rowof(h, e, e->caret) : (int)wp;
  return row >= 0 && row < rowcount(h, e) ? rowsof(h, e)[row].start : -1;
}

LRESULT onlinelength(HWND h, edit* e, WPARAM wp) {
  return multi(h) ? rowsof(h, e)[rowof(h, e, charof(e, wp))].len : len(e);
}

LRESULT ongetrect(HWND h, LPARAM lp) {
  if (!lp) return 0;
  if (multi(h))
    textrect(h, (RECT*)lp);
  else
    GetClientRect(h, (RECT*)lp);
  return 0;
}

LRESULT onsetpasswordchar(HWND h, wnd* w, edit* e, WPARAM wp) {
  if (multi(h)) return 0;
  e->pwchar = (BYTE)wp;
  if (wp)
    w->style |= ES_PASSWORD;
  else
    w->style &= ~ES_PASSWORD;
  wchanged(h);
  return 0;
}

LRESULT onlinescroll(HWND h, edit* e, LPARAM lp) {
  if (multi(h)) scrollto(h, e, e->firstline + (int)lp);
  return multi(h);
}

// Where a character shows, scrolled: x may be left of the client area.
LRESULT onposfromchar(HWND h, edit* e, WPARAM wp) {
  int pos = (int)wp;
  RECT r;
  textrect(h, &r);
  int left = r.left - e->firstcol * charw;
  if (!multi(h)) {
    if (pos < 0 || pos > len(e)) return -1;
    return MAKELONG((WORD)(SHORT)(left + colof(e, lineof(h, e, pos), pos) * charw), 0);
  }
  // As under Wine, the place after the last character has none.
  if (pos < 0 || pos >= len(e)) return -1;
  int row = rowof(h, e, pos);
  return MAKELONG((WORD)(SHORT)(left + xofchar(h, e, row, pos)),
                  r.top + (row - e->firstline) * mitemheight);
}

// A single-line edit's first character shown (the one a scroll left partly in sight too), a
// multi-line edit's first row.
LRESULT onfirstvisible(HWND h, edit* e) {
  if (multi(h)) return e->firstline;
  return placeat(e, lineof(h, e, 0), e->firstcol * charw);
}

LRESULT onmousewheel(HWND h, edit* e, WPARAM wp, LPARAM lp) {
  if (!multi(h) || (wp & (MK_CONTROL | MK_SHIFT))) return DefWindowProcA(h, WM_MOUSEWHEEL, wp, lp);
  int rows = wwheel(&e->wheelrest, (SHORT)HIWORD(wp), nowheelcap);
  scrollto(h, e, e->firstline - rows);
  return 1;
}

// A multi-line edit wants every key but Escape and Enter, which close its dialog.
LRESULT ongetdlgcode(HWND h, LPARAM lp) {
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  if (multi(h)) {
    code |= DLGC_WANTALLKEYS;
    const MSG* msg = (const MSG*)lp;
    if (msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN))
      code &= ~DLGC_WANTALLKEYS;
  }
  return code;
}

// A press puts the caret where it lands (Shift: the selection to there) and takes the capture,
// so that a drag selects.
LRESULT onlbuttondown(HWND h, WPARAM wp, LPARAM lp) {
  if (GetFocus() != h) SetFocus(h);
  edit* e = get(h);
  if (!e) return 0;
  bool end;
  int pos = charfrompoint(h, e, lp, &end);
  moveto(h, e, pos, (wp & MK_SHIFT) != 0, end);
  fsetcapture(h);
  return 0;
}

LRESULT onmousemove(HWND h, edit* e, WPARAM wp, LPARAM lp) {
  if (fcapture() == h && (wp & MK_LBUTTON)) {
    bool end;
    int pos = charfrompoint(h, e, lp, &end);
    moveto(h, e, pos, true, end);
  }
  return 0;
}

LRESULT onfocus(HWND h, int code) {
  wchanged(h);
  wnotify(h, code);
  return 0;
}

LRESULT onsize(HWND h, edit* e) {
  if (multi(h)) scrollto(h, e, e->firstline);  // fewer rows may now lie below
  showcaret(h, e);
  return 0;
}

}  // namespace

LRESULT CALLBACK editproc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  wnd* w = wget(h);
  if (!w) return 0;
  edit* e = (edit*)w->data;
  if (!e && m != WM_NCCREATE) return DefWindowProcA(h, m, wp, lp);
  switch (m) {
    case WM_NCCREATE: return onnccreate(w);
    case WM_NCDESTROY: return onncdestroy(w, e);
    case WM_SETTEXT: return onsettext(h, e, lp);
    case WM_GETTEXT: return wgettext(e->text, wp, lp);
    case WM_GETTEXTLENGTH: return len(e);
    case EM_GETSEL: return ongetsel(e, wp, lp);
    case EM_SETSEL: return onsetsel(h, e, wp, lp);
    case EM_GETLINECOUNT: return multi(h) ? rowcount(h, e) : 1;
    case EM_LINEINDEX: return onlineindex(h, e, wp);
    case EM_LINEFROMCHAR: return multi(h) ? rowof(h, e, charof(e, wp)) : 0;
    case EM_LINELENGTH: return onlinelength(h, e, wp);
    case EM_GETRECT: return ongetrect(h, lp);
    case EM_LIMITTEXT: e->limit = wp ? (int)wp : nolimit; return 0;
    case EM_GETLIMITTEXT: return e->limit;
    case EM_SETPASSWORDCHAR: return onsetpasswordchar(h, w, e, wp);
    case EM_GETPASSWORDCHAR: return e->pwchar;
    case EM_GETFIRSTVISIBLELINE: return onfirstvisible(h, e);
    case EM_LINESCROLL: return onlinescroll(h, e, lp);
    case EM_POSFROMCHAR: return onposfromchar(h, e, wp);
    case WM_MOUSEWHEEL: return onmousewheel(h, e, wp, lp);
    case WM_GETDLGCODE: return ongetdlgcode(h, lp);
    case WM_KEYDOWN: keydown(h, e, wp); return 0;
    case WM_CHAR: typechar(h, e, (BYTE)wp); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return onlbuttondown(h, wp, lp);
    case WM_MOUSEMOVE: return onmousemove(h, e, wp, lp);
    case WM_LBUTTONUP:
      if (fcapture() == h) freleasecapture();
      return 0;
    case WM_SETFOCUS: return onfocus(h, EN_SETFOCUS);
    case WM_KILLFOCUS: return onfocus(h, EN_KILLFOCUS);
    case WM_SIZE: return onsize(h, e);
  }
  return DefWindowProcA(h, m, wp, lp);
}

bool edview(HWND h, edlook* v) {
  edit* e = get(h);
  if (!e) return false;
  v->text = e->text.c_str();
  v->caret = e->caret;
  if (multi(h)) {
    v->rows = rowsof(h, e).data();
    v->nrows = rowcount(h, e);
    v->caretrow = caretrow(h, e);
  }
  v->selstart = selmin(e);
  v->selend = selmax(e);
  v->firstline = e->firstline;
  v->firstcol = e->firstcol;
  textrect(h, &v->format);
  v->pwchar = e->pwchar;
  return true;
}

bool edshown(HWND h, int cols) {
  edit* e = get(h);
  if (!e || cols == e->shown) return false;
  e->shown = cols;
  if (!showcaretcol(h, e)) return false;
  wchanged(h);
  return true;
}
