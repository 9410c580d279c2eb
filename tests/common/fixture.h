// Test fixtures over kernel32 alone, shared by the test areas: a scratch folder, small files,
// and programs beside the test started with their standard output and error sent to files.
#pragma once
#include <windows.h>
#include <string>

// A fresh folder inside the current one, made current for one test and removed afterwards.
struct scratch {
  char home[MAX_PATH];
  std::string dir;
  scratch();
  ~scratch();
};

bool putfile(const char* name, const std::string& bytes);
bool getfile(const char* name, std::string& bytes);  // read while others may hold it
std::string readall(const char* name);               // "" when it cannot be read
bool exists(const char* name);
std::string curdir();
bool waitfor(const char* name);  // waits up to 30 s for a file to appear

std::string beside(const char* file);    // a file in the folder of the running executable
std::string besideme(const char* base);  // a program there, with this executable's suffix

struct runresult {
  bool ended;  // within the time limit
  DWORD exitcode;
  std::string out;  // standard output
  std::string err;  // standard error
};
// Starts "path args" with its standard output and error going to files; waits up to 30 s.
// With outreadonly, standard output is a file handle that refuses writes.
runresult runprog(const std::string& path, const std::string& args, bool outreadonly = false);
