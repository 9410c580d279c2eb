// Tab's completion of a typed folder: the folders whose names begin with what was typed, found by
// FindFirstFileA, in the list's order, and how much of them they all share.
#include <string.h>
#include "cmds/cmds.h"

// The order of the list, near enough for names typed by hand: letters of either case together,
// the byte order between names that differ only by case.
static int completeorder(const char* a, const char* b) {
  for (int i = 0;; i++) {
    unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
    unsigned char lx = x >= 'A' && x <= 'Z' ? (unsigned char)(x + 32) : x;
    unsigned char ly = y >= 'A' && y <= 'Z' ? (unsigned char)(y + 32) : y;
    if (lx != ly) return lx < ly ? -1 : 1;
    if (!x) return strcmp(a, b);
  }
}

// One more match: the prefix they share cut to it, and kept in order while there is room.
static void completeadd(completion* c, const char* name) {
  int len = (int)strlen(name);
  if (c->all == 0) {
    c->common = len;
  } else {
    int k = 0;
    while (k < c->common && c->names[0][k] == name[k]) k++;
    c->common = k;
  }
  c->all++;
  if (c->n == completemax) return;
  int at = c->n;
  while (at > 0 && completeorder(c->names[at - 1], name) > 0) at--;
  memmove(c->names[at + 1], c->names[at], sizeof c->names[0] * (size_t)(c->n - at));
  memcpy(c->names[at], name, (size_t)len + 1);
  c->n++;
}

bool completefind(const char* winfolder, const char* prefix, completion* c) {
  c->n = c->all = c->common = 0;
  char pattern[MAX_PATH];
  size_t n = strlen(winfolder);
  bool sep = n > 0 && winfolder[n - 1] == '\\';
  if (n + 3 > sizeof pattern) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  memcpy(pattern, winfolder, n);
  memcpy(pattern + n, sep ? "*" : "\\*", sep ? 2 : 3);
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(pattern, &fd);
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  size_t plen = strlen(prefix);
  do {
    const char* name = fd.cFileName;
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) continue;
    if (strncmp(name, prefix, plen) == 0) completeadd(c, name);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return true;
}
