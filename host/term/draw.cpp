// Drawing the layer's windows on the terminal: the main window fills it (title bar, close box),
// dialogs and boxes are centred on it; controls sit at their pixel rectangles mapped to cells.
// Where each went is kept for hit testing (hit.cpp).
#include <string.h>
#include "host/front.h"
#include "host/term/term.h"

static drawnwin tops[32];
static int ntops;
static HWND mainwin;
static editplace lastedit;  // where the edit drawn last put its text
static drawnctl ctls[256];
static int nctls;
static int textedge = -1;  // in a box: texts may run on to this column, past their rectangle

static int floordiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

static void cellrect(const drawnwin& t, const RECT& r, int* x, int* y, int* w, int* h) {
  int x0 = t.ox + floordiv(r.left - t.px, cellw), x1 = t.ox + floordiv(r.right - t.px, cellw);
  int y0 = t.oy + floordiv(r.top - t.py, cellh), y1 = t.oy + floordiv(r.bottom - t.py, cellh);
  if (x1 <= x0 && r.right > r.left) x1 = x0 + 1;
  if (y1 <= y0 && r.bottom > r.top) y1 = y0 + 1;
  *x = x0;
  *y = y0;
  *w = x1 - x0;
  *h = y1 - y0;
}

// A label without its & marks; *under is the index of the mnemonic letter, or -1.
static int unprefix(const char* s, char* out, int cap, int* under) {
  int n = 0;
  *under = -1;
  for (int i = 0; s[i] && n < cap; i++) {
    if (s[i] == '&') {
      if (s[i + 1] == '&')
        i++;
      else {
        if (s[i + 1] && *under < 0) *under = n;
        continue;
      }
    }
    out[n++] = s[i];
  }
  return n;
}

static int drawlist(const hostview& v, int x, int y, int w, int h, HWND wnd) {
  if (v.border && w >= 3 && h >= 3) {
    scrbox(x, y, w, h, v.focused ? atbold : atnormal);
    x++, y++, w -= 2, h -= 2;
  }
  // The layer's page is the rows inside a frame of cells: what it scrolls to is what shows.
  int top = v.topindex < 0 ? 0 : v.topindex;
  for (int r = 0; r < h; r++) {
    int i = top + r;
    if (i >= v.count) break;
    const char* t = hostitem(wnd, i);
    if (!t) continue;
    bool sel = i == v.cursel;
    int attr = sel ? (v.focused ? atselect : atreverse) : atnormal;
    if (sel) scrfill(x, y + r, w, 1, attr);
    scrtext(x, y + r, t, (int)strlen(t), attr, w);
  }
  return top;
}

// A static text's lines and a multi-line edit's rows are laid out by the layer's text layout,
// the same line breaks and tab stops for both; the edit's rows come made with its view. The cells
// of a row from its start to t[to]; the caret inside a unit stands at its start.
static int cellsof(const char* t, int n, const layrow& r, int to) { return laygo(t, n, r, to).col; }

// A static text's bytes drawn, its & marks taken out; its lines are at most one more than its
// bytes, since each takes a byte of the text or follows a line break.
enum { labelcap = 1023, linecap = labelcap + 1 };
static layrow lines[linecap];

static void putcells(const char* t, int n, const layrow& l, int x, int y, int w, int selfrom,
                     int selto, int skip) {
  int col = 0;
  bool inname = l.inname;
  for (int i = l.start; i < l.start + l.len;) {
    layunit u = layat(t, n, i, l.utf8, &inname);
    int next = laynext(t, i, col, u);
    int attr = i >= selfrom && i < selto ? atreverse : atnormal;
    if (t[i] == '\t') {
      for (int c = col; c < next; c++)
        if (c - skip >= 0 && c - skip < w) scrtext(x + c - skip, y, " ", 1, attr, 1);
    } else if (col - skip >= 0 && next - skip <= w) {
      scrunit(x + col - skip, y, u, attr);
    }
    col = next;
    i += u.len;
  }
}

// The caret's cell in an edit's row: at the end of a full wrapped row it stays on the row's last
// cell.
static int caretcol(const char* t, int n, const layrow& r, int caret, int w) {
  int col = cellsof(t, n, r, caret);
  return col < w ? col : w - 1;
}

static void drawedit(const hostview& v, int x, int y, int w, int h) {
  lastedit = {x, y, 0, 0, 0, 0};
  if (v.border && w >= 3 && h >= 3) {
    scrbox(x, y, w, h, v.focused ? atbold : atnormal);
    x++, y++, w -= 2, h -= 2;
  } else if (v.border && h < 3) {
    // Too low for a frame: brackets at its ends keep it in sight as a field.
    scrtext(x, y, "[", 1, v.focused ? atbold : atnormal, 1);
    scrtext(x + w - 1, y, "]", 1, v.focused ? atbold : atnormal, 1);
    x++, w -= 2;
  }
  if (w <= 0 || h <= 0) return;
  const char* t = v.text ? v.text : "";
  int n = (int)strlen(t);
  int caret = v.caret < 0 ? 0 : (v.caret > n ? n : v.caret);
  int s0 = v.selstart < v.selend ? v.selstart : v.selend,
      s1 = v.selstart < v.selend ? v.selend : v.selstart;
  if (!v.multiline) {
    int first = v.firstline < 0 ? 0 : v.firstline;
    layrow all = {0, n, false, false};
    int ccol = cellsof(t, n, all, caret), fcol = cellsof(t, n, all, first < n ? first : n);
    if (ccol < fcol) fcol = ccol;
    if (ccol >= fcol + w) fcol = ccol - w + 1;
    putcells(t, n, all, x, y + (h - 1) / 2, w, s0, s1, fcol);
    if (v.focused) scrcaret(x + ccol - fcol, y + (h - 1) / 2);
    lastedit = {x, y + (h - 1) / 2, w, 1, 0, fcol};
    return;
  }
  // The layer's rows and first row: what Up and Down move by is what shows.
  int first = v.firstline, cl = v.caretrow;
  if (!v.rows || cl < 0 || cl >= v.nrows) return;
  int skip = 0;
  if ((v.style & ES_AUTOHSCROLL) && v.focused) {
    int ccol = cellsof(t, n, v.rows[cl], caret);
    if (ccol >= w) skip = ccol - w + 1;
  }
  lastedit = {x, y, w, h, first, skip};
  for (int r = 0; r < h && first + r < v.nrows; r++)
    putcells(t, n, v.rows[first + r], x, y + r, w, s0, s1, skip);
  if (v.focused && cl >= first && cl < first + h)
    scrcaret(x + caretcol(t, n, v.rows[cl], caret, w + skip) - skip, y + cl - first);
}

static void drawbutton(const hostview& v, int x, int y, int w, int h) {
  char label[256];
  int under;
  int n = unprefix(v.text ? v.text : "", label, 250, &under);
  int row = y + (h - 1) / 2;
  int attr = v.focused || v.pushed ? atreverse : (v.defbutton ? atbold : atnormal);
  // [ OK ] for a button, [< OK >] for the one Enter presses.
  const char* l = v.defbutton ? "[<" : "[";
  const char* r = v.defbutton ? ">]" : "]";
  int lw = (int)strlen(l), rw = (int)strlen(r);
  scrfill(x, row, w, 1, attr);
  scrtext(x, row, l, lw, attr, w);
  scrtext(x + w - rw, row, r, rw, attr, rw);
  int inner = w - lw - rw;
  int at = x + lw + (inner > n ? (inner - n) / 2 : 0);
  scrtext(at, row, label, n, attr, inner);
  if (under >= 0 && under < inner)
    scrattr(at + under, row, 1, attr == atreverse ? atreverse : atunder);
  if (v.focused) scrcaret(-1, 0);
}

static void drawstatic(const hostview& v, int x, int y, int w, int h) {
  if (textedge > x + w) w = textedge - x;
  char label[labelcap];
  int under = -1, n;
  const char* t = v.text ? v.text : "";
  if (v.style & SS_NOPREFIX) {
    n = (int)strlen(t);
    if (n > labelcap) n = labelcap;
    memcpy(label, t, (size_t)n);
  } else {
    n = unprefix(t, label, labelcap, &under);
  }
  int count = laywrap(label, n, w, layhang, lines, h < 1 ? 1 : h > linecap ? linecap : h);
  int align = v.style & 3;  // SS_LEFT 0, SS_CENTER 1, SS_RIGHT 2
  for (int r = 0; r < count && r < h; r++) {
    const layrow& l = lines[r];
    int len = l.len;
    while (len > 0 && label[l.start + len - 1] == ' ') len--;
    int cells = cellsof(label, n, l, l.start + len);
    int at = x + (align == 1 ? (w - cells) / 2 : align == 2 ? w - cells : 0);
    if (at < x) at = x;
    scrtext(at, y + r, label + l.start, len, atnormal, w, l.inname);
    if (under >= l.start && under < l.start + len)
      scrattr(at + cellsof(label, n, l, under), y + r, 1, atunder);
  }
}

static void drawkids(const drawnwin& t, HWND parent, int depth) {
  HWND kids[128];
  int n = hostkids(parent, kids, 128);
  for (int i = 0; i < n; i++) {
    hostview v;
    if (!hostlook(kids[i], &v) || !v.visible) continue;
    int x, y, w, h, top = 0;
    cellrect(t, v.window, &x, &y, &w, &h);
    if (textedge >= 0 && x + w > textedge) w = textedge - x;  // a box narrowed to the terminal
    switch (v.kind) {
      case viewlistbox: top = drawlist(v, x, y, w, h, kids[i]); break;
      case viewedit: drawedit(v, x, y, w, h); break;
      case viewbutton: drawbutton(v, x, y, w, h); break;
      case viewstatic: drawstatic(v, x, y, w, h); break;
      default:
        if (v.border) scrbox(x, y, w, h, atnormal);
        break;
    }
    if (nctls < 256)
      ctls[nctls++] = {
        kids[i],          v.kind,  x, y, w, h, top, v.border && w >= 3 && h >= 3 ? 1 : 0,
        (int)(&t - tops), lastedit};
    if (depth < 4) drawkids(t, kids[i], depth + 1);
  }
}

// The main window: the terminal above the status row, its title in the top row with the close
// box at the end.
static void drawmain(drawnwin* p, const hostview& v) {
  int cols = scrcols(), rows = scrrows() - statusrows;
  *p = {p->w, 0, 0, cols, rows, 0, 1, v.client.left, v.client.top, true, true, v.enabled};
  scrfill(0, 0, cols, rows, atnormal);
  int attr = v.active ? atcaption : atreverse;
  scrfill(0, 0, cols, 1, attr);
  const char* t = v.text ? v.text : "";
  scrtext(1, 0, t, (int)strlen(t), attr, cols - 5);
  scrtext(cols - 3, 0, "[X]", 3, attr, 3);
}

// A dialog or box: a frame as big as its client area, centred on the main window, the caption
// in the frame's top row.
static void drawpopup(drawnwin* p, const hostview& v) {
  int cols = scrcols(), rows = scrrows() - (mainwin ? statusrows : 0);
  int cw = (v.client.right - v.client.left + cellw - 1) / cellw + 2;
  int ch = (v.client.bottom - v.client.top + cellh - 1) / cellh + 2;
  bool framed = v.caption || v.border;
  if (!framed) cw -= 2, ch -= 2;
  // The caption is taken before other windows are looked at, which may reuse the view's texts.
  char caption[256];
  int n = v.text ? (int)strlen(v.text) : 0;
  if (n > 255) n = 255;
  memcpy(caption, v.text ? v.text : "", (size_t)n);
  // Texts measured in the layer's narrower font still fit: the frame grows to the longest.
  HWND kids[64];
  int nk = hostkids(p->w, kids, 64), need = 0;
  for (int i = 0; i < nk; i++) {
    hostview k;
    if (!hostlook(kids[i], &k) || k.kind != viewstatic || !k.text) continue;
    int longest = 0, len = (int)strnlen(k.text, labelcap);
    int count = laywrap(k.text, len, 0, 0, lines, linecap);
    for (int r = 0; r < count && r < linecap; r++) {
      int cells = cellsof(k.text, len, lines[r], lines[r].start + lines[r].len);
      if (cells > longest) longest = cells;
    }
    int at = floordiv(k.window.left - v.client.left, cellw);
    if (at + longest + 1 > need) need = at + longest + 1;
  }
  if (need + (framed ? 2 : 0) > cw) cw = need + (framed ? 2 : 0);
  if (cw > cols) cw = cols;
  int areay = mainwin ? 1 : 0;
  int x = (cols - cw) / 2, y = areay + (rows - areay - ch) / 2;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  bool close = v.caption && (v.style & WS_SYSMENU);
  *p = {p->w,
        x,
        y,
        cw,
        ch,
        x + (framed ? 1 : 0),
        y + (framed ? 1 : 0),
        v.client.left,
        v.client.top,
        false,
        close,
        v.enabled};
  scrfill(x, y, cw, ch, atnormal);
  if (!framed) return;
  int attr = v.active ? atbold : atnormal;
  scrbox(x, y, cw, ch, attr);
  if (v.caption) {
    int room = cw - (close ? 8 : 4);
    int cells = scrwidth(caption, n);
    if (cells > room) cells = room;
    if (cells > 0) {
      scrtext(x + 1, y, " ", 1, attr, 1);
      scrtext(x + 2, y, caption, n, v.active ? atcaption : attr, room);
      scrtext(x + 2 + cells, y, " ", 1, attr, 1);
    }
    if (close) scrtext(x + cw - 4, y, "[X]", 3, attr, 3);
  }
}

void drawall() {
  HWND w[32];
  int n = hostwindows(w, 32);
  ntops = 0;
  nctls = 0;
  scrcaret(-1, 0);
  scrclear();
  mainwin = hostmain();
  for (int i = 0; i < n; i++) {
    hostview v;
    if (!hostlook(w[i], &v) || !v.visible) continue;
    drawnwin* p = &tops[ntops++];
    p->w = w[i];
    if (w[i] == mainwin) {
      drawmain(p, v);
      textedge = -1;
    } else {
      drawpopup(p, v);
      textedge = p->x + p->cw - 1;
    }
    drawkids(*p, w[i], 0);
    if (ntops == 32) break;
  }
}

const drawnwin* drawnwins(int* n) {
  *n = ntops;
  return tops;
}

const drawnctl* drawnctls(int* n) {
  *n = nctls;
  return ctls;
}
