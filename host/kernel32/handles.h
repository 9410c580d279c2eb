// Layer-internal: the handle table. A handle is a small number (slot + 1, times 4), never 0 or
// INVALID_HANDLE_VALUE, naming an open file, a directory search, or a process or its thread.
#pragma once
#include <windows.h>
#include <dirent.h>
#include <sys/types.h>

enum { hfree, hfile, hfind, hproc, hthread };

struct hobj {
  int kind;
  int fd;        // hfile: the host descriptor
  int stdfd;     // hfile: 0, 1 or 2 for a standard handle, else -1
  DWORD access;  // hfile: GENERIC_READ / GENERIC_WRITE as opened
  DWORD share;   // hfile: FILE_SHARE_* as opened
  dev_t dev;     // hfile: the file, for sharing checks
  ino_t ino;
  bool disk;           // hfile: a regular file
  DIR* dir;            // hfind: the folder being listed
  int phase;           // hfind: 0 before ".", 1 before "..", 2 reading the folder
  char pat[MAX_PATH];  // hfind: the name pattern, CP1250
  pid_t pid;           // hproc, hthread: made by the tests' own CreateProcessA alone
  bool done;           // hproc: reaped, code valid
  DWORD code;          // hproc: exit code
  // What closing it lets go of besides its slot and a file's descriptor, set by what made it.
  void (*release)(hobj* o);
};

HANDLE hnew(int kind);
hobj* hget(HANDLE h, int kind);  // NULL unless h is a live handle of that kind
void hfreeslot(hobj* o);
// Each live handle in turn (for sharing checks and process lookups); NULL at the end.
hobj* hnext(hobj* after);

// Whether an open of the file (dev, ino) with this access and share mode clashes with one of
// this process's open handles, as Windows' sharing rules say.
bool hclash(dev_t dev, ino_t ino, DWORD access, DWORD share);
// Whether one of this process's handles holds the file at all; without FILE_SHARE_DELETE.
bool hopen(dev_t dev, ino_t ino);
bool hnodelete(dev_t dev, ino_t ino);
// Runs the console hooks once, before the first write to a standard handle that is a terminal
// (process.cpp).
void hconsole(hobj* o);
