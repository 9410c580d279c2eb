// End-to-end tests: each scenario starts the browser's test build in a fresh process, in a scratch
// folder with a small fixture, then checks its exit code, its standard output, the scripted
// user's report and the files on disk.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "tests/e2e/fixtures.h"

namespace {

std::string scratch;  // the folder of the running test, ending in a backslash

void putfile(const std::string& path, const std::string& bytes) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
  DWORD n = 0;
  if (!bytes.empty()) WriteFile(h, bytes.data(), (DWORD)bytes.size(), &n, nullptr);
  CloseHandle(h);
  ASSERT_EQ(n, bytes.size()) << path;
}

std::string getfile(const std::string& path) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "(missing)";
  std::string s;
  char buf[4096];
  DWORD n = 0;
  while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0) s.append(buf, n);
  CloseHandle(h);
  return s;
}

void putdir(const std::string& path) { ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << path; }

DWORD attrs(const std::string& path) { return GetFileAttributesA(path.c_str()); }
bool exists(const std::string& path) { return attrs(path) != INVALID_FILE_ATTRIBUTES; }

// Removes a folder and everything in it, by names relative to it (one name may be 255 long).
void removetree(const std::string& dir) {
  char saved[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, saved);
  if (!SetCurrentDirectoryA(dir.c_str())) return;
  WIN32_FIND_DATAA fd;
  HANDLE f = FindFirstFileA("*", &fd);
  if (f != INVALID_HANDLE_VALUE) {
    do {
      std::string n = fd.cFileName;
      if (n == "." || n == "..") continue;
      SetFileAttributesA(n.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        char full[MAX_PATH] = {};
        GetFullPathNameA(n.c_str(), MAX_PATH, full, nullptr);
        removetree(full);
      } else {
        DeleteFileA(n.c_str());
      }
    } while (FindNextFileA(f, &fd));
    FindClose(f);
  }
  SetCurrentDirectoryA(saved);
  RemoveDirectoryA(dir.c_str());
}

std::string progpath() {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string dir = self;
  dir = dir.substr(0, dir.find_last_of("\\/") + 1);
  if (exists(dir + "e2e_prog.exe")) return dir + "e2e_prog.exe";
  return dir + "e2e_prog";
}

struct outcome {
  DWORD code = 0;
  std::string out;     // the program's standard output
  std::string report;  // the scripted user's report
};

// Runs one scenario with the given folder current; a run that outlives the limit is killed.
outcome play(const char* name, const std::string& startdir) {
  outcome o;
  std::string outpath = scratch + "out.txt", errpath = scratch + "err.txt",
              reportpath = scratch + "report.txt";
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  HANDLE out = CreateFileA(outpath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE err = CreateFileA(errpath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = out;
  si.hStdError = err;
  PROCESS_INFORMATION pi = {};
  std::string cmd = "\"" + progpath() + "\" " + name + " \"" + reportpath + "\"";
  BOOL ok = CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, startdir.c_str(),
                           &si, &pi);
  CloseHandle(out);
  CloseHandle(err);
  if (!ok) {
    o.code = 999;
    o.report = "could not start " + cmd;
    return o;
  }
  if (WaitForSingleObject(pi.hProcess, 150000) != WAIT_OBJECT_0) {
    TerminateProcess(pi.hProcess, 998);
    WaitForSingleObject(pi.hProcess, 10000);
  }
  GetExitCodeProcess(pi.hProcess, &o.code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  o.out = getfile(outpath);
  o.report = getfile(reportpath);
  return o;
}

// The scripted user got through every step and saw what it waited for.
void played(const outcome& o) {
  bool done = o.report.find("\r\ndone\r\n") != std::string::npos;
  bool clean = o.report.find("FAIL") == std::string::npos;
  EXPECT_TRUE(done && clean) << "the scripted user's report:\n" << o.report;
}

// A normal end: exit code 0, nothing on standard output, the start folder current again.
void endednormally(const outcome& o, const std::string& startdir) {
  played(o);
  EXPECT_EQ(o.code, 0u);
  EXPECT_EQ(o.out, "");
  std::string cwd = "\r\ncwd " + startdir + "\r\n";
  EXPECT_NE(o.report.find(cwd), std::string::npos) << "the report ends without" << cwd;
}

class e2e : public ::testing::Test {
 protected:
  void SetUp() override {
    static int run = 0;
    char tmp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, tmp);
    scratch = std::string(tmp) + "trel" + std::to_string(GetCurrentProcessId()) + "-" +
              std::to_string(++run) + "\\";
    removetree(scratch.substr(0, scratch.size() - 1));
    putdir(scratch);
    dir = scratch + "f";
    putdir(dir);
  }
  void TearDown() override { removetree(scratch.substr(0, scratch.size() - 1)); }
  std::string at(const std::string& name) { return dir + "\\" + name; }
  std::string dir;  // the fixture, the folder the program starts in
};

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
  endednormally(play("open", dir), dir);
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

}  // namespace
