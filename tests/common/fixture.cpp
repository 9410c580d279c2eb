// Test fixtures over kernel32 alone: scratch folders, small files, programs beside the test.
// Only the calls under test are used, so the fixtures work the same on both targets.
#include "tests/common/fixture.h"
#include "tests/common/children.h"
#include <stdio.h>
#include <string.h>

// Deletes a folder's contents and then the folder, clearing attributes that would refuse it;
// a link to a folder is removed, never followed.
static void wipe(const std::string& dir) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string n = fd.cFileName;
      if (n == "." || n == "..") continue;
      std::string p = dir + "\\" + n;
      // The branch below tests the attributes saved in fd, so clearing them on disk first does not
      // hide that p is a folder.
      SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
      // DeleteFileA refuses a link to a folder, so that case falls to RemoveDirectoryA, which
      // takes away the link and not its target.
      if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
          !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        wipe(p);
      else if (!DeleteFileA(p.c_str()))
        RemoveDirectoryA(p.c_str());
    } while (FindNextFileA(h, &fd));
    // The open search would keep the folder from going, so it is closed before RemoveDirectoryA.
    FindClose(h);
  }
  SetFileAttributesA(dir.c_str(), FILE_ATTRIBUTE_NORMAL);
  RemoveDirectoryA(dir.c_str());
}

// home is recorded before the move, because the destructor returns there; process id and serial
// keep two scratches apart, as in scratch4321_1 and scratch4321_2.
scratch::scratch() {
  GetCurrentDirectoryA(MAX_PATH, home);
  static int serial;
  char name[64];
  snprintf(name, sizeof name, "scratch%lu_%d", (unsigned long)GetCurrentProcessId(), ++serial);
  dir = std::string(home) + (home[strlen(home) - 1] == '\\' ? "" : "\\") + name;
  // Process ids are reused, so a folder of this name may be left from an earlier run.
  wipe(dir);
  CreateDirectoryA(dir.c_str(), NULL);
  SetCurrentDirectoryA(dir.c_str());
}

scratch::~scratch() {
  // Windows will not remove a folder that is current in a process, so it is left first.
  SetCurrentDirectoryA(home);
  wipe(dir);
}

bool putfile(const char* name, const std::string& bytes) {
  HANDLE h = CreateFileA(name, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD done = 0;
  BOOL ok = WriteFile(h, bytes.data(), (DWORD)bytes.size(), &done, NULL);
  CloseHandle(h);
  return ok && done == bytes.size();
}

bool getfile(const char* name, std::string& bytes) {
  HANDLE h = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (h == INVALID_HANDLE_VALUE) return false;
  bytes.clear();
  char buf[4096];
  DWORD got;
  while (ReadFile(h, buf, sizeof buf, &got, NULL) && got) bytes.append(buf, got);
  CloseHandle(h);
  return true;
}

std::string readall(const char* name) {
  std::string bytes;
  return getfile(name, bytes) ? bytes : "";
}

bool exists(const char* name) { return GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES; }

std::string curdir() {
  char buf[MAX_PATH] = {0};
  GetCurrentDirectoryA(MAX_PATH, buf);
  return buf;
}

std::string beside(const char* file) {
  char self[MAX_PATH];
  DWORD n = GetModuleFileNameA(NULL, self, MAX_PATH);
  std::string s(self, n);
  return s.substr(0, s.rfind('\\') + 1) + file;
}

bool waitfor(const char* name) {
  // 3000 tries 10 ms apart make the 30 s; the name appearing is enough, whatever the file holds by
  // then.
  for (int i = 0; i < 3000; i++) {
    if (exists(name)) return true;
    Sleep(10);
  }
  return false;
}

std::string besideme(const char* base) {
  char me[MAX_PATH] = {0};
  GetModuleFileNameA(NULL, me, MAX_PATH);
  std::string p = me;
  size_t slash = p.find_last_of("\\/");
  std::string file = p.substr(slash + 1);
  size_t dot = file.rfind('.');
  std::string ext = dot == std::string::npos ? "" : file.substr(dot);
  return p.substr(0, slash + 1) + base + ext;
}

static HANDLE outfile(const char* name, DWORD access) {
  // TRUE makes the handle inheritable; without it the child could not use it as standard output or
  // error.
  SECURITY_ATTRIBUTES sa = {sizeof sa, NULL, TRUE};
  return CreateFileA(name, access, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, NULL);
}

runresult runprog(const std::string& path, const std::string& args, bool outreadonly) {
  runresult r = {false, 0, "", ""};
  char outname[64], errname[64];
  snprintf(outname, sizeof outname, "progout%lu.txt", (unsigned long)GetCurrentProcessId());
  snprintf(errname, sizeof errname, "progerr%lu.txt", (unsigned long)GetCurrentProcessId());
  HANDLE out = outfile(outname, outreadonly ? GENERIC_READ : GENERIC_WRITE);
  HANDLE err = outfile(errname, GENERIC_WRITE);
  STARTUPINFOA si;
  memset(&si, 0, sizeof si);
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = out;
  si.hStdError = err;
  PROCESS_INFORMATION pi;
  // The quotes keep a path with blanks in one piece; args go in exactly as given.
  std::string cmd = "\"" + path + "\" " + args;
  if (CreateProcessA(NULL, &cmd[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi)) {
    // On a timeout ended stays false and exitcode stays 0, so ended must be checked before
    // exitcode.
    if (WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0) {
      r.ended = true;
      GetExitCodeProcess(pi.hProcess, &r.exitcode);
    } else {
      TerminateProcess(pi.hProcess, 1);
      // TerminateProcess only begins the end; the wait lets the child's handles close, or the
      // output files could not be deleted.
      WaitForSingleObject(pi.hProcess, 30000);
    }
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  CloseHandle(out);
  CloseHandle(err);
  getfile(outname, r.out);
  getfile(errname, r.err);
  DeleteFileA(outname);
  DeleteFileA(errname);
  return r;
}
