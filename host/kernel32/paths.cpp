// Windows paths on the host: drive Z: is the host root, each host name has its one Windows name
// (host/kernel32/codepage), and names are found as Windows finds them where that harms no one.
#include "host/kernel32/hostwin.h"
#include "host/kernel32/codepage.h"
#include <dirent.h>
#include <errno.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

// In texts, the five bytes CP1250 leaves unused stand for themselves (U+0081 and so on), as
// Windows converts them, so such a text still round trips.
static unsigned cpname(unsigned char c) {
  unsigned u = cpuni(c);
  return u ? u : c;
}

// Texts (arguments, environment values) are not names: what CP1250 cannot spell reads as '?'.
int textwin(const char* host, char* win, int cap) {
  const unsigned char* s = (const unsigned char*)host;
  int len = (int)strlen(host), n = 0;
  for (int i = 0; i < len && n < cap - 1;) {
    uint32_t u;
    int k = utf8get(s + i, len - i, &u);
    int b = k ? cpbyte(u) : -1;
    // The five bytes CP1250 leaves unused come back as they went (U+0081 and so on).
    if (b < 0 && k && u >= 0x80 && u < 0x100 && cpuni((unsigned char)u) == 0) b = (int)u;
    win[n++] = b < 0 ? '?' : (char)b;
    i += k ? k : 1;
  }
  win[n] = 0;
  return n;
}

int texthost(const char* win, char* host, int cap) {
  int n = 0;
  for (const unsigned char* s = (const unsigned char*)win; *s; s++) {
    if (n + 4 >= cap) return -1;
    n += utf8put(cpname(*s), host + n);
  }
  host[n] = 0;
  return n;
}

int pathwin(const char* host, char* win, int cap) {
  if (cap < 4) return -1;
  memcpy(win, "Z:\\", 4);
  int n = 3;
  for (const char* p = host; *p;) {
    while (*p == '/') p++;
    const char* s = p;
    while (*p && *p != '/') p++;
    if (p == s) break;
    if (n > 3) {
      if (n + 1 >= cap) return -1;
      win[n++] = '\\';
    }
    int k = cpwinname(s, (int)(p - s), win + n, cap - n);
    if (k < 0) return -1;
    n += k;
  }
  win[n] = 0;
  return n;
}

// Drops the last name of an absolute host path; the root stays.
static int droplast(char* host, int n) {
  while (n > 1 && host[n - 1] != '/') n--;
  if (n > 1) n--;
  host[n] = 0;
  return n;
}

// The current directory as Windows keeps it: the text it was set with, and the host path
// that text named, while the process is still in that folder.
static char curwin[MAX_PATH + 1];
static char curhost[4096];
static dev_t curdev;
static ino_t curino;
static bool curset;

// Still in the folder that was set (a folder removed meanwhile keeps its text, as on Windows).
static bool curvalid() {
  struct stat st;
  if (!curset) return false;
  if (stat(".", &st) != 0) return true;
  return st.st_dev == curdev && st.st_ino == curino;
}

void curdirset(const char* win, const char* host) {
  struct stat st;
  size_t wn = strlen(win), hn = strlen(host);
  curset = stat(".", &st) == 0 && wn < sizeof curwin && hn < sizeof curhost;
  if (!curset) return;
  memcpy(curwin, win, wn + 1);
  memcpy(curhost, host, hn + 1);
  curdev = st.st_dev;
  curino = st.st_ino;
}

// The current folder's host path as the kernel has it. getcwd refuses a folder whose entry the
// kernel has dropped while the folder is still there: a walk through the name of
// /proc/PID/net/stat (dev_snmp6, netfilter) drops it each time, as the kernel looks those names
// up anew, and a process may start in one already dropped. The kernel's link for the folder
// then names its path with " (deleted)" behind; that path is taken while it leads to this very
// folder, and a folder removed indeed stays without one.
static bool hostcwd(char* host, int cap) {
  if (getcwd(host, (size_t)cap)) return true;
  if (errno != ENOENT || cap < 2) return false;
  static const char dropped[] = " (deleted)";
  const int droppedlen = (int)sizeof dropped - 1;
  ssize_t n = readlink("/proc/self/cwd", host, (size_t)cap - 1);
  struct stat here, there;
  bool same = n > droppedlen && n < cap - 1 && host[0] == '/' &&
              memcmp(host + n - droppedlen, dropped, droppedlen) == 0;
  if (same) host[n - droppedlen] = 0;
  same = same && stat(".", &here) == 0 && stat(host, &there) == 0 && here.st_dev == there.st_dev &&
         here.st_ino == there.st_ino;
  if (!same) errno = ENOENT;
  return same;
}

// A folder the process came to without the layer (where it started) is kept once it has been
// read, as one entered is: removed afterwards, it still has its text, and ".." leads up from it.
static bool hostcwdkept(char* host, int cap) {
  if (!hostcwd(host, cap)) return false;
  char win[MAX_PATH + 1];
  if (pathwin(host, win, sizeof win) >= 0) curdirset(win, host);
  return true;
}

int curdirwin(char* win, int cap) {
  int n = (int)strlen(curwin);
  if (curvalid() && n < cap) {
    memcpy(win, curwin, n + 1);
    return n;
  }
  char host[4096];
  if (!hostcwdkept(host, sizeof host)) {
    // A folder deeper than the host's own limit has no text; one removed before it was ever
    // read reads as the root.
    if (errno == ENAMETOOLONG || errno == ERANGE) return -1;
    strcpy(host, "/");
  }
  return pathwin(host, win, cap);
}

bool curdirhost(char* host, int cap) {
  int n = (int)strlen(curhost);
  if (curvalid() && n < cap) {
    memcpy(host, curhost, n + 1);
    return true;
  }
  return hostcwdkept(host, cap);
}

// The Windows name of a host name in lower case, as Windows compares names; its length, -1
// when it has none that fits.
static int foldedname(const char* host, int n, char* out, int cap) {
  int k = cpwinname(host, n, out, cap);
  for (int i = 0; i < k; i++) out[i] = (char)cplower((unsigned char)out[i]);
  return k;
}

// Whether a host name beginning with c may have a Windows name beginning with want (folded): an
// ASCII first byte stands as itself or, in an escaped name, after the mark. A large folder is
// searched without encoding most of its names.
static bool mayfold(char c, char want) {
  unsigned char w = (unsigned char)want;
  return ((unsigned char)c & 0x80) || w == cpmark || cplower((unsigned char)c) == w;
}

// Looks for an entry of the folder host[0..s-1] whose Windows name is the one of host[s..e) with
// case ignored; found, it takes that name's place in host (n bytes long). The new n, or -1.
static int foldname(char* host, int n, int s, int e, int cap) {
  char want[cpnamemax + 1], have[cpnamemax + 1];
  int wl = foldedname(host + s, e - s, want, sizeof want);
  if (wl < 0) return -1;
  host[s - 1] = 0;
  DIR* d = opendir(s == 1 ? "/" : host);
  host[s - 1] = '/';
  if (!d) return -1;
  int r = -1;
  struct dirent* de;
  while ((de = readdir(d))) {
    if (!mayfold(de->d_name[0], want[0])) continue;
    int len = (int)strlen(de->d_name);
    if (foldedname(de->d_name, len, have, sizeof have) != wl || memcmp(have, want, wl) != 0)
      continue;
    if (n - (e - s) + len >= cap) break;
    memmove(host + s + len, host + e, n - e + 1);
    memcpy(host + s, de->d_name, len);
    r = n + len - (e - s);
    break;
  }
  closedir(d);
  return r;
}

// Each folder on the way that is not there by its exact name is looked up with case ignored, as
// Windows finds folders; what matches nothing stays. False when a folder is missing.
static bool folddirs(char* host, int* n, int* last, int cap) {
  struct stat st;
  int s = 1;
  while (s < *last) {
    int e = s;
    while (host[e] != '/') e++;
    host[e] = 0;
    bool there = lstat(host, &st) == 0;
    host[e] = '/';
    if (!there) {
      int m = foldname(host, *n, s, e, cap);
      if (m < 0) return false;
      *last += m - *n;
      e += m - *n;
      *n = m;
    }
    s = e + 1;
  }
  return true;
}

// A Windows path's names in host form, each from its Windows name alone; *last is where the last
// name begins, *canon whether it was written in the one form its host name has.
static DWORD pathlit(const char* win, char* host, int cap, int* last, bool* canon) {
  if (!win) return ERROR_INVALID_PARAMETER;
  if (!*win) return ERROR_PATH_NOT_FOUND;
  const char* p = win;
  int n;
  if (issep(p[0]) && issep(p[1])) return ERROR_PATH_NOT_FOUND;
  bool rooted = issep(p[0]);
  if (p[0] && p[1] == ':') {
    if (p[0] != 'z' && p[0] != 'Z') return ERROR_PATH_NOT_FOUND;
    p += 2;
    rooted = issep(*p);
  }
  if (rooted) {
    host[0] = '/';
    host[1] = 0;
    n = 1;
  } else {
    if (!curdirhost(host, cap)) return ERROR_PATH_NOT_FOUND;
    n = (int)strlen(host);
  }
  *canon = true;
  while (*p) {
    while (issep(*p)) p++;
    const char* s = p;
    while (*p && !issep(*p)) p++;
    int len = (int)(p - s);
    if (len == 0) break;
    if (len == 1 && s[0] == '.') continue;
    if (len == 2 && s[0] == '.' && s[1] == '.') {
      n = droplast(host, n);
      *canon = true;
      continue;
    }
    // Windows drops trailing dots and blanks of a name ("a." is "a").
    while (len > 0 && (s[len - 1] == '.' || s[len - 1] == ' ')) len--;
    if (len == 0) continue;
    for (int i = 0; i < len; i++) {
      unsigned char c = (unsigned char)s[i];
      if (c == ':') return ERROR_FILE_NOT_FOUND;
      if (c < 0x20 || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
        return ERROR_INVALID_NAME;
    }
    char name[pathcap], again[cpnamemax + 1];
    int m = cphostname(s, len, name, sizeof name);
    if (m < 0) return ERROR_INVALID_NAME;
    if (n > 1) {
      if (n + 1 >= cap) return ERROR_FILENAME_EXCED_RANGE;
      host[n++] = '/';
    }
    if (n + m >= cap) return ERROR_FILENAME_EXCED_RANGE;
    memcpy(host + n, name, m + 1);
    int k = cpwinname(name, m, again, sizeof again);
    *canon = k == len && memcmp(again, s, len) == 0;
    n += m;
  }
  host[n] = 0;
  int l = n;
  while (l > 0 && host[l - 1] != '/') l--;
  *last = l;
  return 0;
}

DWORD pathfind(const char* win, char* host, int cap, bool scan, int* found) {
  int last;
  bool canon;
  *found = namefree;
  DWORD e = pathlit(win, host, cap, &last, &canon);
  if (e) return e;
  struct stat st;
  int n = (int)strlen(host);
  if (lstat(host, &st) != 0) {
    if (errno != ENOENT || !folddirs(host, &n, &last, cap)) return 0;
    if (lstat(host, &st) != 0) {
      if (errno != ENOENT || !scan || last == n) return 0;
      int m = foldname(host, n, last, n, cap);
      if (m >= 0) *found = nametaken;
      return 0;
    }
  }
  // There by the host name it stands for; but a name written otherwise ([x] for the file that is
  // listed escaped) only takes that name, it does not reach the file.
  *found = canon ? nameexact : nametaken;
  return 0;
}

DWORD pathhost(const char* win, char* host, int cap) {
  int found;
  return pathfind(win, host, cap, true, &found);
}

DWORD pathexact(const char* win, char* host, int cap) {
  int found;
  DWORD e = pathfind(win, host, cap, false, &found);
  if (e || found == nameexact) return e;
  struct stat st;
  return lstat(host, &st) == 0 ? ERROR_FILE_NOT_FOUND : patherr(errno, host);
}
