// The file and directory services on real files in a scratch folder: result codes, states,
// what a pending code blocks, and names that are not files.
#include <gtest/gtest.h>
#include "tests/common/children.h"
#include "tests/common/fixture.h"
#include "rt/files.h"
#include <string.h>

namespace {

struct files : ::testing::Test {
  scratch s;
  filevar f;
  void SetUp() override { iocode = 0; }
  void TearDown() override {
    if (f.state == fminout && iotake() == 0) fvclose(f);
    iocode = 0;
  }
  void bind(const char* name) { fvbind(f, mkstr(name)); }
};

std::string text(const shortstr& s) { return std::string((const char*)s.ch, s.len); }

TEST_F(files, readsrecordsuntiltheend) {
  ASSERT_TRUE(putfile("five", "hello"));
  bind("five");
  EXPECT_EQ(f.handle, INVALID_HANDLE_VALUE);
  EXPECT_EQ(f.state, fmclosed);
  EXPECT_STREQ(f.name, "five");
  fvopen(f, 1);
  ASSERT_EQ(iotake(), 0);
  EXPECT_EQ(f.state, fminout);
  EXPECT_EQ(f.recsize, 1);
  static char buf[20480];
  uint16_t got = 99;
  fvread(f, buf, 2, got);
  EXPECT_EQ(got, 2);
  EXPECT_EQ(fvsize(f), 5);
  fvread(f, buf, 20480, got);  // the position survives fvsize
  EXPECT_EQ(iotake(), 0);
  EXPECT_EQ(got, 3);
  EXPECT_EQ(std::string(buf, 3), "llo");
  fvread(f, buf, 20480, got);
  EXPECT_EQ(iotake(), 0);
  EXPECT_EQ(got, 0);
  fvclose(f);
  EXPECT_EQ(iotake(), 0);
  EXPECT_EQ(f.state, fmclosed);
  fvclose(f);
  EXPECT_EQ(iotake(), 103);
}

TEST_F(files, wholerecordsonly) {
  ASSERT_TRUE(putfile("seven", "1234567"));
  bind("seven");
  fvopen(f, 3);
  ASSERT_EQ(iotake(), 0);
  EXPECT_EQ(fvsize(f), 2);
  char buf[30];
  uint16_t got;
  fvread(f, buf, 10, got);
  EXPECT_EQ(iotake(), 0);
  EXPECT_EQ(got, 2);
}

TEST_F(files, readonlyfileopensonlyafterclearing) {
  ASSERT_TRUE(putfile("ro", "x"));
  ASSERT_TRUE(SetFileAttributesA("ro", FILE_ATTRIBUTE_READONLY));
  bind("ro");
  uint16_t attr;
  fvgetattr(f, attr);
  EXPECT_EQ(attrerr, 0);
  EXPECT_TRUE(attr & FILE_ATTRIBUTE_READONLY);
  fvopen(f, 1);
  EXPECT_EQ(iotake(), 5);
  EXPECT_EQ(f.state, fminout);  // a failed open too
  EXPECT_EQ(f.handle, INVALID_HANDLE_VALUE);
  fvclose(f);
  EXPECT_EQ(iotake(), 0);
  EXPECT_EQ(f.state, fmclosed);
  fvsetattr(f, FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(attrerr, 0);
  fvgetattr(f, attr);
  EXPECT_EQ(attr, FILE_ATTRIBUTE_ARCHIVE);
  fvopen(f, 1);
  EXPECT_EQ(iotake(), 0);
}

TEST_F(files, afileheldopenisrefused) {
  ASSERT_TRUE(putfile("held", "x"));
  for (DWORD share : {(DWORD)0, (DWORD)(FILE_SHARE_READ | FILE_SHARE_WRITE)}) {
    HANDLE h = CreateFileA("held", GENERIC_READ, share, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    bind("held");
    fvopen(f, 1);
    EXPECT_EQ(iotake(), 5) << share;
    fvclose(f);
    CloseHandle(h);
  }
  // And an open record grants no sharing to others.
  bind("held");
  fvopen(f, 1);
  ASSERT_EQ(iotake(), 0);
  HANDLE h = CreateFileA("held", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                         OPEN_EXISTING, 0, NULL);
  EXPECT_EQ(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
}

TEST_F(files, reopeningclosesthefirsthandle) {
  ASSERT_TRUE(putfile("twice", "ab"));
  bind("twice");
  fvopen(f, 1);
  ASSERT_EQ(iotake(), 0);
  fvopen(f, 1);  // would meet its own first handle if that stayed open
  EXPECT_EQ(iotake(), 0);
  EXPECT_EQ(f.state, fminout);
  fvopen(f, 0);
  EXPECT_EQ(iotake(), 2);
  EXPECT_EQ(f.state, fmclosed);
  HANDLE h = CreateFileA("twice", GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
}

TEST_F(files, recordsnotboundornotopen) {
  filevar never = {};
  fvopen(never, 1);
  EXPECT_EQ(iotake(), 102);
  EXPECT_EQ(never.state, 0u);
  uint16_t got = 7;
  char buf[4];
  fvread(never, buf, 4, got);
  EXPECT_EQ(iotake(), 103);
  EXPECT_EQ(got, 0);
  EXPECT_EQ(fvsize(never), 0);
  EXPECT_EQ(iotake(), 103);
  fvclose(never);
  EXPECT_EQ(iotake(), 103);
  ASSERT_TRUE(putfile("zero", "abc"));
  bind("zero");
  fvopen(f, 0);
  EXPECT_EQ(iotake(), 2);
  EXPECT_EQ(f.state, fmclosed);
  fvread(f, buf, 4, got);
  EXPECT_EQ(iotake(), 103);
}

TEST_F(files, failedopenthenclose) {
  bind("missing");
  fvopen(f, 1);
  EXPECT_EQ(f.state, fminout);
  fvclose(f);  // blocked by the pending code
  EXPECT_EQ(f.state, fminout);
  EXPECT_EQ(iotake(), 2);
  EXPECT_EQ(iotake(), 0);
  fvclose(f);
  EXPECT_EQ(iotake(), 0);
  EXPECT_EQ(f.state, fmclosed);
  bind("nofolder\\missing");
  fvopen(f, 1);
  EXPECT_EQ(iotake(), 3);
}

TEST_F(files, apendingcodeblocksuntiltaken) {
  ASSERT_TRUE(putfile("here", "abc"));
  ASSERT_TRUE(CreateDirectoryA("sub", NULL));
  std::string where = curdir();
  bind("missing");
  fvopen(f, 1);
  ASSERT_EQ(iocode, 2);
  filevar g;
  fvbind(g, mkstr("here"));  // works regardless
  EXPECT_EQ(g.state, fmclosed);
  fvopen(g, 1);
  EXPECT_EQ(g.state, fmclosed);
  fvrename(g, mkstr("there"));
  fverase(g);
  EXPECT_TRUE(exists("here"));
  EXPECT_FALSE(exists("there"));
  dirset(mkstr("sub"));
  EXPECT_EQ(curdir(), where);
  shortstr d;
  dirget(0, d, 255);
  EXPECT_EQ(text(d), where);
  uint16_t attr = 0;
  fvgetattr(g, attr);
  EXPECT_EQ(attr, FILE_ATTRIBUTE_ARCHIVE);
  char buf[4];
  uint16_t got = 9;
  fvread(f, buf, 4, got);
  EXPECT_EQ(got, 0);
  EXPECT_EQ(fvsize(f), 0);
  EXPECT_EQ(iocode, 2);
  EXPECT_EQ(iotake(), 2);
  EXPECT_EQ(iotake(), 0);
  fvclose(f);
  dirset(mkstr("sub"));
  EXPECT_EQ(iotake(), 0);
  EXPECT_EQ(curdir(), where + "\\sub");
}

TEST_F(files, renamenevereplaces) {
  ASSERT_TRUE(putfile("old", "old bytes"));
  ASSERT_TRUE(putfile("other", "other bytes"));
  bind("old");
  fvopen(f, 1);
  ASSERT_EQ(iotake(), 0);
  fvrename(f, mkstr("new"));  // an open record: nothing happens, no code
  EXPECT_EQ(iotake(), 0);
  EXPECT_TRUE(exists("old"));
  EXPECT_FALSE(exists("new"));
  fvclose(f);
  fvrename(f, mkstr("other"));
  EXPECT_EQ(iotake(), 5);
  std::string a, b;
  EXPECT_TRUE(getfile("old", a));
  EXPECT_TRUE(getfile("other", b));
  EXPECT_EQ(a, "old bytes");
  EXPECT_EQ(b, "other bytes");
  EXPECT_STREQ(f.name, "old");
  fvrename(f, mkstr("new"));
  EXPECT_EQ(iotake(), 0);
  EXPECT_STREQ(f.name, "new");
  EXPECT_FALSE(exists("old"));
  EXPECT_TRUE(getfile("new", a));
  EXPECT_EQ(a, "old bytes");
  fvrename(f, mkstr("missingfolder\\x"));
  EXPECT_EQ(iotake(), 3);
}

TEST_F(files, erase) {
  ASSERT_TRUE(putfile("gone", "x"));
  bind("gone");
  fvopen(f, 1);
  ASSERT_EQ(iotake(), 0);
  fverase(f);  // not closed: nothing happens, no code
  EXPECT_EQ(iotake(), 0);
  EXPECT_TRUE(exists("gone"));
  fvclose(f);
  fverase(f);
  EXPECT_EQ(iotake(), 0);
  EXPECT_FALSE(exists("gone"));
  fverase(f);
  EXPECT_EQ(iotake(), 2);
}

TEST_F(files, erasingafolder) {
  // A folder with the directory bit alone reads as no such file; with any other bit, as refused.
  ASSERT_TRUE(CreateDirectoryA("plain", NULL));
  ASSERT_TRUE(CreateDirectoryA(".dotted", NULL));
  ASSERT_EQ(GetFileAttributesA("plain"), (DWORD)FILE_ATTRIBUTE_DIRECTORY);
  ASSERT_NE(GetFileAttributesA(".dotted"), (DWORD)FILE_ATTRIBUTE_DIRECTORY);
  bind("plain");
  fverase(f);
  EXPECT_EQ(iotake(), 2);
  bind(".dotted");
  fverase(f);
  EXPECT_EQ(iotake(), 5);
  EXPECT_TRUE(exists("plain"));
  EXPECT_TRUE(exists(".dotted"));
}

TEST_F(files, listtextsarenotfiles) {
  ASSERT_TRUE(CreateDirectoryA("docs", NULL));
  bind("[docs]");
  fvopen(f, 1);
  EXPECT_EQ(iotake(), 2);
  fvclose(f);
  fverase(f);
  EXPECT_EQ(iotake(), 2);
  bind("docs");
  fvopen(f, 1);
  EXPECT_EQ(iotake(), 5);
  fvclose(f);
  for (const char* t : {"[..]", "[-c-]", "[docs]"}) {
    bind(t);
    uint16_t attr = 9;
    fvgetattr(f, attr);
    EXPECT_EQ(attr, 0) << t;
    EXPECT_EQ(attrerr, 2) << t;
    fvsetattr(f, FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(attrerr, 2) << t;
  }
  EXPECT_EQ(iocode, 0);
  // Brackets are legal in a file name; the file opens by the name its listing gives.
  ASSERT_TRUE(putfile("[x]", "y"));
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA("*x]", &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  FindClose(h);
  bind(fd.cFileName);
  fvopen(f, 1);
  EXPECT_EQ(iotake(), 0);
}

TEST_F(files, volumelabelbitisrefused) {
  ASSERT_TRUE(putfile("lbl", "x"));
  bind("lbl");
  iocode = 7;
  fvsetattr(f, FILE_ATTRIBUTE_ARCHIVE | 0x08);
  EXPECT_EQ(attrerr, 5);
  EXPECT_EQ(iotake(), 7);
  EXPECT_EQ(GetFileAttributesA("lbl"), (DWORD)FILE_ATTRIBUTE_ARCHIVE);
  fvsetattr(f, FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(attrerr, 0);
}

TEST_F(files, directories) {
  ASSERT_TRUE(CreateDirectoryA("sub", NULL));
  std::string where = curdir();
  shortstr d;
  dirget(0, d, 255);
  EXPECT_EQ(text(d), where);
  dirget(0, d, 3);
  EXPECT_EQ(text(d), where.substr(0, 3));
  dirset(mkstr("nothere"));
  EXPECT_EQ(iotake(), 3);
  dirset(mkstr("nothere\\deeper"));
  EXPECT_EQ(iotake(), 3);
  iocode = 5;
  dirset(mkstr(""));
  EXPECT_EQ(iotake(), 5);
  dirset(mkstr("sub"));
  EXPECT_EQ(iotake(), 0);
  dirget(0, d, 255);
  EXPECT_EQ(text(d), where + "\\sub");
  dirset(mkstr(".."));
  EXPECT_EQ(iotake(), 0);
  EXPECT_EQ(curdir(), where);
  // The root of a drive keeps its backslash.
  dirset(mkstr(where.substr(0, 3).c_str()));
  dirget(0, d, 255);
  EXPECT_EQ(text(d), where.substr(0, 3));
  dirset(mkstr(where.c_str()));
  EXPECT_EQ(iotake(), 0);
  // A drive given by number: its current directory, and ours stays.
  dirget((unsigned char)(toupper(where[0]) - 64), d, 255);
  EXPECT_EQ(iotake(), 0);
  EXPECT_EQ(text(d), where);
  EXPECT_EQ(curdir(), where);
  // A drive that is not there: a code, its root as the text, and ours stays.
  DWORD drives = GetLogicalDrives();
  int missing = 26;
  while (missing > 3 && (drives & (1u << (missing - 1)))) missing--;
  ASSERT_GT(missing, 3);
  dirget((unsigned char)missing, d, 255);
  EXPECT_EQ(iotake(), 3);
  EXPECT_EQ(text(d), std::string(1, (char)(missing + 64)) + ":\\");
  EXPECT_EQ(curdir(), where);
}

// A folder whose text a short string holds comes whole; a longer one comes cut to 255 characters,
// still beginning with the folders on its way, and whole by dirgetfull, which dirsetfull goes
// back to; a folder removed meanwhile is not found, and the empty text changes nothing.
TEST_F(files, directorieslongerthanashortstring) {
  std::string where = curdir();
  ASSERT_LT(where.size(), 250u);
  std::string name(254 - where.size(), 'd');
  ASSERT_TRUE(CreateDirectoryA(name.c_str(), NULL));
  ASSERT_TRUE(SetCurrentDirectoryA(name.c_str()));
  shortstr d;
  dirget(0, d, 255);
  EXPECT_EQ(d.len, 255);
  EXPECT_EQ(text(d), curdir());
  ASSERT_TRUE(CreateDirectoryA("x", NULL));
  ASSERT_TRUE(SetCurrentDirectoryA("x"));
  std::string deep = curdir();
  ASSERT_EQ(deep.size(), 257u);
  dirget(0, d, 255);
  EXPECT_EQ(text(d), deep.substr(0, 255));
  EXPECT_EQ(iotake(), 0);
  char full[MAX_PATH];
  dirgetfull(full);
  EXPECT_EQ(std::string(full), deep);
  ASSERT_TRUE(SetCurrentDirectoryA(where.c_str()));
  dirsetfull(full);
  EXPECT_EQ(iotake(), 0);
  EXPECT_EQ(curdir(), deep);
  // A pending code blocks it, the empty text does nothing, a removed folder is not found.
  ASSERT_TRUE(SetCurrentDirectoryA(where.c_str()));
  iocode = 5;
  dirsetfull(full);
  EXPECT_EQ(iotake(), 5);
  EXPECT_EQ(curdir(), where);
  dirsetfull("");
  EXPECT_EQ(iotake(), 0);
  EXPECT_EQ(curdir(), where);
  ASSERT_TRUE(RemoveDirectoryA((name + "\\x").c_str()));
  dirsetfull(full);
  EXPECT_EQ(iotake(), 3);
  EXPECT_EQ(curdir(), where);
  ASSERT_TRUE(RemoveDirectoryA(name.c_str()));
}

// A file of the given size with its first bytes and a hole behind them: nothing written but
// the head and the last byte, so gigabytes cost no disk.
bool putsparse(const char* name, const std::string& head, int64_t size) {
  HANDLE h = CreateFileA(name, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD n = 0;
  bool ok = WriteFile(h, head.data(), (DWORD)head.size(), &n, NULL) && n == head.size();
  LONG high = (LONG)((size - 1) >> 32);
  SetFilePointer(h, (LONG)(uint32_t)(size - 1), &high, FILE_BEGIN);
  ok = ok && WriteFile(h, "\n", 1, &n, NULL) && n == 1;
  CloseHandle(h);
  return ok;
}

// The size of a file of 2 GiB or more is its true size, and the position stays where it was.
TEST_F(files, sizesof2gibandmore) {
  for (int64_t size : {3LL << 30, 5LL << 30, (4LL << 30) - 1}) {
    ASSERT_TRUE(putsparse("duzy", "poczatek", size)) << size;
    bind("duzy");
    fvopen(f, 1);
    ASSERT_EQ(iotake(), 0);
    char buf[4];
    uint16_t got = 0;
    fvread(f, buf, 4, got);
    EXPECT_EQ(fvsize(f), size);
    EXPECT_EQ(iotake(), 0);
    fvread(f, buf, 4, got);
    EXPECT_EQ(std::string(buf, got), "atek") << size;
    fvclose(f);
    EXPECT_TRUE(DeleteFileA("duzy"));
  }
}

// A file of the kernel's (procfs, under Wine too) has a size, 0 as the system reports it, and
// its text for a read.
TEST_F(files, kernelfileshaveasizeandtext) {
  if (GetFileAttributesA("Z:\\proc\\version") == INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "no /proc at Z:";
  bind("Z:\\proc\\version");
  openmode = 0;
  fvopen(f, 1);
  openmode = 2;
  ASSERT_EQ(iotake(), 0);
  EXPECT_EQ(f.state, fminput);
  EXPECT_EQ(fvsize(f), 0);
  EXPECT_EQ(iotake(), 0);
  static char buf[20480];
  uint16_t got = 0;
  fvread(f, buf, 20480, got);
  EXPECT_EQ(iotake(), 0);
  EXPECT_GT(got, 0);
  EXPECT_EQ(std::string(buf, got).rfind("Linux version ", 0), 0u);
  fvclose(f);
  EXPECT_EQ(iotake(), 0);
}

// Starts a program of the host (Wine runs them too) and waits until a name comes or goes.
bool hostrun(std::string cmd, const char* name, bool there) {
  STARTUPINFOA si;
  memset(&si, 0, sizeof si);
  si.cb = sizeof si;
  PROCESS_INFORMATION pi;
  memset(&pi, 0, sizeof pi);
  if (!CreateProcessA(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) return false;
  if (pi.hProcess) {  // Wine gives no handle for a host program
    WaitForSingleObject(pi.hProcess, 30000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  // A FIFO has no attributes under Wine; the folder's listing shows it.
  for (int i = 0; i < 300; i++) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(name, &fd);
    if (h != INVALID_HANDLE_VALUE) FindClose(h);
    if ((h != INVALID_HANDLE_VALUE) == there) return true;
    Sleep(100);
  }
  return false;
}

// Pipes and devices open under Windows but a read from them can wait forever: refused.
TEST_F(files, nondiskfilesarerefused) {
  std::string where = curdir();
  if (toupper(where[0]) != 'Z') GTEST_SKIP() << "not on the host's root drive";
  bind("Z:\\dev\\null");
  fvopen(f, 1);
  EXPECT_EQ(iotake(), 5);
  EXPECT_EQ(f.handle, INVALID_HANDLE_VALUE);
  fvclose(f);
  EXPECT_EQ(iotake(), 0);
  // A FIFO in the folder, made by the host's own mkfifo.
  std::string fifo = where.substr(2) + "/fifo";
  for (char& c : fifo)
    if (c == '\\') c = '/';
  ASSERT_TRUE(hostrun("Z:\\usr\\bin\\mkfifo " + fifo, "fifo", true));
  bind("fifo");
  fvopen(f, 1);
  EXPECT_EQ(iotake(), 5);
  EXPECT_EQ(f.handle, INVALID_HANDLE_VALUE);
  char buf[8];
  uint16_t got = 1;
  fvread(f, buf, 8, got);  // nothing is open, so nothing waits
  EXPECT_EQ(got, 0);
  iotake();
  fvclose(f);
  EXPECT_EQ(iotake(), 0);
  EXPECT_TRUE(hostrun("Z:\\usr\\bin\\rm " + fifo, "fifo", false));
}

}  // namespace
