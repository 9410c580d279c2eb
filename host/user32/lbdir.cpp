// LB_DIR: a folder's entries as Windows' own directory listing formats them (files by name,
// folders in brackets, [..] but at a drive's root, drives as [-c-]), in the directory order.
#include "host/user32/listbox.h"
#include "host/front.h"
#include "host/kernel32/codepage.h"
#include "host/kernel32/kernel.h"
#include <stdint.h>
#include <string.h>

// The directory order of LB_DIR: texts that begin with "[" after the others, "[-" after those,
// drives last; within each group the plain comparison.
BYTE lbgroup(const char* text, size_t len, bool drive) {
  if (drive) return 3;
  if (len >= 2 && text[0] == '[' && text[1] == '-') return 2;
  if (len >= 1 && text[0] == '[') return 1;
  return 0;
}

bool lbpatfolder(const char* pattern, char* full) {
  char dir[MAX_PATH];
  size_t n = strlen(pattern);
  if (n >= MAX_PATH) return false;
  memcpy(dir, pattern, n + 1);
  char* slash = strrchr(dir, '\\');
  if (!slash) slash = strrchr(dir, '/');
  if (slash)
    slash[1] = 0;
  else
    memcpy(dir, ".", 2);
  DWORD len = GetFullPathNameA(dir, MAX_PATH, full, 0);
  if (len == 0 || len >= MAX_PATH) return false;
  while (len > 3 && (full[len - 1] == '\\' || full[len - 1] == '/')) full[--len] = 0;
  return true;
}

namespace {

// [..] is listed everywhere but at a drive's root.
bool atroot(const char* pattern) {
  char full[MAX_PATH];
  return lbpatfolder(pattern, full) && strlen(full) <= 3;
}

static_assert(cpnamemax + 2 <= UINT16_MAX, "a listed text's length fits a found entry");

// A search's error that says only that nothing (more) matched.
bool nothingthere(DWORD e) {
  return e == ERROR_SUCCESS || e == ERROR_NO_MORE_FILES || e == ERROR_FILE_NOT_FOUND;
}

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

// The entries FindFirstFileA finds for a pattern, kept as the flags ask: 0 when they were all
// found, ERROR_NOT_ENOUGH_MEMORY when there was no room for them, or why the search failed. As
// under Wine: hidden and read-only files are listed whatever the flags say; a system file only
// when its bit is asked for.
DWORD findall(lbox* b, finds* f, UINT attrs, const char* pat) {
  const DWORD special = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  WIN32_FIND_DATAA fd;
  HANDLE fh = FindFirstFileA(pat, &fd);
  if (fh == INVALID_HANDLE_VALUE) return nothingthere(GetLastError()) ? 0 : GetLastError();
  bool root = atroot(pat), room = true;
  do {
    const char* name = fd.cFileName;
    DWORD a = fd.dwFileAttributes;
    bool keep;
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
    room = addfound(b, f, name, strlen(name), (a & FILE_ATTRIBUTE_DIRECTORY) != 0);
  } while (room && FindNextFileA(fh, &fd));
  DWORD e = room ? GetLastError() : ERROR_NOT_ENOUGH_MEMORY;
  FindClose(fh);
  return nothingthere(e) ? 0 : e;
}

// The drives as [-c-], after the rest; false when out of memory.
bool adddrives(lbox* b, finds* f) {
  DWORD drives = GetLogicalDrives();
  for (int d = 0; d < 26; d++) {
    if (!(drives & (1u << d))) continue;
    char dt[6] = {'[', '-', (char)('a' + d), '-', ']', 0};
    if (!ltgrow((void**)&f->at, &f->cap, f->n + 1, sizeof(found))) return false;
    found& g = f->at[f->n];
    if (!ltput(b, dt, 5, &g.off)) return false;
    g.len = 5;
    f->n++;
  }
  return true;
}

// The found entries (drives from ndrives on) into the box; the index of the last one put in, or
// LB_ERRSPACE with the box as it was (its arena back to textn bytes).
int storefound(lbox* b, finds* f, size_t ndrives, size_t textn) {
  if (b->n == 0) {
    // The found entries become the records where they stand, each written over the first half
    // of its own slot or an earlier one, then the block is shrunk to fit.
    ltfree((void**)&b->entries, &b->entrycap, sizeof(lbentry));
    for (size_t i = 0; i < f->n; i++) {
      found e;
      memcpy(&e, (char*)f->at + i * sizeof(found), sizeof e);
      lbentry r = {e.off, e.len};
      memcpy((char*)f->at + i * sizeof(lbentry), &r, sizeof r);
    }
    size_t cap = f->cap * sizeof(found) / sizeof(lbentry);
    ltresize((void**)&f->at, &cap, f->n, sizeof(lbentry));
    b->entries = (lbentry*)f->at;
    b->entrycap = cap;
    b->n = f->n;
    b->order = lbdirorder;
    return (int)b->n - 1;
  }
  if (!lbroomfor(b, f->n)) {
    ltfree((void**)&f->at, &f->cap, sizeof(found));
    b->textn = textn;
    return LB_ERRSPACE;
  }
  // Into a list that has entries, each goes where the directory order puts it among them, sorted
  // list or not, as under Wine.
  b->order = lbunordered;
  int last = -1;
  for (size_t i = 0; i < f->n; i++) {
    const found& e = f->at[i];
    int at = lbsortedpos(b, b->text + e.off, e.len, true, i >= ndrives);
    lbinsert(b, at, lbentry{e.off, e.len});
    last = at;
  }
  ltfree((void**)&f->at, &f->cap, sizeof(found));
  return last;
}

}  // namespace

int lbdir(HWND h, lbox* b, UINT attrs, const char* pattern) {
  finds f;
  DWORD unread = 0;  // why the folder was not listed whole
  size_t textn = b->textn;
  const char* pat = pattern && *pattern ? pattern : "*.*";
  bool wantfiles = attrs != DDL_DRIVES && attrs != (DDL_DRIVES | DDL_EXCLUSIVE);
  // The browser's listing (every name of the current folder, files listed whatever their bits)
  // needs no more than the names and which are folders: the kernel side's listing gives just
  // those, where FindNextFileA would look up each entry's attributes, sizes and times.
  bool everything = (strcmp(pat, "*.*") == 0 || strcmp(pat, "*") == 0) && !(attrs & DDL_EXCLUSIVE);
  namesto to = {b, &f, (attrs & DDL_DIRECTORY) != 0, false, 0, GetTickCount(), 0};
  if (wantfiles && everything && dirnames(takename, &to)) {
    wantfiles = false;
    unread = to.full ? ERROR_NOT_ENOUGH_MEMORY : GetLastError();
  }
  if (wantfiles) unread = findall(b, &f, attrs, pat);
  bool full = unread == ERROR_NOT_ENOUGH_MEMORY;
  lbsort(b->text, f.at, f.n);
  size_t ndrives = f.n;
  if ((attrs & DDL_DRIVES) && !full && !adddrives(b, &f)) unread = ERROR_NOT_ENOUGH_MEMORY;
  full = unread == ERROR_NOT_ENOUGH_MEMORY;
  if (full || f.n == 0) {
    ltfree((void**)&f.at, &f.cap, sizeof(found));
    b->textn = textn;
    b->unread = unread;
    wchanged(h);
    return full ? LB_ERRSPACE : LB_ERR;
  }
  int last = storefound(b, &f, ndrives, textn);
  b->unread = last == LB_ERRSPACE ? ERROR_NOT_ENOUGH_MEMORY : unread;
  wchanged(h);
  return last;
}
