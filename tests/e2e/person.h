// The scripted user of the end-to-end tests: it lives inside the program's own process, runs on a
// thread timer inside the program's loops, acts through input and looks through Win32 calls alone.
#pragma once
#include <windows.h>
#include <string>

// One step waits until its condition holds (poll each tick, generous limit), then acts once.
// A step without a condition acts at once; one without an action only waits.
struct step {
  const char* what;
  bool (*ready)();
  void (*act)();
};

struct scenario {
  const char* name;
  const step* steps;
  int count;
};

extern const scenario scenarios[];
extern const int scenariocount;

// What a person sees.
HWND mainw();  // the browser's window (class "vermo")
HWND listw();
HWND panew();
HWND active();   // the thread's active window: the main window, a box or the dialog
bool boxopen();  // a box or the dialog is in front of the main window
std::string text(HWND w);
std::string caption();                   // of the active window
std::string boxtext();                   // the body of the active message box
std::string itemtext(int id);            // a control of the active box or dialog
bool dialogopen();                       // the rename dialog is up
bool isdrive(const std::string& entry);  // [-c-] and the like
std::string entries();                   // the list's entries joined by '|', drives left out
std::string drives();                    // the drive entries joined by '|'
int entrycount();
std::string entryat(int i);             // "" past the end
int countof(const std::string& entry);  // how many entries read so
int selindex();
std::string selected();          // the selected entry's text, "" when none
int indexof(const char* entry);  // -1 when the list has no such entry
std::string pane();
bool focused(HWND w);
bool exists(const char* path);  // relative to the current directory
DWORD attributes(const char* path);
std::string readfile(const char* path);  // what a reader beside the browser gets, "" for nothing
std::string curdir();                    // the current folder, as the program has it

// What a person does.
void press(WORD vk);
void shiftpress(WORD vk);
void altf4();
void typetext(const char* s);
void gotoentry(const char* entry);  // Home, then Down until the entry (from what the list shows)
void clickentry(const char* entry);
void dblclickentry(const char* entry);
void clickitem(int id);             // a button of the active box or dialog
void closebox();                    // the close box of the active window
void removedir(const char* path);   // another program removes a folder
void removefile(const char* path);  // another program removes a file

// A check that cannot wait: write a failure to the report when it does not hold.
void expect(bool ok, const char* what);
void note(const std::string& line);  // a line in the report
// A step that goes on for long (a walk) has made headway: its time limit starts again.
void keepgoing();
