// Windows paths on the host: drive Z: is the host root, names are CP1250 in the API and UTF-8
// on the host. A host name CP1250 cannot spell reads with '?', which no path can use.
#include "host/paths.h"
#include "host/codepage.h"
#include <dirent.h>
#include <errno.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

// In names, the five bytes CP1250 leaves unused stand for themselves (U+0081 and so on), as
// Windows converts them, so such a name still round trips.
static unsigned cpname(unsigned char c) {
  unsigned u = cpuni(c);
  return u ? u : c;
}

// Lower case of each byte 0x80-0xFF of code page 1250, for names compared as Windows does.
static const unsigned char cp1250low[128] = {
  0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x9a, 0x8b, 0x9c, 0x9d, 0x9e, 0x9f,
  0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0x9b, 0x9c, 0x9d, 0x9e, 0x9f,
  0xa0, 0xa1, 0xa2, 0xb3, 0xa4, 0xb9, 0xa6, 0xa7, 0xa8, 0xa9, 0xba, 0xab, 0xac, 0xad, 0xae, 0xbf,
  0xb0, 0xb1, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xbb, 0xbe, 0xbd, 0xbe, 0xbf,
  0xe0, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xeb, 0xec, 0xed, 0xee, 0xef,
  0xf0, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xd7, 0xf8, 0xf9, 0xfa, 0xfb, 0xfc, 0xfd, 0xfe, 0xdf,
  0xe0, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xeb, 0xec, 0xed, 0xee, 0xef,
  0xf0, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa, 0xfb, 0xfc, 0xfd, 0xfe, 0xff,
};

unsigned char cplower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  return c < 0x80 ? c : cp1250low[c - 0x80];
}

static bool issep(char c) { return c == '\\' || c == '/'; }

// Characters of a host name that a Windows name cannot show: they read as '?'. The others
// that Windows refuses in names (: * " < > |) read as they are, as under Wine, and using them
// fails.
static bool isbadchar(unsigned c) { return c < 0x20 || c == '\\'; }

static char cpfromcode(unsigned u, bool name) {
  if (u < 0x80) return name && isbadchar(u) ? '?' : (char)u;
  int b = cpbyte(u);
  if (b >= 0) return (char)b;
  if (u >= 0x80 && u < 0x100 && cpuni((unsigned char)u) == 0) return (char)u;
  return '?';
}

static int towin(const char* host, char* win, int cap, bool name) {
  const unsigned char* s = (const unsigned char*)host;
  int n = 0;
  while (*s && n < cap - 1) {
    unsigned c = *s, u, len;
    if (c < 0x80) { u = c; len = 1; }
    else if ((c & 0xe0) == 0xc0) { u = c & 0x1f; len = 2; }
    else if ((c & 0xf0) == 0xe0) { u = c & 0x0f; len = 3; }
    else if ((c & 0xf8) == 0xf0) { u = c & 0x07; len = 4; }
    else { win[n++] = '?'; s++; continue; }
    unsigned i = 1;
    for (; i < len; i++) {
      if ((s[i] & 0xc0) != 0x80) break;
      u = (u << 6) | (s[i] & 0x3f);
    }
    if (i < len) { win[n++] = '?'; s++; continue; }
    win[n++] = cpfromcode(u, name);
    s += len;
  }
  win[n] = 0;
  return n;
}

// A name ending in a dot or a blank cannot be named on Windows (those are dropped from every
// name given), so it reads with '?' there too, and using it never reaches the shorter name.
int namewin(const char* host, char* win, int cap) {
  int n = towin(host, win, cap, true);
  if (n > 0 && (win[n - 1] == '.' || win[n - 1] == ' ') && strcmp(win, ".") != 0 &&
      strcmp(win, "..") != 0)
    win[n - 1] = '?';
  return n;
}
int textwin(const char* host, char* win, int cap) { return towin(host, win, cap, false); }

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
  if (cap < 4) { if (cap > 0) win[0] = 0; return 0; }
  memcpy(win, "Z:\\", 4);
  int n = 3;
  const char* p = host;
  char name[1024];
  while (*p) {
    while (*p == '/') p++;
    const char* s = p;
    while (*p && *p != '/') p++;
    int len = (int)(p - s);
    if (len == 0) break;
    if (len >= (int)sizeof name) len = sizeof name - 1;
    memcpy(name, s, len);
    name[len] = 0;
    if (n > 3 && n < cap - 1) win[n++] = '\\';
    n += namewin(name, win + n, cap - n);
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
  curset = stat(".", &st) == 0 && strlen(win) < sizeof curwin && strlen(host) < sizeof curhost;
  if (!curset) return;
  strcpy(curwin, win);
  strcpy(curhost, host);
  curdev = st.st_dev;
  curino = st.st_ino;
}

int curdirwin(char* win, int cap) {
  if (curvalid() && (int)strlen(curwin) < cap) {
    strcpy(win, curwin);
    return (int)strlen(win);
  }
  char host[4096];
  if (!getcwd(host, sizeof host)) strcpy(host, "/");
  return pathwin(host, win, cap);
}

static bool curdirhost(char* host, int cap) {
  if (curvalid() && (int)strlen(curhost) < cap) {
    strcpy(host, curhost);
    return true;
  }
  return getcwd(host, cap) != NULL;
}

// Whether a host name equals another (UTF-8, len bytes) with case ignored. Letters and their
// other case take as many bytes in UTF-8, so other lengths are out at once; ASCII is compared
// directly, so a large folder is searched quickly.
static bool samefold(const char* cand, const char* name, int len, const char* wantlow,
                     char* have, int cap) {
  int i = 0;
  bool ascii = true;
  for (; i < len && cand[i]; i++) {
    unsigned char a = (unsigned char)cand[i], b = (unsigned char)name[i];
    if ((a | b) & 0x80) ascii = false;
    else if (ascii && cplower(a) != cplower(b)) return false;
  }
  if (i != len || cand[len]) return false;
  if (ascii) return true;
  namewin(cand, have, cap);
  for (char* c = have; *c; c++) *c = (char)cplower((unsigned char)*c);
  return strcmp(have, wantlow) == 0;
}

// Looks up each missing name of an absolute host path in its folder with case ignored, as
// Windows compares names; an exact name always wins, and what matches nothing stays.
static void foldpath(char* host, int cap) {
  struct stat st;
  if (lstat(host, &st) == 0 || errno != ENOENT) return;
  int n = (int)strlen(host);
  int s = 1;
  while (s < n) {
    int e = s;
    while (e < n && host[e] != '/') e++;
    char keep = host[e];
    host[e] = 0;
    bool there = lstat(host, &st) == 0;
    host[e] = keep;
    if (!there) {
      char want[MAX_PATH + 8], have[MAX_PATH + 8];
      char name[1024];
      if (e - s >= (int)sizeof name) return;
      memcpy(name, host + s, e - s);
      name[e - s] = 0;
      namewin(name, want, sizeof want);
      for (char* c = want; *c; c++) *c = (char)cplower((unsigned char)*c);
      host[s - 1] = 0;
      DIR* d = opendir(s == 1 ? "/" : host);
      host[s - 1] = '/';
      if (!d) return;
      struct dirent* de;
      bool found = false;
      while ((de = readdir(d))) {
        if (!samefold(de->d_name, name, e - s, want, have, sizeof have)) continue;
        int len = (int)strlen(de->d_name);
        if (n - (e - s) + len >= cap) break;
        memmove(host + s + len, host + e, n - e + 1);
        memcpy(host + s, de->d_name, len);
        n += len - (e - s);
        e = s + len;
        found = true;
        break;
      }
      closedir(d);
      if (!found) return;
    }
    s = e + 1;
  }
}

DWORD pathhost(const char* win, char* host, int cap) {
  DWORD e = pathlit(win, host, cap);
  if (!e) foldpath(host, cap);
  return e;
}

DWORD pathlit(const char* win, char* host, int cap) {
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
  while (*p) {
    while (issep(*p)) p++;
    const char* s = p;
    while (*p && !issep(*p)) p++;
    int len = (int)(p - s);
    if (len == 0) break;
    if (len == 1 && s[0] == '.') continue;
    if (len == 2 && s[0] == '.' && s[1] == '.') { n = droplast(host, n); continue; }
    // Windows drops trailing dots and blanks of a name ("a." is "a").
    while (len > 0 && (s[len - 1] == '.' || s[len - 1] == ' ')) len--;
    if (len == 0) continue;
    if (n > 1) {
      if (n + 1 >= cap) return ERROR_FILENAME_EXCED_RANGE;
      host[n++] = '/';
    }
    for (int i = 0; i < len; i++) {
      unsigned char c = (unsigned char)s[i];
      // '?' stands for what CP1250 cannot spell: that name is missing, never another file.
      if (c == '?' || c == ':') return ERROR_FILE_NOT_FOUND;
      if (c < 0x20 || c == '*' || c == '"' || c == '<' || c == '>' || c == '|')
        return ERROR_INVALID_NAME;
      if (n + 4 >= cap) return ERROR_FILENAME_EXCED_RANGE;
      n += utf8put(cpname(c), host + n);
    }
    host[n] = 0;
  }
  host[n] = 0;
  return 0;
}
