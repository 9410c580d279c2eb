// --last-dir FILE: at an end by the user or by SIGTERM the folder shown is written into FILE,
// its host path byte for byte, so that a shell function can change to it afterwards.
#include <stdio.h>
#include <string.h>
#include "cmds/cmds.h"
#include "host/kernel32/kernel.h"
#include "host/term/room.h"

static char lastdir[hostpathcap];  // FILE as a host path from the root; "" when not asked
static DWORD failed;               // why FILE could not be written at the end; 0 when it was

// Said once the terminal is given back (a hook of the process's end registered before the
// screen's own, so run after it): the shell function that reads FILE then finds none, and the user knows why.
static void sayfailed() {
  if (failed)
    fprintf(stderr, "trelmowa: --last-dir %s: nie zapisano folderu (błąd %lu)\n", lastdir,
            (unsigned long)failed);
}

// A relative FILE is the shell's: taken from the folder the program starts in.
static void take(const char* value) {
  char cwd[hostpathcap];
  if (!curdirhost(cwd, sizeof cwd)) cwd[0] = 0;
  if (cdresolve(value, cwd, nullptr, lastdir, sizeof lastdir) < 0) lastdir[0] = 0;
  hostonexit(sayfailed);
}

static void leave() {
  char here[hostpathcap], win[MAX_PATH * 4];
  if (!lastdir[0] || !curdirhost(here, sizeof here)) return;
  if (pathwin(lastdir, win, sizeof win) < 0) {
    failed = ERROR_FILENAME_EXCED_RANGE;
    return;
  }
  if (!wholewrite(win, here, (int)strlen(here))) failed = GetLastError() ? GetLastError() : 1;
}

// A line of --help: the terminal translates it as it prints it, xgettext finds it by this name.
static constexpr const char* helptext(const char* s) { return s; }

static const optrow opt = {
  "--last-dir", take, helptext("--last-dir FILE  write the folder shown at the end into FILE")};
static const bool added = optadd(&opt) && endadd(leave);
