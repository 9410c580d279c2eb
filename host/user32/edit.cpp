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
  int firstline = 0;  // multi-line: first row shown; single-line: first column shown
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

// The formatting rectangle of a multi-line edit: the host's look draws the edit in the rows of
// cells its top and bottom edges fall in (its parent's client area beginning a row), a frame as a
// cell of its own at each side once it has three rows (as brackets beside the text when lower),
// and the rectangle holds the whole rows left inside, so that what the keys scroll by is what
// shows.
int floorrow(int y) { return y >= 0 ? y / mitemheight : -((-y + mitemheight - 1) / mitemheight); }

void textrect(HWND h, RECT* r) {
  wnd* w = wget(h);
  RECT c;
  GetClientRect(h, &c);
  *r = c;
  int top = floorrow(w->r.top), rows = floorrow(w->r.bottom) - top;
  if (rows < 1) rows = 1;
  if (w->frame && c.right >= 3 * charw) {
    r->left += charw;
    r->right -= charw;
    if (rows >= 3) top++, rows -= 2;
  }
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

int visiblecols(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  int n = r.right / charw;
  return n < 1 ? 1 : n;
}

void showcaret(HWND h, edit* e) {
  if (multi(h)) {
    int row = caretrow(h, e), vis = rowsinview(h);
    int first = e->firstline;
    if (row < first) first = row;
    if (row >= first + vis) first = row - vis + 1;
    scrollto(h, e, first);
  } else {
    int vis = visiblecols(h);
    if (e->caret < e->firstline) e->firstline = e->caret;
    if (e->caret > e->firstline + vis) e->firstline = e->caret - vis;
  }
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

// The start of the character pos is in: in a multi-line edit a character of an escaped name or
// of a UTF-8 line takes several bytes, and the caret stands only before or after it.
int snap(HWND h, edit* e, int pos) {
  if (!multi(h) || pos <= 0 || pos >= len(e)) return pos;
  const layrow& r = rowsof(h, e)[rowof(h, e, pos)];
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
  if (!multi(h)) return pos + 1;
  const layrow& r = rowsof(h, e)[rowof(h, e, pos)];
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

// The place a click at client coordinates lp lands on; *end as charatx gives it.
int charfrompoint(HWND h, edit* e, LPARAM lp, bool* end) {
  int x = (SHORT)LOWORD(lp), y = (SHORT)HIWORD(lp);
  *end = false;
  if (multi(h)) {
    RECT r;
    textrect(h, &r);
    int row = e->firstline + (y < r.top ? 0 : (y - r.top) / mitemheight);
    int last = rowcount(h, e) - 1;
    return charatx(h, e, row < last ? row : last, x - r.left, end);
  }
  int pos = e->firstline + (x < 0 ? 0 : (x + charw / 2) / charw);
  return pos < len(e) ? pos : len(e);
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
  e->firstline = 0;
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

LRESULT onposfromchar(HWND h, edit* e, WPARAM wp) {
  int pos = (int)wp;
  if (!multi(h)) return pos < 0 || pos > len(e) ? -1 : MAKELONG((pos - e->firstline) * charw, 0);
  // As under Wine, the place after the last character has none.
  if (pos < 0 || pos >= len(e)) return -1;
  RECT r;
  textrect(h, &r);
  int row = rowof(h, e, pos);
  return MAKELONG(r.left + xofchar(h, e, row, pos), r.top + (row - e->firstline) * mitemheight);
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
    case EM_GETFIRSTVISIBLELINE: return e->firstline;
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

bool edview(HWND h, const char** text, int* caret, int* a, int* b, int* first, BYTE* pw,
            const layrow** rows, int* nrows, int* crow) {
  edit* e = get(h);
  if (!e) return false;
  *text = e->text.c_str();
  *caret = e->caret;
  if (multi(h)) {
    *rows = rowsof(h, e).data();
    *nrows = rowcount(h, e);
    *crow = caretrow(h, e);
  }
  *a = selmin(e);
  *b = selmax(e);
  *first = e->firstline;
  *pw = e->pwchar;
  return true;
}
