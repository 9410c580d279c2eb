// Where the browser's process begins on the host, and its command line: a folder to start in,
// --help (-h) and --version (-V), read before the program's main, which takes none.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>
#include <unistd.h>
#include "host/kernel32/kernel.h"

enum { exitusage = 2, pathcap = 4096 };

static const char usage[] =
  "Usage: trelmowa [FOLDER]\n"
  "       trelmowa -h | --help | -V | --version\n"
  "\n"
  "A small keyboard-driven file browser with a Polish interface: the upper half of the\n"
  "terminal lists FOLDER (the current folder when none is given), the lower half shows the\n"
  "first 20 KB of a file picked there.\n"
  "\n"
  "Options:\n"
  "  -h, --help     print this help and end\n"
  "  -V, --version  print the version and the build and end\n"
  "  --             end of the options: what follows is the folder, even if it begins with -\n"
  "\n"
  "Keys in the list:\n"
  "  Enter, a double-click   open the file in the lower half, or enter the folder\n"
  "  Backspace               go one folder up\n"
  "  F2, F6                  rename the selected file\n"
  "  F8, Delete              delete the selected file, after a question (Tak: yes, Nie: no)\n"
  "  Tab, Shift+Tab          move between the list and the view pane\n"
  "  a letter or digit       go to the next entry that begins with it; . or [ the first folder\n"
  "In the list and the view pane:\n"
  "  F3                      view the selected file in $PAGER (else less, else more)\n"
  "  F4                      edit the selected file in $VISUAL or $EDITOR (else nano, else vi);\n"
  "                          then the file is shown in the lower half as it now is\n"
  "Everywhere:\n"
  "  F10, Ctrl+Q, Ctrl+C, Alt+F4\n"
  "                          end the program; in a box or the rename dialog, as Escape\n"
  "  Ctrl+Z                  suspend the program; the shell's fg brings it back\n"
  "\n"
  "$PAGER, $VISUAL and $EDITOR are split into words at blanks, with no shell: \"less -R\" runs\n"
  "less with -R; quotes and $ are taken as they are. The file's path is the last word.\n"
  "\n"
  "The status row at the bottom shows the current folder, the selected entry's place in the\n"
  "list (12/345: the 12th of 345 entries), its size, modification time and mode (as ls -l\n"
  "shows them; a folder has no size) and hints for the keys, beginning with \"Tab lista\"\n"
  "while the view pane has the focus.\n"
  "\n"
  "Exit status: 0 at a normal end, 1 when the terminal cannot be used, 2 for a bad option or\n"
  "a folder that cannot be entered.\n";

static const char version[] = "Trelmowa wersja " TREL_VERSION "\nbuild " TREL_BUILD "\n";

// Printed and done: 0, or 1 when standard output could not take it.
static void print(const char* text) {
  fputs(text, stdout);
  exit(fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1);
}

static void refuse(const char* what, const char* arg) {
  fprintf(stderr, "trelmowa: %s%s\nTry 'trelmowa --help' for more.\n", what, arg);
  exit(exitusage);
}

// A host path (any bytes; relative to the current folder) in its Windows form, each name by its
// one Windows name: the layer then finds each folder on the way as it finds the list's entries.
static bool winform(const char* folder, char* win, int cap) {
  char host[pathcap];
  int n = 0;
  if (folder[0] != '/') {
    if (!getcwd(host, sizeof host)) return false;
    n = (int)strlen(host);
    host[n++] = '/';
  }
  int len = (int)strlen(folder);
  if (n + len >= (int)sizeof host) return false;
  memcpy(host + n, folder, (size_t)len + 1);
  return pathwin(host, win, cap) > 0;
}

// Why a folder could not be entered, as a person reads it.
static const char* whynot(DWORD e) {
  switch (e) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "no such folder";
    case ERROR_DIRECTORY: return "not a folder";
    case ERROR_ACCESS_DENIED: return "permission denied";
    case ERROR_FILENAME_EXCED_RANGE: return "the path is too long";
    case ERROR_INVALID_NAME: return "not a name a folder can have";
  }
  return "it cannot be entered";
}

static void cannot(const char* folder, DWORD e) {
  fprintf(stderr, "trelmowa: cannot start in '%s': %s\n", folder, whynot(e));
  exit(exitusage);
}

// The folder to start in becomes the current one through the layer, so that what the program
// reads as its current folder is that one. It may be deeper than a Windows path reaches, as the
// current folder a shell starts the program in may be: the program then goes up from it.
static void enter(const char* folder) {
  char win[pathcap];
  if (!*folder) cannot(folder, ERROR_PATH_NOT_FOUND);
  if (!winform(folder, win, sizeof win)) cannot(folder, ERROR_FILENAME_EXCED_RANGE);
  if (!dirstart(win)) cannot(folder, GetLastError());
}

// No folder given: the current one, unless its path is too long for the layer to hold in its
// Windows form (a host path past the host's own limit, or names whose escapes make it so): the
// program could not go up from it.
static void stay() {
  char win[pathcap];
  DWORD n = GetCurrentDirectoryA(sizeof win, win);
  if (n > 0 && n < sizeof win) return;
  fprintf(stderr, "trelmowa: cannot start in the current folder: %s\n",
          whynot(ERROR_FILENAME_EXCED_RANGE));
  exit(exitusage);
}

// The command line: a bad one ends the process before anything is drawn or changed.
static void args(int argc, char** argv) {
  const char* folder = 0;
  bool options = true;
  for (int i = 1; i < argc; i++) {
    const char* a = argv[i];
    if (options && strcmp(a, "--") == 0) {
      options = false;
    } else if (options && (strcmp(a, "--help") == 0 || strcmp(a, "-h") == 0)) {
      print(usage);
    } else if (options && (strcmp(a, "--version") == 0 || strcmp(a, "-V") == 0)) {
      print(version);
    } else if (options && a[0] == '-' && a[1]) {
      refuse("unknown option: ", a);
    } else if (folder) {
      refuse("one folder at most; also given: ", a);
    } else {
      folder = a;
    }
  }
  if (folder)
    enter(folder);
  else
    stay();
}

// The browser's link wraps main (ld's --wrap=main, host/CMakeLists.txt): the C runtime starts
// the process here, with the command line, and the program's own main (rt/entry.cpp), the same
// on both targets, runs after it as __real_main.
extern "C" int __real_main();

extern "C" int __wrap_main(int argc, char** argv) {
  args(argc, argv);
  return __real_main();
}
