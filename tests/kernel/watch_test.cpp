// Following a folder: what another program's changes to it read as, the folder's own removal and
// move, an overflowed queue, and a batch larger than the caller's room.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>
#include "host/kernel32/kernel.h"
#include "tests/common/fixture.h"

namespace {
struct seen {
  int kind;
  std::string name;
  bool operator==(const seen& o) const { return kind == o.kind && name == o.name; }
};

// What the watch reports, read until want events came or a generous limit passed.
std::vector<seen> readsome(size_t want) {
  std::vector<seen> got;
  watchev evs[4];
  for (int tries = 0; tries < 3000 && got.size() < want; tries++) {
    int n = watchread(evs, 4);
    for (int i = 0; i < n; i++) got.push_back({evs[i].kind, evs[i].name});
    if (n == 0) usleep(1000);
  }
  return got;
}

std::string here() {
  char p[4096];
  return getcwd(p, sizeof p) ? p : "";
}

void touch(const char* name) { close(open(name, O_CREAT | O_WRONLY, 0644)); }
}  // namespace

TEST(watch, entriescomeandgobyhostname) {
  scratch s;
  touch("old.txt");
  ASSERT_TRUE(watchstart(here().c_str()));
  touch("Łódź.txt");
  ASSERT_EQ(mkdir("sub", 0755), 0);
  ASSERT_EQ(rename("old.txt", "new.txt"), 0);
  ASSERT_EQ(unlink("Łódź.txt"), 0);
  std::vector<seen> want = {{watchadded, "Łódź.txt"},
                            {watchadded, "sub"},
                            {watchremoved, "old.txt"},
                            {watchadded, "new.txt"},
                            {watchremoved, "Łódź.txt"}};
  EXPECT_EQ(readsome(want.size()), want);
  // Nothing more: a read with nothing queued returns at once.
  watchev ev;
  EXPECT_EQ(watchread(&ev, 1), 0);
  // A change inside a subfolder is not the folder's.
  touch("sub/inner");
  EXPECT_EQ(watchread(&ev, 1), 0);
  watchstop();
}

TEST(watch, thefolderremovedormoved) {
  scratch s;
  ASSERT_EQ(mkdir("a", 0755), 0);
  std::string a = here() + "/a", b = here() + "/b";
  ASSERT_TRUE(watchstart(a.c_str()));
  ASSERT_EQ(rename("a", "b"), 0);
  std::vector<seen> moved = {{watchmoved, ""}};
  EXPECT_EQ(readsome(1), moved);
  char where[4096];
  ASSERT_TRUE(watchwhere(where, sizeof where));
  EXPECT_EQ(std::string(where), b);
  ASSERT_EQ(rmdir("b"), 0);
  std::vector<seen> gone = {{watchgone, ""}};
  EXPECT_EQ(readsome(1), gone);
  EXPECT_FALSE(watchwhere(where, sizeof where));
  watchev ev;
  EXPECT_EQ(watchread(&ev, 1), 0);
  watchstop();
}

TEST(watch, abatchlargerthanthecallersroom) {
  scratch s;
  ASSERT_TRUE(watchstart(here().c_str()));
  const int files = 500;  // more than one read of the kernel's takes
  for (int i = 0; i < files; i++) {
    char name[64];
    snprintf(name, sizeof name, "plik_%05d_%s", i, std::string(180, 'x').c_str());
    touch(name);
  }
  std::vector<seen> got = readsome(files);
  ASSERT_EQ(got.size(), (size_t)files);
  for (int i = 0; i < files; i++) {
    EXPECT_EQ(got[i].kind, watchadded);
    EXPECT_EQ(got[i].name.substr(0, 10),
              "plik_" + std::string(5 - std::to_string(i).size(), '0') + std::to_string(i));
  }
  watchstop();
}

// More changes than the kernel queues: the overflow is said, so that the folder is read again.
TEST(watch, anoverflowedqueueissaid) {
  scratch s;
  int queued = 16384;
  if (FILE* f = fopen("/proc/sys/fs/inotify/max_queued_events", "r")) {
    if (fscanf(f, "%d", &queued) != 1) queued = 16384;
    fclose(f);
  }
  ASSERT_TRUE(watchstart(here().c_str()));
  for (int i = 0; i <= queued; i++) {
    char name[32];
    snprintf(name, sizeof name, "f%d", i);
    touch(name);
  }
  bool overflow = false;
  watchev evs[64];
  for (int n; !overflow && (n = watchread(evs, 64)) > 0;)
    for (int i = 0; i < n; i++) overflow |= evs[i].kind == watchoverflow;
  EXPECT_TRUE(overflow);
  watchstop();
}

TEST(watch, nofolderandstartingagain) {
  scratch s;
  EXPECT_FALSE(watchstart((here() + "/nothere").c_str()));
  touch("file");
  EXPECT_FALSE(watchstart((here() + "/file").c_str()));
  watchev ev;
  EXPECT_EQ(watchread(&ev, 1), 0);
  ASSERT_EQ(mkdir("one", 0755), 0);
  ASSERT_EQ(mkdir("two", 0755), 0);
  ASSERT_TRUE(watchstart((here() + "/one").c_str()));
  ASSERT_TRUE(watchstart((here() + "/two").c_str()));  // one is let go
  touch("one/x");
  touch("two/y");
  std::vector<seen> want = {{watchadded, "y"}};
  EXPECT_EQ(readsome(1), want);
  EXPECT_EQ(watchread(&ev, 1), 0);
  watchstop();
}
