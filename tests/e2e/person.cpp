// The scripted user's engine: the test build's main(), the thread timer that runs a scenario's
// steps inside the program's own loops, and the ways it looks at the screen and acts on it.
//
// Win32 calls used here (the host layer provides exactly these for the scenarios):
//   user32: SetTimer (thread timer, NULL window), FindWindowA, FindWindowExA, GetActiveWindow,
//           GetFocus, GetDlgItem, GetWindowTextA, SendMessageA (LB_GETCOUNT, LB_GETTEXTLEN,
//           LB_GETTEXT, LB_GETCURSEL, LB_GETITEMRECT), ClientToScreen, GetWindowRect,
//           GetSystemMetrics (SM_CXSCREEN, SM_CYSCREEN), SendInput (keyboard: wVk with
//           KEYEVENTF_KEYUP and KEYEVENTF_EXTENDEDKEY; mouse: MOUSEEVENTF_MOVE | ABSOLUTE,
//           LEFTDOWN, LEFTUP), PostMessageA (WM_SYSCOMMAND SC_CLOSE)
//   kernel32: CreateFileA, ReadFile, WriteFile, CloseHandle, GetTickCount, GetCurrentDirectoryA,
//           GetFileAttributesA, RemoveDirectoryA, DeleteFileA, ExitProcess
#include "tests/e2e/person.h"
#include "tests/e2e/fixtures.h"
#include <string.h>
#include <stdlib.h>
#include "rt/frame.h"

// Null outside a run: tick returns at once while it is null, and clears it after the last step, so
// later ticks do nothing.
static const scenario* current = nullptr;
static int stepno = 0;
// 0 means that no tick has run yet; afterwards it holds the time from which the present step's
// limit counts.
static DWORD stepstart = 0;
static HANDLE report = INVALID_HANDLE_VALUE;
static bool failed = false;
static void (*chained)() = nullptr;

enum { steplimit = 25000, tickms = 40 };

// Goes straight to the file with no buffer in between, so lines written just before ExitProcess
// are kept.
void note(const std::string& line) {
  std::string l = line + "\r\n";
  DWORD n = 0;
  WriteFile(report, l.data(), (DWORD)l.size(), &n, nullptr);
}

// Control characters shown so that a report line stays one line.
static std::string shown(const std::string& s, size_t max = 400) {
  std::string r;
  for (size_t i = 0; i < s.size() && i < max; i++) {
    // Unsigned, since letters above 127 would be negative in a signed char and pass the test for
    // control characters.
    unsigned char c = s[i];
    if (c == '\r')
      r += "\\r";
    else if (c == '\n')
      r += "\\n";
    else if (c < 32)
      r += "\\x" + std::to_string(c);
    else
      r += (char)c;
  }
  if (s.size() > max) r += "...(" + std::to_string(s.size()) + ")";
  return r;
}

static std::string state() {
  std::string s = "focus=";
  HWND f = GetFocus();
  // The null test comes first: panew() and listw() are null too when there is no such window, and
  // would match.
  s += f == nullptr ? "none" : f == panew() ? "pane" : f == listw() ? "list" : "other";
  s += " active=\"" + shown(caption()) + "\"";
  if (boxopen()) s += " box=\"" + shown(boxtext()) + "\"";
  s += " list=\"" + shown(entries() + " || " + drives()) + "\" sel=" + std::to_string(selindex());
  s += " pane=\"" + shown(pane(), 300) + "\"";
  return s;
}

// A failure is recorded and the scenario goes on. It reads current, so it may be called only while
// a scenario runs.
void expect(bool ok, const char* what) {
  if (ok) return;
  failed = true;
  note(std::string("FAIL ") + current->name + " step " + std::to_string(stepno + 1) + ": " + what +
       "; " + state());
}

// The program's exit procedures run at every end: the report learns where the program ended.
static void atend() {
  note("cwd " + curdir());
  exitchain = chained;
}

void keepgoing() { stepstart = GetTickCount(); }

// A step's SendMessageA runs the program's own code. Should that code pump messages, the timer
// could call tick within a step; inside makes such a nested call return at once.
static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
  static bool inside = false;
  if (inside || current == nullptr) return;
  inside = true;
  // True on the first tick only, as stepstart gets a time just below. Hooking in twice would make
  // chained point to atend itself, and the exit chain would never get past it.
  if (stepno == 0 && stepstart == 0) {
    chained = exitchain;
    exitchain = atend;
  }
  if (stepstart == 0) stepstart = GetTickCount();
  // Waits that already hold are passed in one tick; the loop stops at the first unmet condition or
  // after an action.
  while (stepno < current->count) {
    const step& s = current->steps[stepno];
    // Asked once a tick until it returns true, then not again for this step, so a condition may
    // itself do work, as walked() does.
    if (s.ready != nullptr && !s.ready()) {
      // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100
      // gives 512 ms.
      if (GetTickCount() - stepstart > steplimit) {
        expect(false, (std::string("waited in vain for: ") + s.what).c_str());
        note("gave up");
        ExitProcess(250);
      }
      break;
    }
    if (s.act != nullptr) s.act();
    // Counted only after the action, so that an expect inside it reports the number of its own
    // step.
    stepno++;
    stepstart = GetTickCount();
    // After an action the program must see the input first: the next step waits a tick.
    if (s.act != nullptr) break;
  }
  if (stepno >= current->count && current != nullptr) {
    note(failed ? "done with failures" : "done");
    current = nullptr;
  }
  inside = false;
}

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  // Sharing for reading lets another process follow the report while the program still runs.
  report = CreateFileA(argv[2], GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  if (report == INVALID_HANDLE_VALUE) return 2;
  for (int i = 0; i < scenariocount; i++)
    if (strcmp(scenarios[i].name, argv[1]) == 0) current = &scenarios[i];
  if (current == nullptr) {
    note(std::string("FAIL no scenario ") + argv[1]);
    return 2;
  }
  note(std::string("scenario ") + current->name);
  // A timer without a window is served by this thread's message loops, those of message boxes and
  // dialogs included. It must be set before rtentry, which runs the program.
  SetTimer(nullptr, 0, tickms, tick);
  rtentry(mainprogram);
  return 0;
}

// Looking.

HWND mainw() { return FindWindowA("vermo", nullptr); }
HWND listw() { return FindWindowExA(mainw(), nullptr, "listbox", nullptr); }
HWND panew() { return FindWindowExA(mainw(), nullptr, "edit", nullptr); }
HWND active() { return GetActiveWindow(); }
// False also when the thread has no active window, as when another program is in front.
bool boxopen() {
  HWND a = active();
  return a != nullptr && a != mainw();
}

std::string text(HWND w) {
  // Holds the pane's longest text, 20,480 bytes of a file and its header. Each call overwrites it,
  // but the caller gets a string of its own.
  static char buf[40000];
  buf[0] = 0;
  if (w != nullptr) GetWindowTextA(w, buf, sizeof buf);
  return buf;
}

std::string caption() { return text(active()); }
std::string itemtext(int id) { return boxopen() ? text(GetDlgItem(active(), id)) : ""; }
// A message box shows its text in the static control 0xFFFF.
std::string boxtext() { return itemtext(0xFFFF); }
bool dialogopen() { return boxopen() && GetDlgItem(active(), 13) != nullptr; }

std::string entryat(int i) {
  HWND l = listw();
  int n = (int)SendMessageA(l, LB_GETTEXTLEN, i, 0);
  // LB_GETTEXT takes no buffer size, so the length is checked first. An index past the end gives a
  // negative length and thus "".
  if (n < 0 || n > 1000) return "";
  char buf[1024] = {};
  SendMessageA(l, LB_GETTEXT, i, (LPARAM)buf);
  return buf;
}

// Goes by the text alone: a folder named -q- is listed as [-q-] and counts as a drive, so
// entries() leaves it out.
bool isdrive(const std::string& e) {
  return e.size() == 5 && e[0] == '[' && e[1] == '-' && e[3] == '-' && e[4] == ']';
}

int entrycount() { return (int)SendMessageA(listw(), LB_GETCOUNT, 0, 0); }

// A list of a.txt, [..], [-c-] and [-z-] gives "a.txt|[..]" without drives and "[-c-]|[-z-]" with
// them.
static std::string joined(bool wantdrives) {
  std::string r;
  int n = entrycount();
  for (int i = 0; i < n; i++) {
    std::string e = entryat(i);
    if (isdrive(e) != wantdrives) continue;
    if (!r.empty()) r += "|";
    r += e;
  }
  return r;
}

std::string entries() { return joined(false); }
std::string drives() { return joined(true); }
int countof(const std::string& entry) {
  int n = entrycount(), k = 0;
  for (int i = 0; i < n; i++) k += entryat(i) == entry;
  return k;
}
int selindex() { return (int)SendMessageA(listw(), LB_GETCURSEL, 0, 0); }
std::string selected() {
  int i = selindex();
  return i < 0 ? "" : entryat(i);
}
// Case counts: a.txt and A.txt are different entries. Of equal entries the first is found.
int indexof(const char* entry) {
  int n = entrycount();
  for (int i = 0; i < n; i++)
    if (entryat(i) == entry) return i;
  return -1;
}
std::string pane() { return text(panew()); }
bool focused(HWND w) { return w != nullptr && GetFocus() == w; }
DWORD attributes(const char* path) { return GetFileAttributesA(path); }
// True for folders too. A relative path follows the program's current folder, which changes as the
// browser moves.
bool exists(const char* path) { return attributes(path) != INVALID_FILE_ATTRIBUTES; }
std::string readfile(const char* path) {
  std::string s;
  return readbytes(path, &s) ? s : "";
}
std::string curdir() {
  char dir[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, dir);
  return dir;
}

// Acting.

static bool extended(WORD vk) {
  // These keys share scan codes with the numeric keypad; the extended flag tells them apart.
  return vk == VK_DELETE || vk == VK_HOME || vk == VK_END || vk == VK_UP || vk == VK_DOWN ||
         vk == VK_LEFT || vk == VK_RIGHT || vk == VK_PRIOR || vk == VK_NEXT || vk == VK_INSERT;
}

static void keyevent(INPUT& in, WORD vk, bool up) {
  in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
}

static void sendkeys(const WORD* down, int n) {
  // Every key goes down in order and comes up in reverse: modifiers wrap what follows them.
  INPUT in[16];
  // Each key takes two events, so 16 places hold at most 8 keys. Shift+Tab becomes Shift down, Tab
  // down, Tab up, Shift up.
  int k = 0;
  for (int i = 0; i < n; i++) keyevent(in[k++], down[i], false);
  for (int i = n - 1; i >= 0; i--) keyevent(in[k++], down[i], true);
  // One call for the whole chord keeps other input from coming between its events.
  SendInput(k, in, sizeof(INPUT));
}

void press(WORD vk) { sendkeys(&vk, 1); }
void shiftpress(WORD vk) {
  WORD k[2] = {VK_SHIFT, vk};
  sendkeys(k, 2);
}
void altf4() {
  WORD k[2] = {VK_MENU, VK_F4};
  sendkeys(k, 2);
}

// Virtual key codes of letters are their capitals, so 'n' presses 'N' and 'N' adds Shift. The
// punctuation keys assume a US layout; characters not handled here are skipped.
void typetext(const char* s) {
  for (; *s; s++) {
    char c = *s;
    if (c >= 'a' && c <= 'z')
      press((WORD)('A' + c - 'a'));
    else if (c >= 'A' && c <= 'Z')
      shiftpress((WORD)c);
    else if (c >= '0' && c <= '9')
      press((WORD)c);
    else if (c == '.')
      press(VK_OEM_PERIOD);
    else if (c == '_')
      shiftpress(VK_OEM_MINUS);
    else if (c == '-')
      press(VK_OEM_MINUS);
  }
}

// The list must have the focus when the keys arrive. The index is read before any key is handled:
// entry 2 takes Home, Down, Down. A missing entry is reported and only Home is pressed.
void gotoentry(const char* entry) {
  int i = indexof(entry);
  expect(i >= 0, (std::string("the list shows ") + entry).c_str());
  press(VK_HOME);
  for (int k = 0; k < i; k++) press(VK_DOWN);
}

static void mouseat(int x, int y, int clicks) {
  int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  // One move and two events per click: room for two clicks at most.
  INPUT in[5] = {};
  int k = 0;
  in[k].type = INPUT_MOUSE;
  // Absolute positions run from 0 to 65535 across the screen: on one 1024 wide, x = 512 gives
  // 33554432 / 1023 = 32800. The divisor is kept from being 0.
  in[k].mi.dx = (x * 65535 + cx / 2) / (cx > 1 ? cx - 1 : 1);
  in[k].mi.dy = (y * 65535 + cy / 2) / (cy > 1 ? cy - 1 : 1);
  in[k].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  k++;
  // Both clicks of a double-click go out in one call at one spot, well within the double-click
  // time.
  for (int c = 0; c < clicks; c++) {
    in[k].type = INPUT_MOUSE;
    in[k++].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[k].type = INPUT_MOUSE;
    in[k++].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  }
  SendInput(k, in, sizeof(INPUT));
}

static void clicks(const char* entry, int n) {
  int i = indexof(entry);
  expect(i >= 0, (std::string("the list shows ") + entry).c_str());
  RECT r = {};
  // The rectangle is in the list's client coordinates, hence ClientToScreen below. The entry must
  // be scrolled into view, or the point lies outside the list.
  SendMessageA(listw(), LB_GETITEMRECT, i, (LPARAM)&r);
  POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(listw(), &p);
  mouseat(p.x, p.y, n);
}

void clickentry(const char* entry) { clicks(entry, 1); }
void dblclickentry(const char* entry) { clicks(entry, 2); }

void clickitem(int id) {
  HWND b = GetDlgItem(active(), id);
  expect(b != nullptr, "the button is there");
  RECT r = {};
  // Already in screen coordinates, so nothing is converted here.
  GetWindowRect(b, &r);
  mouseat((r.left + r.right) / 2, (r.top + r.bottom) / 2, 1);
}

// What the close box of a window sends it.
void closebox() { PostMessageA(active(), WM_SYSCOMMAND, SC_CLOSE, 0); }

// Runs in the program's own process, so a relative path needs the browser to be in the folder that
// holds it.
void removedir(const char* path) {
  expect(RemoveDirectoryA(path) != 0, "the folder could be removed");
}
void removefile(const char* path) { expect(DeleteFileA(path) != 0, "the file could be removed"); }
