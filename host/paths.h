// Layer-internal: Windows paths (drive Z: is the host root) and CP1250 names to and from the
// host's UTF-8 paths, and host failure reasons as Windows error numbers.
#pragma once
#include <windows.h>

// A Windows path (CP1250, either slash, Z: in either case) as an absolute host path; 0 or the
// Windows error that using that path gives (3 for another drive, 2 for a name with '?'); names
// that differ only in case from an existing entry name that entry, as on Windows.
DWORD pathhost(const char* win, char* host, int cap);
// The same with every name as written: no lookup of names that differ only in case.
DWORD pathlit(const char* win, char* host, int cap);
// The current directory: its Windows text, and setting it after a change of folder.
int curdirwin(char* win, int cap);
void curdirset(const char* win, const char* host);
// An absolute host path in its Windows form (Z:\...), names that CP1250 lacks as '?'.
int pathwin(const char* host, char* win, int cap);
// One host name (UTF-8) as the ANSI program sees it; the length written.
int namewin(const char* host, char* win, int cap);
// The Windows error for a host errno met on a path (ENOENT: 2, or 3 when the folder is missing).
DWORD patherr(int e, const char* host);
// The Windows error for a host errno, no path involved.
DWORD errwin(int e);
// Sets the thread's last error from a host errno met on a path; returns FALSE for the caller.
BOOL failpath(int e, const char* host);
BOOL fail(DWORD code);
// Lower case of a CP1250 character.
unsigned char cplower(unsigned char c);
// Any text (an argument, an environment value) from UTF-8 to CP1250, '?' where CP1250 lacks a
// character; and back, -1 when it does not fit.
int textwin(const char* host, char* win, int cap);
int texthost(const char* win, char* host, int cap);
// The host path of the running executable; its length.
int selfpath(char* host, int cap);
