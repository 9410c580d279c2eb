// The language of what the terminal program writes on the command line (--help, the usage and its
// messages on standard error): the user's, through gettext, from po/ as the build compiles it.
#include <libintl.h>
#include <limits.h>
#include <locale.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include "host/term/term.h"

enum { exepathcap = PATH_MAX };

// The messages' ids are ASCII, so that they read the same in the program's CP1250 literals as in
// the catalogue. A translation comes in the charset of the user's locale (LC_CTYPE), the one the
// terminal shows, which gettext converts the catalogue's UTF-8 to by itself: no codeset is bound.
void langstart() {
  setlocale(LC_CTYPE, "");
  setlocale(LC_MESSAGES, "");
  textdomain("trelmowa");
  // A build folder holds its translations beside the program (build/host/locale); an install has
  // them where it put them from its own bin/ (TREL_LOCALEREL, ../share/locale), so an install
  // under any prefix finds its own. /usr/bin/locale is a program, not such a folder. Where the
  // program's place cannot be read, gettext looks in the system's place.
  char dir[exepathcap];
  ssize_t n = readlink("/proc/self/exe", dir, sizeof dir - 1);
  if (n <= 0) return;
  dir[n] = 0;
  char* slash = strrchr(dir, '/');
  if (!slash) return;
  slash[1] = 0;
  size_t len = strlen(dir);
  static const char beside[] = "locale", installed[] = TREL_LOCALEREL;
  if (len + sizeof installed > sizeof dir || len + sizeof beside > sizeof dir) return;
  memcpy(dir + len, beside, sizeof beside);
  struct stat st;
  if (stat(dir, &st) != 0 || !S_ISDIR(st.st_mode)) memcpy(dir + len, installed, sizeof installed);
  bindtextdomain("trelmowa", dir);
}
