// The status row below the main window: where the person is (the current folder as its host
// path, the list's selected entry of how many), key hints, and the terminal's title to match.
#include <stdio.h>
#include <string.h>
#include <unistd.h>
#include <wchar.h>
#include "host/front.h"
#include "host/kernel32/kernel.h"
#include "host/term/term.h"

enum {
  pathcap = 4096,                         // a host path, as getcwd gives it
  shown = 1 + pathcap * cpnamemax / 255,  // its names in their Windows forms, at worst escapes all
  titlecap = 1024,                        // the title's CP1250 text
  hintgap = 2,  // cells between two hints, and between the parts of the row
};

// The hints in the order drawn, each with its rank: while they do not all fit beside the whole
// path, the highest ranks go first, so the way out stays longest.
struct hint {
  const wchar_t* key;
  const wchar_t* label;
  int rank;
};
static const hint hints[] = {
  {L"Enter", L"otwórz", 1}, {L"⌫", L"w górę", 2},   {L"F2", L"nazwa", 3},
  {L"F8", L"usuń", 4},      {L"F10", L"koniec", 0},
};
enum { nhints = sizeof hints / sizeof hints[0] };

// The folder as last read: a folder removed meanwhile keeps the path it had, as the list does.
static char here[shown];
static int herelen;

// The current folder's host path, each name in its Windows form, so that it is drawn as the list
// draws that name: an escaped one as its characters in its own look, bytes that are not UTF-8
// as the list shows them. The form's separators become the host's again; no escaped name holds
// one.
static void readhere() {
  char host[pathcap], win[shown];
  if (!getcwd(host, sizeof host)) return;
  int n = pathwin(host, win, sizeof win);
  if (n < 3) return;
  herelen = n - 2;
  for (int i = 0; i < herelen; i++) here[i] = win[i + 2] == '\\' ? '/' : win[i + 2];
}

// The list of the main window (its first list box): its selected entry and count.
static bool listplace(HWND m, int* sel, int* count) {
  HWND kids[64];
  int n = hostkids(m, kids, 64);
  for (int i = 0; i < n; i++) {
    hostview v;
    if (!hostlook(kids[i], &v) || v.kind != viewlistbox) continue;
    *sel = v.cursel;
    *count = v.count;
    return true;
  }
  return false;
}

static int hintcells(const hint& h) { return (int)(wcslen(h.key) + 1 + wcslen(h.label)); }

// The path drawn from x in at most room cells; one too long loses its beginning to a mark, as
// its end says where one is.
static void drawpath(int x, int y, int room, int attr) {
  int cells = scrwidth(here, herelen);
  if (cells <= room) {
    scrtext(x, y, here, herelen, attr, room);
    return;
  }
  if (room < 2) return;
  bool inname = false;
  int at = 0;
  while (at < herelen && cells > room - 1) {
    layunit u = layat(here, herelen, at, false, &inname);
    cells -= u.cells;
    at += u.len;
  }
  scrtext(x, y, "…", 1, attr, 1);
  scrtext(x + 1, y, here + at, herelen - at, attr, room - 1, inname);
}

// The row itself: the path, then the place, the hints at the right end; what to say instead of
// the place (a folder being read) when given.
static void drawrow(const char* place, int placelen) {
  int cols = scrcols(), y = scrrows() - statusrows;
  if (y < 1) return;
  scrfill(0, y, cols, 1, atreverse);
  int fixed = 1 + hintgap + placelen + 1;
  int pathcells = scrwidth(here, herelen);
  bool use[nhints] = {};
  int hintw = 0;
  for (int rank = 0; rank < nhints; rank++)
    for (int i = 0; i < nhints; i++) {
      if (hints[i].rank != rank) continue;
      int w = hintgap + hintcells(hints[i]);
      if (fixed + pathcells + hintw + w > cols) continue;
      use[i] = true;
      hintw += w;
    }
  int room = cols - fixed - hintw;
  if (room > pathcells) room = pathcells;
  if (room < 0) room = 0;
  drawpath(1, y, room, atreverse);
  scrtext(1 + room + hintgap, y, place, placelen, atreverse, cols);
  int x = cols - hintw;
  for (int i = 0; i < nhints; i++) {
    if (!use[i]) continue;
    x += hintgap;
    int k = (int)wcslen(hints[i].key);
    scrwide(x, y, hints[i].key, atnormal);
    scrwide(x + k + 1, y, hints[i].label, atreverse);
    x += hintcells(hints[i]);
  }
}

// The title: the main window's, then the folder.
static void settitle(HWND m) {
  hostview v;
  if (!hostlook(m, &v)) return;
  char t[titlecap];
  int n = v.text ? (int)strlen(v.text) : 0;
  if (n > titlecap / 2) n = titlecap / 2;
  memcpy(t, v.text ? v.text : "", (size_t)n);
  int rest = herelen < titlecap - n - 3 ? herelen : titlecap - n - 3;
  memcpy(t + n, " - ", 3);
  memcpy(t + n + 3, here, (size_t)rest);
  scrtitle(t, n + 3 + rest);
}

void statdraw(HWND m) {
  if (!m) return;
  readhere();
  int sel = -1, count = 0;
  char place[32];
  listplace(m, &sel, &count);
  int n = snprintf(place, sizeof place, "%d/%d", sel < 0 ? 0 : sel + 1, count);
  drawrow(place, n);
  settitle(m);
}

void statlisting(int count) {
  readhere();
  char place[64];
  int n = snprintf(place, sizeof place, "wczytywanie folderu, pozycji: %d", count);
  drawrow(place, n);
}
