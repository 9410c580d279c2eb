// The "listbox" control: sorted and unsorted entries, the directory listing of LB_DIR, searching
// by prefix, one selection, the keys and the type-ahead a list box handles itself, and the mouse.
#include "host/userpriv.h"
#include "host/paths.h"
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>

namespace {

// Keeps each list box's entries, selection and scroll position in an lbox held by the window's
// data from WM_NCCREATE to WM_NCDESTROY, and answers the LB_ and input messages from it. Keys,
// typed characters and the mouse all end in choose, which moves selection and caret together,
// scrolls the entry into view and notifies. LB_DIR gathers its names apart from the list, sorts
// them by key, and only then takes them over, appends them or merges them in. Messages sent out
// run the program's own code, which may destroy the window, so the lbox is fetched again after a
// send or a focus change before it is used.
struct item {
  std::string text;
  LONG_PTR data;
};

// Positions are indices into items. sel is -1 for no selection; caret keeps its place then, so
// that the keys have somewhere to start from. top is the first entry shown, and itemh must stay
// above zero because page and itemat divide by it.
struct lbox {
  std::vector<item> items;
  int sel = -1;
  int caret = 0;
  int top = 0;
  int itemh = mitemheight;
  std::string typed;  // type-ahead: the characters typed in quick succession
  DWORD typedtime = 0;
  bool tracking = false;
};

const DWORD typeahead_ms = 1000;

lbox* get(HWND h) {
  wnd* w = wget(h);
  return w ? (lbox*)w->data : 0;
}

DWORD style(HWND h) { return wget(h)->style; }

int count(lbox* b) { return (int)b->items.size(); }

// Counts whole rows only: a height of 50 with rows of 16 gives 3. The least is 1, so that
// scrolling still works in a window lower than one row.
int page(HWND h, lbox* b) {
  RECT r;
  GetClientRect(h, &r);
  int n = r.bottom / b->itemh;
  return n < 1 ? 1 : n;
}

// Keeps the last page full: 10 entries at 4 a page allow a top of 6 at most. A list shorter than a
// page starts at 0.
void clamptop(HWND h, lbox* b) {
  int maxtop = count(b) - page(h, b);
  if (maxtop < 0) maxtop = 0;
  if (b->top > maxtop) b->top = maxtop;
  if (b->top < 0) b->top = 0;
}

// Scrolls no further than needed. With 4 rows and top 2, entry 1 makes top 1, and entry 9 makes
// top 6, which puts it on the last row.
void showitem(HWND h, lbox* b, int i) {
  int p = page(h, b);
  if (i < b->top)
    b->top = i;
  else if (i >= b->top + p)
    b->top = i - p + 1;
  clamptop(h, b);
}

// The directory order of LB_DIR: texts that begin with "[" after the others, "[-" after those,
// drives last; within each group the plain comparison. The group leads the key.
BYTE dirgroup(const std::string& text, bool drive) {
  // The flag is asked first because the text cannot tell: a folder named "-x" also reads "[-x]",
  // and belongs to group 2.
  if (drive) return 3;
  if (text.size() >= 2 && text[0] == '[' && text[1] == '-') return 2;
  if (!text.empty() && text[0] == '[') return 1;
  return 0;
}

// With dir set, the group goes in front as one byte, so that comparing two keys settles the group
// before any letter counts. Keys made with and without dir must not be compared with each other.
void sortkey(const std::string& text, bool dir, bool drive, std::string* key) {
  plkey(text.data(), text.size(), key);
  if (dir) key->insert(key->begin(), (char)dirgroup(text, drive));
}

// Where Windows puts a text into a sorted list: a binary search that stops at an equal entry and
// goes in front of it.
int sortedpos(lbox* b, const std::string& key, bool dir) {
  int n = count(b);
  if (n == 0) return 0;
  std::string k;
  auto cmp = [&](int i) {
    // Entries already in the list are weighed by text alone, so a "[-c-]" among them counts as
    // group 2. A new drive, in group 3, therefore goes behind every entry.
    sortkey(b->items[i].text, dir, false, &k);
    int r = key.compare(k);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
  };
  int lo = 0, hi = n - 1;
  while (lo != hi) {
    int mid = (lo + hi) / 2;
    int r = cmp(mid);
    // This is the first equal entry the halving meets, not always the first of its run: among
    // three equal texts it is the middle one.
    if (r == 0) return mid;
    if (r < 0)
      hi = mid;
    else
      lo = mid + 1;
  }
  // hi began at the last entry, not behind it, so the one entry left is compared here; only this
  // step can give position n. For e into b, d, f: d sends lo to 2, f is greater, and the answer is
  // 2.
  return cmp(lo) > 0 ? lo + 1 : lo;
}

void insertat(lbox* b, int at, item&& it) {
  b->items.insert(b->items.begin() + at, std::move(it));
  // A selection at or behind the new entry moves down with its text. The caret and top keep their
  // numbers.
  if (b->sel >= at) b->sel++;
}

int addtext(HWND h, lbox* b, const char* text, int at) {
  item it;
  it.text = text ? text : "";
  it.data = 0;
  // A negative position leaves the choice to LBS_SORT. LB_INSERTSTRING always comes with a real
  // position, so it puts a text where it is told even in a sorted list.
  if (at < 0) {
    if (style(h) & LBS_SORT) {
      std::string key;
      sortkey(it.text, false, false, &key);
      at = sortedpos(b, key, false);
    } else {
      at = count(b);
    }
  }
  insertat(b, at, std::move(it));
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
  // The slash itself stays: "Z:\*.*" must become "Z:\", since "Z:" alone means the current folder
  // of that drive.
  if (slash)
    slash[1] = 0;
  else
    strcpy(dir, ".");
  DWORD len = GetFullPathNameA(dir, MAX_PATH, full, 0);
  if (len == 0 || len >= MAX_PATH) return false;
  while (len > 3 && (full[len - 1] == '\\' || full[len - 1] == '/')) full[--len] = 0;
  // A drive's root such as "Z:\" has three characters, and the loop above never cuts below that.
  return len <= 3;
}

// Every entry of the current folder as LB_DIR lists it: files by name, folders in brackets, [..]
// but at the host's root (a drive's root, as FindFirstFileA has it). A link counts as what it
// points to. False when the folder cannot be read: FindFirstFileA then says why.
bool allnames(std::vector<item>* out, bool dirs) {
  char here[4096];
  // Both failures come before anything is added, so the caller can still fill the same vector
  // another way.
  if (pathhost(".", here, sizeof here) != 0) return false;
  DIR* d = opendir(here);
  if (!d) return false;
  // The descriptor belongs to d and is closed with it. The look at a link below goes through it,
  // so the name needs no folder in front.
  int fd = dirfd(d);
  bool root = strcmp(here, "/") == 0;
  char win[MAX_PATH + 8];
  for (;;) {
    struct dirent* e = readdir(d);
    if (!e) break;
    const char* n = e->d_name;
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0 && root))) continue;
    int len = namewin(n, win, sizeof win);
    if (len >= MAX_PATH) continue;
    bool isdir = e->d_type == DT_DIR;
    if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
      struct stat st;
      // The flag 0 follows links. A link that leads nowhere fails here and is listed as a file.
      isdir = fstatat(fd, n, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }
    if (isdir && !dirs) continue;
    out->emplace_back();
    item& it = out->back();
    it.data = 0;
    if (isdir) {
      it.text.reserve(len + 2);
      it.text.push_back('[');
      it.text.append(win, len);
      it.text.push_back(']');
    } else {
      it.text.assign(win, len);
    }
  }
  closedir(d);
  return true;
}

// Collects the names, sorts them, adds the drives behind them and puts the result into the list.
// Returns the index of the last entry added, or LB_ERR when nothing was found.
int listdir(HWND h, lbox* b, UINT attrs, const char* pattern) {
  std::vector<item> found;
  const DWORD special = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const char* pat = pattern && *pattern ? pattern : "*.*";
  // DDL_DRIVES alone, or with only DDL_EXCLUSIVE, asks for drives and no files.
  bool wantfiles = attrs != DDL_DRIVES && attrs != (DDL_DRIVES | DDL_EXCLUSIVE);
  // The browser's listing (every name of the current folder, files listed whatever their bits)
  // needs no more than the names and which are folders: read the folder itself rather than
  // looking up each entry's attributes, sizes and times through FindNextFileA.
  bool everything = (strcmp(pat, "*.*") == 0 || strcmp(pat, "*") == 0) && !(attrs & DDL_EXCLUSIVE);
  // When the quick way succeeds the search below is skipped, or every name would be listed twice.
  if (wantfiles && everything && allnames(&found, (attrs & DDL_DIRECTORY) != 0)) {
    wantfiles = false;
  }
  if (wantfiles) {
    WIN32_FIND_DATAA fd;
    HANDLE f = FindFirstFileA(pat, &fd);
    if (f != INVALID_HANDLE_VALUE) {
      bool root = atroot(pat);
      do {
        const char* name = fd.cFileName;
        DWORD a = fd.dwFileAttributes;
        bool keep;
        // As under Wine: hidden and read-only files are listed whatever the flags say; a
        // system file only with DDL_SYSTEM.
        if (a & FILE_ATTRIBUTE_DIRECTORY) {
          // continue in this loop goes to the FindNextFileA test, so the search still moves on.
          if (strcmp(name, ".") == 0) continue;
          if (strcmp(name, "..") == 0 && root) continue;
          keep = (attrs & DDL_DIRECTORY) != 0;
        } else if (attrs & DDL_EXCLUSIVE) {
          // One of the asked attributes is enough: with DDL_READONLY a read-only file stays and a
          // file with none of the asked bits goes.
          keep = (a & attrs & (special | FILE_ATTRIBUTE_ARCHIVE)) != 0;
        } else {
          keep = !(a & ~attrs & FILE_ATTRIBUTE_SYSTEM);
        }
        if (!keep) continue;
        found.emplace_back();
        item& e = found.back();
        e.data = 0;
        if (a & FILE_ATTRIBUTE_DIRECTORY) {
          size_t n = strlen(name);
          e.text.reserve(n + 2);
          e.text.push_back('[');
          e.text.append(name, n);
          e.text.push_back(']');
        } else {
          e.text = name;
        }
      } while (FindNextFileA(f, &fd));
      FindClose(f);
    }
  }
  // The keys are made once, into one buffer, and the entries sorted once: no insert that moves
  // the whole list each time. The first eight bytes of each key, as a number, decide most pairs.
  size_t n = found.size();
  std::string arena, k;
  // Key i lies in arena from off[i] up to off[i + 1]. The extra last offset gives the last key an
  // end like the others.
  std::vector<uint32_t> off(n + 1);
  for (size_t i = 0; i < n; i++) {
    off[i] = (uint32_t)arena.size();
    sortkey(found[i].text, true, false, &k);
    arena += k;
  }
  off[n] = (uint32_t)arena.size();
  struct ord {
    uint64_t head;
    uint32_t i;
  };
  std::vector<ord> order(n);
  for (size_t i = 0; i < n; i++) {
    // The first byte goes highest, so comparing the numbers orders as comparing the bytes would. A
    // short key is filled up with zeros: the bytes 01 41 give 0x0141000000000000.
    uint64_t head = 0;
    for (uint32_t j = 0; j < 8; j++)
      head = head << 8 | (off[i] + j < off[i + 1] ? (BYTE)arena[off[i] + j] : 0);
    order[i] = {head, (uint32_t)i};
  }
  // Taken only now that arena is complete, since growing it could move its bytes.
  const char* base = arena.data();
  std::stable_sort(order.begin(), order.end(), [&](const ord& x, const ord& y) {
    if (x.head != y.head) return x.head < y.head;
    // Equal heads may come from long keys or from the zero filling, so the whole keys decide, and
    // where one begins the other the shorter goes first. Fully equal keys keep the order they were
    // found in.
    uint32_t lx = off[x.i + 1] - off[x.i], ly = off[y.i + 1] - off[y.i];
    int r = memcmp(base + off[x.i], base + off[y.i], lx < ly ? lx : ly);
    return r != 0 ? r < 0 : lx < ly;
  });
  std::vector<item> add;
  add.reserve(n + 26);
  for (const ord& o : order) add.push_back(std::move(found[o.i]));
  // From this index on the entries are drives; the merge below tells them by position, not by
  // text.
  size_t ndrivestart = add.size();
  if (attrs & DDL_DRIVES) {
    DWORD drives = GetLogicalDrives();
    for (int d = 0; d < 26; d++)
      if (drives & (1u << d)) {
        item it;
        it.text = "[-";
        it.text += (char)('a' + d);
        it.text += "-]";
        it.data = 0;
        add.push_back(std::move(it));
      }
  }
  if (add.empty()) return LB_ERR;
  int last = -1;
  bool sorted = style(h) & LBS_SORT;
  // An unsorted list takes the new entries behind its own, still in directory order among
  // themselves. An empty one needs no merging, sorted or not, and takes the whole vector.
  if (!sorted || b->items.empty()) {
    if (b->items.empty()) {
      b->items = std::move(add);
    } else {
      b->items.reserve(b->items.size() + add.size());
      for (item& it : add) b->items.push_back(std::move(it));
    }
    last = (int)b->items.size() - 1;
  } else {
    std::string key;
    for (size_t i = 0; i < add.size(); i++) {
      // Other entries are already there, so each new one is searched for by its key, and insertat
      // moves the selection along.
      sortkey(add[i].text, true, i >= ndrivestart, &key);
      int at = sortedpos(b, key, true);
      insertat(b, at, std::move(add[i]));
      last = at;
    }
  }
  wchanged(h);
  return last;
}

bool matches(const std::string& text, const char* prefix) {
  const char* t = text.c_str();
  if (plprefix(t, prefix)) return true;
  // As Windows does: also the text after a leading "[" and after a leading "[-".
  if (t[0] == '[' && plprefix(t + 1, prefix)) return true;
  if (t[0] == '[' && t[1] == '-' && plprefix(t + 2, prefix)) return true;
  return false;
}

// Goes once round the list and gives the first match. From start 3 of 5 the order is 4, 0, 1, 2,
// 3, so the start itself comes last; inclusive begins with it: 3, 4, 0, 1, 2.
int findprefix(lbox* b, int start, const char* prefix, bool inclusive) {
  int n = count(b);
  if (n == 0 || !prefix || !*prefix) return LB_ERR;
  // A start outside the list counts as -1, which begins at the first entry.
  if (start < -1 || start >= n) start = -1;
  int first = inclusive ? (start < 0 ? 0 : start) : start + 1;
  for (int k = 0; k < n; k++) {
    int i = (first + k) % n;
    if (matches(b->items[i].text, prefix)) return i;
  }
  return LB_ERR;
}

// Bounds the index itself, so callers may pass a step past either end. The parent hears of it only
// when the selection really changed.
void choose(HWND h, lbox* b, int i, bool notify) {
  if (count(b) == 0) return;
  if (i < 0) i = 0;
  if (i >= count(b)) i = count(b) - 1;
  bool changed = b->sel != i;
  b->sel = i;
  b->caret = i;
  showitem(h, b, i);
  wchanged(h);
  // The notice goes last, when the state is complete, because the program may ask for the
  // selection while handling it.
  if (changed && notify && (style(h) & LBS_NOTIFY)) wnotify(h, LBN_SELCHANGE);
}

void keydown(HWND h, lbox* b, WPARAM vk) {
  int n = count(b);
  if (n == 0) return;
  int p = page(h, b);
  int cur = b->sel >= 0 ? b->sel : b->caret;
  int to = cur;
  switch (vk) {
    case VK_UP:
    // With nothing selected, an arrow key first selects the entry at the caret instead of moving
    // past it.
    case VK_LEFT: to = b->sel >= 0 ? cur - 1 : cur; break;
    case VK_DOWN:
    case VK_RIGHT: to = b->sel >= 0 ? cur + 1 : cur; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    // The first press goes to the top row, the next ones a page less one row. With 4 rows, top 6
    // and entry 8 selected, it goes to 6 and then to 3; VK_NEXT mirrors this at the bottom row.
    case VK_PRIOR: to = cur > b->top ? b->top : cur - (p - 1); break;
    case VK_NEXT: to = cur < b->top + p - 1 ? b->top + p - 1 : cur + (p - 1); break;
    default: return;
  }
  choose(h, b, to, true);
}

void typechar(HWND h, lbox* b, BYTE c) {
  if (c < 0x20) return;
  DWORD now = GetMessageTime();
  // The unsigned difference stays right when the message time wraps round.
  if (now - b->typedtime > typeahead_ms) b->typed.clear();
  b->typedtime = now;
  b->typed += (char)c;
  // One character, or the same one again: the next entry that begins with it. More: the whole
  // prefix, from the entry selected now.
  bool same = true;
  for (char x : b->typed) same = same && x == b->typed[0];
  // Typing "b" twice steps to the next entry in b, while "b" and "a" look for "ba" and may stay on
  // the selected entry if it fits already.
  int i;
  if (same)
    i = findprefix(b, b->sel, b->typed.substr(0, 1).c_str(), false);
  else
    i = findprefix(b, b->sel, b->typed.c_str(), true);
  if (i >= 0) choose(h, b, i, true);
}

int itemat(HWND h, lbox* b, LPARAM lp) {
  // Read as signed, because a captured mouse above the window gives a negative y.
  int y = (SHORT)HIWORD(lp);
  (void)h;
  if (y < 0) return -1;
  // The window's lower edge is not checked, so a drag below it can reach entries out of view, and
  // choose then scrolls to them. With top 6 and rows of 16, y 40 gives entry 8.
  int i = b->top + y / b->itemh;
  return i < count(b) ? i : -1;
}

}  // namespace

LRESULT CALLBACK listboxproc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  wnd* w = wget(h);
  if (!w) return 0;
  lbox* b = (lbox*)w->data;
  // Before WM_NCCREATE and after WM_NCDESTROY there is no state to work on.
  if (!b && m != WM_NCCREATE) return DefWindowProcA(h, m, wp, lp);
  switch (m) {
    case WM_NCCREATE:
      w->data = new lbox();
      return TRUE;
    case WM_NCDESTROY:
      delete b;
      // Cleared so that get gives null for a message that still comes after this one.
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
      b->items.erase(b->items.begin() + i);
      // Deleting the selected entry leaves none selected; one further down moves up with its text.
      if (b->sel == i)
        b->sel = -1;
      else if (b->sel > i)
        b->sel--;
      clamptop(h, b);
      wchanged(h);
      return count(b);
    }
    case LB_RESETCONTENT:
      b->items.clear();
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
      // -1 clears the selection, and LB_ERR is the normal answer to that, not a failure.
      if (i < 0) {
        b->sel = -1;
        wchanged(h);
        return LB_ERR;
      }
      b->sel = i;
      b->caret = i;
      showitem(h, b, i);
      wchanged(h);
      return i;
    }
    case LB_GETSEL: return (int)wp >= 0 && (int)wp < count(b) ? b->sel == (int)wp : LB_ERR;
    case LB_GETTEXT: {
      int i = (int)wp;
      if (i < 0 || i >= count(b) || !lp) return LB_ERR;
      const std::string& t = b->items[i].text;
      // The message carries no buffer size: the caller must have room for the length LB_GETTEXTLEN
      // gives and the ending zero.
      memcpy((char*)lp, t.c_str(), t.size() + 1);
      return (LRESULT)t.size();
    }
    case LB_GETTEXTLEN: {
      int i = (int)wp;
      if (i < 0 || i >= count(b)) return LB_ERR;
      return (LRESULT)b->items[i].text.size();
    }
    case LB_FINDSTRING: return findprefix(b, (int)wp, (const char*)lp, false);
    case LB_FINDSTRINGEXACT: {
      int n = count(b);
      const char* s = (const char*)lp;
      if (!s || n == 0) return LB_ERR;
      int start = (int)wp;
      if (start < -1 || start >= n) start = -1;
      for (int k = 0; k < n; k++) {
        int i = (start + 1 + k) % n;
        // The whole text must agree here, with no second try behind a "[". The entry at start is
        // tried last.
        if (plcompare(b->items[i].text.c_str(), s) == 0) return i;
      }
      return LB_ERR;
    }
    case LB_SELECTSTRING: {
      int i = findprefix(b, (int)wp, (const char*)lp, false);
      if (i < 0) return LB_ERR;
      // Going through LB_SETCURSEL keeps this selection silent, since only choose sends
      // LBN_SELCHANGE.
      return listboxproc(h, LB_SETCURSEL, i, 0);
    }
    case LB_GETTOPINDEX: return b->top;
    case LB_SETTOPINDEX:
      if ((int)wp < 0 || (int)wp >= count(b)) return LB_ERR;
      b->top = (int)wp;
      clamptop(h, b);
      wchanged(h);
      return LB_OKAY;
    case LB_GETITEMHEIGHT: return b->itemh;
    case LB_SETITEMHEIGHT:
      // Zero must not get in, as the height is a divisor.
      if (LOWORD(lp) == 0 || LOWORD(lp) > 255) return LB_ERR;
      b->itemh = LOWORD(lp);
      wchanged(h);
      return LB_OKAY;
    case LB_GETITEMRECT: {
      int i = (int)wp;
      // Entry 0 of an empty list is allowed and gives the place of the first row.
      if (i < 0 || (i >= count(b) && !(i == 0 && count(b) == 0)) || !lp) return LB_ERR;
      RECT cr;
      GetClientRect(h, &cr);
      RECT* r = (RECT*)lp;
      r->left = 0;
      r->right = cr.right;
      // Entries above the first one shown get a negative top.
      r->top = (i - b->top) * b->itemh;
      r->bottom = r->top + b->itemh;
      return 1;
    }
    case LB_ITEMFROMPOINT: {
      int y = (SHORT)HIWORD(lp);
      int i = b->top + (y < 0 ? -1 : y / b->itemh);
      RECT cr;
      GetClientRect(h, &cr);
      // Judged before the index is brought into range, so the low word holds the nearest entry
      // while the high word still says the point was outside.
      bool outside = y < 0 || y >= cr.bottom || i >= count(b);
      if (i >= count(b)) i = count(b) - 1;
      if (i < 0) i = 0;
      return MAKELONG(i, outside ? 1 : 0);
    }
    case LB_GETITEMDATA:
      if ((int)wp < 0 || (int)wp >= count(b)) return LB_ERR;
      return b->items[wp].data;
    case LB_SETITEMDATA:
      if ((int)wp < 0 || (int)wp >= count(b)) return LB_ERR;
      b->items[wp].data = lp;
      return LB_OKAY;
    case LB_GETCARETINDEX: return b->caret;
    case LB_SETCARETINDEX:
      if ((int)wp < 0 || (int)wp >= count(b)) return LB_ERR;
      b->caret = (int)wp;
      showitem(h, b, b->caret);
      wchanged(h);
      return LB_OKAY;
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS: return LB_ERR;
    case LB_INITSTORAGE:
      // wp is how many more entries are expected; only room is made, and the count stays.
      b->items.reserve(b->items.size() + wp);
      return (LRESULT)b->items.capacity();
    case LB_GETLOCALE: return 0x415;
    case LB_SETLOCALE: return 0x415;
    case LB_GETHORIZONTALEXTENT: return 0;
    case LB_SETHORIZONTALEXTENT:
    case LB_SETTABSTOPS:
    case LB_SETCOLUMNWIDTH: return 0;
    // Without this a dialog would take the arrow keys to move between its controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: {
      if (style(h) & LBS_WANTKEYBOARDINPUT) {
        wnd* me = wget(h);
        HWND parent = me->parent ? me->parent : me->owner;
        LRESULT r = SendMessageA(parent, WM_VKEYTOITEM, MAKELONG((WORD)wp, (WORD)b->caret), (LPARAM)h);
        // The parent may have destroyed this window while handling the message.
        if (!(b = get(h))) return 0;
        // -2 means the parent dealt with the key itself.
        if (r == -2) return 0;
        if (r >= 0 && r < count(b)) b->caret = (int)r;
      }
      keydown(h, b, wp);
      return 0;
    }
    case WM_CHAR: typechar(h, b, (BYTE)wp); return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != h) SetFocus(h);
      // SetFocus sends messages too, so the state is fetched anew.
      if (!(b = get(h))) return 0;
      int i = itemat(h, b, lp);
      if (i >= 0) choose(h, b, i, true);
      SetCapture(h);
      b->tracking = true;
      return 0;
    }
    case WM_MOUSEMOVE:
      // Both are asked, so that a move without a press in this list, or after the capture went
      // elsewhere, selects nothing.
      if (b->tracking && GetCapture() == h) {
        int i = itemat(h, b, lp);
        if (i >= 0) choose(h, b, i, true);
      }
      return 0;
    case WM_LBUTTONUP:
      if (b->tracking) {
        // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED back to this procedure.
        b->tracking = false;
        if (GetCapture() == h) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED: b->tracking = false; return 0;
    case WM_LBUTTONDBLCLK: {
      int i = itemat(h, b, lp);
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
bool lbview(HWND h, int* n, int* sel, int* top, int* itemh) {
  lbox* b = get(h);
  // On false the four results are left untouched.
  if (!b) return false;
  *n = count(b);
  *sel = b->sel;
  *top = b->top;
  *itemh = b->itemh;
  return true;
}

const char* lbitem(HWND h, int i) {
  lbox* b = get(h);
  if (!b || i < 0 || i >= count(b)) return 0;
  // The pointer leads into the entry itself and holds only until the list is next changed.
  return b->items[i].text.c_str();
}
