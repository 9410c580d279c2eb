// What the folder list's rows show of each entry: its kind and its link's target's, by the text
// the listing gave it, as the layer's own name mapping finds it.
#include <gtest/gtest.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <string>
#include "host/kernel32/codepage.h"
#include "host/kernel32/kernel.h"
#include "tests/common/fixture.h"

enum { none = 0, reg = S_IFREG, dir = S_IFDIR, lnk = S_IFLNK, fifo = S_IFIFO, sock = S_IFSOCK };

// Narrow literals are CP1250 here: a host name (UTF-8) is written as its bytes.
static void makefixture() {
  ASSERT_EQ(mkdir("dir", 0755), 0);
  ASSERT_TRUE(putfile("plain.txt", "x"));
  ASSERT_TRUE(putfile("run.sh", "#!/bin/sh\n"));
  ASSERT_EQ(chmod("run.sh", 0755), 0);
  ASSERT_EQ(symlink("plain.txt", "link"), 0);
  ASSERT_EQ(symlink("nothere", "orphan"), 0);
  ASSERT_EQ(symlink("dir", "dirlink"), 0);
  ASSERT_EQ(symlink("orphan", "linktoorphan"), 0);
  ASSERT_EQ(mkfifo("fifo", 0644), 0);
  int s = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a = {};
  a.sun_family = AF_UNIX;
  strcpy(a.sun_path, "sock");
  ASSERT_EQ(bind(s, (sockaddr*)&a, sizeof a), 0);
  close(s);
  FILE* f = fopen("\xc5\x82\xc3\xb3\x64\xc5\xba.txt", "w");  // łódź.txt
  ASSERT_TRUE(f);
  fclose(f);
  f = fopen("\xe6\x97\xa5.txt", "w");  // a character CP1250 lacks: its name is escaped
  ASSERT_TRUE(f);
  fclose(f);
  f = fopen("[b]", "w");  // a file whose name is in brackets, no folder b
  ASSERT_TRUE(f);
  fclose(f);
}

TEST(kinds, eachentrybyitslisttext) {
  scratch s;
  makefixture();
  char escaped[64];
  int n = cpwinname("\xe6\x97\xa5.txt", 7, escaped, sizeof escaped);
  ASSERT_GT(n, 0);
  std::string esc(escaped, (size_t)n);
  // A file named in brackets is listed escaped, so that it is not taken for a folder.
  n = cpwinname("[b]", 3, escaped, sizeof escaped);
  ASSERT_GT(n, 0);
  std::string bracketed(escaped, (size_t)n);
  struct {
    const char* text;
    unsigned type, target;
  } cases[] = {
    {"plain.txt", reg, none}, {"run.sh", reg, none},       {"link", lnk, reg},
    {"orphan", lnk, none},    {"linktoorphan", lnk, none}, {"fifo", fifo, none},
    {"sock", sock, none},     {"[dir]", dir, none},        {"[dirlink]", lnk, dir},
    {"łódź.txt", reg, none},  {esc.c_str(), reg, none},    {bracketed.c_str(), reg, none},
    {"[b]", none, none},      {"[..]", none, none},        {"[-c-]", none, none},
    {"gone.txt", none, none}, {"[plain.txt]", none, none}, {"?.txt", none, none},
    {"", none, none},
  };
  const int count = sizeof cases / sizeof cases[0];
  const char* texts[count];
  for (int i = 0; i < count; i++) texts[i] = cases[i].text;
  dirkind got[count];
  ASSERT_TRUE(dirkinds(texts, count, got, true));
  for (int i = 0; i < count; i++) {
    EXPECT_EQ(got[i].mode & S_IFMT, cases[i].type) << cases[i].text;
    EXPECT_EQ(got[i].target & S_IFMT, cases[i].target) << cases[i].text;
  }
  EXPECT_EQ(got[1].mode & 0777, 0755u);
  EXPECT_EQ(got[0].mode & 0111, 0u);
}

// The same rows asked again after a change on the disk show the change: what was read whole is
// not kept by the kernel side.
TEST(kinds, askedagainreadsanew) {
  scratch s;
  ASSERT_TRUE(putfile("a.sh", "x"));
  const char* texts[] = {"a.sh", "b"};
  dirkind got[2];
  ASSERT_TRUE(dirkinds(texts, 2, got, true));
  EXPECT_EQ(got[0].mode & 0111, 0u);
  EXPECT_EQ(got[1].mode, 0u);
  ASSERT_EQ(chmod("a.sh", 0755), 0);
  ASSERT_EQ(symlink("a.sh", "b"), 0);
  // Without waiting: what came is the new, and the rest comes to a later ask.
  bool all = dirkinds(texts, 2, got, false);
  for (int tries = 0; !all && tries < 30000; tries++) {
    for (const dirkind& k : got)
      if (k.came) { EXPECT_NE(k.mode & 0111, 0u); }
    usleep(1000);
    all = dirkinds(texts, 2, got, false);
  }
  ASSERT_TRUE(all);
  EXPECT_EQ(got[0].mode & 0111, 0111u);
  EXPECT_EQ(got[1].mode & S_IFMT, (unsigned)S_IFLNK);
  EXPECT_EQ(got[1].target & S_IFMT, (unsigned)S_IFREG);
}

// A screen's rows at most; more, and nothing is read.
TEST(kinds, asmanyasascreenholds) {
  scratch s;
  ASSERT_TRUE(putfile("f", "x"));
  static const char* texts[kindsmax + 1];
  for (const char*& t : texts) t = "f";
  static dirkind got[kindsmax + 1];
  ASSERT_TRUE(dirkinds(texts, kindsmax, got, true));
  EXPECT_EQ(got[kindsmax - 1].mode & S_IFMT, (unsigned)S_IFREG);
  EXPECT_FALSE(dirkinds(texts, kindsmax + 1, got, true));
  EXPECT_TRUE(dirkinds(texts, 0, got, true));
}
