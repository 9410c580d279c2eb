// The "listbox" control: sorted and unsorted entries, the directory listing of LB_DIR, searching
// by prefix (lbfind.cpp), one selection, the keys and the type-ahead a list box handles itself,
// and the mouse.
#include "host/user32/listbox.h"
#include "host/front.h"
#include "host/kernel32/codepage.h"
#include "host/kernel32/kernel.h"
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

namespace {

lbox* get(HWND h) {
  wnd* w = wget(h);
  return w ? (lbox*)w->data : 0;
}

DWORD style(HWND h) { return wget(h)->style; }

int count(lbox* b) { return (int)b->n; }

const char* textof(lbox* b, int i) { return b->text + b->recs[i].off; }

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

// Where Windows puts a text into a sorted list: a binary search that stops at an equal entry and
// goes in front of it.
int sortedpos(lbox* b, const char* t, size_t len, bool dir, bool drive) {
  int n = count(b);
  if (n == 0) return 0;
  BYTE g = dir ? lbgroup(t, len, drive) : 0;
  auto cmp = [&](int i) {
    const char* u = textof(b, i);
    size_t ul = b->recs[i].len;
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
bool roomfor(lbox* b, size_t m) {
  if (b->n + m > INT32_MAX) return false;
  if (!ltgrow((void**)&b->recs, &b->reccap, b->n + m, sizeof(rec))) return false;
  if (!b->data.empty()) b->data.reserve(b->n + m);
  return true;
}

void insertat(lbox* b, int at, rec r) {
  memmove(b->recs + at + 1, b->recs + at, (b->n - at) * sizeof(rec));
  b->recs[at] = r;
  b->n++;
  if (!b->data.empty()) b->data.insert(b->data.begin() + at, 0);
  if (b->sel >= at) b->sel++;
}

int addtext(HWND h, lbox* b, const char* text, int at) {
  if (!text) text = "";
  size_t len = strlen(text);
  rec r;
  r.len = (uint32_t)len;
  if (len > UINT32_MAX - 1 || !roomfor(b, 1) || !ltput(b, text, len, &r.off)) return LB_ERRSPACE;
  bool sorted = at < 0 && (style(h) & LBS_SORT);
  if (at < 0) at = sorted ? sortedpos(b, text, len, false, false) : count(b);
  if (!sorted || b->order != lbsorted) b->order = lbunordered;
  insertat(b, at, r);
  wchanged(h);
  return at;
}

// [..] is listed everywhere but at a drive's root.
bool atroot(const char* pattern) {
  char full[MAX_PATH];
  char dir[MAX_PATH];
  size_t n = strlen(pattern);
  if (n >= MAX_PATH) return false;
  strcpy(dir, pattern);
  char* slash = strrchr(dir, '\\');
  if (!slash) slash = strrchr(dir, '/');
  if (slash)
    slash[1] = 0;
  else
    strcpy(dir, ".");
  DWORD len = GetFullPathNameA(dir, MAX_PATH, full, 0);
  if (len == 0 || len >= MAX_PATH) return false;
  while (len > 3 && (full[len - 1] == '\\' || full[len - 1] == '/')) full[--len] = 0;
  return len <= 3;
}

static_assert(cpnamemax + 2 <= UINT16_MAX, "a listed text's length fits a found entry");

struct finds {
  found* at = 0;
  size_t n = 0, cap = 0;
};

bool addfound(lbox* b, finds* f, const char* name, size_t len, bool brackets) {
  if (!ltgrow((void**)&f->at, &f->cap, f->n + 1, sizeof(found))) return false;
  char t[cpnamemax + 3];
  if (len + 2 >= sizeof t) return true;  // no such name comes from the folder
  size_t tl = 0;
  if (brackets) t[tl++] = '[';
  memcpy(t + tl, name, len);
  tl += len;
  if (brackets) t[tl++] = ']';
  found& e = f->at[f->n];
  if (!ltput(b, t, tl, &e.off)) return false;
  e.len = (uint16_t)tl;
  e.head = plhead(t, tl, &e.more);
  f->n++;
  return true;
}

// What the kernel side's listing gives, as LB_DIR lists it: files by name, folders in brackets;
// folders only when they are asked for.
struct namesto {
  lbox* b;
  finds* f;
  bool dirs;
  bool full;          // out of memory
  int read;           // entries read so far
  DWORD start, told;  // when the listing began, and when the front-end was last told of it
};

// A listing that takes long (a huge folder, a slow disk) is shown going on: every so many
// entries the clock is read, and past the first half second the front-end is told the count a
// few times a second.
enum { progressstep = 4096, progressafter = 500, progressevery = 100 };  // entries, ms, ms

void progress(namesto* t) {
  if (!frontlisting) return;
  DWORD now = GetTickCount();
  if (now - t->start < progressafter || now - t->told < progressevery) return;
  t->told = now;
  frontlisting(t->read);
}

bool takename(void* ctx, const char* win, int len, bool folder) {
  namesto* t = (namesto*)ctx;
  if (++t->read % progressstep == 0) progress(t);
  if (folder && !t->dirs) return true;
  if (addfound(t->b, t->f, win, len, folder)) return true;
  t->full = true;
  return false;
}

int listdir(HWND h, lbox* b, UINT attrs, const char* pattern) {
  finds f;
  bool full = false;  // out of memory
  size_t textn = b->textn;
  const DWORD special = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const char* pat = pattern && *pattern ? pattern : "*.*";
  bool wantfiles = attrs != DDL_DRIVES && attrs != (DDL_DRIVES | DDL_EXCLUSIVE);
  // The browser's listing (every name of the current folder, files listed whatever their bits)
  // needs no more than the names and which are folders: the kernel side's listing gives just
  // those, where FindNextFileA would look up each entry's attributes, sizes and times.
  bool everything = (strcmp(pat, "*.*") == 0 || strcmp(pat, "*") == 0) && !(attrs & DDL_EXCLUSIVE);
  namesto to = {b, &f, (attrs & DDL_DIRECTORY) != 0, false, 0, GetTickCount(), 0};
  if (wantfiles && everything && dirnames(takename, &to)) {
    wantfiles = false;
    full = to.full;
  }
  if (wantfiles) {
    WIN32_FIND_DATAA fd;
    HANDLE fh = FindFirstFileA(pat, &fd);
    if (fh != INVALID_HANDLE_VALUE) {
      bool root = atroot(pat);
      do {
        const char* name = fd.cFileName;
        DWORD a = fd.dwFileAttributes;
        bool keep;
        // As under Wine: hidden and read-only files are listed whatever the flags say; a
        // system file only when its bit is asked for.
        if (a & FILE_ATTRIBUTE_DIRECTORY) {
          if (strcmp(name, ".") == 0) continue;
          if (strcmp(name, "..") == 0 && root) continue;
          keep = (attrs & DDL_DIRECTORY) != 0;
        } else if (attrs & DDL_EXCLUSIVE) {
          keep = (a & attrs & (special | FILE_ATTRIBUTE_ARCHIVE)) != 0;
        } else {
          keep = !(a & ~attrs & FILE_ATTRIBUTE_SYSTEM);
        }
        if (!keep) continue;
        if (!addfound(b, &f, name, strlen(name), (a & FILE_ATTRIBUTE_DIRECTORY) != 0)) {
          full = true;
          break;
        }
      } while (FindNextFileA(fh, &fd));
      FindClose(fh);
    }
  }
  lbsort(b->text, f.at, f.n);
  size_t ndrivestart = f.n;
  if ((attrs & DDL_DRIVES) && !full) {
    DWORD drives = GetLogicalDrives();
    for (int d = 0; d < 26 && !full; d++)
      if (drives & (1u << d)) {
        char dt[6] = {'[', '-', (char)('a' + d), '-', ']', 0};
        if (!ltgrow((void**)&f.at, &f.cap, f.n + 1, sizeof(found))) {
          full = true;
          break;
        }
        found& g = f.at[f.n];
        if (!ltput(b, dt, 5, &g.off)) {
          full = true;
          break;
        }
        g.len = 5;
        f.n++;
      }
  }
  if (full || f.n == 0) {
    ltfree((void**)&f.at, &f.cap, sizeof(found));
    b->textn = textn;
    return full ? LB_ERRSPACE : LB_ERR;
  }
  int last = -1;
  if (b->n == 0) {
    // The found entries become the records where they stand, each written over the first half
    // of its own slot or an earlier one, then the block is shrunk to fit.
    ltfree((void**)&b->recs, &b->reccap, sizeof(rec));
    for (size_t i = 0; i < f.n; i++) {
      found e;
      memcpy(&e, (char*)f.at + i * sizeof(found), sizeof e);
      rec r = {e.off, e.len};
      memcpy((char*)f.at + i * sizeof(rec), &r, sizeof r);
    }
    size_t cap = f.cap * sizeof(found) / sizeof(rec);
    ltresize((void**)&f.at, &cap, f.n, sizeof(rec));
    b->recs = (rec*)f.at;
    b->reccap = cap;
    b->n = f.n;
    b->order = lbdirorder;
    last = (int)b->n - 1;
  } else if (!roomfor(b, f.n)) {
    ltfree((void**)&f.at, &f.cap, sizeof(found));
    b->textn = textn;
    return LB_ERRSPACE;
  } else {
    // Into a list that has entries, each goes where the directory order puts it among them,
    // sorted list or not, as under Wine.
    b->order = lbunordered;
    for (size_t i = 0; i < f.n; i++) {
      const found& e = f.at[i];
      int at = sortedpos(b, b->text + e.off, e.len, true, i >= ndrivestart);
      insertat(b, at, rec{e.off, e.len});
      last = at;
    }
    ltfree((void**)&f.at, &f.cap, sizeof(found));
  }
  wchanged(h);
  return last;
}

void choose(HWND h, lbox* b, int i, bool notify) {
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
  int to = cur;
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
  choose(h, b, to, true);
}

// Type-ahead as Wine's list box does it: each character selects the next entry (after the one
// selected) that begins with it, with the "[" rule; characters typed quickly do not make a
// prefix there (probed: "b" then "r" selects the next entry beginning with "r").
void typechar(HWND h, lbox* b, BYTE c) {
  if (c < 0x20) return;
  char one[2] = {(char)c, 0};
  int i = lbfind(b, b->sel, one, false);
  if (i >= 0) choose(h, b, i, true);
}

int itemat(lbox* b, LPARAM lp) {
  int y = (SHORT)HIWORD(lp);
  if (y < 0) return -1;
  int i = b->top + y / mitemheight;
  return i < count(b) ? i : -1;
}

}  // namespace

// The directory order of LB_DIR: texts that begin with "[" after the others, "[-" after those,
// drives last; within each group the plain comparison.
BYTE lbgroup(const char* text, size_t len, bool drive) {
  if (drive) return 3;
  if (len >= 2 && text[0] == '[' && text[1] == '-') return 2;
  if (len >= 1 && text[0] == '[') return 1;
  return 0;
}

LRESULT CALLBACK listboxproc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  wnd* w = wget(h);
  if (!w) return 0;
  lbox* b = (lbox*)w->data;
  if (!b && m != WM_NCCREATE) return DefWindowProcA(h, m, wp, lp);
  switch (m) {
    case WM_NCCREATE: w->data = new lbox(); return TRUE;
    case WM_NCDESTROY:
      emptybox(b);
      delete b;
      w->data = 0;
      return 0;
    case WM_SIZE: clamptop(h, b); return 0;
    case LB_ADDSTRING: return addtext(h, b, (const char*)lp, -1);
    case LB_INSERTSTRING: {
      int at = (int)wp;
      if (at == -1) at = count(b);
      if (at < 0 || at > count(b)) return LB_ERR;
      return addtext(h, b, (const char*)lp, at);
    }
    case LB_DELETESTRING: {
      int i = (int)wp;
      if (i < 0 || i >= count(b)) return LB_ERR;
      b->dead += b->recs[i].len + 1;
      memmove(b->recs + i, b->recs + i + 1, (b->n - i - 1) * sizeof(rec));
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
    case LB_RESETCONTENT:
      emptybox(b);
      b->sel = -1;
      b->caret = 0;
      b->top = 0;
      wchanged(h);
      return 0;
    case LB_DIR: return listdir(h, b, (UINT)wp, (const char*)lp);
    case LB_GETCOUNT: return count(b);
    case LB_GETCURSEL: return b->sel;
    case LB_SETCURSEL: {
      int i = (int)wp;
      if (i >= count(b)) return LB_ERR;  // refused: the selection stays
      if (i < 0) {
        b->sel = -1;
        wchanged(h);
        return LB_ERR;
      }
      choose(h, b, i, false);
      return i;
    }
    case LB_GETTEXT: {
      int i = (int)wp;
      if (i < 0 || i >= count(b) || !lp) return LB_ERR;
      memcpy((char*)lp, textof(b, i), b->recs[i].len + 1);
      return (LRESULT)b->recs[i].len;
    }
    case LB_GETTEXTLEN: {
      int i = (int)wp;
      if (i < 0 || i >= count(b)) return LB_ERR;
      return (LRESULT)b->recs[i].len;
    }
    case LB_FINDSTRING: return lbfind(b, (int)wp, (const char*)lp, false);
    case LB_FINDSTRINGEXACT: return lbfind(b, (int)wp, (const char*)lp, true);
    case LB_GETTOPINDEX: return b->top;
    case LB_SETTOPINDEX:
      // Any index, as under Wine: kept within the first entry and a full last page.
      b->top = (int)wp;
      clamptop(h, b);
      wchanged(h);
      return LB_OKAY;
    case LB_GETITEMHEIGHT: return mitemheight;
    case LB_GETITEMRECT: {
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
    case LB_GETITEMDATA:
      if ((int)wp < 0 || (int)wp >= count(b)) return LB_ERR;
      return b->data.empty() ? 0 : b->data[wp];
    case LB_SETITEMDATA:
      if ((int)wp < 0 || (int)wp >= count(b)) return LB_ERR;
      if (b->data.empty()) {
        if (lp == 0) return LB_OKAY;
        b->data.assign(b->n, 0);
      }
      b->data[wp] = lp;
      return LB_OKAY;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: {
      if (style(h) & LBS_WANTKEYBOARDINPUT) {
        HWND parent = w->parent ? w->parent : w->owner;
        LRESULT r =
          SendMessageA(parent, WM_VKEYTOITEM, MAKELONG((WORD)wp, (WORD)b->caret), (LPARAM)h);
        if (!(b = get(h))) return 0;
        if (r == -2) return 0;
        if (r >= 0 && r < count(b)) b->caret = (int)r;
      }
      keydown(h, b, wp);
      return 0;
    }
    case WM_CHAR: typechar(h, b, (BYTE)wp); return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != h) SetFocus(h);
      if (!(b = get(h))) return 0;
      int i = itemat(b, lp);
      if (i >= 0) choose(h, b, i, true);
      fsetcapture(h);
      b->tracking = true;
      return 0;
    }
    case WM_MOUSEMOVE:
      if (b->tracking && fcapture() == h) {
        int i = itemat(b, lp);
        if (i >= 0) choose(h, b, i, true);
      }
      return 0;
    case WM_LBUTTONUP:
      if (b->tracking) {
        b->tracking = false;
        if (fcapture() == h) freleasecapture();
      }
      return 0;
    case WM_CAPTURECHANGED: b->tracking = false; return 0;
    case WM_MOUSEWHEEL: {
      if (wp & (MK_CONTROL | MK_SHIFT)) return DefWindowProcA(h, m, wp, lp);
      int top = b->top;
      b->top -= wwheel(&b->wheelrest, (SHORT)HIWORD(wp), page(h));
      clamptop(h, b);
      if (b->top != top) wchanged(h);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      int i = itemat(b, lp);
      if (i >= 0) choose(h, b, i, true);
      if (style(h) & LBS_NOTIFY) wnotify(h, LBN_DBLCLK);
      return 0;
    }
    case WM_SETFOCUS:
      wchanged(h);
      wnotify(h, LBN_SETFOCUS);  // sent with or without LBS_NOTIFY, as under Wine
      return 0;
    case WM_KILLFOCUS:
      wchanged(h);
      wnotify(h, LBN_KILLFOCUS);
      return 0;
  }
  return DefWindowProcA(h, m, wp, lp);
}

// For the front-end.
bool lbview(HWND h, int* n, int* sel, int* top) {
  lbox* b = get(h);
  if (!b) return false;
  *n = count(b);
  *sel = b->sel;
  *top = b->top;
  return true;
}

int lbpage(HWND h) { return get(h) ? page(h) : 0; }

const char* lbitem(HWND h, int i) {
  lbox* b = get(h);
  if (!b || i < 0 || i >= count(b)) return 0;
  return textof(b, i);
}
