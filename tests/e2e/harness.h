// The end-to-end tests' harness: a scratch folder per test with the fixture folder the browser
// starts in, files made and read through kernel32, and the browser's test build run per scenario.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

extern std::string scratch;  // the folder of the running test, ending in a backslash

void putfile(const std::string& path, const std::string& bytes);
std::string getfile(const std::string& path);  // "(missing)" when it cannot be read
void putdir(const std::string& path);
// A file of the given size: its first bytes, then a hole to its last byte, so that gigabytes
// cost no disk.
void putsparse(const std::string& path, const std::string& head, long long size);
DWORD attrs(const std::string& path);
// A file's change time, which a change of its attributes or mode moves too; -1 when unknown.
long long changetime(const std::string& path);
bool exists(const std::string& path);
// Removes a folder and everything in it, by names relative to it (one name may be 255 long).
void removetree(const std::string& dir);
std::string progpath();  // the browser's test build beside this test

struct outcome {
  DWORD code = 0;
  std::string out;     // the program's standard output
  std::string report;  // the scripted user's report
};

// Runs one scenario with the given folder current; a run that outlives the limit is killed. The
// command starts with the program (given, it is run in the browser's place: a wrapper that
// starts the browser as another user).
outcome play(const char* name, const std::string& startdir, const std::string& program = "");
// The scripted user got through every step and saw what it waited for.
void played(const outcome& o);
// The scripted user got through, the exit code was 0 and nothing came on standard output.
void endedclean(const outcome& o);
// A normal end: that, and the start folder current again.
void endednormally(const outcome& o, const std::string& startdir);

class e2e : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string at(const std::string& name) { return dir + "\\" + name; }
  std::string dir;  // the fixture, the folder the program starts in
};
