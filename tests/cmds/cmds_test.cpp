// The commands' pieces that need Win32 calls alone: the history's two sides, a typed path as a
// folder, Tab's matches in a folder, and a file written whole or not at all.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>
#include "cmds/cmds.h"
#include "tests/common/fixture.h"

static place at(const char* host, const char* sel = "") {
  place p;
  snprintf(p.host, sizeof p.host, "%s", host);
  snprintf(p.sel, sizeof p.sel, "%s", sel);
  return p;
}

TEST(cmds, historysidesnewestfirstoldestdropped) {
  ringclear(ringback);
  ringclear(ringforward);
  place p;
  EXPECT_FALSE(ringpop(ringback, &p));
  for (int i = 0; i < ringmax + 5; i++) {
    std::string h = "/f" + std::to_string(i);
    place q = at(h.c_str(), "a.txt");
    ringpush(ringback, &q);
  }
  place f = at("/fwd", "[sub]");
  ringpush(ringforward, &f);
  EXPECT_EQ(ringcount(ringback), ringmax);
  for (int i = ringmax + 4; i >= 5; i--) {
    ASSERT_TRUE(ringpop(ringback, &p));
    EXPECT_EQ(std::string(p.host), "/f" + std::to_string(i));
    EXPECT_EQ(std::string(p.sel), "a.txt");
  }
  EXPECT_FALSE(ringpop(ringback, &p));
  ASSERT_TRUE(ringpop(ringforward, &p));
  EXPECT_EQ(std::string(p.host), "/fwd");
  EXPECT_EQ(std::string(p.sel), "[sub]");
  ringpush(ringforward, &f);
  ringclear(ringforward);
  EXPECT_FALSE(ringpop(ringforward, &p));
}

TEST(cmds, typedpathsasfolders) {
  const char* home = "/home/ola";
  const char* cur = "/srv/dane";
  struct {
    const char* typed;
    const char* want;  // null: no folder named
  } cases[] = {
    {"~", "/home/ola"},
    {"~/", "/home/ola"},
    {"~/Pobrane/../Dokumenty/", "/home/ola/Dokumenty"},
    {"~ola", "/srv/dane/~ola"},  // ~user is a name like any other
    {"~/~", "/home/ola/~"},
    {"raporty", "/srv/dane/raporty"},
    {"./a/./b", "/srv/dane/a/b"},
    {"..", "/srv"},
    {"../../../..", "/"},
    {"/", "/"},
    {"//etc//ssh/", "/etc/ssh"},
    {"/a b/Łódź", "/a b/Łódź"},
    {"", "/srv/dane"},
  };
  for (const auto& c : cases) {
    char out[hostpathcap];
    int n = cdresolve(c.typed, cur, home, out, sizeof out);
    ASSERT_GE(n, 0) << c.typed;
    EXPECT_EQ(std::string(out), c.want) << c.typed;
    EXPECT_EQ(n, (int)strlen(c.want)) << c.typed;
  }
  char out[hostpathcap];
  EXPECT_EQ(cdresolve("~", cur, "", out, sizeof out), -1);  // no home
  EXPECT_EQ(cdresolve("~/x", cur, nullptr, out, sizeof out), -1);
  // The longest path there is room for, and one byte past it.
  std::string name(hostpathmax - 1, 'x');
  EXPECT_EQ(cdresolve(name.c_str(), "/", home, out, sizeof out), hostpathmax);
  std::string more(hostpathmax, 'x');
  EXPECT_EQ(cdresolve(more.c_str(), "/", home, out, sizeof out), -1);
  EXPECT_EQ(cdresolve("x", "/a", home, out, 4), -1);
  EXPECT_EQ(cdresolve("x", "/a", home, out, 5), 4);
}

TEST(cmds, tabmatchesfoldersonlyinlistorder) {
  scratch s;
  for (const char* d : {"Dom", "dokumenty2", "Dokumenty", "Pobrane", "Do"})
    ASSERT_TRUE(CreateDirectoryA(d, NULL)) << d;
  ASSERT_TRUE(putfile("Dokument.txt", "x"));
  static completion c;
  struct {
    const char* prefix;
    std::vector<std::string> want;
    int common;
  } cases[] = {
    {"Do", {"Do", "Dokumenty", "Dom"}, 2},
    {"Dok", {"Dokumenty"}, 9},
    {"do", {"dokumenty2"}, 10},
    {"", {"Do", "Dokumenty", "dokumenty2", "Dom", "Pobrane"}, 0},
    {"x", {}, 0},
  };
  for (const auto& k : cases) {
    ASSERT_TRUE(completefind(s.dir.c_str(), k.prefix, &c)) << k.prefix;
    std::vector<std::string> got(c.names, c.names + c.n);
    EXPECT_EQ(got, k.want) << k.prefix;
    EXPECT_EQ(c.all, (int)k.want.size()) << k.prefix;
    if (c.all) { EXPECT_EQ(c.common, k.common) << k.prefix; }
  }
  EXPECT_FALSE(completefind((s.dir + "\\nothere").c_str(), "", &c));
}

TEST(cmds, afilewrittenwholeornotatall) {
  scratch s;
  std::string file = s.dir + "\\last";
  ASSERT_TRUE(wholewrite(file.c_str(), "/tmp/a", 6));
  EXPECT_EQ(readall("last"), "/tmp/a");
  ASSERT_TRUE(wholewrite(file.c_str(), "/b", 2));  // in place of the one there
  EXPECT_EQ(readall("last"), "/b");
  // Nothing else is left beside it.
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((s.dir + "\\*").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  int files = 0;
  do files += !(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  while (FindNextFileA(h, &fd));
  FindClose(h);
  EXPECT_EQ(files, 1);
  // A folder in its place is never replaced, and nothing is left beside it.
  ASSERT_TRUE(CreateDirectoryA("dir", NULL));
  EXPECT_FALSE(wholewrite((s.dir + "\\dir").c_str(), "x", 1));
  EXPECT_NE(GetFileAttributesA("dir") & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_FALSE(wholewrite((s.dir + "\\nofolder\\last").c_str(), "x", 1));
  h = FindFirstFileA((s.dir + "\\*.new").c_str(), &fd);
  EXPECT_EQ(h, INVALID_HANDLE_VALUE);
  if (h != INVALID_HANDLE_VALUE) FindClose(h);
}
