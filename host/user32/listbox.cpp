// The "listbox" control: sorted and unsorted entries, one selection, the keys and the type-ahead a
// list box handles itself, and the mouse. LB_DIR's listing is lbdir.cpp's, the search by prefix
// lbfind.cpp's.
#include "host/user32/listbox.h"
#include <stdint.h>
#include <string.h>

namespace {

lbox* get(HWND h) {
  wnd* w = wget(h);
  return w ? (lbox*)w->data : 0;
}

DWORD style(HWND h) { return wget(h)->style; }

// The entries shown: all of them, or the view's (lbview.cpp). Every index of a message is one
// of these.
int count(lbox* b) { return b->show.on ? (int)b->show.nshown : (int)b->n; }

const lbentry& entryof(lbox* b, int i) { return b->entries[b->show.on ? b->show.shown[i] : i]; }

const char* textof(lbox* b, int i) { return b->text + entryof(b, i).off; }

void emptybox(lbox* b) {
  ltempty(b);
  std::vector<LONG_PTR>().swap(b->data);
  b->order = lbsorted;
}

const int charw = 7;  // a character of the dialog font, the average width: a cell of the look

// The entries the box shows at once. The host's look draws a frame as a row of cells above the
// entries and one below (the edit's formatting rectangle counts it so too), once the box is three
// cells wide and high: Page Down, the last page and the wheel go by the rows left inside it, so
// Page Down passes over no entry.
int page(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  int n = r.bottom / mitemheight;
  wnd* w = wget(h);
  bool framed = (w->style & WS_BORDER) || (w->exstyle & WS_EX_CLIENTEDGE);
  if (framed && r.right >= 3 * charw && n >= 3) n -= 2;
  return n < 1 ? 1 : n;
}

void clamptop(HWND h, lbox* b) {
  int maxtop = count(b) - page(h);
  if (maxtop < 0) maxtop = 0;
  if (b->top > maxtop) b->top = maxtop;
  if (b->top < 0) b->top = 0;
}

void showitem(HWND h, lbox* b, int i) {
  int p = page(h);
  if (i < b->top)
    b->top = i;
  else if (i >= b->top + p)
    b->top = i - p + 1;
  clamptop(h, b);
}

int addtext(HWND h, lbox* b, const char* text, int at) {
  if (!text) text = "";
  size_t len = strlen(text);
  lbentry r;
  r.len = (uint32_t)len;
  if (len > UINT32_MAX - 1 || !lbroomfor(b, 1) || !ltput(b, text, len, &r.off)) return LB_ERRSPACE;
  bool sorted = at < 0 && (style(h) & LBS_SORT);
  if (at < 0) at = sorted ? lbsortedpos(b, text, len, false, false) : count(b);
  if (!sorted || b->order != lbsorted) b->order = lbunordered;
  lbinsert(b, at, r);
  wchanged(h);
  return at;
}

void selectitem(HWND h, lbox* b, int i, bool notify) {
  if (count(b) == 0) return;
  if (i < 0) i = 0;
  if (i >= count(b)) i = count(b) - 1;
  bool changed = b->sel != i;
  b->sel = i;
  b->caret = i;
  showitem(h, b, i);
  wchanged(h);
  if (changed && notify && (style(h) & LBS_NOTIFY)) wnotify(h, LBN_SELCHANGE);
}

void keydown(HWND h, lbox* b, WPARAM vk) {
  int n = count(b);
  if (n == 0) return;
  int p = page(h);
  int cur = b->sel >= 0 ? b->sel : b->caret;
  int to;
  switch (vk) {
    case VK_UP:
    case VK_LEFT: to = b->sel >= 0 ? cur - 1 : cur; break;
    case VK_DOWN:
    case VK_RIGHT: to = b->sel >= 0 ? cur + 1 : cur; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    case VK_PRIOR: to = cur > b->top ? b->top : cur - (p - 1); break;
    case VK_NEXT: to = cur < b->top + p - 1 ? b->top + p - 1 : cur + (p - 1); break;
    default: return;
  }
  selectitem(h, b, to, true);
}

// Type-ahead as Wine's list box does it: each character selects the next entry (after the one
// selected) that begins with it, with the "[" rule; characters typed quickly do not make a
// prefix there (probed: "b" then "r" selects the next entry beginning with "r").
void typechar(HWND h, lbox* b, BYTE c) {
  if (c < 0x20) return;
  char one[2] = {(char)c, 0};
  int i = lbfind(b, b->sel, one, false);
  if (i >= 0) selectitem(h, b, i, true);
}

int itemat(lbox* b, LPARAM lp) {
  int y = (SHORT)HIWORD(lp);
  if (y < 0) return -1;
  int i = b->top + y / mitemheight;
  return i < count(b) ? i : -1;
}

}  // namespace

// Where Windows puts a text into a sorted list, among the records whatever the view: a binary search that stops at an equal entry and
// goes in front of it.
int lbsortedpos(lbox* b, const char* t, size_t len, bool dir, bool drive) {
  int n = (int)b->n;
  if (n == 0) return 0;
  BYTE g = dir ? lbgroup(t, len, drive) : 0;
  auto cmp = [&](int i) {
    const char* u = b->text + b->entries[i].off;
    size_t ul = b->entries[i].len;
    if (dir) {
      BYTE h = lbgroup(u, ul, false);
      if (g != h) return g < h ? -1 : 1;
    }
    return plcomparen(t, len, u, ul);
  };
  int lo = 0, hi = n - 1;
  while (lo != hi) {
    int mid = (lo + hi) / 2;
    int r = cmp(mid);
    if (r == 0) return mid;
    if (r < 0)
      hi = mid;
    else
      lo = mid + 1;
  }
  return cmp(lo) > 0 ? lo + 1 : lo;
}

// Room for m more entries at the end, in the records and in the item data if there is any.
bool lbroomfor(lbox* b, size_t m) {
  if (b->n + m > INT32_MAX) return false;
  if (!ltgrow((void**)&b->entries, &b->entrycap, b->n + m, sizeof(lbentry))) return false;
  if (!b->data.empty()) b->data.reserve(b->n + m);
  return true;
}

void lbinsert(lbox* b, int at, lbentry r) {
  memmove(b->entries + at + 1, b->entries + at, (b->n - at) * sizeof(lbentry));
  b->entries[at] = r;
  b->n++;
  if (!b->data.empty()) b->data.insert(b->data.begin() + at, 0);
  if (b->sel >= at) b->sel++;
}

// ---- The messages, one handler each ----

namespace {

LRESULT onncdestroy(wnd* w, lbox* b) {
  emptybox(b);
  lbshowfree(b);
  delete b;
  w->data = 0;
  return 0;
}

LRESULT oninsertstring(HWND h, lbox* b, WPARAM wp, LPARAM lp) {
  int at = (int)wp;
  if (at == -1) at = count(b);
  if (at < 0 || at > count(b)) return LB_ERR;
  return addtext(h, b, (const char*)lp, at);
}

LRESULT ondeletestring(HWND h, lbox* b, WPARAM wp) {
  int i = (int)wp;
  if (i < 0 || i >= count(b)) return LB_ERR;
  b->dead += b->entries[i].len + 1;
  memmove(b->entries + i, b->entries + i + 1, (b->n - i - 1) * sizeof(lbentry));
  b->n--;
  if (!b->data.empty()) b->data.erase(b->data.begin() + i);
  ltcompact(b);
  if (b->sel == i)
    b->sel = -1;
  else if (b->sel > i)
    b->sel--;
  clamptop(h, b);
  wchanged(h);
  return count(b);
}

LRESULT onresetcontent(HWND h, lbox* b) {
  emptybox(b);
  b->sel = -1;
  b->caret = 0;
  b->top = 0;
  b->unread = 0;
  wchanged(h);
  return 0;
}

LRESULT onsetcursel(HWND h, lbox* b, WPARAM wp) {
  int i = (int)wp;
  if (i >= count(b)) return LB_ERR;  // refused: the selection stays
  if (i < 0) {
    b->sel = -1;
    wchanged(h);
    return LB_ERR;
  }
  selectitem(h, b, i, false);
  return i;
}

LRESULT ongettext(lbox* b, WPARAM wp, LPARAM lp) {
  int i = (int)wp;
  if (i < 0 || i >= count(b) || !lp) return LB_ERR;
  memcpy((char*)lp, textof(b, i), entryof(b, i).len + 1);
  return (LRESULT)entryof(b, i).len;
}

LRESULT ongettextlen(lbox* b, WPARAM wp) {
  int i = (int)wp;
  if (i < 0 || i >= count(b)) return LB_ERR;
  return (LRESULT)entryof(b, i).len;
}

// Any index, as under Wine: kept within the first entry and a full last page.
LRESULT onsettopindex(HWND h, lbox* b, WPARAM wp) {
  b->top = (int)wp;
  clamptop(h, b);
  wchanged(h);
  return LB_OKAY;
}

LRESULT ongetitemrect(HWND h, lbox* b, WPARAM wp, LPARAM lp) {
  int i = (int)wp;
  if (i < 0 || (i >= count(b) && !(i == 0 && count(b) == 0)) || !lp) return LB_ERR;
  RECT cr;
  GetClientRect(h, &cr);
  RECT* r = (RECT*)lp;
  r->left = 0;
  r->right = cr.right;
  r->top = (i - b->top) * mitemheight;
  r->bottom = r->top + mitemheight;
  return 1;
}

LRESULT ongetitemdata(lbox* b, WPARAM wp) {
  if ((int)wp < 0 || (int)wp >= count(b)) return LB_ERR;
  return b->data.empty() ? 0 : b->data[lbrealat(b, (int)wp)];
}

// The item data is made only once a value other than 0 is set.
LRESULT onsetitemdata(lbox* b, WPARAM wp, LPARAM lp) {
  if ((int)wp < 0 || (int)wp >= count(b)) return LB_ERR;
  if (b->data.empty()) {
    if (lp == 0) return LB_OKAY;
    b->data.assign(b->n, 0);
  }
  b->data[lbrealat(b, (int)wp)] = lp;
  return LB_OKAY;
}

// With LBS_WANTKEYBOARDINPUT the parent is asked first: -2 it handled the key, 0 or more the
// entry to move from.
LRESULT onkeydown(HWND h, wnd* w, lbox* b, WPARAM wp) {
  if (style(h) & LBS_WANTKEYBOARDINPUT) {
    HWND parent = w->parent ? w->parent : w->owner;
    LRESULT r = SendMessageA(parent, WM_VKEYTOITEM, MAKELONG((WORD)wp, (WORD)b->caret), (LPARAM)h);
    if (!(b = get(h))) return 0;
    if (r == -2) return 0;
    if (r >= 0 && r < count(b)) b->caret = (int)r;
  }
  keydown(h, b, wp);
  return 0;
}

// A press selects the entry under it and takes the capture, so that a drag selects on.
LRESULT onlbuttondown(HWND h, LPARAM lp) {
  if (GetFocus() != h) SetFocus(h);
  lbox* b = get(h);
  if (!b) return 0;
  int i = itemat(b, lp);
  if (i >= 0) selectitem(h, b, i, true);
  fsetcapture(h);
  b->tracking = true;
  return 0;
}

LRESULT onmousemove(HWND h, lbox* b, LPARAM lp) {
  if (b->tracking && fcapture() == h) {
    int i = itemat(b, lp);
    if (i >= 0) selectitem(h, b, i, true);
  }
  return 0;
}

LRESULT onlbuttonup(HWND h, lbox* b) {
  if (b->tracking) {
    b->tracking = false;
    if (fcapture() == h) freleasecapture();
  }
  return 0;
}

LRESULT onmousewheel(HWND h, lbox* b, WPARAM wp, LPARAM lp) {
  if (wp & (MK_CONTROL | MK_SHIFT)) return DefWindowProcA(h, WM_MOUSEWHEEL, wp, lp);
  int top = b->top;
  b->top -= wwheel(&b->wheelrest, (SHORT)HIWORD(wp), page(h));
  clamptop(h, b);
  if (b->top != top) wchanged(h);
  return 0;
}

LRESULT onlbuttondblclk(HWND h, lbox* b, LPARAM lp) {
  int i = itemat(b, lp);
  if (i >= 0) selectitem(h, b, i, true);
  if (style(h) & LBS_NOTIFY) wnotify(h, LBN_DBLCLK);
  return 0;
}

// Told with or without LBS_NOTIFY, as under Wine.
LRESULT onfocus(HWND h, int code) {
  wchanged(h);
  wnotify(h, code);
  return 0;
}

// A message that changes the entries, while a view holds: made on the records themselves, its
// index one of theirs, and the view made again after it; an index it returns is one of the view
// again, where the entry is or would be shown.
LRESULT inview(HWND h, lbox* b, UINT m, WPARAM wp, LPARAM lp) {
  int i = (int)wp;
  if (m == LB_INSERTSTRING && i >= 0 && i <= count(b))
    wp = (WPARAM)(i == count(b) ? (int)b->n : lbrealat(b, i));
  else if (m == LB_INSERTSTRING && i != -1)
    return LB_ERR;
  if (m == LB_DELETESTRING) {
    if (i < 0 || i >= count(b)) return LB_ERR;
    wp = (WPARAM)lbrealat(b, i);
  }
  lbreal(b);
  LRESULT r = lbalter(h, b, m, wp, lp);
  lbreshow(h, b, false);
  if (m == LB_DELETESTRING && r >= 0) return count(b);
  if (m != LB_RESETCONTENT && r >= 0 && b->show.on) return lbshownat(b, (int)r);
  return r;
}

}  // namespace

LRESULT CALLBACK listboxproc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  wnd* w = wget(h);
  if (!w) return 0;
  lbox* b = (lbox*)w->data;
  if (!b && m != WM_NCCREATE) return DefWindowProcA(h, m, wp, lp);
  switch (m) {
    case WM_NCCREATE: w->data = new lbox(); return TRUE;
    case WM_NCDESTROY: return onncdestroy(w, b);
    case WM_SIZE: clamptop(h, b); return 0;
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
    case LB_DIR: return b->show.on ? inview(h, b, m, wp, lp) : lbalter(h, b, m, wp, lp);
    case LB_GETCOUNT: return count(b);
    case LB_GETCURSEL: return b->sel;
    case LB_SETCURSEL: return onsetcursel(h, b, wp);
    case LB_GETTEXT: return ongettext(b, wp, lp);
    case LB_GETTEXTLEN: return ongettextlen(b, wp);
    case LB_FINDSTRING: return lbfind(b, (int)wp, (const char*)lp, false);
    case LB_FINDSTRINGEXACT: return lbfind(b, (int)wp, (const char*)lp, true);
    case LB_GETTOPINDEX: return b->top;
    case LB_SETTOPINDEX: return onsettopindex(h, b, wp);
    case LB_GETITEMHEIGHT: return mitemheight;
    case LB_GETITEMRECT: return ongetitemrect(h, b, wp, lp);
    case LB_GETITEMDATA: return ongetitemdata(b, wp);
    case LB_SETITEMDATA: return onsetitemdata(b, wp, lp);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: return onkeydown(h, w, b, wp);
    case WM_CHAR: typechar(h, b, (BYTE)wp); return 0;
    case WM_LBUTTONDOWN: return onlbuttondown(h, lp);
    case WM_MOUSEMOVE: return onmousemove(h, b, lp);
    case WM_LBUTTONUP: return onlbuttonup(h, b);
    case WM_CAPTURECHANGED: b->tracking = false; return 0;
    case WM_MOUSEWHEEL: return onmousewheel(h, b, wp, lp);
    case WM_LBUTTONDBLCLK: return onlbuttondblclk(h, b, lp);
    case WM_SETFOCUS: return onfocus(h, LBN_SETFOCUS);
    case WM_KILLFOCUS: return onfocus(h, LBN_KILLFOCUS);
  }
  return DefWindowProcA(h, m, wp, lp);
}

LRESULT lbalter(HWND h, lbox* b, UINT m, WPARAM wp, LPARAM lp) {
  b->show.shownok = false;
  switch (m) {
    case LB_ADDSTRING: return addtext(h, b, (const char*)lp, -1);
    case LB_INSERTSTRING: return oninsertstring(h, b, wp, lp);
    case LB_DELETESTRING: return ondeletestring(h, b, wp);
    case LB_RESETCONTENT: return onresetcontent(h, b);
    default: {
      LRESULT r = lbdir(h, b, (UINT)wp, (const char*)lp);
      lbdirdone(b, (UINT)wp, (const char*)lp);
      return r;
    }
  }
}

void lbkeepsel(HWND h, lbox* b) {
  if (b->sel >= 0 && b->sel < count(b))
    showitem(h, b, b->sel);
  else
    clamptop(h, b);
  wchanged(h);
}

// For the front-end.
bool lbview(HWND h, int* n, int* sel, int* top, DWORD* unread) {
  lbox* b = get(h);
  if (!b) return false;
  *n = count(b);
  *sel = b->sel;
  *top = b->top;
  *unread = b->unread;
  return true;
}

int lbpage(HWND h) { return get(h) ? page(h) : 0; }

const char* lbitem(HWND h, int i) {
  lbox* b = get(h);
  if (!b || i < 0 || i >= count(b)) return 0;
  return textof(b, i);
}
