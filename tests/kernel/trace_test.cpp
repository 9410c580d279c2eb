// The host layer's trace switch: TRELMOWA_TRACE's channels write the lines they say to the file
// TRELMOWA_TRACEFILE names, added to what it holds, or to one of the temporary folder's; off, the
// program writes nothing.
#include <gtest/gtest.h>
#include <dirent.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <regex>
#include "tests/common/fixture.h"

namespace {

// Lines of the program's calls, as the trace gives them.
const char* const filelines[] = {
  "file CreateFileA \"missing.txt\" -> 0xffffffff err 2",
  "file CreateDirectoryA \"made\" -> 0x1 err ",
  "file GetFileAttributesA \"made\" -> 0x10 err ",
  "file RemoveDirectoryA \"made\" -> 0x1 err ",
};
const char* const msglines[] = {
  "msg 0x[0-9a-f]+ ListBox WM_NCCREATE 0x0 0x[0-9a-f]+ -> 0x1",
  "msg 0x[0-9a-f]+ ListBox LB_ADDSTRING 0x0 0x[0-9a-f]+ -> 0x0",
  "msg 0x[0-9a-f]+ ListBox LB_GETCOUNT 0x0 0x0 -> 0x1",
  "msg 0x[0-9a-f]+ ListBox WM_NCDESTROY 0x0 0x0 -> 0x0",
};

std::string hostcwd() {
  char buf[4096];
  return getcwd(buf, sizeof buf) ? buf : "";
}

// Runs the program with the switch (null: unset) and the file (null: unset).
void traced(const char* channels, const char* file) {
  if (channels)
    setenv("TRELMOWA_TRACE", channels, 1);
  else
    unsetenv("TRELMOWA_TRACE");
  if (file)
    setenv("TRELMOWA_TRACEFILE", file, 1);
  else
    unsetenv("TRELMOWA_TRACEFILE");
  runresult r = runprog(besideme("trace_prog"), "");
  unsetenv("TRELMOWA_TRACE");
  unsetenv("TRELMOWA_TRACEFILE");
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.exitcode, 0u);
}

bool hasline(const std::string& trace, const char* pattern) {
  return std::regex_search(trace, std::regex("(^|\n)" + std::string(pattern)));
}

// The names in a host folder that end with ending.
std::vector<std::string> ending(const std::string& dir, const char* end) {
  std::vector<std::string> found;
  DIR* d = opendir(dir.c_str());
  if (!d) return found;
  while (struct dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n.size() > strlen(end) && n.compare(n.size() - strlen(end), strlen(end), end) == 0)
      found.push_back(n);
  }
  closedir(d);
  return found;
}

TEST(trace, channelswritewhattheysay) {
  scratch s;
  std::string file = hostcwd() + "/named.log";
  struct {
    const char* channels;
    bool files, msgs;
  } cases[] = {{"msg,file", true, true},
               {"file", true, false},
               {"msg", false, true},
               {"nosuch", false, false}};
  for (auto& c : cases) {
    ASSERT_TRUE(putfile("named.log", "before\n"));
    traced(c.channels, file.c_str());
    std::string trace = readall("named.log");
    EXPECT_EQ(trace.rfind("before\n", 0), 0u) << c.channels;  // added to, never replaced
    for (const char* l : filelines)
      EXPECT_EQ(hasline(trace, l), c.files) << c.channels << ": " << l;
    for (const char* l : msglines) EXPECT_EQ(hasline(trace, l), c.msgs) << c.channels << ": " << l;
  }
}

TEST(trace, offwritesnothing) {
  scratch s;
  traced(nullptr, (hostcwd() + "/named.log").c_str());
  EXPECT_FALSE(exists("named.log"));
  EXPECT_TRUE(ending(hostcwd(), ".trace").empty());
}

// Without a file named, the trace goes to the temporary folder, not to the current one.
TEST(trace, defaultfileisinthetemporaryfolder) {
  scratch s;
  ASSERT_TRUE(CreateDirectoryA("tmp", NULL));
  std::string tmp = hostcwd() + "/tmp";
  setenv("TMPDIR", tmp.c_str(), 1);
  traced("msg", nullptr);
  unsetenv("TMPDIR");
  EXPECT_TRUE(ending(hostcwd(), ".trace").empty());
  std::vector<std::string> made = ending(tmp, ".trace");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].rfind("trelmowa-", 0), 0u) << made[0];
  std::string trace = readall(("tmp\\" + made[0]).c_str());
  EXPECT_TRUE(hasline(trace, msglines[1])) << trace;
  EXPECT_FALSE(hasline(trace, filelines[0]));
  DeleteFileA(("tmp\\" + made[0]).c_str());
}

}  // namespace
