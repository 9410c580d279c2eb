// The end-to-end tests' harness: scratch folders, fixture files through kernel32, and runs of the
// browser's test build with their exit code, standard output and the scripted user's report.
#include "tests/e2e/harness.h"
#include "tests/common/children.h"
#include "tests/e2e/fixtures.h"

// Gives a test its scratch folder and runs the browser's test build as a child process, one
// scenario a run. SetUp sets scratch and makes the fixture folder f in it; play puts the program's
// output and report beside f and returns them in an outcome, so it needs SetUp to have run. The
// checks build on each other: endednormally calls endedclean, which calls played. TearDown removes
// the scratch folder.
std::string scratch;

void putfile(const std::string& path, const std::string& bytes) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  // ASSERT returns from this helper alone: the test is marked failed, but its body goes on.
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
  DWORD n = 0;
  if (!bytes.empty()) WriteFile(h, bytes.data(), (DWORD)bytes.size(), &n, nullptr);
  CloseHandle(h);
  ASSERT_EQ(n, bytes.size()) << path;
}

std::string getfile(const std::string& path) {
  std::string s;
  return readbytes(path.c_str(), &s) ? s : "(missing)";
}

void putdir(const std::string& path) {
  ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << path;
}

void putsparse(const std::string& path, const std::string& head, long long size) {
  putfile(path, head);
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
  // The offset of the last byte is split into two halves: for 5 GiB, 0x13FFFFFFF gives high 1 and
  // low 0x3FFFFFFF. With high passed, the low half for 3 GiB, 0xBFFFFFFF, is read as unsigned and
  // not as a negative distance.
  LONG high = (LONG)((size - 1) >> 32);
  SetFilePointer(h, (LONG)(DWORD)(size - 1), &high, FILE_BEGIN);
  DWORD n = 0;
  WriteFile(h, "\n", 1, &n, nullptr);
  CloseHandle(h);
  ASSERT_EQ(n, 1u) << path;
}

DWORD attrs(const std::string& path) { return GetFileAttributesA(path.c_str()); }

long long changetime(const std::string& path) {
  HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return -1;
  FILE_BASIC_INFO b = {};
  BOOL ok = GetFileInformationByHandleEx(h, FileBasicInfo, &b, sizeof b);
  CloseHandle(h);
  return ok ? b.ChangeTime.QuadPart : -1;
}
bool exists(const std::string& path) { return attrs(path) != INVALID_FILE_ATTRIBUTES; }

void removetree(const std::string& dir) {
  char saved[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, saved);
  // From inside the folder a name of 255 characters is passed alone; joined to the folder's path
  // it would exceed MAX_PATH.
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
        // The call puts this folder back as current before it returns, so the next relative names
        // still resolve here.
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

outcome play(const char* name, const std::string& startdir, const std::string& program) {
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
  // A given program goes in without added quotes, since it may be a whole command with arguments
  // of its own.
  std::string cmd =
    (program.empty() ? "\"" + progpath() + "\"" : program) + " " + name + " \"" + reportpath + "\"";
  BOOL ok = CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, startdir.c_str(),
                           &si, &pi);
  // The child has its own inherited copies; these are closed whether or not it started.
  CloseHandle(out);
  CloseHandle(err);
  if (!ok) {
    // 999 marks a program that did not start and 998 one killed after 150 s; neither passes a
    // check for 0.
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
  // Without a report file this is "(missing)", which has no done line, so played fails.
  o.report = getfile(reportpath);
  return o;
}

void played(const outcome& o) {
  // The line ends on both sides make done match only as a whole line.
  bool done = o.report.find("\r\ndone\r\n") != std::string::npos;
  bool clean = o.report.find("FAIL") == std::string::npos;
  EXPECT_TRUE(done && clean) << "the scripted user's report:\n" << o.report;
}

void endedclean(const outcome& o) {
  played(o);
  EXPECT_EQ(o.code, 0u);
  EXPECT_EQ(o.out, "");
}

void endednormally(const outcome& o, const std::string& startdir) {
  endedclean(o);
  std::string cwd = "\r\ncwd " + startdir + "\r\n";
  EXPECT_NE(o.report.find(cwd), std::string::npos) << "the report ends without" << cwd;
}

void e2e::SetUp() {
  static int run = 0;
  char tmp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, tmp);
  scratch = std::string(tmp) + "trel" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++run) + "\\";
  // An earlier run with the same process id may have left this folder; the trailing backslash is
  // cut off for the call.
  removetree(scratch.substr(0, scratch.size() - 1));
  putdir(scratch);
  dir = scratch + "f";
  putdir(dir);
}

void e2e::TearDown() { removetree(scratch.substr(0, scratch.size() - 1)); }
