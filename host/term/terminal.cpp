// The terminal as the layer's front-end: starts the screen with the first window, redraws when
// the thread waits and something changed, hands a person's keys, clicks and resizes over, and
// takes the keys a terminal user quits or suspends a program with, and F3 and F4.
#include <stdio.h>
#include <stdlib.h>
#include "host/front.h"
#include "host/kernel32/kernel.h"
#include "host/term/term.h"

static bool started, dirty;

static void restore() { scrend(); }

static void start() {
  if (started) return;
  started = true;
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

void frontdirty(HWND) { dirty = true; }

// The rows of the main window's client area: the terminal but its title row and status row.
static int clientrows() { return scrrows() - 1 - statusrows; }

// The main window fills the terminal above the status row: its client area is all but the title.
// Its list and pane follow it, where the program's layout puts them at the terminal's new size;
// at the first fit too, since the relayout also fits them to the terminal's cells.
static void fit(HWND m) {
  static HWND fitted;
  hostview v;
  if (!m || !hostlook(m, &v)) return;
  int ncw = (v.window.right - v.window.left) - (v.client.right - v.client.left);
  int nch = (v.window.bottom - v.window.top) - (v.client.bottom - v.client.top);
  int cw = scrcols() * cellw, ch = clientrows() * cellh;
  bool same = v.client.right - v.client.left == cw && v.client.bottom - v.client.top == ch;
  if (same && fitted == m) return;
  fitted = m;
  if (!same) hostmove(m, v.window.left, v.window.top, cw + ncw, ch + nch);
  hostrelayout(m);
}

static void fitmain() { fit(hostmain()); }

static void modkeys(int mods, bool up) {
  if (mods & modshift) hostkey(VK_SHIFT, 0, up);
  if (mods & modctrl) hostkey(VK_CONTROL, 0, up);
  if (mods & modalt) hostkey(VK_MENU, 0, up);
}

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

// F10, Ctrl+Q and Ctrl+C end a terminal program; here they close the main window as Alt+F4 does,
// and in a box or dialog they leave it as Escape does, so no question is answered by them.
static bool quitkey(const termev& ev) {
  if (ev.kind != evkey) return false;
  bool ctrl = ev.mods == modctrl;
  if (!(ev.vk == VK_F10 && ev.mods == 0) && !(ctrl && (ev.vk == 'Q' || ev.vk == 'C'))) return false;
  HWND m = hostmain(), to = keywin();
  if (m && to == m) {
    hostclose(m);
  } else {
    hostkey(VK_ESCAPE, 27, false);
    hostkey(VK_ESCAPE, 27, true);
  }
  return true;
}

static bool stopkey(const termev& ev) {
  return ev.kind == evkey && ev.mods == modctrl && ev.vk == 'Z';
}

// Stopped with the terminal as it was; back, everything drawn anew at its present size.
static int suspend() {
  scrpause();
  int sigs = sigstopself();
  scrresume();
  return sigs | sigresize;
}

static void redraw() {
  fitmain();
  dirty = false;
  drawall();
  statdraw(hostmain());
  scrshow();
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
    dirty = true;
  }
}

// F3 or F4 behind keys the layer has yet to act on (a letter that selects another entry): kept
// until the thread waits again, having acted on them, so that it opens the entry they selected.
static termev later;
static bool haslater;

static bool nextev(termev* ev) {
  if (!haslater) return innext(ev);
  *ev = later;
  haslater = false;
  return true;
}

void frontwait(int ms) {
  start();
  if (dirty) redraw();
  if (!haslater) onsignals(inwait(ms));
  termev ev;
  for (bool fed = false; nextev(&ev); fed = true) {
    if (statquiet()) dirty = true;  // the status row's message stays until the next key
    if (fed && launchis(ev)) {
      later = ev;
      haslater = true;
      return;
    }
    HWND m = hostmain();
    if (stopkey(ev))
      onsignals(suspend());
    else if (!launchkey(ev, keywin() == m ? m : 0, onsignals) && !quitkey(ev))
      feed(ev);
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
