// Test fixtures over kernel32: a scratch folder, small files, and programs started with
// their standard output and error sent to files.
#pragma once
#include <windows.h>
#include <string>

// A fresh folder made current for one test, removed with its contents afterwards.
struct scratch {
  char home[MAX_PATH];
  std::string dir;
  scratch();
  ~scratch();
};

bool putfile(const char* name, const std::string& bytes);
bool getfile(const char* name, std::string& bytes);  // read while others may hold it
bool exists(const char* name);
std::string curdir();

// A program beside the test executable (same suffix): its path.
std::string besideme(const char* base);

struct runresult {
  bool ended;       // within the time limit
  DWORD exitcode;
  std::string out;  // standard output
  std::string err;  // standard error
};
// Starts "path args" with its standard output and error going to files; waits up to 30 s.
// With outreadonly, standard output is a file handle that refuses writes.
runresult runprog(const std::string& path, const std::string& args, bool outreadonly = false);
