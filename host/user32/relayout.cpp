// The relayout a terminal asks for when it changes size: the controls of the window that stands
// for it go where the program's own layout puts them at the new size, and keep what they show.
#include "host/user32/user.h"
#include "host/front.h"
#include <math.h>
#include <string.h>

namespace {

// What a control showed before a run of sizes (a terminal dragged larger passes through many),
// kept through the run, so that where it ends does not depend on the sizes it passed: a list's
// top, the character a pane's first row began with, and whether the selection or the caret was
// in sight. A run goes on while the control stands as the last relayout left it.
struct held {
  HWND h;
  int want;  // list: its top; edit: the character its first row began with
  bool seen;
  int left, count, mark;  // the top or first row, the entries or characters, the selection or caret
};
enum { heldcap = 16 };
held helds[heldcap];

// The control's slot; a new one takes the slot of a window that is gone.
held* holdof(HWND h) {
  held* slot = 0;
  for (held& e : helds) {
    if (e.h == h) return &e;
    if (!slot && !wget(e.h)) slot = &e;
  }
  if (!slot) slot = &helds[0];  // more controls than slots: the first forgets its run
  *slot = {h, 0, false, -1, -1, -1};
  return slot;
}

int editrows(HWND h) {
  RECT r;
  SendMessageA(h, EM_GETRECT, 0, (LPARAM)&r);
  return (r.bottom - r.top) / mitemheight;
}

// A list goes back to the top it had before the run, as far as the new size allows, and a
// selection that was in sight is brought back into it by the fewest entries scrolled.
void movelist(HWND k, int x, int y, int cx, int cy) {
  hostview v;
  if (!hostlook(k, &v)) {
    wmove(k, x, y, cx, cy);
    return;
  }
  held* e = holdof(k);
  if (e->left != v.topindex || e->count != v.count || e->mark != v.cursel) {
    e->want = v.topindex;
    e->seen = v.cursel >= v.topindex && v.cursel < v.topindex + lbpage(k);
  }
  wmove(k, x, y, cx, cy);
  SendMessageA(k, LB_SETTOPINDEX, (WPARAM)e->want, 0);
  if (e->seen) SendMessageA(k, LB_SETCURSEL, (WPARAM)v.cursel, 0);
  hostlook(k, &v);
  e->left = v.topindex;
  e->count = v.count;
  e->mark = v.cursel;
}

// An edit's first row is the one that holds the character it began with before the run, unless
// a caret that was in sight would leave it so: then the fewest rows scrolled that keep it there.
void moveedit(HWND k, int x, int y, int cx, int cy) {
  hostview v;
  if (!hostlook(k, &v) || !v.rows || v.firstline >= v.nrows) {
    wmove(k, x, y, cx, cy);
    return;
  }
  held* e = holdof(k);
  int n = (int)strlen(v.text);
  if (e->left != v.firstline || e->count != n || e->mark != v.caret) {
    e->want = v.rows[v.firstline].start;
    e->seen = v.caretrow >= v.firstline && v.caretrow < v.firstline + editrows(k);
  }
  wmove(k, x, y, cx, cy);
  if (!hostlook(k, &v)) return;
  int first = (int)SendMessageA(k, EM_LINEFROMCHAR, (WPARAM)e->want, 0), rows = editrows(k);
  if (e->seen && v.caretrow < first) first = v.caretrow;
  if (e->seen && v.caretrow >= first + rows) first = v.caretrow - rows + 1;
  SendMessageA(k, EM_LINESCROLL, 0, (LPARAM)(first - v.firstline));
  e->left = (int)SendMessageA(k, EM_GETFIRSTVISIBLELINE, 0, 0);
  e->count = n;
  e->mark = v.caret;
}

// An edge of a rectangle laid in a client area of then pixels, at the same fraction of now.
int scaled(int at, int now, int then) { return (int)lround((double)at * now / then); }

// The row of cells a terminal draws a pixel of the client area in.
int cellrow(int y) { return y >= 0 ? y / mitemheight : -((-y + mitemheight - 1) / mitemheight); }

// In a terminal a frame takes a row of cells above and one below: a framed multi-line edit laid
// right under a list box and left lower than three rows (the browser's pane at six rows) takes
// the rows the list box left empty when it was cut to whole entries, if they give it three.
void underlist(const std::vector<HWND>& kids, HWND k, const RECT& at) {
  wnd* c = wget(k);
  if (!c->frame || !(c->style & ES_MULTILINE) || cellrow(at.bottom) - cellrow(at.top) >= 3) return;
  for (HWND o : kids) {
    wnd* l = wget(o);
    if (!l || l->kind != klistbox || !l->laidh || l->r.bottom >= at.top) continue;
    RECT cr;
    wclient(wget(c->parent), &cr);
    if (scaled(l->laid.bottom, cr.bottom, l->laidh) != at.top) continue;
    if (cellrow(at.bottom) - cellrow(l->r.bottom) < 3) return;
    moveedit(k, at.left, l->r.bottom, at.right - at.left, at.bottom - l->r.bottom);
    return;
  }
}

}  // namespace

// Each control goes to the same fractions of the client area as where the program last put it,
// which is the program's own layout at the new size when that is made of fractions (the browser:
// the list in the upper half, the pane in the lower). The place it asked for is the measure, not
// the one it got, since a list box is cut to whole entries: by that, a list made at 80x24 would be
// two rows short at 200x60. Each move goes from that same place, so nothing drifts.
void hostrelayout(HWND h) {
  wnd* w = wget(h);
  if (!w) return;
  RECT cr;
  wclient(w, &cr);
  std::vector<HWND> kids = w->kids;
  for (HWND k : kids) {
    wnd* c = wget(k);
    if (!c || c->laidw <= 0 || c->laidh <= 0) continue;
    const RECT& l = c->laid;
    int x0 = scaled(l.left, cr.right, c->laidw), x1 = scaled(l.right, cr.right, c->laidw);
    int y0 = scaled(l.top, cr.bottom, c->laidh), y1 = scaled(l.bottom, cr.bottom, c->laidh);
    if (c->kind == klistbox)
      movelist(k, x0, y0, x1 - x0, y1 - y0);
    else if (c->kind == kedit && (c->style & ES_MULTILINE))
      moveedit(k, x0, y0, x1 - x0, y1 - y0);
    else
      wmove(k, x0, y0, x1 - x0, y1 - y0);
  }
  for (HWND k : kids) {
    wnd* c = wget(k);
    if (!c || c->kind != kedit || c->laidw <= 0 || c->laidh <= 0) continue;
    const RECT& l = c->laid;
    RECT at = {scaled(l.left, cr.right, c->laidw), scaled(l.top, cr.bottom, c->laidh),
               scaled(l.right, cr.right, c->laidw), scaled(l.bottom, cr.bottom, c->laidh)};
    underlist(kids, k, at);
  }
}
