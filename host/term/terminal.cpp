// The terminal as the layer's front-end: starts the screen with the first window, redraws when
// the thread waits and something changed, takes the keys of its own table (the keys a terminal
// user quits or suspends a program with, F3 and F4, and those the rooms above add) and hands the
// rest of a person's keys, clicks and resizes over.
#include <stdio.h>
#include <stdlib.h>
#include "host/front.h"
#include "host/kernel32/kernel.h"
#include "host/term/term.h"

// The front-end's state: started, something to draw, the main window as last fitted, and a key
// of the table kept for the next wait (see frontwait).
static struct {
  bool started;
  bool dirty;  // something that shows changed since the last draw
  HWND fitted;
  termev later;
  bool haslater;
} front;

static void restore() { scrend(); }

static void start() {
  if (front.started) return;
  front.started = true;
  if (scrstart() != 0) exit(1);
  sigstart(scrgone);
  // Every way out leaves the terminal as it was: the end, a runtime error report, an exit.
  hostonexit(restore);
  hostonconsole(restore);
  atexit(restore);
}

void frontscreen(int* w, int* h) {
  start();
  *w = scrcols() * cellw;
  *h = scrrows() * cellh;
}

void frontdirty(HWND) { front.dirty = true; }

// ---- The screen ----

// The rows of the main window's client area: the terminal but its title row and status row.
static int clientrows() { return scrrows() - 1 - statusrows; }

// The main window fills the terminal above the status row: its client area is all but the title.
// Its list and pane follow it, where the program's layout puts them at the terminal's new size;
// at the first fit too, since the relayout also fits them to the terminal's cells.
static void fit(HWND m) {
  hostview v;
  if (!m || !hostlook(m, &v)) return;
  int ncw = (v.window.right - v.window.left) - (v.client.right - v.client.left);
  int nch = (v.window.bottom - v.window.top) - (v.client.bottom - v.client.top);
  int cw = scrcols() * cellw, ch = clientrows() * cellh;
  bool same = v.client.right - v.client.left == cw && v.client.bottom - v.client.top == ch;
  if (same && front.fitted == m) return;
  front.fitted = m;
  if (!same) hostmove(m, v.window.left, v.window.top, cw + ncw, ch + nch);
  hostrelayout(m);
}

static void fitmain() { fit(hostmain()); }

static void redraw() {
  fitmain();
  front.dirty = false;
  drawall();
  statdraw(hostmain());
  scrshow();
}

// ---- Signals ----

// Stopped with the terminal as it was; back, everything drawn anew at its present size.
static int suspend() {
  scrpause();
  int sigs = sigstopself();
  scrresume();
  return sigs | sigresize;
}

static void onsignals(int sigs) {
  if (sigs & sigstop) sigs |= suspend();
  if (sigs & sigresume) {
    // Stopped by another's SIGSTOP: the shell may have set the terminal its own way meanwhile.
    scrpause();
    scrresume();
    sigs |= sigresize;
  }
  if (sigs & sigclose) {
    // SIGTERM, SIGHUP, SIGINT or a terminal that went away: as closing the main window.
    HWND m = hostmain();
    if (m) hostquit(m);
  }
  if (sigs & sigresize) {
    scrresized();
    hostresize(scrcols() * cellw, scrrows() * cellh);
    fitmain();
    front.dirty = true;
  }
}

// ---- The terminal's own keys ----

// F10, Ctrl+Q and Ctrl+C end a terminal program; here they close the main window as Alt+F4 does
// (the layer's, as on Windows), and in a box or dialog they leave it as Escape does, so no
// question is answered by them.
static void quit(HWND m) { hostclose(m); }

static void asescape(HWND) {
  hostkey(VK_ESCAPE, 27, false);
  hostkey(VK_ESCAPE, 27, true);
}

static void stop(HWND) { onsignals(suspend()); }

static void view(HWND m) { launchfile(m, false, onsignals); }
static void edit(HWND m) { launchfile(m, true, onsignals); }

// The terminal's own keys: a virtual key or a character, its modifiers, where it applies, its
// handler. The rooms above add theirs at start (keytable.h).
constexpr keyrow ownkeys[] = {
  {VK_F10, 0, 0, inlist | inpane, quit},     // the end, as Alt+F4
  {'Q', 0, modctrl, inlist | inpane, quit},  // Ctrl+Q
  {'C', 0, modctrl, inlist | inpane, quit},  // Ctrl+C
  {VK_F10, 0, 0, inbox, asescape},           // the box left, as Escape
  {'Q', 0, modctrl, inbox, asescape},        // Ctrl+Q
  {'C', 0, modctrl, inbox, asescape},        // Ctrl+C
  {'Z', 0, modctrl, anywhere, stop},         // Ctrl+Z: suspended, until the shell's fg
  {VK_F3, 0, 0, inlist | inpane, view},      // F3: the selected file in $PAGER
  {VK_F4, 0, 0, inlist | inpane, edit},      // F4: the selected file in $EDITOR
};
const int nownkeys = sizeof ownkeys / sizeof ownkeys[0];

// The window that keys go to now: the active one, else the main window.
static HWND keywin() {
  HWND w[32];
  int n = hostwindows(w, 32);
  for (int i = n; i-- > 0;) {
    hostview v;
    if (hostlook(w[i], &v) && v.active) return w[i];
  }
  return hostmain();
}

// Where a key that comes now applies, as keytable.h names the places; to is keywin's.
static int keywhere(HWND to) {
  HWND m = hostmain();
  if (!m || to != m) return inbox;
  bool pane;
  statlist(m, &pane);
  return pane ? inpane : inlist;
}

// ---- The layer's input ----

static void modkeys(int mods, bool up) {
  if (mods & modshift) hostkey(VK_SHIFT, 0, up);
  if (mods & modctrl) hostkey(VK_CONTROL, 0, up);
  if (mods & modalt) hostkey(VK_MENU, 0, up);
}

// A key, a click or a wheel's turn as the layer's input; a character the code page lacks, a beep.
static void feed(const termev& ev) {
  switch (ev.kind) {
    case evkey:
    case evchar: {
      int vk = ev.vk ? ev.vk : VK_PACKET;  // a character with no key of its own
      modkeys(ev.mods, false);
      hostkey((WORD)vk, (BYTE)ev.ch, false);
      hostkey((WORD)vk, (BYTE)ev.ch, true);
      modkeys(ev.mods, true);
      break;
    }
    case evrefused: scrbeep(); break;
    case evmouse: {
      if (ev.action == mousewheelup || ev.action == mousewheeldown) {
        // A notch a report, at the pixel of its cell, with the keys the terminal says are held.
        int px, py;
        if (!hitpoint(ev.x, ev.y, &px, &py)) break;
        modkeys(ev.mods, false);
        hostwheel(px, py, ev.action == mousewheelup ? WHEEL_DELTA : -WHEEL_DELTA);
        modkeys(ev.mods, true);
        break;
      }
      if (ev.action != mousedown && ev.action != mouseup) break;
      int px, py;
      HWND close;
      if (!hitclick(ev.x, ev.y, &px, &py, &close)) break;
      if (close) {
        if (ev.action == mouseup) hostclose(close);
        break;
      }
      int button = ev.button == 0 ? 1 : ev.button == 2 ? 2 : 0;
      if (button) hostmouse(px, py, button, ev.action == mouseup);
      break;
    }
  }
}

// ---- The wait ----

static bool nextev(termev* ev) {
  if (!front.haslater) return innext(ev);
  *ev = front.later;
  front.haslater = false;
  return true;
}

// A key of the table to the row that takes it where it comes, if one does; else to the layer.
static void ownkey(const termev& ev) {
  HWND to = keywin();
  const keyrow* r = keyfind(ev, keywhere(to));
  if (r)
    r->run(to);
  else
    feed(ev);
}

// Each event that came goes to the layer, a key of the table to its row. A row acts on what the
// layer shows (the selected entry, the window that has the keys), so a key of the table behind
// input the layer has yet to act on (a letter that selects another entry, a key that opens a box)
// is kept until the thread waits again, having acted on it.
void frontwait(int ms) {
  start();
  if (front.dirty) redraw();
  if (!front.haslater) onsignals(inwait(ms));
  termev ev;
  for (bool first = true; nextev(&ev); first = false) {
    if (statquiet()) front.dirty = true;  // the status row's message stays until the next key
    if (!keyfind(ev, anywhere)) {
      feed(ev);
    } else if (first) {
      ownkey(ev);
    } else {
      front.later = ev;
      front.haslater = true;
      return;
    }
  }
}

// A long listing, while the thread does not wait: the status row says so at once.
void frontlisting(int count) {
  if (!scrlive()) return;
  statlisting(count);
  scrshow();
}

// The main window fills the terminal above the status row from the start.
void frontdefclient(int* cw, int* ch) {
  start();
  *cw = scrcols() * cellw;
  *ch = clientrows() * cellh;
}
