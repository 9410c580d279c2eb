// Test fixtures over kernel32 alone: a fresh scratch folder in the temporary folder, made
// current for each test; small files, and the path of a program beside the test executable.
#pragma once
#include <windows.h>
#include <string>

struct scratch {
  char home[MAX_PATH];
  std::string dir;
  scratch();
  ~scratch();
};

bool putfile(const char* name, const std::string& bytes);
std::string readall(const char* name);  // "" when it cannot be read
bool exists(const char* name);
std::string curdir();
std::string beside(const char* file);  // a file in the folder of the running executable
// Waits up to 30 s for a file to appear.
bool waitfor(const char* name);
