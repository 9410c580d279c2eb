// The terminal as the layer's front-end: starts the screen with the first window, redraws when
// the thread waits and something changed, takes the keys of its own table (the keys a terminal
// user quits or suspends a program with, F3 and F4, and those the rooms above add) and hands the
// rest of a person's keys, clicks and resizes over; a room's field on the status row takes them
// while it is open.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include "host/front.h"
#include "host/kernel32/kernel.h"
#include "host/term/room.h"
#include "host/term/term.h"

enum {
  escdelay = 500,  // ms: Escape then a key within it is Alt with the key, as tmux's escape-time
  escdelaymax = 10000,  // ms: the most ESCDELAY may ask for
};

// The front-end's state: started, something to draw, the main window as last fitted, a key
// of the table kept for the next wait (see frontwait), and a lone Escape held back for the key
// it may give Alt to.
static struct {
  bool started;
  bool dirty;  // something that shows changed since the last draw
  HWND fitted;
  termev later;
  bool haslater;
  bool escheld;
  long escdue;  // when a held Escape goes on as Escape
  int escwait;  // ms: ESCDELAY as curses programs read it, else escdelay
} front;

static void restore() { scrend(); }

// Escape then a key within this long is Alt with the key: ESCDELAY's milliseconds where the
// user set it, as curses programs take it.
static int escwaitms() {
  const char* e = getenv("ESCDELAY");
  char* end;
  long v = e && *e ? strtol(e, &end, 10) : -1;
  if (v < 0 || *end) return escdelay;
  return v > escdelaymax ? escdelaymax : (int)v;
}

static void start() {
  if (front.started) return;
  front.started = true;
  front.escwait = escwaitms();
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
    // SIGTERM, SIGHUP, SIGINT or a terminal that went away: as closing the main window. An end
    // asked for by SIGTERM is the user's, as F10 is.
    HWND m = hostmain();
    if (m && (sigs & sigterm)) endrun();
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
// question is answered by them; in a room's field, as Escape there. The rooms' calls at the end
// run while the program still stands where the user left it.
static void quit(HWND m) {
  endrun();
  hostclose(m);
}

// The Escape key, as the terminal decodes it.
static termev escape() {
  termev esc = {};
  esc.kind = evkey;
  esc.vk = VK_ESCAPE;
  esc.ch = 27;
  return esc;
}

static void fieldescape(HWND) { fieldkey(escape()); }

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
  {VK_F10, 0, 0, infield, fieldescape},      // the field left, as Escape
  {'Q', 0, modctrl, infield, fieldescape},   // Ctrl+Q
  {'C', 0, modctrl, infield, fieldescape},   // Ctrl+C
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
  if (fieldisopen()) return infield;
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
        if (ev.action != mouseup) break;
        if (close == hostmain()) endrun();
        hostclose(close);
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

static long nowms() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

// What route did with an event: nothing the layer has yet to act on, something it has (input
// handed over, a row's or a room's call run), or nothing yet: the event waits for the next wait.
enum { routequiet, routeacted, routelater };

// Alt+F4 where the main window has the keys ends the program, as the layer closes it.
static bool endkey(const termev& ev, int where) {
  return ev.kind == evkey && ev.vk == VK_F4 && ev.mods == modalt && (where & (inlist | inpane));
}

// An event where it comes: to the row of the table that takes it, to the room's field, or to
// the layer. A row, and the field, act on what the layer shows, so after input the layer has
// yet to act on (acted) they wait for the next wait.
static int route(const termev& ev, bool acted) {
  HWND to = keywin();
  int where = keywhere(to);
  const keyrow* r = keyfind(ev, where);
  // A key some row takes waits behind input the layer has yet to act on, wherever it comes now:
  // that input may move the keys elsewhere (Tab to the list), and where it applies is judged then.
  if (acted && ev.kind != evmouse && keyfind(ev, anywhere)) return routelater;
  if (r) {
    r->run(to);
    return routeacted;
  }
  if (where == infield && ev.kind != evmouse) {
    if (acted) return routelater;
    int k = fieldkey(ev);
    if (k == fieldtook) return routequiet;
    if (k == fieldran) return routeacted;
  }
  if (endkey(ev, where)) endrun();
  feed(ev);
  return routeacted;
}

static bool isescape(const termev& ev) {
  return ev.kind == evkey && ev.vk == VK_ESCAPE && ev.mods == 0;
}

// The row a key held with Alt takes where it comes, for a key that came after a lone Escape: a
// terminal that swallows Alt with a key still has Escape before it.
static const keyrow* altrow(const termev& ev, HWND to) {
  if ((ev.kind != evkey && ev.kind != evchar) || (ev.mods & modalt)) return 0;
  termev alt = ev;
  alt.mods |= modalt;
  return keyfind(alt, keywhere(to));
}

// Each event that came goes where route sends it; an event it keeps is kept until the thread
// waits again, the layer having acted on what came before it. A lone Escape where a row takes
// a key with Alt is held back for the key after it, for up to front.escwait: with a key such a
// row takes, the two are Alt with the key; else, or when none comes in time, it is Escape.
void frontwait(int ms) {
  start();
  idlerun();
  if (front.dirty) redraw();
  if (!front.haslater) {
    long left = front.escheld ? front.escdue - nowms() : -1;
    int wait = ms;
    if (front.escheld) wait = left < 0 ? 0 : (ms < 0 || left < ms ? (int)left : ms);
    onsignals(inwait(wait));
  }
  termev ev;
  bool acted = false;
  while (nextev(&ev)) {
    if (statquiet()) front.dirty = true;  // the status row's message stays until the next key
    if (front.escheld) {
      front.escheld = false;
      HWND to = keywin();
      const keyrow* r = altrow(ev, to);
      if (r) {
        r->run(to);
        acted = true;
        continue;
      }
      acted = route(escape(), false) != routequiet;
    } else if (isescape(ev) && keyhasalt(keywhere(keywin()))) {
      if (!acted) {
        front.escheld = true;
        front.escdue = nowms() + front.escwait;
        continue;
      }
    }
    int r = route(ev, acted);
    if (r == routelater) {
      front.later = ev;
      front.haslater = true;
      return;
    }
    if (r == routeacted) acted = true;
  }
  if (front.escheld && !acted && nowms() >= front.escdue) {
    front.escheld = false;
    route(escape(), false);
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
