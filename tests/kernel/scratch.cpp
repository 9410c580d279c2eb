// Test fixtures over kernel32 alone: scratch folders, small files, programs beside the test.
// Only the calls under test are used, so the fixtures work the same on both targets.
#include "scratch.h"
#include <stdio.h>
#include <string.h>

// Empties the folder depth first, since RemoveDirectoryA takes only an empty one. A folder that
// does not exist is passed over quietly, and failures are not reported.
static void wipe(const std::string& dir) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string n = fd.cFileName;
      // Following these two entries would recurse into the same folder or climb to its parent.
      if (n == "." || n == "..") continue;
      std::string p = dir + "\\" + n;
      // A read-only file would refuse deletion.
      SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
      // A link to a folder is not entered, so its target's contents survive; RemoveDirectoryA
      // below removes the link itself.
      if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
          !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        wipe(p);
      else if (!DeleteFileA(p.c_str()))
        RemoveDirectoryA(p.c_str());
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  SetFileAttributesA(dir.c_str(), FILE_ATTRIBUTE_NORMAL);
  RemoveDirectoryA(dir.c_str());
}

scratch::scratch() {
  GetCurrentDirectoryA(MAX_PATH, home);
  static int serial;
  char name[64];
  snprintf(name, sizeof name, "kscratch%lu_%d", (unsigned long)GetCurrentProcessId(), ++serial);
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  // GetTempPathA's result already ends in a backslash. Process id and serial keep names apart, and
  // wipe() clears leftovers from an earlier process with the same id.
  dir = std::string(temp) + name;
  wipe(dir);
  CreateDirectoryA(dir.c_str(), NULL);
  SetCurrentDirectoryA(dir.c_str());
}

scratch::~scratch() {
  // Leave first: Windows does not remove a folder that is a process's current one.
  SetCurrentDirectoryA(home);
  wipe(dir);
}

bool putfile(const char* name, const std::string& bytes) {
  HANDLE h = CreateFileA(name, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD done = 0;
  BOOL ok = WriteFile(h, bytes.data(), (DWORD)bytes.size(), &done, NULL);
  CloseHandle(h);
  // A short write counts as failure, while empty bytes give an empty file and true.
  return ok && done == bytes.size();
}

std::string readall(const char* name) {
  HANDLE h = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (h == INVALID_HANDLE_VALUE) return "";
  std::string bytes;
  char buf[4096];
  DWORD got;
  while (ReadFile(h, buf, sizeof buf, &got, NULL) && got) bytes.append(buf, got);
  CloseHandle(h);
  return bytes;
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
  // For C:\t\a.exe, rfind gives 4 and the first 5 characters, C:\t\, are kept.
  return s.substr(0, s.rfind('\\') + 1) + file;
}

bool waitfor(const char* name) {
  // 3000 tries of 10 ms make the limit. Only existence is checked, so the file may still be
  // unfinished.
  for (int i = 0; i < 3000; i++) {
    if (exists(name)) return true;
    Sleep(10);
  }
  return false;
}
