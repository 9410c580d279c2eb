// The host layer's folder calls: the current directory in Windows form, folders made and
// removed, the directory search and a look at a listed entry, the drive list, the temporary
// folder and full path names.
#include "host/kernel32/handles.h"
#include "host/kernel32/codepage.h"
#include "host/kernel32/kernel.h"
#include "host/kernel32/hostwin.h"
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

DWORD giveback(const char* s, int n, DWORD size, LPSTR buf) {
  DWORD need = (DWORD)n + 1;
  if (!buf || need > size) return need;
  memcpy(buf, s, need);
  return n;
}

static DWORD getcurdir(DWORD size, LPSTR buf) {
  char win[pathcap];
  int n = curdirwin(win, sizeof win);
  if (n < 0) return fail(ERROR_FILENAME_EXCED_RANGE);
  return giveback(win, n, size, buf);
}

// Whether a full Windows path is the current folder or one on its way up to the root.
static bool onwayup(const char* full, int n) {
  char cur[pathcap];
  int c = curdirwin(cur, sizeof cur);
  if (c < n || memcmp(cur, full, n) != 0) return false;
  return c == n || cur[n] == '\\' || full[n - 1] == '\\';
}

// The folder keeps the text it was named with, as Windows keeps it ("z:\TMP" reads back so).
// One whose path passes MAX_PATH is refused, as Windows refuses it, but for what only the host
// has: a process may start in such a folder (a shell may be anywhere; anydepth for the start),
// and going up from it toward the root works, or the person would be stuck there.
static BOOL setcurdir(LPCSTR name, bool anydepth) {
  char path[pathcap];
  DWORD e = pathhost(name, path, sizeof path);
  if (e) return fail(e);
  char full[pathcap];
  DWORD n = GetFullPathNameA(name, sizeof full, full, NULL);
  if (n == 0 || n >= sizeof full) return fail(ERROR_FILENAME_EXCED_RANGE);
  if (n > 3 && full[n - 1] == '\\') full[--n] = 0;
  if (n + 1 > MAX_PATH && !anydepth && !onwayup(full, (int)n))
    return fail(ERROR_FILENAME_EXCED_RANGE);
  struct stat st;
  if (stat(path, &st) != 0) return failpath(errno, path);
  if (!S_ISDIR(st.st_mode)) return fail(ERROR_DIRECTORY);
  if (chdir(path) != 0) return failpath(errno, path);
  curdirset(full, path);
  return TRUE;
}

static BOOL makedir(LPCSTR name, LPSECURITY_ATTRIBUTES sa) {
  (void)sa;
  char path[pathcap];
  int found;
  DWORD e = pathfind(name, path, sizeof path, true, &found);
  if (e) return fail(e);
  if (found != namefree) return fail(ERROR_ALREADY_EXISTS);
  if (mkdir(path, 0777) == 0) return TRUE;
  if (errno == ENOENT) return fail(ERROR_PATH_NOT_FOUND);
  return failpath(errno, path);
}

static BOOL removedir(LPCSTR name) {
  char path[pathcap];
  DWORD e = pathexact(name, path, sizeof path);
  if (e) return fail(e);
  struct stat st, target;
  if (lstat(path, &st) != 0) return failpath(errno, path);
  if (S_ISLNK(st.st_mode)) {
    // A link to a folder goes as a folder would, and only the link goes.
    if (stat(path, &target) != 0 || !S_ISDIR(target.st_mode)) return fail(ERROR_DIRECTORY);
    if (unlink(path) != 0) return failpath(errno, path);
    return TRUE;
  }
  if (!S_ISDIR(st.st_mode)) return fail(ERROR_DIRECTORY);
  if (rmdir(path) == 0) return TRUE;
  if (errno == ENOTEMPTY || errno == EEXIST) return fail(ERROR_DIR_NOT_EMPTY);
  return failpath(errno, path);
}

DWORD WINAPI GetLogicalDrives(void) { return 1u << ('Z' - 'A'); }

static DWORD temppath(DWORD size, LPSTR buf) {
  const char* t = getenv("TMPDIR");
  if (!t || t[0] != '/') t = "/tmp";
  char win[pathcap];
  int n = pathwin(t, win, sizeof win - 1);
  if (n < 0) n = pathwin("/tmp", win, sizeof win - 1);
  if (win[n - 1] != '\\') {
    win[n++] = '\\';
    win[n] = 0;
  }
  return giveback(win, n, size, buf);
}

// Appends one name to a Windows path kept from its root (length root) on, with "." and ".."
// taken as Windows takes them, by the text alone.
static int addname(char* out, int n, int root, int cap, const char* s, int len) {
  if (len == 1 && s[0] == '.') return n;
  if (len == 2 && s[0] == '.' && s[1] == '.') {
    while (n > root && out[n - 1] != '\\') n--;
    if (n > root) n--;
    out[n] = 0;
    return n;
  }
  while (len > 0 && (s[len - 1] == '.' || s[len - 1] == ' ')) len--;
  if (len == 0) return n;
  if (n > root && n < cap - 1) out[n++] = '\\';
  if (n + len >= cap) len = cap - 1 - n;
  memcpy(out + n, s, len);
  n += len;
  out[n] = 0;
  return n;
}

static DWORD fullpath(LPCSTR name, DWORD size, LPSTR buf, LPSTR* filepart) {
  if (!name || !*name) return fail(ERROR_INVALID_NAME);
  char out[pathcap];
  int n;
  const char* p = name;
  if (p[0] && p[1] == ':') {
    out[0] = p[0];
    p += 2;
    bool here = (out[0] == 'Z' || out[0] == 'z') && !issep(*p);
    if (here) {
      n = curdirwin(out, sizeof out);
      if (n < 0) return fail(ERROR_FILENAME_EXCED_RANGE);
      // The drive alone names its current folder, written with a backslash behind.
      if (!*p && out[n - 1] != '\\' && n < (int)sizeof out - 1) {
        out[n++] = '\\';
        out[n] = 0;
      }
    } else {
      memcpy(out + 1, ":\\", 3);
      n = 3;
    }
  } else if (issep(p[0]) && issep(p[1])) {
    memcpy(out, "\\\\", 3);
    n = 2;
    p += 2;
  } else if (issep(p[0])) {
    if (curdirwin(out, sizeof out) < 0) return fail(ERROR_FILENAME_EXCED_RANGE);
    n = 3;
    out[n] = 0;
  } else {
    n = curdirwin(out, sizeof out);
    if (n < 0) return fail(ERROR_FILENAME_EXCED_RANGE);
  }
  int root = n >= 3 && out[1] == ':' ? 3 : n;
  if (n == 3 && out[2] == '\\') root = 3;
  while (*p) {
    while (issep(*p)) p++;
    const char* s = p;
    while (*p && !issep(*p)) p++;
    if (p > s) n = addname(out, n, root, sizeof out, s, (int)(p - s));
  }
  if (issep(name[strlen(name) - 1]) && out[n - 1] != '\\' && n < (int)sizeof out - 1) {
    out[n++] = '\\';
    out[n] = 0;
  }
  DWORD r = giveback(out, n, size, buf);
  if (filepart && r == (DWORD)n) {
    char* last = strrchr(buf, '\\');
    *filepart = last && last[1] ? last + 1 : NULL;
  }
  return r;
}

// Wildcard match of a CP1250 name against a pattern, case ignored as Windows compares names;
// a name without a dot also matches as if it ended in one ("*." finds names with no extension).
static bool matchat(const char* pat, const char* name) {
  for (; *pat; pat++, name++) {
    if (*pat == '*') {
      while (pat[1] == '*') pat++;
      if (!pat[1]) return true;
      for (; *name; name++)
        if (matchat(pat + 1, name)) return true;
      return matchat(pat + 1, name);
    }
    if (!*name) return false;
    if (*pat != '?' && cplower((unsigned char)*pat) != cplower((unsigned char)*name)) return false;
  }
  return !*name;
}

static bool matchname(const char* pat, const char* name) {
  if (strcmp(pat, "*") == 0 || strcmp(pat, "*.*") == 0) return true;
  if (matchat(pat, name)) return true;
  if (strchr(name, '.')) return false;
  char dotted[MAX_PATH + 1];
  size_t n = strlen(name);
  memcpy(dotted, name, n);
  dotted[n] = '.';
  dotted[n + 1] = 0;
  return matchat(pat, dotted);
}

static void filetime(const struct timespec* t, FILETIME* ft) {
  uint64_t v = ((uint64_t)(t->tv_sec + 11644473600LL)) * 10000000u + t->tv_nsec / 100;
  ft->dwLowDateTime = (DWORD)v;
  ft->dwHighDateTime = (DWORD)(v >> 32);
}

// winname: len bytes, fewer than the find data's name holds.
static void fillfind(LPWIN32_FIND_DATAA fd, const char* winname, int len, const char* hostname,
                     const struct stat* st, int dirfd) {
  memset(fd, 0, sizeof *fd);
  fd->dwFileAttributes = entryattr(hostname, st, dirfd, hostname);
  filetime(&st->st_ctim, &fd->ftCreationTime);
  filetime(&st->st_atim, &fd->ftLastAccessTime);
  filetime(&st->st_mtim, &fd->ftLastWriteTime);
  if (!(fd->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    uint64_t size = (uint64_t)st->st_size;
    if (S_ISLNK(st->st_mode)) {
      struct stat t;
      size = fstatat(dirfd, hostname, &t, 0) == 0 ? (uint64_t)t.st_size : 0;
    }
    fd->nFileSizeHigh = (DWORD)(size >> 32);
    fd->nFileSizeLow = (DWORD)size;
  }
  memcpy(fd->cFileName, winname, len + 1);
}

// The next entry of a search that matches its pattern; FALSE at the end.
static BOOL findstep(hobj* o, LPWIN32_FIND_DATAA fd) {
  int dirfd = ::dirfd(o->dir);
  while (o->phase < 2) {
    const char* name = o->phase == 0 ? "." : "..";
    o->phase++;
    struct stat st;
    if (matchname(o->pat, name) && fstatat(dirfd, name, &st, 0) == 0) {
      fillfind(fd, name, (int)strlen(name), name, &st, dirfd);
      fd->dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
      return TRUE;
    }
  }
  char win[MAX_PATH];
  for (;;) {
    errno = 0;
    struct dirent* d = readdir(o->dir);
    if (!d) return fail(errno ? errwin(errno) : ERROR_NO_MORE_FILES);
    // A name whose Windows form does not fit the find data is left out here (the list box's
    // own listing shows it).
    int len = dirwinname(d->d_name, win, sizeof win);
    if (len < 0) continue;
    if (!matchname(o->pat, win)) continue;
    struct stat st;
    if (fstatat(dirfd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    fillfind(fd, win, len, d->d_name, &st, dirfd);
    return TRUE;
  }
}

static void closefind(hobj* o) { closedir(o->dir); }

static HANDLE findfirst(LPCSTR pattern, LPWIN32_FIND_DATAA fd) {
  if (!pattern || !*pattern) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // The folder part is a path; the last name is the pattern.
  char folder[MAX_PATH + 4];
  size_t n = strlen(pattern);
  size_t cut = n;
  while (cut > 0 && !issep(pattern[cut - 1]) && !(cut == 2 && pattern[1] == ':')) cut--;
  size_t plen = n - cut;
  if (cut >= sizeof folder || plen >= MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return INVALID_HANDLE_VALUE;
  }
  memcpy(folder, pattern, cut);
  folder[cut] = 0;
  // Trailing dots and blanks go from the pattern as from any name ("*." is "*").
  char pat[MAX_PATH];
  memcpy(pat, pattern + cut, plen + 1);
  while (plen > 1 && (pat[plen - 1] == '.' || pat[plen - 1] == ' ')) pat[--plen] = 0;
  if (cut == 0) strcpy(folder, ".");
  if (!*pat) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  char path[pathcap];
  DWORD e = pathhost(folder, path, sizeof path);
  if (e) {
    SetLastError(e == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : e);
    return INVALID_HANDLE_VALUE;
  }
  DIR* dir = opendir(path);
  if (!dir) {
    SetLastError(errno == ENOENT    ? ERROR_PATH_NOT_FOUND
                 : errno == ENOTDIR ? ERROR_INVALID_NAME
                                    : errwin(errno));
    return INVALID_HANDLE_VALUE;
  }
  HANDLE h = hnew(hfind);
  if (!h) {
    closedir(dir);
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return INVALID_HANDLE_VALUE;
  }
  hobj* o = hget(h, hfind);
  o->dir = dir;
  o->release = closefind;
  memcpy(o->pat, pat, plen + 1);
  // A drive's root has no "." and "..", as on Windows.
  o->phase = dirhasdots(path) ? 0 : 2;
  if (!findstep(o, fd)) {
    closedir(dir);
    hfreeslot(o);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  SetLastError(ERROR_SUCCESS);
  return h;
}

static BOOL findnext(HANDLE h, LPWIN32_FIND_DATAA fd) {
  hobj* o = hget(h, hfind);
  if (!o) return fail(ERROR_INVALID_HANDLE);
  return findstep(o, fd);
}

// The listing's text names the entry exactly (an escaped name included), so it is found by that
// name alone, never by another entry that Windows would take for it; a text in brackets is a
// folder's, and where no folder has the name within, a drive's or [..], which hold nothing to show.
static bool entryfacts(const char* text, dirfacts* f) {
  int n = (int)strlen(text);
  f->folder = n >= 2 && text[0] == '[' && text[n - 1] == ']';
  const char* name = f->folder ? text + 1 : text;
  int len = f->folder ? n - 2 : n;
  if (len == 0 || len > cpnamemax || (len == 2 && name[0] == '.' && name[1] == '.')) return false;
  char win[cpnamemax + 1];
  memcpy(win, name, (size_t)len);
  win[len] = 0;
  if (pathexact(win, f->host, sizeof f->host) != 0) return false;
  struct stat st, target;
  if (lstat(f->host, &st) != 0) return false;
  if (f->folder && (stat(f->host, &target) != 0 || !S_ISDIR(target.st_mode))) return false;
  f->size = (long long)st.st_size;
  f->mtime = (long long)st.st_mtime;
  f->mode = (unsigned)st.st_mode;
  return true;
}

bool dirlook(const char* text, dirfacts* f) {
  bool r = entryfacts(text, f);
  if (tracing(tracefile)) tracecall("dirlook", text, 0, r);
  return r;
}

static BOOL findclose(HANDLE h) {
  hobj* o = hget(h, hfind);
  if (!o) return fail(ERROR_INVALID_HANDLE);
  closefind(o);
  hfreeslot(o);
  return TRUE;
}

// ---- The calls as the program makes them, each traced on the file channel ----

DWORD WINAPI GetCurrentDirectoryA(DWORD size, LPSTR buf) {
  DWORD r = getcurdir(size, buf);
  if (tracing(tracefile)) tracecall("GetCurrentDirectoryA", r > 0 && r < size ? buf : "", 0, r);
  return r;
}

BOOL WINAPI SetCurrentDirectoryA(LPCSTR name) {
  BOOL r = setcurdir(name, false);
  if (tracing(tracefile)) tracecall("SetCurrentDirectoryA", name, 0, r);
  return r;
}

BOOL dirstart(LPCSTR name) {
  BOOL r = setcurdir(name, true);
  if (tracing(tracefile)) tracecall("dirstart", name, 0, r);
  return r;
}

BOOL WINAPI CreateDirectoryA(LPCSTR name, LPSECURITY_ATTRIBUTES sa) {
  BOOL r = makedir(name, sa);
  if (tracing(tracefile)) tracecall("CreateDirectoryA", name, 0, r);
  return r;
}

BOOL WINAPI RemoveDirectoryA(LPCSTR name) {
  BOOL r = removedir(name);
  if (tracing(tracefile)) tracecall("RemoveDirectoryA", name, 0, r);
  return r;
}

DWORD WINAPI GetTempPathA(DWORD size, LPSTR buf) {
  DWORD r = temppath(size, buf);
  if (tracing(tracefile)) tracecall("GetTempPathA", r > 0 && r < size ? buf : "", 0, r);
  return r;
}

DWORD WINAPI GetFullPathNameA(LPCSTR name, DWORD size, LPSTR buf, LPSTR* filepart) {
  DWORD r = fullpath(name, size, buf, filepart);
  if (tracing(tracefile)) tracecall("GetFullPathNameA", name, r > 0 && r < size ? buf : "", r);
  return r;
}

HANDLE WINAPI FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA fd) {
  HANDLE h = findfirst(pattern, fd);
  if (tracing(tracefile))
    tracecall("FindFirstFileA", pattern, h != INVALID_HANDLE_VALUE ? fd->cFileName : "",
              (DWORD)(UINT_PTR)h);
  return h;
}

BOOL WINAPI FindNextFileA(HANDLE h, LPWIN32_FIND_DATAA fd) {
  BOOL r = findnext(h, fd);
  if (tracing(tracefile)) tracecall("FindNextFileA", r ? fd->cFileName : "", 0, r);
  return r;
}

BOOL WINAPI FindClose(HANDLE h) {
  BOOL r = findclose(h);
  if (tracing(tracefile)) tracehandle("FindClose", h, r);
  return r;
}
