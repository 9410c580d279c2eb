// End-to-end tests: each scenario starts the browser's test build in a fresh process, in a scratch
// folder with a small fixture, then checks its exit code, its standard output, the scripted
// user's report and the files on disk.
#include "tests/e2e/fixtures.h"
#include "tests/e2e/harness.h"

TEST_F(e2e, start) {
  putfile(at("b.txt"), "b");
  putfile(at("a.txt"), "a");
  putfile(at("C.txt"), "c");
  putdir(at("zeta"));
  putdir(at("alfa"));
  endednormally(play("start", dir), dir);
}

TEST_F(e2e, keys) {
  putfile(at("a.txt"), "hello");
  putdir(at("sub"));
  endednormally(play("keys", dir), dir);
  EXPECT_EQ(getfile(at("a.txt")), "hello");
  EXPECT_TRUE(exists(at("sub")));
}

TEST_F(e2e, open) {
  putfile(at("tekst.txt"), text100());
  putfile(at("duzy.txt"), text30000());
  putfile(at("zera.bin"), withnuls());
  putfile(at("pusty.txt"), "");
  putfile(at("ro.txt"), "tylko do odczytu\r\n");
  ASSERT_TRUE(SetFileAttributesA(at("ro.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  // Showing a file changes nothing of it, not even for a moment: a change of its attributes
  // (under Wine a change of the host file's mode) would move its change time.
  long long rotime = changetime(at("ro.txt")), texttime = changetime(at("tekst.txt"));
  ASSERT_NE(rotime, -1);
  endednormally(play("open", dir), dir);
  EXPECT_EQ(changetime(at("ro.txt")), rotime);
  EXPECT_EQ(changetime(at("tekst.txt")), texttime);
  EXPECT_EQ(getfile(at("tekst.txt")), text100());
  EXPECT_EQ(getfile(at("duzy.txt")), text30000());
  EXPECT_EQ(getfile(at("zera.bin")), withnuls());
  EXPECT_EQ(getfile(at("ro.txt")), "tylko do odczytu\r\n");
  EXPECT_TRUE(attrs(at("ro.txt")) & FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(attrs(at("tekst.txt")) & FILE_ATTRIBUTE_READONLY);
}

TEST_F(e2e, navigate) {
  putfile(at("plik.txt"), "p");
  putdir(at("sub"));
  putfile(at("sub\\inner.txt"), "i");
  putdir(at("sub\\deep"));
  putfile(at("sub\\deep\\x.txt"), "x");
  putdir(at("-q-"));
  // It ends at the root of C:, so the start folder is current again only by the program's end.
  endednormally(play("navigate", dir), dir);
  EXPECT_EQ(getfile(at("sub\\deep\\x.txt")), "x");
}

TEST_F(e2e, rename) {
  putfile(at("a.txt"), "A");
  putfile(at("b.txt"), "B");
  putfile(at("c.txt"), "C");
  endednormally(play("rename", dir), dir);
  EXPECT_FALSE(exists(at("a.txt")));
  EXPECT_EQ(getfile(at("nowy.txt")), "A");
  EXPECT_EQ(getfile(at("b.txt")), "B");
  EXPECT_EQ(getfile(at("c.txt")), "C");
  for (const char* n : {"x1", "x2", "x3"}) EXPECT_FALSE(exists(at(n))) << n;
}

TEST_F(e2e, renamefail) {
  putfile(at("a.txt"), "A");
  putfile(at("b.txt"), "B");
  putfile(at("ro.txt"), "R");
  ASSERT_TRUE(SetFileAttributesA(at("ro.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  putdir(at("dir"));
  endednormally(play("renamefail", dir), dir);
  EXPECT_EQ(getfile(at("a.txt")), "A");
  EXPECT_EQ(getfile(at("b.txt")), "B");
  EXPECT_EQ(getfile(at("ro.txt")), "R");
  EXPECT_TRUE(attrs(at("ro.txt")) & FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(attrs(at("dir")) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(e2e, erase) {
  putfile(at("a.txt"), "A");
  putfile(at("b.txt"), "B");
  putfile(at("c.txt"), "C");
  putfile(at("ro.txt"), "R");
  ASSERT_TRUE(SetFileAttributesA(at("ro.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  putfile(at(".ukryty"), "H");
  SetFileAttributesA(at(".ukryty").c_str(), FILE_ATTRIBUTE_HIDDEN);
  ASSERT_TRUE(attrs(at(".ukryty")) & FILE_ATTRIBUTE_HIDDEN);
  putdir(at("dir"));
  // A name of 255 characters fits only relative to its folder.
  char saved[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, saved);
  ASSERT_TRUE(SetCurrentDirectoryA(dir.c_str()));
  putfile(longname(), "L");
  SetCurrentDirectoryA(saved);
  endednormally(play("erase", dir), dir);
  for (const char* n : {"a.txt", "ro.txt", ".ukryty"}) EXPECT_FALSE(exists(at(n))) << n;
  EXPECT_EQ(getfile(at("b.txt")), "B");
  EXPECT_EQ(getfile(at("c.txt")), "C");
  EXPECT_TRUE(attrs(at("dir")) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(e2e, held) {
  putfile(at("a.txt"), "A");
  putfile(at("held.txt"), "H");
  ASSERT_TRUE(SetFileAttributesA(at("held.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  // Another program holds the file open: it may be read and written beside it, not deleted.
  HANDLE h = CreateFileA(at("held.txt").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  outcome o = play("held", dir);
  CloseHandle(h);
  endednormally(o, dir);
  EXPECT_EQ(getfile(at("held.txt")), "H");
  EXPECT_TRUE(attrs(at("held.txt")) & FILE_ATTRIBUTE_READONLY);
}

TEST_F(e2e, removed) {
  putdir(at("start"));
  outcome o = play("removed", at("start"));
  played(o);
  EXPECT_EQ(o.code, 3u);
  EXPECT_EQ(o.out.rfind("Runtime error 3 at $", 0), 0u) << o.out;
  EXPECT_NE(o.report.find("\r\ncwd " + dir + "\r\n"), std::string::npos);
}

// 257 characters: within a Windows path, past a short string, whose first 255 name no folder.
static std::string longstart(const std::string& dir) {
  std::string deep = dir + "\\" + std::string(249 - dir.size(), 'd');
  putdir(deep);
  deep += "\\xxxxxx";
  putdir(deep);
  return deep;
}

TEST_F(e2e, longstart) {
  std::string deep = longstart(dir);
  ASSERT_EQ(deep.size(), 257u);
  endednormally(play("longstart", deep), deep);
}

TEST_F(e2e, longstartremoved) {
  std::string deep = longstart(dir);
  ASSERT_EQ(deep.size(), 257u);
  outcome o = play("longremoved", deep);
  played(o);
  EXPECT_EQ(o.code, 3u);
  EXPECT_EQ(o.out.rfind("Runtime error 3 at $", 0), 0u) << o.out;
  EXPECT_FALSE(exists(deep));
}

TEST_F(e2e, readablenotwritable) {
  // A file the user may read but not write: /etc/passwd, as an ordinary user (the Wine user under
  // Wine) meets it.
  const std::string etc = "Z:\\etc";
  endednormally(play("etc", etc), etc);
}

TEST_F(e2e, big) {
  putsparse(at("trzy.bin"), bighead(), bigsize(3));
  putsparse(at("piec.bin"), bighead(), bigsize(5));
  endednormally(play("big", dir), dir);
}

// Files of the kernel's as Windows reaches them through Z: (Wine, and the host alike). The
// folders are links on the way, so the folder the program ends in reads otherwise.
TEST_F(e2e, procfiles) {
  const std::string self = "Z:\\proc\\self";
  if (!exists(self + "\\mem")) GTEST_SKIP() << "no /proc at Z:";
  endedclean(play("procfiles", self));
}

TEST_F(e2e, sysfiles) {
  const std::string lo = "Z:\\sys\\class\\net\\lo";
  if (!exists(lo + "\\speed")) GTEST_SKIP() << "no /sys at Z:";
  endedclean(play("sysfiles", lo));
}
