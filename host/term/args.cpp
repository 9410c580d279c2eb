// Where the browser's process begins on the host, and its command line: a folder to start in,
// --help (-h), --version (-V) and the options the rooms above add, read before the program's
// main, which takes none.
#include <libintl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>
#include "host/kernel32/kernel.h"
#include "host/term/room.h"
#include "host/term/term.h"

enum { exitusage = 2, pathcap = 4096 };

static const char version[] = "Trelmowa wersja " TREL_VERSION "\nbuild " TREL_BUILD "\n";

// Printed and done: 0, or 1 when standard output could not take it.
static void done() { exit(fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1); }

// A room's option line, "NAME VALUE  what it does", in the columns of the options above it: the
// text from the column of theirs, on a line of its own below a name too long for it.
enum { optcol = 14 };
static void printopt(const char* line) {
  const char* gap = strstr(line, "  ");
  if (!gap) {
    printf("  %s\n", line);
    return;
  }
  int name = (int)(gap - line);
  const char* text = gap + strspn(gap, " ");
  if (name <= optcol)
    printf("  %-*.*s %s\n", optcol, name, line, text);
  else
    printf("  %.*s\n  %*s %s\n", name, line, optcol, "", text);
}

// The help, in the user's language (lang.cpp): a piece for each paragraph, each a message of
// the translations, its blank lines between them.
static void printhelp() {
  const char* pieces[] = {
    gettext("Usage: trelmowa [FOLDER]\n"
            "       trelmowa -h | --help | -V | --version\n"),
    gettext("A small keyboard-driven file browser with a Polish interface: the upper half of the\n"
            "terminal lists FOLDER (the current folder when none is given), the lower half shows\n"
            "the first 20 KB of a file picked there.\n"),
    gettext("Options:\n"
            "  -h, --help     print this help and end\n"
            "  -V, --version  print the version and the build and end\n"
            "  --             end of the options: what follows is the folder, even if it begins\n"
            "                 with -\n"),
    0,  // the options the rooms add, at the end of the paragraph before
    gettext(
      "Keys in the list:\n"
      "  Enter, a double-click   open the file in the lower half, or enter the folder\n"
      "  Backspace               go one folder up\n"
      "  F2, F6                  rename the selected file (a read-only one is refused with\n"
      "                          error 5); a new name with a folder part moves it there\n"
      "  F8, Delete              delete the selected file, read-only too, after a question\n"
      "                          (Tak: yes, Nie: no); on a folder Tak gives error 2 and keeps it\n"
      "  Tab, Shift+Tab          move between the list and the view pane\n"
      "  a letter or digit       go to the next entry that begins with it, [docs] by its d\n"
      "  [                       go to the next folder: from a file to [..], the first one\n"
      "  .                       go to the next entry that begins with a dot: the dotfiles,\n"
      "                          then [..] and the folders such as [.git]\n"
      "In the list and the view pane:\n"
      "  F3                      view the selected file in $PAGER (else less, else more)\n"
      "  F4                      edit the selected file in $VISUAL or $EDITOR (else nano,\n"
      "                          else vi); then the file is shown in the lower half as it\n"
      "                          now is\n"
      "Everywhere:\n"
      "  F10, Ctrl+Q, Ctrl+C, Alt+F4\n"
      "                          end the program; in a box or the rename dialog, as Escape\n"
      "  Ctrl+Z                  suspend the program; the shell's fg brings it back\n"),
    gettext("Finding and following, in the list:\n"
            "  /                       filter the list as you type: the entries whose name holds\n"
            "                          the text, whatever their case and Polish marks (lodz\n"
            "                          finds the Polish city's name too); / again edits it\n"
            "  Esc                     drop the filter\n"
            "In the list and the view pane:\n"
            "  Ctrl+R                  read the folder again (it follows the disk by itself too)\n"
            "  Alt+Left, Alt+Right     back to the folder before, and forward again\n"
            "  Alt+C                   go to a folder typed in: ~ is the home folder, a relative\n"
            "                          path starts from the current one, Tab completes\n"
            "  Alt+.                   hide the entries whose name begins with a dot, or show\n"
            "                          them again\n"
            "  Esc, then the key       the same as Alt with it, where the terminal swallows Alt\n"
            "In a field of the status row (the filter, Alt+C's folder):\n"
            "  Left, Right, Backspace, Delete, Home, End\n"
            "                          edit the text (in the filter Home and End move in the\n"
            "                          list, as Up, Down, Page Up and Page Down do); a text\n"
            "                          given selected is replaced by what is typed\n"
            "  Tab                     in Alt+C's field, complete the folder's name; again: the\n"
            "                          next one that fits\n"
            "  Enter                   take the text: the filter kept, the folder entered\n"
            "  Esc, F10, Ctrl+Q, Ctrl+C\n"
            "                          leave the field; Backspace on an empty filter drops it\n"),
    gettext(
      "$PAGER, $VISUAL and $EDITOR are split into words at blanks, with no shell: \"less -R\"\n"
      "runs less with -R; quotes and $ are taken as they are. The file's path is the last\n"
      "word.\n"),
    gettext("The status row at the bottom shows the current folder, the selected entry's place in\n"
            "the list (12/345: the 12th of 345 entries), its size, modification time and mode (as\n"
            "ls -l shows them; a folder has no size) and hints for the keys, beginning with\n"
            "\"Tab lista\" while the view pane has the focus. An error in a box gives a number:\n"
            "\"man trelmowa\" says what each means.\n"),
    gettext(
      "Exit status: 0 at a normal end, 1 when the terminal cannot be used, 2 for a bad option\n"
      "or a folder that cannot be entered.\n"),
  };
  for (size_t i = 0; i < sizeof pieces / sizeof pieces[0]; i++) {
    if (!pieces[i]) {
      for (int k = 0; optat(k); k++) printopt(gettext(optat(k)->help));
      continue;
    }
    if (i) fputs("\n", stdout);
    fputs(pieces[i], stdout);
  }
  done();
}

// A bad command line, after what is wrong with it: where to look.
static void refuse() {
  fputs(gettext("Try 'trelmowa --help' for more.\n"), stderr);
  exit(exitusage);
}

// A host path (any bytes; relative to the current folder) in its Windows form, each name by its
// one Windows name: the layer then finds each folder on the way as it finds the list's entries.
static bool winform(const char* folder, char* win, int cap) {
  char host[pathcap];
  int n = 0;
  if (folder[0] != '/') {
    if (!curdirhost(host, sizeof host)) return false;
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
    case ERROR_PATH_NOT_FOUND: return gettext("no such folder");
    case ERROR_DIRECTORY: return gettext("not a folder");
    case ERROR_ACCESS_DENIED: return gettext("permission denied");
    case ERROR_FILENAME_EXCED_RANGE: return gettext("the path is too long");
    case ERROR_INVALID_NAME: return gettext("not a name a folder can have");
  }
  return gettext("it cannot be entered");
}

static void cannot(const char* folder, DWORD e) {
  fprintf(stderr, gettext("trelmowa: cannot start in '%s': %s\n"), folder, whynot(e));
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
  fprintf(stderr, gettext("trelmowa: cannot start in the current folder: %s\n"),
          whynot(ERROR_FILENAME_EXCED_RANGE));
  exit(exitusage);
}

// The option of a room's that a is: "--name value" (the value is the next word, in *i) or
// "--name=value"; false when it is none of theirs.
static bool roomopt(char** argv, int argc, int* i) {
  const char* a = argv[*i];
  for (int k = 0; optat(k); k++) {
    const optrow* o = optat(k);
    size_t n = strlen(o->name);
    if (strncmp(a, o->name, n) != 0 || (a[n] && a[n] != '=')) continue;
    if (a[n] == '=') {
      o->take(a + n + 1);
    } else if (*i + 1 < argc) {
      o->take(argv[++*i]);
    } else {
      fprintf(stderr, gettext("trelmowa: the option %s needs a value\n"), o->name);
      refuse();
    }
    return true;
  }
  return false;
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
      printhelp();
    } else if (options && (strcmp(a, "--version") == 0 || strcmp(a, "-V") == 0)) {
      fputs(version, stdout);
      done();
    } else if (options && roomopt(argv, argc, &i)) {
      continue;
    } else if (options && a[0] == '-' && a[1]) {
      fprintf(stderr, gettext("trelmowa: unknown option: %s\n"), a);
      refuse();
    } else if (folder) {
      fprintf(stderr, gettext("trelmowa: one folder at most; also given: %s\n"), a);
      refuse();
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
  langstart();
  args(argc, argv);
  return __real_main();
}
