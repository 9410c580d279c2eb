// The looks of the folder list's entries: LS_COLORS as ls reads it, dircolors' defaults without
// it, none with NO_COLOR. The environment is read once in a run, so each case runs in a child.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "host/term/term.h"

static const lslook* table;
void scrlooks(const lslook* t, int n) { table = n > 0 ? t : nullptr; }

struct want {
  short fg, bg;
  unsigned bits;
};
static const want nolook = {-2, -2, 0};

// The look a child finds for an entry, with LS_COLORS and NO_COLOR as given (null: unset).
static want lookin(const char* lscolors, const char* nocolor, unsigned mode, unsigned target,
                   const char* name) {
  int p[2];
  if (pipe(p) != 0) return {-3, -3, 0};
  pid_t pid = fork();
  if (pid == 0) {
    close(p[0]);
    if (lscolors)
      setenv("LS_COLORS", lscolors, 1);
    else
      unsetenv("LS_COLORS");
    if (nocolor)
      setenv("NO_COLOR", nocolor, 1);
    else
      unsetenv("NO_COLOR");
    int k = lsfind(mode, target, name, (int)strlen(name));
    want w = k >= 0 && table ? want{table[k].fg, table[k].bg, table[k].bits} : nolook;
    _exit(write(p[1], &w, sizeof w) == sizeof w ? 0 : 1);
  }
  close(p[1]);
  want w = {-3, -3, 0};
  if (read(p[0], &w, sizeof w) != sizeof w) w = {-3, -3, 0};
  close(p[0]);
  waitpid(pid, nullptr, 0);
  return w;
}

static const unsigned file = S_IFREG | 0644, exe = S_IFREG | 0755, dir = S_IFDIR | 0755,
                      lnk = S_IFLNK | 0777;

struct lookcase {
  const char* lscolors;
  const char* nocolor;
  unsigned mode, target;
  const char* name;
  want look;
};

static void check(const lookcase* cases, int n) {
  for (int i = 0; i < n; i++) {
    const lookcase& c = cases[i];
    want w = lookin(c.lscolors, c.nocolor, c.mode, c.target, c.name);
    EXPECT_EQ(w.fg, c.look.fg) << i << " " << c.name;
    EXPECT_EQ(w.bg, c.look.bg) << i << " " << c.name;
    EXPECT_EQ(w.bits, c.look.bits) << i << " " << c.name;
  }
}

// Without LS_COLORS, dircolors' database: each kind, the modes, a suffix in either case.
TEST(lscolors, dircolorsdefaults) {
  const lookcase cases[] = {
    {nullptr, nullptr, dir, 0, "[d]", {4, -1, lsbold}},
    {nullptr, nullptr, lnk, file, "l", {6, -1, lsbold}},
    {nullptr, nullptr, lnk, 0, "l", {1, 0, lsbold}},  // an orphan
    {nullptr, nullptr, S_IFIFO | 0644, 0, "p", {3, 0, 0}},
    {nullptr, nullptr, S_IFSOCK | 0755, 0, "s", {5, -1, lsbold}},
    {nullptr, nullptr, S_IFBLK | 0660, 0, "b", {3, 0, lsbold}},
    {nullptr, nullptr, S_IFCHR | 0660, 0, "c", {3, 0, lsbold}},
    {nullptr, nullptr, exe, 0, "run", {2, -1, lsbold}},
    {nullptr, nullptr, exe | S_ISUID, 0, "su", {7, 1, 0}},
    {nullptr, nullptr, exe | S_ISGID, 0, "sg", {0, 3, 0}},
    {nullptr, nullptr, dir | S_ISVTX | S_IWOTH, 0, "[tmp]", {0, 2, 0}},
    {nullptr, nullptr, dir | S_IWOTH, 0, "[ow]", {4, 2, 0}},
    {nullptr, nullptr, dir | S_ISVTX, 0, "[st]", {7, 4, 0}},
    {nullptr, nullptr, file, 0, "a.tar", {1, -1, lsbold}},
    {nullptr, nullptr, file, 0, "A.TAR", {1, -1, lsbold}},
    {nullptr, nullptr, exe, 0, "a.tar", {2, -1, lsbold}},  // executable before its suffix
    {nullptr, nullptr, file, 0, "plain.txt", nolook},
    {"", nullptr, dir, 0, "[d]", {4, -1, lsbold}},  // empty: as unset
  };
  check(cases, sizeof cases / sizeof cases[0]);
}

// LS_COLORS' own: its keys, the longest suffix, a link as its target, 256 and 24-bit colours,
// a kind it leaves out uncoloured; NO_COLOR set (not empty) turns all of them off.
TEST(lscolors, lscolorsandnocolor) {
  const char* mine =
    "di=35:ex=4;32:*.gz=34:*.tar.gz=36:*.GZ=33:ln=target:fi=38;5;208:"
    "so=38;2;255;0;0:pi=7:bad:=1:*x=";
  const lookcase cases[] = {
    {mine, nullptr, dir, 0, "[d]", {5, -1, 0}},
    {mine, nullptr, exe, 0, "e", {2, -1, lsunder}},
    {mine, nullptr, file, 0, "a.gz", {4, -1, 0}},
    {mine, nullptr, file, 0, "a.tar.gz", {6, -1, 0}},
    {mine, nullptr, file, 0, "a.GZ", {3, -1, 0}},  // the same case first
    {mine, nullptr, file, 0, "plain", {208, -1, 0}},
    {mine, nullptr, S_IFSOCK | 0755, 0, "s", {196, -1, 0}},
    {mine, nullptr, S_IFIFO | 0644, 0, "p", {-1, -1, lsreverse}},
    {mine, nullptr, lnk, exe, "l", {2, -1, lsunder}},
    {mine, nullptr, lnk, dir, "[l]", {5, -1, 0}},
    {mine, nullptr, lnk, 0, "o", nolook},             // no or, and ln is its target's
    {mine, nullptr, S_IFBLK | 0660, 0, "b", nolook},  // no bd
    {mine, "1", dir, 0, "[d]", nolook},
    {nullptr, "1", exe, 0, "e", nolook},
    {nullptr, "", exe, 0, "e", {2, -1, lsbold}},
    {"ln=01;36:or=00", nullptr, lnk, 0, "o", {6, -1, lsbold}},  // or of none: as a link
  };
  check(cases, sizeof cases / sizeof cases[0]);
}
