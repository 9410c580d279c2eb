// Drawing the layer's windows on the terminal: the main window fills it (title bar, close box),
// its controls at their pixel rectangles mapped to cells; dialogs and boxes are centred on it,
// laid out again in cells so that all they say shows. Where each went is kept for hit testing
// (hit.cpp).
#include <string.h>
#include "host/front.h"
#include "host/term/term.h"

enum {
  // A static text's bytes drawn, its & marks taken out; its lines are at most one more than its
  // bytes, since each takes a byte of the text or follows a line break.
  labelcap = 1023,
  linecap = labelcap + 1,
  spotcap = 64,  // the controls of a box laid out again
};

// Where a box's control goes: cells from the box's client area's top left.
struct spot {
  HWND w;
  int kind;
  int x, y, cw, ch;
  int rows;  // a static: the rows of its text at its width
};

// What drawall drew last, for hit testing.
drawing drawn;

// The drawing under way: the main window, where the last edit's text went (for its control's
// place in drawn), a static's text in rows, and where each control of the box laid out last goes.
static struct {
  HWND main;
  editplace edit;
  layrow lines[linecap];
  spot spots[spotcap];
  int nspots;
  HWND spotted;  // the box the spots are of
} draw;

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
    scrcut(x, y + r, t, (int)strlen(t), attr, w);
  }
  return top;
}

// A static text's lines and a multi-line edit's rows are laid out by the layer's text layout,
// the same line breaks and tab stops for both; the edit's rows come made with its view. The cells
// of a row from its start to t[to]; the caret inside a unit stands at its start.
static int cellsof(const char* t, int n, const layrow& r, int to) { return laygo(t, n, r, to).col; }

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

// An edit as the layer has it, its first row and first column shown included: what the keys
// move and scroll by is what shows. The cells across it shows are told to the layer, which keeps
// the caret in sight in them.
static void drawedit(HWND wnd, hostview v, int x, int y, int w, int h) {
  draw.edit = {x, y, 0, 0};
  if (v.border && w >= 3 && h >= 3) {
    scrbox(x, y, w, h, v.focused ? atbold : atnormal);
    x++, y++, w -= 2, h -= 2;
  } else if (v.border && h < 3 && w >= 3) {
    // Too low for a frame: brackets at the ends of a field keep it in sight as one, a frame's
    // sides at the ends of a pane's rows as a pane.
    int look = v.focused ? atbold : atnormal;
    if (v.multiline) {
      scrsides(x, y, w, h, look);
    } else {
      scrtext(x, y, "[", 1, look, 1);
      scrtext(x + w - 1, y, "]", 1, look, 1);
    }
    x++, w -= 2;
  }
  if (w <= 0 || h <= 0) return;
  if (hostshown(wnd, w) && !hostlook(wnd, &v)) return;
  const char* t = v.text ? v.text : "";
  int n = (int)strlen(t);
  int caret = v.caret < 0 ? 0 : (v.caret > n ? n : v.caret);
  int s0 = v.selstart < v.selend ? v.selstart : v.selend,
      s1 = v.selstart < v.selend ? v.selend : v.selstart;
  int skip = v.firstcol < 0 ? 0 : v.firstcol;
  if (!v.multiline) {
    layrow all = {0, n, false, false};
    int ccol = cellsof(t, n, all, caret), row = y + (h - 1) / 2;
    putcells(t, n, all, x, row, w, s0, s1, skip);
    if (v.focused && ccol >= skip && ccol < skip + w) scrcaret(x + ccol - skip, row);
    draw.edit = {x, row, w, 1};
    return;
  }
  int first = v.firstline, cl = v.caretrow;
  if (!v.rows || cl < 0 || cl >= v.nrows) return;
  draw.edit = {x, y, w, h};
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

// A static's text as it shows: its & marks taken out (the index of the one marking a letter in
// *under), or as it stands with SS_NOPREFIX.
static int statictext(const hostview& v, char* label, int* under) {
  const char* t = v.text ? v.text : "";
  *under = -1;
  if (!(v.style & SS_NOPREFIX)) return unprefix(t, label, labelcap, under);
  int n = (int)strnlen(t, labelcap);
  memcpy(label, t, (size_t)n);
  return n;
}

// The rows a static's text takes at w cells.
static int staticrows(const hostview& v, int w) {
  char label[labelcap];
  int under, n = statictext(v, label, &under);
  return n == 0 ? 0 : laywrap(label, n, w, layhang, draw.lines, linecap);
}

// A static's text wrapped at its width in its h rows; a text with more rows than that ends its
// last row with "…".
static void drawstatic(const hostview& v, int x, int y, int w, int h) {
  char label[labelcap];
  int under, n = statictext(v, label, &under);
  if (n == 0 || w <= 0) return;
  int count = laywrap(label, n, w, layhang, draw.lines, h < 1 ? 1 : h > linecap ? linecap : h);
  int align = v.style & 3;  // SS_LEFT 0, SS_CENTER 1, SS_RIGHT 2
  for (int r = 0; r < count && r < h; r++) {
    const layrow& l = draw.lines[r];
    int len = l.len;
    while (len > 0 && label[l.start + len - 1] == ' ') len--;
    bool cut = r == h - 1 && count > h;
    int cells = cellsof(label, n, l, l.start + len), room = cut ? w - 1 : w;
    if (cells > room) cells = room;
    int at = x + (align == 1 ? (room - cells) / 2 : align == 2 ? room - cells : 0);
    if (at < x) at = x;
    scrtext(at, y + r, label + l.start, len, atnormal, room, l.inname);
    if (cut) scrtext(at + cells, y + r, "…", 1, atnormal, 1);
    if (under >= l.start && under < l.start + len && cellsof(label, n, l, under) < room)
      scrattr(at + cellsof(label, n, l, under), y + r, 1, atunder);
  }
}

// ---- Boxes and dialogs, laid out again in cells ----

// A box or dialog keeps what it says in sight: it is at most the terminal's width less boxfree
// cells; a caption its top row cannot hold goes on in rows under it; each static's text, wrapped
// at the static's width, gets the rows it needs, and what lies below it moves down as many; a
// control that would pass the right edge starts a row of its own under its row, from the row's
// left; the box grows by the rows added, up to the terminal's height. Where even that is too low,
// the caption's rows give way first, then the texts' last rows, a cut text ending with "…".
enum { boxfree = 4, boxleast = 8 };

// The controls of box placed in iw cells across, a static's text in at most most rows; gives
// the rows of its client area: base (the layer's), or, where rows were added or taken, as many as
// keep the layer's margin below the lowest control. *spare: of those, the rows below it.
static int flow(const drawnwin& t, HWND box, int iw, int base, int most, int* spare) {
  HWND kids[spotcap];
  int n = hostkids(box, kids, spotcap), lowest = 0;
  int order[spotcap] = {};  // the spots' indexes, top to bottom and left to right
  draw.nspots = 0;
  draw.spotted = box;
  for (int i = 0; i < n; i++) {
    hostview v;
    if (!hostlook(kids[i], &v) || !v.visible) continue;
    spot& s = draw.spots[draw.nspots];
    s = {kids[i], v.kind, 0, 0, 0, 0, 0};
    cellrect(t, v.window, &s.x, &s.y, &s.cw, &s.ch);
    if (v.window.bottom - t.py > lowest) lowest = v.window.bottom - t.py;
    // A text that passes the edge is wrapped anew inside it.
    if (v.kind == viewstatic && s.x + s.cw > iw) s.cw = iw - s.x;
    if (v.kind == viewstatic) s.rows = staticrows(v, s.cw);
    // Top to bottom, left to right within a row.
    int k = draw.nspots++;
    while (k > 0 && (draw.spots[order[k - 1]].y > s.y ||
                     (draw.spots[order[k - 1]].y == s.y && draw.spots[order[k - 1]].x > s.x))) {
      order[k] = order[k - 1];
      k--;
    }
    order[k] = draw.nspots - 1;
  }
  // Rows added below a place (in the layer's rows): each control moves down by those above it.
  struct added {
    int at, rows;
  } adds[2 * spotcap];
  int nadds = 0, total = 0, bottom = 0;
  int row = -1, left = 0, breaks = 0, back = 0;  // the row: its left, rows started, shift left
  for (int k = 0; k < draw.nspots; k++) {
    spot& s = draw.spots[order[k]];
    int y = s.y, down = 0;
    for (int a = 0; a < nadds; a++)
      if (adds[a].at <= y) down += adds[a].rows;
    if (s.kind == viewstatic) {
      int need = s.rows > s.ch ? s.rows : s.ch;
      if (need > most) need = most;
      if (need != s.ch) {
        adds[nadds++] = {y + s.ch, need - s.ch};
        total += need - s.ch;
        s.ch = need;
      }
    } else {
      if (y != row) row = y, left = s.x, breaks = 0, back = 0;
      if (s.x - back + s.cw > iw && s.x - back > left) {
        back = s.x - left;
        breaks++;
        adds[nadds++] = {y + s.ch, s.ch};
        total += s.ch;
      }
      s.x -= back;
      down += breaks * s.ch;
      if (s.x + s.cw > iw) s.cw = iw - s.x;  // alone on its row and wider still: cut at the edge
    }
    s.y = y + down;
    if (s.y + s.ch > bottom) bottom = s.y + s.ch;
  }
  if (total == 0 && bottom <= base) {
    *spare = base - bottom;
    return base;
  }
  int margin = (base * cellh - lowest + cellh / 2) / cellh;
  *spare = margin > 0 ? margin : 0;
  return bottom + *spare;
}

static const spot* spotof(HWND w) {
  for (int i = 0; i < draw.nspots; i++)
    if (draw.spots[i].w == w) return &draw.spots[i];
  return 0;
}

static void drawkids(const drawnwin& t, HWND parent, int depth) {
  HWND kids[128];
  int n = hostkids(parent, kids, 128);
  for (int i = 0; i < n; i++) {
    hostview v;
    if (!hostlook(kids[i], &v) || !v.visible) continue;
    int x, y, w, h, top = 0;
    const spot* at = depth == 0 && parent == draw.spotted ? spotof(kids[i]) : 0;
    if (at) {
      x = t.ox + at->x, y = t.oy + at->y, w = at->cw, h = at->ch;
    } else {
      cellrect(t, v.window, &x, &y, &w, &h);
    }
    switch (v.kind) {
      case viewlistbox: top = drawlist(v, x, y, w, h, kids[i]); break;
      case viewedit: drawedit(kids[i], v, x, y, w, h); break;
      case viewbutton: drawbutton(v, x, y, w, h); break;
      case viewstatic: drawstatic(v, x, y, w, h); break;
      default:
        if (v.border) scrbox(x, y, w, h, atnormal);
        break;
    }
    int inner = v.border && w >= 3 && h >= 3 ? 1 : 0, owner = (int)(&t - drawn.wins);
    if (drawn.nctls < drawnctlmax)
      drawn.ctls[drawn.nctls++] = {kids[i], v.kind, x, y, w, h, top, inner, owner, draw.edit};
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
  scrcut(1, 0, t, (int)strlen(t), attr, cols - 5);
  scrtext(cols - 3, 0, "[X]", 3, attr, 3);
}

// A dialog or box: a frame round its client area, centred on the main window, the caption in
// the frame's top row.
static void drawpopup(drawnwin* p, const hostview& v) {
  int cols = scrcols(), rows = scrrows() - (draw.main ? statusrows : 0);
  bool framed = v.caption || v.border;
  int frame = framed ? 1 : 0;
  int cw = (v.client.right - v.client.left + cellw - 1) / cellw + 2 * frame;
  int base = (v.client.bottom - v.client.top + cellh - 1) / cellh;
  int most = cols - boxfree < boxleast ? cols : cols - boxfree;
  if (cw > most) cw = most;
  int iw = cw - 2 * frame;
  // The caption is taken before other windows are looked at, which may reuse the view's texts;
  // it is wrapped at the room its top row has.
  char caption[256];
  int n = v.text ? (int)strnlen(v.text, 255) : 0;
  memcpy(caption, v.text ? v.text : "", (size_t)n);
  bool close = v.caption && (v.style & WS_SYSMENU);
  int room = cw - (close ? 8 : 4);
  layrow heads[8];
  int nheads = v.caption && n > 0 && room > 0 ? laywrap(caption, n, room, layhang, heads, 8) : 0;
  int under = nheads > 8 ? 7 : nheads > 0 ? nheads - 1 : 0;  // the caption's rows under its top
  drawnwin at = {p->w, 0, 0, cw, 0, 0, 0, v.client.left, v.client.top, false, close, v.enabled};
  int spare, inner = flow(at, p->w, iw, base, linecap, &spare);
  // Too low: the rows below the controls give way, then the caption's, then the texts' last.
  int over = inner + under + 2 * frame - rows;
  int gone = over < spare ? over : spare;
  if (gone > 0) inner -= gone, over -= gone;
  gone = over < under ? over : under;
  if (gone > 0) under -= gone, over -= gone;
  while (over > 0) {
    int tallest = 0;
    for (int i = 0; i < draw.nspots; i++)
      if (draw.spots[i].kind == viewstatic && draw.spots[i].ch > tallest)
        tallest = draw.spots[i].ch;
    if (tallest <= 1) break;
    int keep = tallest - over < 1 ? 1 : tallest - over;
    inner = flow(at, p->w, iw, base, keep, &spare) - spare;
    over = inner + under + 2 * frame - rows;
  }
  int ch = inner + under + 2 * frame;
  int areay = draw.main && ch <= rows - 1 ? 1 : 0;
  int x = (cols - cw) / 2, y = areay + (rows - areay - ch) / 2;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  *p = {p->w,         x,     y,     cw,       ch, x + frame, y + frame + under, v.client.left,
        v.client.top, false, close, v.enabled};
  scrfill(x, y, cw, ch, atnormal);
  if (!framed) return;
  int attr = v.active ? atbold : atnormal;
  scrbox(x, y, cw, ch, attr);
  if (close) scrtext(x + cw - 4, y, "[X]", 3, attr, 3);
  if (nheads == 0) return;
  int look = v.active ? atcaption : attr;
  // Its top row and the rows under it; the last holds the rest, cut with "…" if it must be.
  for (int r = 0; r <= under; r++) {
    const layrow& l = heads[r];
    int len = r == under ? n - l.start : l.len;
    while (len > 0 && caption[l.start + len - 1] == ' ') len--;
    if (r > 0) {
      scrcut(x + 2, y + r, caption + l.start, len, atnormal, room, l.inname);
      continue;
    }
    int cells = scrwidth(caption, len);
    if (cells > room) cells = room;
    scrtext(x + 1, y, " ", 1, attr, 1);
    scrcut(x + 2, y, caption, len, look, room);
    scrtext(x + 2 + cells, y, " ", 1, attr, 1);
  }
}

void drawall() {
  HWND w[drawnwinmax];
  int n = hostwindows(w, drawnwinmax);
  drawn.nwins = 0;
  drawn.nctls = 0;
  scrcaret(-1, 0);
  scrclear();
  draw.main = hostmain();
  for (int i = 0; i < n; i++) {
    hostview v;
    if (!hostlook(w[i], &v) || !v.visible) continue;
    drawnwin* p = &drawn.wins[drawn.nwins++];
    p->w = w[i];
    if (w[i] == draw.main)
      drawmain(p, v);
    else
      drawpopup(p, v);
    drawkids(*p, w[i], 0);
    if (drawn.nwins == drawnwinmax) break;
  }
}
