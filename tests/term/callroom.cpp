// A room of the tests' own that makes the terminal's calls for a room (host/term/room.h), each
// shown where a test can read it: the main window's title says what the room last saw, and what
// a field gave and where the program ended are written to the files --out names.
#include <stdio.h>
#include <string.h>
#include <windows.h>
#include "host/term/room.h"

enum { outcap = 4096 };

static struct {
  char out[outcap];  // --out FILE: the text a field gave; FILE.end: the folder at the end
  HWND main;
  char folder[MAX_PATH];  // the current folder as the idle call last saw it
} room;

// The title of the main window: the one a key of the room's came to, else the active one.
static void say(const char* t) {
  HWND to = room.main ? room.main : GetActiveWindow();
  if (to) SetWindowTextA(to, t);
}

static void writeto(const char* suffix, const char* bytes) {
  char name[outcap + 8];
  snprintf(name, sizeof name, "%s%s", room.out, suffix);
  FILE* f = room.out[0] ? fopen(name, "wb") : nullptr;
  if (!f) return;
  fputs(bytes, f);
  fclose(f);
}

// ---- The field ----

static void edited(const char* text) {
  char t[128];
  snprintf(t, sizeof t, "edytowane: [%s]", text);
  say(t);
}
static void entered(const char* text) {
  writeto("", text);
  say(fieldisopen() ? "wprowadzone, pole otwarte" : "wprowadzone");
}
static void cancelled() { say(fieldisopen() ? "anulowane, pole otwarte" : "anulowane"); }
static void emptyback() { say(fieldisopen() ? "puste, pole otwarte" : "puste"); }
static void tabbed(char* text, int cap) {
  size_t n = strlen(text);
  if (n + 4 < (size_t)cap) memcpy(text + n, "-tab", 5);
}

static const fieldspec search = {L"szukaj: ", edited, entered, cancelled, emptyback, tabbed, true};
static const fieldspec named = {L"nazwa: ", edited, entered, cancelled, nullptr, nullptr, false};

static void opensearch(HWND to) {
  room.main = to;
  if (!fieldopen(&search, nullptr, false)) say("pole nie otwarte");
}
static void opennamed(HWND to) {
  room.main = to;
  if (!fieldopen(&named, "stary", true)) say("pole nie otwarte");
}

// ---- The status row ----

static void part(HWND to) {
  room.main = to;
  statroom("POKOJ-CZESC");
}
static void note(HWND to) {
  room.main = to;
  statnote("notka pokoju");
}

// ---- Alt with a key, and Escape ----

static void altleft(HWND to) {
  room.main = to;
  say("Alt+Left");
}
static void altdot(HWND to) {
  room.main = to;
  say("Alt+.");
}
static void escape(HWND to) {
  room.main = to;
  say("Esc");
}

static const keyrow rows[] = {
  {0, 'f', 0, inlist, opensearch},
  {0, 'g', 0, inlist, opennamed},
  {0, 'r', 0, inlist, part},
  {0, 'n', 0, inlist, note},
  {VK_LEFT, 0, modalt, inlist | inpane, altleft},
  {0, '.', modalt, inlist | inpane, altdot},
  {VK_ESCAPE, 0, 0, inlist, escape},
};

// ---- Waiting, the end, the command line ----

// Each time the thread waits: a change of folder, however it came, names the new one.
static void idle() {
  char here[MAX_PATH];
  DWORD n = GetCurrentDirectoryA(sizeof here, here);
  if (n == 0 || n >= sizeof here || strcmp(here, room.folder) == 0) return;
  bool first = room.folder[0] == 0;
  memcpy(room.folder, here, n + 1);
  if (first) return;
  const char* last = strrchr(here, '\\');
  char t[MAX_PATH + 16];
  snprintf(t, sizeof t, "folder: %s", last ? last + 1 : here);
  say(t);
}

// The folder the program stands in when it is ended, in its Windows form.
static void ended() {
  char here[MAX_PATH];
  DWORD n = GetCurrentDirectoryA(sizeof here, here);
  writeto(".end", n > 0 && n < sizeof here ? here : "?");
}

static void takeout(const char* value) { snprintf(room.out, sizeof room.out, "%s", value); }

static const optrow out = {"--out", takeout, "--out FILE     the test room's file"};

static const bool added =
  keyadd(rows, sizeof rows / sizeof rows[0]) && idleadd(idle) && endadd(ended) && optadd(&out);
