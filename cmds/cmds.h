// The folder list's commands that need Win32 calls alone, for both targets: the history of this
// run, a typed path and its completion, and the last folder written for the shell.
#pragma once
#include <windows.h>

// Host paths are bytes (UTF-8 as a rule) of at most hostpathmax, with '/' between names.
enum { hostpathmax = 4095, hostpathcap = hostpathmax + 1, entrycap = 256 };

// ---- ring.cpp: the folders left, to go back to and forward again ----
// A place: a folder by its host path, and the list's text of the entry selected there (CP1250).
struct place {
  char host[hostpathcap];
  char sel[entrycap];
};
enum { ringback, ringforward };
enum { ringmax = 32 };  // places kept on each side; the oldest goes first
void ringpush(int side, const place* p);
bool ringpop(int side, place* p);  // the newest place of that side, taken off; false: none
void ringclear(int side);
int ringcount(int side);

// ---- cdpath.cpp: a typed path as the folder it names ----
// The host path a typed one names: "~" and "~/..." start from home ("~user" is a name like any
// other), one not starting with '/' from cur; "." and ".." are taken by their names, as a shell's
// cd takes them, and doubled or last slashes dropped. Its length, or -1 when it passes cap - 1
// bytes or there is no home for a "~".
int cdresolve(const char* typed, const char* cur, const char* home, char* out, int cap);

// ---- complete.cpp: the folders a typed name may go on to ----
enum { completemax = 256 };  // the matches kept to cycle through; more still count for the prefix
struct completion {
  int n;                              // the matches kept, in list order
  int all;                            // all the matches
  int common;                         // the bytes every match begins with
  char names[completemax][MAX_PATH];  // Windows names (CP1250)
};
// The folders in winfolder (a Windows path) whose Windows names begin with prefix (CP1250, case
// as it stands), found by FindFirstFileA, "." and ".." left out. False when the folder cannot be
// listed (GetLastError says why).
bool completefind(const char* winfolder, const char* prefix, completion* c);

// ---- lastdir.cpp: a text written whole for the shell, or not at all ----
// Writes n bytes into winfile (a Windows path): a new file beside it first, then renamed into
// its place, so that a reader meets the old text or the new one, never a part. False when it
// could not, GetLastError saying why; the new file is then removed.
bool wholewrite(const char* winfile, const char* bytes, int n);
