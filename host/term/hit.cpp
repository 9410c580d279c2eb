// Hit testing on the terminal: what a click or a wheel turn in a cell lands on, by where each
// window and control was last drawn (draw.cpp), as the pixel the layer maps to it.
#include "host/front.h"
#include "host/term/term.h"

// A click on a control: the pixel that the layer maps to what is drawn in that cell. A list's
// frame takes a whole cell here and one pixel there, so entries are found by their row.
static bool hitcontrol(const drawnctl& d, int cx, int cy, int* px, int* py) {
  hostview v;
  if (!hostlook(d.w, &v)) return false;
  if (d.kind == viewlistbox) {
    int row = cy - d.y - d.inner;
    if (row >= 0 && row < d.ch - 2 * d.inner && d.top + row < v.count && v.itemheight > 0) {
      *px = v.client.left + cellw / 2;
      *py = v.client.top + (d.top + row - v.topindex) * v.itemheight + v.itemheight / 2;
      return true;
    }
    *px = v.window.left;  // the frame or below the entries: focus only
    *py = v.window.top;
    return true;
  }
  if (d.kind == viewedit) {
    // On its text, the pixel at the cell's left edge and its row's middle, counted from the top
    // left of the edit's formatting rectangle: the edit puts the caret there itself, as for any
    // click (before what is drawn in the cell, or at a row's end past it). On its frame, the
    // edit's top left: it takes the focus.
    *px = v.client.left + 1;
    *py = v.client.top + 1;
    if (cx >= d.ed.x && cx < d.ed.x + d.ed.w && cy >= d.ed.y && cy < d.ed.y + d.ed.h) {
      int x = v.format.left + (cx - d.ed.x) * cellw, y = v.format.top + (cy - d.ed.y) * cellh;
      *px = x < v.client.right ? x : v.client.right - 1;
      *py = y + cellh / 2 < v.client.bottom ? y + cellh / 2 : v.client.bottom - 1;
    }
    return true;
  }
  *px = (v.window.left + v.window.right) / 2;
  *py = (v.window.top + v.window.bottom) / 2;
  return true;
}

// The window drawn topmost at cell (cx, cy) (an index into drawn.wins, or -1) and the control of
// it drawn there (or null).
static int topat(int cx, int cy, const drawnctl** ctl) {
  *ctl = 0;
  for (int i = drawn.nwins; i-- > 0;) {
    const drawnwin& t = drawn.wins[i];
    if (cx < t.x || cx >= t.x + t.cw || cy < t.y || cy >= t.y + t.ch) continue;
    for (int k = drawn.nctls; k-- > 0;) {
      const drawnctl& d = drawn.ctls[k];
      if (cx >= d.x && cx < d.x + d.cw && cy >= d.y && cy < d.y + d.ch && d.owner == i) {
        *ctl = &d;
        break;
      }
    }
    return i;
  }
  return -1;
}

// The middle of the cell, so the pointer never lands on a rectangle's edge.
static void cellmiddle(const drawnwin& t, int cx, int cy, int* px, int* py) {
  *px = t.px + (cx - t.ox) * cellw + cellw / 2;
  *py = t.py + (cy - t.oy) * cellh + cellh / 2;
}

bool hitclick(int cx, int cy, int* px, int* py, HWND* close) {
  *close = 0;
  const drawnctl* d;
  int i = topat(cx, cy, &d);
  if (i < 0) return false;
  const drawnwin& t = drawn.wins[i];
  if (!t.enabled) return false;
  if (t.closebox && cy == t.y && cx >= t.x + t.cw - 4 && cx < t.x + t.cw - 1 + (t.main ? 1 : 0)) {
    *close = t.w;
    return true;
  }
  if (d) return hitcontrol(*d, cx, cy, px, py);
  // A box is laid out again in cells, so its own pixels there may lie under another control:
  // a click beside its controls lands on none of them.
  if (!t.main) return false;
  cellmiddle(t, cx, cy, px, py);
  return true;
}

bool hitpoint(int cx, int cy, int* px, int* py) {
  const drawnctl* d;
  int i = topat(cx, cy, &d);
  hostview v;
  if (i < 0) return false;
  if (d && hostlook(d->w, &v)) {
    *px = (v.window.left + v.window.right) / 2;
    *py = (v.window.top + v.window.bottom) / 2;
  } else {
    const drawnwin& t = drawn.wins[i];
    if (!t.main) return false;
    cellmiddle(t, cx, cy, px, py);
  }
  return true;
}
