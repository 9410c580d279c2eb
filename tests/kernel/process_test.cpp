// Child programs through the kernel32 process calls: start, standard handles, waiting with a
// time limit, exit codes, ending a program, and a file held by another program.
#include <gtest/gtest.h>
#include <string.h>
#include <vector>
#include "tests/common/children.h"
#include "tests/common/fixture.h"

static std::string prog() { return beside("kernel_prog.exe"); }

static HANDLE inheritable(const char* name, DWORD access, DWORD disposition) {
  // The third field makes the handle inheritable, without which the child that start() launches
  // could not use it as a standard handle.
  SECURITY_ATTRIBUTES sa = {sizeof sa, NULL, TRUE};
  return CreateFileA(name, access, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, disposition,
                     FILE_ATTRIBUTE_NORMAL, NULL);
}

// Starts the test program with these arguments, standard handles as given (NULL: none set),
// in a folder and with an environment block when given.
static bool start(const std::string& args, PROCESS_INFORMATION* pi, HANDLE in = NULL,
                  HANDLE out = NULL, HANDLE err = NULL, const char* dir = NULL,
                  const char* env = NULL) {
  // Only the program path is quoted here, so a folder with spaces stays one argument. The
  // arguments are appended raw, and callers do their own quoting.
  std::string line = "\"" + prog() + "\" " + args;
  STARTUPINFOA si;
  memset(&si, 0, sizeof si);
  si.cb = sizeof si;
  // One given handle is enough to switch the flag on, and the others are then passed as NULL
  // rather than left to the default.
  if (in || out || err) {
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in;
    si.hStdOutput = out;
    si.hStdError = err;
  }
  // CreateProcessA takes the command line through a non-const pointer, so it gets a writable,
  // NUL-terminated copy.
  std::vector<char> buf(line.begin(), line.end());
  buf.push_back(0);
  // With no application name, the program is taken from the first, quoted part of the line. TRUE
  // lets the child inherit the handles made by inheritable(). On success the caller owns the two
  // handles in pi and gives them up through endof().
  return CreateProcessA(NULL, buf.data(), NULL, NULL, TRUE, 0, (LPVOID)env, dir, &si, pi);
}

// Waits for the child, then closes both handles, so call it once per successful start; pi may be
// filled again afterwards. A child still running after 30 s fails the test but is not ended.
static DWORD endof(PROCESS_INFORMATION& pi) {
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 30000), (DWORD)WAIT_OBJECT_0);
  DWORD code = 12345;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return code;
}

TEST(process, exitcodes) {
  PROCESS_INFORMATION pi;
  ASSERT_TRUE(start("exit 7", &pi));
  EXPECT_NE(pi.dwProcessId, 0u);
  EXPECT_EQ(endof(pi), 7u);
  ASSERT_TRUE(start("exit 0", &pi));
  EXPECT_EQ(endof(pi), 0u);
  // The program may be named without its folder's form being Windows': forward slashes too.
  std::string p = prog();
  for (char& c : p)
    if (c == '\\') c = '/';
  std::string line = "\"" + p + "\" exit 3";
  STARTUPINFOA si;
  memset(&si, 0, sizeof si);
  si.cb = sizeof si;
  std::vector<char> buf(line.begin(), line.end());
  buf.push_back(0);
  ASSERT_TRUE(CreateProcessA(NULL, buf.data(), NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi));
  EXPECT_EQ(endof(pi), 3u);

  STARTUPINFOA si2;
  memset(&si2, 0, sizeof si2);
  si2.cb = sizeof si2;
  char missing[] = "no_such_program_here.exe";
  // Clearing the error first shows that the code checked below was set by this call.
  SetLastError(0);
  EXPECT_FALSE(CreateProcessA(NULL, missing, NULL, NULL, FALSE, 0, NULL, NULL, &si2, &pi));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
}

TEST(process, commandlinesplitandstandardhandles) {
  scratch s;
  ASSERT_TRUE(putfile("in.txt", "input bytes"));
  HANDLE out = inheritable("out.txt", GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE err = inheritable("err.txt", GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE in = inheritable("in.txt", GENERIC_READ, OPEN_EXISTING);
  ASSERT_NE(out, INVALID_HANDLE_VALUE);
  PROCESS_INFORMATION pi;
  // After C++ unescaping, the child's line holds a\\b with two backslashes, and both stay because
  // no quote follows them. The \" inside quotes becomes a plain quote, and "" stays as an empty
  // argument.
  ASSERT_TRUE(start("args plain \"two words\" a\\\\b \"q\\\"uote\" \"\" end", &pi, in, out, err));
  EXPECT_EQ(endof(pi), 0u);
  CloseHandle(out);
  EXPECT_EQ(readall("out.txt"), "[plain]\n[two words]\n[a\\\\b]\n[q\"uote]\n[]\n[end]\n");

  // Only the output file is new. The input handle is reused and its file position is shared with
  // the child, so the full text is expected only if the first run read nothing from it. Likewise
  // err.txt collects both runs.
  out = inheritable("out2.txt", GENERIC_WRITE, CREATE_ALWAYS);
  ASSERT_TRUE(start("stdio", &pi, in, out, err));
  EXPECT_EQ(endof(pi), 0u);
  CloseHandle(in);
  CloseHandle(out);
  CloseHandle(err);
  EXPECT_EQ(readall("out2.txt"), "input bytes");
  EXPECT_EQ(readall("err.txt"), "done");
}

TEST(process, waitwithalimitandterminate) {
  PROCESS_INFORMATION pi;
  ASSERT_TRUE(start("wait", &pi));
  // A timed-out wait leaves the process running and its handle usable for the calls below.
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 50), (DWORD)WAIT_TIMEOUT);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, (DWORD)STILL_ACTIVE);
  // Termination may finish after the call returns, so endof() waits before it reads 42 as the exit
  // code.
  EXPECT_TRUE(TerminateProcess(pi.hProcess, 42));
  EXPECT_EQ(endof(pi), 42u);
}

TEST(process, fileheldbyanotherprogram) {
  scratch s;
  ASSERT_TRUE(putfile("held.txt", "data"));
  std::string file = s.dir + "\\held.txt", ready = s.dir + "\\ready", stop = s.dir + "\\stop";
  PROCESS_INFORMATION pi;
  ASSERT_TRUE(start("hold \"" + file + "\" \"" + ready + "\" \"" + stop + "\"", &pi));
  // The child signals through this file. Opening held.txt before it appears would race with the
  // child's start.
  ASSERT_TRUE(waitfor("ready"));
  HANDLE h = CreateFileA("held.txt", GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, NULL);
  EXPECT_EQ(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
  // This open shares reading and writing, unlike the one above. It is still refused, so the
  // child's own sharing mode is what blocks it.
  h = CreateFileA("held.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                  FILE_ATTRIBUTE_NORMAL, NULL);
  EXPECT_EQ(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(DeleteFileA("held.txt"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
  EXPECT_TRUE(exists("held.txt"));
  // Creating this file tells the child to finish. endof() must come before the next open, because
  // the hold is sure to be gone only once the process has ended.
  ASSERT_TRUE(putfile("stop", ""));
  EXPECT_EQ(endof(pi), 0u);
  h = CreateFileA("held.txt", GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING,
                  FILE_ATTRIBUTE_NORMAL, NULL);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
}

TEST(process, folderandenvironmentofthechild) {
  scratch s;
  ASSERT_TRUE(CreateDirectoryA("żółw", NULL));
  std::string dir = s.dir + "\\żółw";
  HANDLE out = inheritable("cwd.txt", GENERIC_WRITE, CREATE_ALWAYS);
  PROCESS_INFORMATION pi;
  ASSERT_TRUE(start("cwd", &pi, NULL, out, out, dir.c_str()));
  EXPECT_EQ(endof(pi), 0u);
  CloseHandle(out);
  EXPECT_EQ(readall("cwd.txt"), dir);

  // A block of NAME=value texts, each with its NUL, and one more NUL at the end.
  static const char block[] = "TRELA=pierwszy\0TRELB=źródło\0";
  out = inheritable("env.txt", GENERIC_WRITE, CREATE_ALWAYS);
  // The block replaces the inherited environment instead of adding to it. The literal's own final
  // NUL is the one that closes the block.
  ASSERT_TRUE(start("env TRELB", &pi, NULL, out, out, NULL, block));
  EXPECT_EQ(endof(pi), 0u);
  CloseHandle(out);
  EXPECT_EQ(readall("env.txt"), "źródło");

  SetLastError(0);
  // No child is created when the folder is missing, so there are no handles for endof() to close.
  EXPECT_FALSE(start("cwd", &pi, NULL, NULL, NULL, "absent_folder"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_DIRECTORY);
}
