// The kernel side's own calls, for its files alone: the host's things as Windows has them. Windows
// paths (drive Z: is the host root) to and from host paths, each name by its one Windows name
// (host/kernel32/codepage), host failure reasons as Windows error numbers, texts, attributes.
#pragma once
#include <windows.h>
#include "host/kernel32/kernel.h"
#include <sys/stat.h>

// A host path's buffer: the host's longest path (PATH_MAX) with its NUL.
enum { pathcap = 4096 };
inline bool issep(char c) { return c == '\\' || c == '/'; }  // either slash of a Windows path
// Hands a text to a caller's buffer as the Win32 calls do: the length without the NUL when it
// fits, else the size needed with the NUL and the buffer untouched.
DWORD giveback(const char* s, int n, DWORD size, LPSTR buf);

// How the last name of a path was found: not there; there by exactly that name; taken, by an
// entry that differs in case or by the host name of a name written otherwise ([x] for the file
// whose one Windows name is escaped), which Windows would take for the same name.
enum { namefree, nameexact, nametaken };
// A Windows path (CP1250, either slash, Z: in either case) as an absolute host path: the name
// to make when free, else the entry found. 0 or the Windows error that using that path gives
// (3 for another drive, 123 for a name that no host name has). Folders on the way are found as
// Windows finds them, case ignored where no entry has the exact name; with scan, the last name
// too, to tell a taken name from a free one.
DWORD pathfind(const char* win, char* host, int cap, bool scan, int* found);
// The entry a path names as Windows finds it (the last name too): for reading attributes and
// entering folders, which harm no one.
DWORD pathhost(const char* win, char* host, int cap);
// The entry whose Windows name the last name is exactly, for acting on it; else 2 (3 for a
// missing folder), never a file of another name.
DWORD pathexact(const char* win, char* host, int cap);
// The current directory: its Windows text (-1 when it has none that fits), and setting it after
// a change of folder.
int curdirwin(char* win, int cap);
void curdirset(const char* win, const char* host);
// The Windows error for a host errno met on a path (ENOENT: 2, or 3 when the folder is missing).
DWORD patherr(int e, const char* host);
// The Windows error for a host errno, no path involved.
DWORD errwin(int e);
// Sets the thread's last error from a host errno met on a path; returns FALSE for the caller.
BOOL failpath(int e, const char* host);
BOOL fail(DWORD code);
// Any text (an argument, an environment value) from UTF-8 to CP1250, '?' where CP1250 lacks a
// character; and back, -1 when it does not fit.
int textwin(const char* host, char* win, int cap);
int texthost(const char* win, char* host, int cap);
// Attribute bits as Windows shows a host entry (name, lstat of it, and where fstatat finds it).
DWORD entryattr(const char* name, const struct stat* lst, int dirfd, const char* at);
// An entry as a folder's read gives it, as both listings of a folder give it on (listing.cpp):
// its one Windows name in win (cap bytes) and its length; -1 for "." and "..", which each listing
// gives in its own place, and for a name whose Windows form does not fit. dirhasdots: whether a
// folder (its host path) has them, as all but the root do.
int dirwinname(const char* host, char* win, int cap);
bool dirhasdots(const char* host);
// The host path of the running executable; its length.
int selfpath(char* host, int cap);
