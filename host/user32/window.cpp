// Windows of the host layer: the window table with its 32-bit handles, creation and destruction,
// styles, texts, rectangles and the queries that find windows. Their classes are classes.cpp's.
#include "host/user32/user.h"
#include "host/front.h"
#include <string.h>

namespace {

// Handles look like Wine's: a slot in the low word (even, from 0x20), a generation in the high
// word, so a stale handle of a destroyed window is not taken for the window that reuses its slot.
const DWORD firsthandle = 0x20;
// The highest slot, 0x7FEF, makes the low word 0x20 + 0xFFDE = 0xFFFE. One slot more would carry
// into the generation.
const size_t maxslots = 0x7FF0;

// A null entry is a free slot. gens has the same indexes and grows together with it, and outlives
// the windows so that it can tell them apart.
std::vector<wnd*> slots;
std::vector<WORD> gens;
std::vector<HWND> tops;

// Slot 3 in its first generation gives 0x10026: 1 in the high word, 0x20 + 3 * 2 in the low one.
HWND mkhandle(size_t slot) {
  return (HWND)(UINT_PTR)(((DWORD)gens[slot] << 16) | (DWORD)(firsthandle + slot * 2));
}

// The slot of a handle's low word, as mkhandle made it.
size_t slotof(DWORD lo) { return (lo - firsthandle) / 2; }

// Takes the window out of the one list that holds it, its parent's kids or tops, chosen by its
// WS_CHILD bit as it is now. With the parent's record gone there is no list left to mend.
void unlink(wnd* w) {
  if (w->parent && (w->style & WS_CHILD)) {
    wnd* p = wget(w->parent);
    if (p)
      for (size_t i = 0; i < p->kids.size(); i++)
        if (p->kids[i] == w->h) {
          p->kids.erase(p->kids.begin() + i);
          break;
        }
  } else {
    for (size_t i = 0; i < tops.size(); i++)
      if (tops[i] == w->h) {
        tops.erase(tops.begin() + i);
        break;
      }
  }
}

// A window gets WM_DESTROY before its children go and WM_NCDESTROY after them, so a parent can
// still reach its controls in the first. The caller sets dying beforehand.
void destroytree(HWND h) {
  wnd* w = wget(h);
  if (!w) return;
  wsend(h, WM_DESTROY, 0, 0);
  // A copy, since each child's unlink erases it from w->kids during the loop.
  std::vector<HWND> kids = w->kids;
  for (HWND k : kids) {
    wnd* c = wget(k);
    if (c && !c->dying) {
      // Set before the messages, so that DestroyWindow called on the child from a procedure
      // returns at once instead of starting a second destruction.
      c->dying = true;
      destroytree(k);
    }
  }
  wsend(h, WM_NCDESTROY, 0, 0);
  qkilltimers(h);
  w = wget(h);
  if (!w) return;
  unlink(w);
  size_t slot = slotof((UINT_PTR)h & 0xFFFF);
  slots[slot] = 0;
  // From here wget refuses the old handle, even once the slot holds another window.
  gens[slot]++;
  delete w;
}

// Where a top-level window of CW_USEDEFAULT goes and how large it is.
void defpos(int* x, int* y, int* cx, int* cy, DWORD style, DWORD exstyle) {
  // A default x decides for y as well, whatever y holds; a default cx does the same for cy.
  if (*x == CW_USEDEFAULT) *x = *y = 0;
  if (*cx == CW_USEDEFAULT) {
    int cw, ch;
    // The front-end names a client size here, so the frame goes on top of it; the other branch
    // takes three quarters of the screen as the whole window.
    if (frontdefclient) {
      frontdefclient(&cw, &ch);
      int l, t, r, b;
      wframefor(style, exstyle, &l, &t, &r, &b);
      *cx = cw + l + r;
      *cy = ch + t + b;
    } else {
      int sw, sh;
      frontscreen(&sw, &sh);
      *cx = sw * 3 / 4;
      *cy = sh * 3 / 4;
    }
  }
}

// Where the program puts a window, as it asks for it, against its parent's client size then.
void wlaid(wnd* w, int x, int y, int cx, int cy) {
  w->laid = {x, y, x + cx, y + cy};
  // Zeros stay for a top-level window, which has no parent client area to be measured against.
  w->laidw = w->laidh = 0;
  wnd* p = (w->style & WS_CHILD) ? wget(w->parent) : 0;
  if (!p) return;
  RECT cr;
  wclient(p, &cr);
  w->laidw = cr.right;
  w->laidh = cr.bottom;
}

}  // namespace

// Turns a handle into its record, or null for anything mkhandle did not make for a living window.
// For 0x10026 the low word gives slot 3, and the high word, 1, must equal gens[3]. The pointer
// holds only until the window is destroyed, which any message may bring about, so code that sends
// one looks the handle up again.
wnd* wget(HWND h) {
  UINT_PTR v = (UINT_PTR)h;
  if (v > 0xFFFFFFFFu) return 0;
  DWORD lo = v & 0xFFFF;
  if (lo < firsthandle || (lo & 1)) return 0;
  size_t slot = slotof(lo);
  if (slot >= slots.size() || !slots[slot] || gens[slot] != (WORD)(v >> 16)) return 0;
  return slots[slot];
}

std::vector<HWND>& wtops() { return tops; }

void wframefor(DWORD style, DWORD exstyle, int* left, int* top, int* right, int* bottom) {
  // The first match wins, widest frame first. WS_CAPTION contains WS_DLGFRAME, so a captioned
  // window without WS_THICKFRAME has 3 at the sides and 3 + 19 = 22 at the top.
  int f = 0;
  if (style & WS_THICKFRAME)
    f = msizeframe;
  else if ((style & WS_DLGFRAME) || (exstyle & WS_EX_DLGMODALFRAME))
    f = mdlgframe;
  else if (style & WS_BORDER)
    f = 1;
  if (exstyle & WS_EX_CLIENTEDGE) f += 2;
  *left = *right = *bottom = f;
  *top = f + ((style & WS_CAPTION) == WS_CAPTION ? mcaption : 0);
}

void wnonclient(wnd* w, int* left, int* top, int* right, int* bottom) {
  wframefor(w->style, w->exstyle, left, top, right, bottom);
  // An edit draws its own border inside the one its style asks for.
  if (w->kind == kedit && w->frame && !(w->exstyle & WS_EX_CLIENTEDGE)) {
    *left += 1, *top += 1, *right += 1, *bottom += 1;
  }
}

void wclient(wnd* w, RECT* r) {
  int l, t, rr, b;
  wnonclient(w, &l, &t, &rr, &b);
  r->left = r->top = 0;
  r->right = w->r.right - w->r.left - l - rr;
  r->bottom = w->r.bottom - w->r.top - t - b;
  // A window smaller than its own frame has an empty client area, not a negative one.
  if (r->right < 0) r->right = 0;
  if (r->bottom < 0) r->bottom = 0;
}

// A child's r is relative to its parent's client area, so the origins add up recursively to the
// top-level window, whose r is on the screen. With a parent's client area at (103, 72), a child at
// (10, 10) with a border of 1 has its own at (114, 83).
void wclientorigin(wnd* w, POINT* p) {
  int l, t, rr, b;
  wnonclient(w, &l, &t, &rr, &b);
  POINT o = {w->r.left + l, w->r.top + t};
  if ((w->style & WS_CHILD) && w->parent) {
    wnd* par = wget(w->parent);
    if (par) {
      POINT po;
      wclientorigin(par, &po);
      o.x += po.x;
      o.y += po.y;
    }
  }
  *p = o;
}

void wscreenrect(wnd* w, RECT* r) {
  *r = w->r;
  if ((w->style & WS_CHILD) && w->parent) {
    wnd* par = wget(w->parent);
    if (par) {
      POINT o;
      wclientorigin(par, &o);
      r->left += o.x;
      r->right += o.x;
      r->top += o.y;
      r->bottom += o.y;
    }
  }
}

HWND wtoplevel(HWND h) {
  wnd* w = wget(h);
  while (w && (w->style & WS_CHILD) && w->parent) {
    wnd* p = wget(w->parent);
    if (!p) break;
    w = p;
  }
  return w ? w->h : 0;
}

// The climb has to end at a window that is not a child. A child whose parent is gone runs out at
// null and counts as not visible.
bool wvisible(wnd* w) {
  while (w) {
    if (!(w->style & WS_VISIBLE)) return false;
    if (!(w->style & WS_CHILD)) return true;
    w = wget(w->parent);
  }
  return false;
}

bool wenabled(wnd* w) {
  while (w) {
    if (w->style & WS_DISABLED) return false;
    if (!(w->style & WS_CHILD)) return true;
    w = wget(w->parent);
  }
  return false;
}

// A window does not lie inside itself, and ownership does not count: the climb stops at the first
// window without WS_CHILD.
bool wischild(HWND parent, HWND h) {
  wnd* w = wget(h);
  while (w && (w->style & WS_CHILD)) {
    if (w->parent == parent) return true;
    w = wget(w->parent);
  }
  return false;
}

void wchanged(HWND h) { frontdirty(h); }

void wmove(HWND h, int x, int y, int cx, int cy) {
  wnd* w = wget(h);
  if (!w) return;
  // A list box shows whole items only: Windows shortens it.
  if (w->kind == klistbox) {
    int l, t, rr, b;
    wnonclient(w, &l, &t, &rr, &b);
    int ch = cy - t - b;
    // With borders of 1, a height of 100 leaves 98 inside; 98 % 16 = 2 comes off, and six whole
    // entries remain. An inside of one entry or less is left as it is.
    if (ch > mitemheight) cy -= ch % mitemheight;
  }
  RECT r = {x, y, x + cx, y + cy};
  // Both comparisons need the old rectangle, so they come before it is overwritten; an unchanged
  // place or size sends no message.
  bool moved = r.left != w->r.left || r.top != w->r.top;
  bool sized = (r.right - r.left) != (w->r.right - w->r.left) ||
               (r.bottom - r.top) != (w->r.bottom - w->r.top);
  w->r = r;
  if (moved) wsend(h, WM_MOVE, 0, MAKELONG(r.left, r.top));
  // The procedure may have destroyed the window while handling WM_MOVE, hence the new lookup, and
  // another after WM_SIZE.
  if (sized && (w = wget(h))) {
    RECT cr;
    wclient(w, &cr);
    wsend(h, WM_SIZE, SIZE_RESTORED, MAKELONG(cr.right, cr.bottom));
  }
  if ((w = wget(h))) {
    wchanged(h);
    if (w->parent) wchanged(w->parent);
  }
}

static bool inrect(const RECT& r, POINT p) {
  // The right and bottom edges are outside, so of two windows side by side only one takes a point
  // on their common edge.
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

static HWND childat(wnd* w, POINT p, bool* nonclient) {
  POINT o;
  wclientorigin(w, &o);
  RECT cr;
  wclient(w, &cr);
  RECT c = {o.x, o.y, o.x + cr.right, o.y + cr.bottom};
  if (!inrect(c, p)) {
    *nonclient = true;
    return w->h;
  }
  for (size_t i = 0; i < w->kids.size(); i++) {
    wnd* k = wget(w->kids[i]);
    if (!k || !(k->style & WS_VISIBLE)) continue;
    RECT kr;
    wscreenrect(k, &kr);
    if (inrect(kr, p)) return childat(k, p, nonclient);
  }
  *nonclient = false;
  return w->h;
}

HWND wfrompoint(POINT screen, bool* nonclient) {
  *nonclient = false;
  for (HWND t : tops) {
    wnd* w = wget(t);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    if (inrect(w->r, screen)) return childat(w, screen, nonclient);
  }
  return 0;
}

extern "C" {

// Enters the window in the table hidden, then sends WM_NCCREATE, sets the text, sends WM_CREATE,
// WM_SIZE and WM_MOVE, and shows it last. The first two messages can refuse the window, which
// destroys it and returns null.
HWND WINAPI CreateWindowExA(DWORD exstyle, LPCSTR cls, LPCSTR name, DWORD style, int x, int y,
                            int cx, int cy, HWND parent, HMENU menu, HINSTANCE inst, LPVOID param) {
  int ci = wfindclass(cls);
  if (ci < 0) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return 0;
  }
  if ((style & WS_CHILD) && !wget(parent)) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return 0;
  }
  if (!(style & WS_CHILD)) {
    if (!(style & WS_POPUP)) style |= WS_CAPTION | WS_CLIPSIBLINGS;
    if ((style & (WS_THICKFRAME | WS_DLGFRAME)) || (exstyle & WS_EX_DLGMODALFRAME))
      exstyle |= WS_EX_WINDOWEDGE;
  }
  // A popup with a default x skips defpos, as children do, and any defaults left become zeros
  // below.
  if ((style & WS_CHILD) || !(style & WS_POPUP) || x != CW_USEDEFAULT) {
    if (!(style & WS_CHILD)) defpos(&x, &y, &cx, &cy, style, exstyle);
  }
  if (x == CW_USEDEFAULT) x = y = 0;
  if (cx == CW_USEDEFAULT) cx = cy = 0;
  size_t slot = 0;
  while (slot < slots.size() && slots[slot]) slot++;
  if (slot == slots.size()) {
    if (slot >= maxslots) return 0;
    slots.push_back(0);
    // Starting at 1 makes the very first handle 0x10020.
    gens.push_back(1);
  }
  wnd* w = new wnd();
  w->h = mkhandle(slot);
  w->cls = ci;
  w->proc = wclasses()[ci].wc.lpfnWndProc;
  // WS_VISIBLE is held back, though cs.style still has it, so that ShowWindow at the end finds a
  // hidden window and goes through the whole showing.
  w->style = style & ~WS_VISIBLE;
  w->exstyle = exstyle;
  w->id = (style & WS_CHILD) ? (LONG_PTR)menu : 0;
  w->parent = (style & WS_CHILD) ? parent : 0;
  // The owner is a top-level window even when the caller passes a control as parent.
  w->owner = (style & WS_CHILD) ? 0 : wtoplevel(parent);
  w->r.left = x;
  w->r.top = y;
  w->r.right = x + cx;
  w->r.bottom = y + cy;
  w->data = 0;
  w->kind = wclasses()[ci].kind;
  w->frame = (style & WS_BORDER) != 0;
  w->dying = false;
  // Must precede the first message: procedures such as staticproc find their record through wget.
  slots[slot] = w;
  HWND h = w->h;
  if (w->style & WS_CHILD)
    wget(parent)->kids.push_back(h);
  else
    tops.push_back(h);  // below the others until it is shown and activated
  wlaid(w, x, y, cx, cy);

  CREATESTRUCTA cs;
  cs.lpCreateParams = param;
  cs.hInstance = inst;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.cy = cy;
  cs.cx = cx;
  cs.y = y;
  cs.x = x;
  cs.style = (LONG)style;
  cs.lpszName = name;
  cs.lpszClass = cls;
  cs.dwExStyle = exstyle;
  if (!wsend(h, WM_NCCREATE, 0, (LPARAM)&cs)) {
    DestroyWindow(h);
    return 0;
  }
  if (!wget(h)) return 0;
  // A name that is an ordinal rather than a string pointer is not taken as text. Edits, buttons
  // and statics get theirs as WM_SETTEXT, so their procedures see it.
  if (name && !IS_INTRESOURCE(name)) {
    if (w->kind == kedit || w->kind == kbutton || w->kind == kstatic)
      wsend(h, WM_SETTEXT, 0, (LPARAM)name);
    else
      w->text = name;
  }
  if (wsend(h, WM_CREATE, 0, (LPARAM)&cs) == -1) {
    DestroyWindow(h);
    return 0;
  }
  if (!(w = wget(h))) return 0;
  RECT cr;
  wclient(w, &cr);
  wsend(h, WM_SIZE, SIZE_RESTORED, MAKELONG(cr.right, cr.bottom));
  wsend(h, WM_MOVE, 0, MAKELONG(w->r.left, w->r.top));
  if (style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
  wchanged(h);
  return h;
}

BOOL WINAPI DestroyWindow(HWND h) {
  wnd* w = wget(h);
  if (!w) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (w->dying) return TRUE;
  // Owned windows go first, as on Windows.
  if (!(w->style & WS_CHILD)) {
    // Gathered first, because destroying a window erases it from tops.
    std::vector<HWND> owned;
    for (HWND t : tops) {
      wnd* o = wget(t);
      if (o && o->owner == h) owned.push_back(t);
    }
    for (HWND o : owned) DestroyWindow(o);
    if (!(w = wget(h))) return TRUE;
  }
  w->dying = true;
  // Kept aside, since destroytree frees w.
  HWND parent = w->parent;
  if (w->style & WS_VISIBLE) {
    w->style &= ~WS_VISIBLE;
    fhidden(h);
  }
  // Focus, activation and capture are let go while the handle still resolves.
  fdestroyed(h);
  destroytree(h);
  if (parent) wchanged(parent);
  return TRUE;
}

BOOL WINAPI IsWindowVisible(HWND h) {
  wnd* w = wget(h);
  return w && wvisible(w);
}

BOOL WINAPI IsWindowEnabled(HWND h) {
  wnd* w = wget(h);
  return w && !(w->style & WS_DISABLED);
}

// Every cmd but SW_HIDE takes the showing path. The result is whether the window was visible
// before, not whether the call succeeded.
BOOL WINAPI ShowWindow(HWND h, int cmd) {
  wnd* w = wget(h);
  if (!w) return FALSE;
  BOOL was = (w->style & WS_VISIBLE) != 0;
  if (cmd == SW_HIDE) {
    if (!was) return FALSE;
    wsend(h, WM_SHOWWINDOW, FALSE, 0);
    if (!(w = wget(h))) return TRUE;
    w->style &= ~WS_VISIBLE;
    fhidden(h);
    wchanged(h);
    if (w->parent) wchanged(w->parent);
    return TRUE;
  }
  if (!was) {
    wsend(h, WM_SHOWWINDOW, TRUE, 0);
    if (!(w = wget(h))) return FALSE;
    w->style |= WS_VISIBLE;
    wchanged(h);
  }
  // A top-level window is activated even when it was already visible.
  if (!(w->style & WS_CHILD)) factivate(h);
  return was;
}

// Draws nothing: wchanged has already told the front-end, so only the handle is checked.
BOOL WINAPI UpdateWindow(HWND h) { return wget(h) != 0; }

BOOL WINAPI MoveWindow(HWND h, int x, int y, int cx, int cy, BOOL) {
  wnd* w = wget(h);
  if (!w) return FALSE;
  if (cx < 0) cx = 0;
  if (cy < 0) cy = 0;
  // Records the size as asked, before wmove may shorten a list box: asked for 100, laid keeps 100
  // while r may get 98.
  wlaid(w, x, y, cx, cy);
  wmove(h, x, y, cx, cy);
  return TRUE;
}

BOOL WINAPI GetClientRect(HWND h, LPRECT r) {
  wnd* w = wget(h);
  if (!w || !r) return FALSE;
  wclient(w, r);
  return TRUE;
}

BOOL WINAPI GetWindowRect(HWND h, LPRECT r) {
  wnd* w = wget(h);
  if (!w || !r) return FALSE;
  wscreenrect(w, r);
  return TRUE;
}

BOOL WINAPI ClientToScreen(HWND h, LPPOINT p) {
  wnd* w = wget(h);
  if (!w || !p) return FALSE;
  POINT o;
  wclientorigin(w, &o);
  p->x += o.x;
  p->y += o.y;
  return TRUE;
}

BOOL WINAPI SetWindowTextA(HWND h, LPCSTR text) {
  if (!wget(h)) return FALSE;
  return wsend(h, WM_SETTEXT, 0, (LPARAM)(text ? text : "")) != 0;
}

int WINAPI GetWindowTextA(HWND h, LPSTR buf, int size) {
  if (!buf || size <= 0) return 0;
  // Leaves an empty string for the caller when the handle turns out to be dead.
  buf[0] = 0;
  if (!wget(h)) return 0;
  return (int)wsend(h, WM_GETTEXT, size, (LPARAM)buf);
}

int WINAPI GetWindowTextLengthA(HWND h) {
  if (!wget(h)) return 0;
  return (int)wsend(h, WM_GETTEXTLENGTH, 0, 0);
}

LONG_PTR WINAPI GetWindowLongA(HWND h, int index) {
  wnd* w = wget(h);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (index) {
    case GWL_WNDPROC: return (LONG_PTR)w->proc;
    // Through LONG, so a style with the top bit set, such as WS_POPUP, comes back negative, as a
    // 32-bit value widened with its sign.
    case GWL_STYLE: return (LONG)w->style;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

LONG_PTR WINAPI SetWindowLongA(HWND h, int index, LONG_PTR value) {
  wnd* w = wget(h);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  LONG_PTR old = GetWindowLongA(h, index);
  switch (index) {
    case GWL_WNDPROC: w->proc = (WNDPROC)value; return old;
    case GWL_STYLE:
      // Replaces all the bits and sends no message, so a caller changing one bit has to start from
      // the present style.
      w->style = (DWORD)value;
      wchanged(h);
      return old;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

HWND WINAPI GetParent(HWND h) {
  wnd* w = wget(h);
  if (!w) return 0;
  return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND WINAPI GetWindow(HWND h, UINT cmd) {
  wnd* w = wget(h);
  if (!w || cmd != GW_OWNER) return 0;
  return (w->style & WS_CHILD) ? 0 : w->owner;
}

static bool matches(wnd* w, LPCSTR cls, LPCSTR name) {
  if (cls) {
    // An unknown class gives -1, which equals no window's index, so nothing matches. A null cls or
    // name matches everything.
    int ci = wfindclass(cls);
    if (ci != w->cls) return false;
  }
  if (name && w->text != name) return false;
  return true;
}

HWND WINAPI FindWindowA(LPCSTR cls, LPCSTR name) {
  for (HWND t : tops) {
    wnd* w = wget(t);
    if (w && matches(w, cls, name)) return t;
  }
  return 0;
}

HWND WINAPI FindWindowExA(HWND parent, HWND after, LPCSTR cls, LPCSTR name) {
  // Without a parent the search runs over the top-level windows; with one, over its direct
  // children only.
  std::vector<HWND> list = tops;
  if (parent) {
    wnd* p = wget(parent);
    if (!p) return 0;
    list = p->kids;
  }
  size_t i = 0;
  if (after) {
    while (i < list.size() && list[i] != after) i++;
    // Steps past after itself, so passing each result back in walks through all the matches. If
    // after is not in the list, i ends beyond its size and nothing is found.
    i++;
  }
  for (; i < list.size(); i++) {
    wnd* w = wget(list[i]);
    if (w && matches(w, cls, name)) return list[i];
  }
  return 0;
}

}  // extern "C"
