// The terminal screen through ncursesw: start and restore (also from a signal handler), CP1250
// texts as Unicode cells, boxes, the caret and the title. ncurses sends only the changed cells.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <locale.h>
#include <langinfo.h>
#include <libintl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>
#include <sys/ioctl.h>
#include <wchar.h>
#include <ncursesw/term.h>
#include "host/kernel32/kernel.h"
#include "host/term/term.h"

enum {
  titlebytes = 2048,  // the title's escape sequence, its text in UTF-8
  backbytes = 256,    // the bytes that leave the program's screen
};
enum { scroff, scrup, scrpaused };

// The screen's state: whether it is up, what the terminal shows, the caret asked for, the title
// last sent; and what gives the terminal back from inside a signal handler, where ncurses may not
// be called: the modes it had, and the bytes that leave the program's screen, made ready
// beforehand (next while they are made, back once they are).
static struct {
  bool live;                    // started and not ended
  bool utf8;                    // the terminal's character set is UTF-8
  bool colours;                 // the terminal has colours, and the pairs are set
  int caretx = -1, carety = 0;  // where scrshow puts the terminal's cursor; caretx < 0 hides it
  char title[titlebytes];       // the title's escape sequence as last sent
  int titlelen = -1;            // -1: sent again at the next, whatever it is
  struct termios shellmodes;
  char back[backbytes], next[backbytes];
  int backlen, nextlen;
  volatile sig_atomic_t onscreen;  // scroff before the start and after the end
} scr;

// Mouse clicks and releases as SGR reports; the title saved on the terminal's own stack.
static const char termon[] = "\x1b[22;0t\x1b[?1000h\x1b[?1006h";
static const char mouseoff[] = "\x1b[?1006l\x1b[?1000l";
static const char titleback[] = "\x1b[23;0t";

static void tostderr(const char* msg) {
  if (write(2, msg, strlen(msg)) < 0) {}
}

// Whether the terminal TERM names can show the screen; if not, why is printed. One that cannot
// place the cursor (TERM=dumb, a printing terminal) would run every row into one. Asked of
// terminfo alone, before ncurses sends the terminal anything.
static bool usable() {
  int found;
  if (setupterm(0, 1, &found) != OK) {
    tostderr(gettext("trelmowa: this terminal cannot be used (is TERM set?)\n"));
    return false;
  }
  const char* cup = tigetstr("cup");
  bool places = cup && cup != (const char*)-1;
  del_curterm(cur_term);
  if (places) return true;
  fprintf(stderr,
          gettext("trelmowa: this terminal (TERM=%s) cannot place the cursor; start it in one "
                  "that can\n"),
          getenv("TERM"));
  return false;
}

static int addbyte(int c) {
  if (scr.nextlen < backbytes) scr.next[scr.nextlen++] = (char)c;
  return c;
}

static void addcap(const char* cap) {
  if (cap && cap != (const char*)-1) tputs(cap, 1, addbyte);
}

// The bytes endwin would send, in the terminal's own words: the mouse off and the title back,
// the cursor to the last row and shown, no attributes, the normal screen. Made again at a new
// size, and swapped in with every signal held, so that a handler never sees half of them.
static void makeback() {
  scr.nextlen = 0;
  for (const char* p = mouseoff; *p; p++) addbyte(*p);
  for (const char* p = titleback; *p; p++) addbyte(*p);
  addcap(tiparm(tigetstr("cup"), LINES - 1, 0));
  addcap(tigetstr("sgr0"));
  addcap(tigetstr("cnorm"));
  addcap(tigetstr("rmcup"));
  sigset_t all, old;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &old);
  memcpy(scr.back, scr.next, (size_t)scr.nextlen);
  scr.backlen = scr.nextlen;
  sigprocmask(SIG_SETMASK, &old, 0);
}

int scrstart() {
  if (scr.live) return 0;
  if (!isatty(0) || !isatty(1)) {
    tostderr(
      gettext("trelmowa: standard input and output must be a terminal; start it in a terminal\n"));
    return 1;
  }
  // The terminal's own character set decides what reaches it: UTF-8 where the locale says so.
  setlocale(LC_CTYPE, "");
  scr.utf8 = strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  if (!usable()) return 1;
  if (!getenv("ESCDELAY")) set_escdelay(25);
  tcgetattr(1, &scr.shellmodes);
  if (!newterm(0, stdout, stdin)) {
    tostderr(gettext("trelmowa: this terminal cannot be used (is TERM set?)\n"));
    return 1;
  }
  scr.live = true;
  makeback();
  scr.onscreen = scrup;
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  if (has_colors() && start_color() == OK) {
    use_default_colors();
    scr.colours = true;
    init_pair(1, COLOR_WHITE, COLOR_BLUE);  // caption, as Windows draws an active title bar
    init_pair(2, COLOR_WHITE, COLOR_BLUE);  // selection
    init_pair(3, COLOR_MAGENTA, -1);        // an escaped name
  }
  writeall(STDOUT_FILENO, termon, sizeof termon - 1);
  return 0;
}

// The terminal as it was, title included: at the end, and while the process is stopped.
void scrpause() {
  if (!scr.live) return;
  writeall(STDOUT_FILENO, mouseoff, sizeof mouseoff - 1);
  writeall(STDOUT_FILENO, titleback, sizeof titleback - 1);
  curs_set(1);
  endwin();
  fflush(stdout);
  scr.onscreen = scrpaused;
}

// Async-signal-safe: write and the terminal's ioctls alone. Paused, the terminal may be another
// program's (F3, F4), in its modes and on its screen: the bytes that leave a screen go all the
// same, all but the title's, which was given back at the pause; unless the shell has the
// terminal meanwhile (this program sent on in the background), which is left as the shell has it.
void scrgone() {
  int was = scr.onscreen;
  if (was == scroff) return;
  scr.onscreen = scroff;
  pid_t fore = tcgetpgrp(1);
  if (was == scrpaused && fore >= 0 && fore != getpgrp()) return;
  if (was == scrup) {
    writeall(STDOUT_FILENO, scr.back, scr.backlen);
  } else {
    int mouse = sizeof mouseoff - 1, rest = mouse + (int)sizeof titleback - 1;
    writeall(STDOUT_FILENO, scr.back, mouse);
    writeall(STDOUT_FILENO, scr.back + rest, scr.backlen - rest);
  }
  tcsetattr(1, TCSANOW, &scr.shellmodes);
}

void scrend() {
  scrpause();
  scr.live = false;
  scr.onscreen = scroff;
}

// Back: ncurses takes up its modes again at the next show, which sends every cell anew, and the
// title is set again.
void scrresume() {
  if (!scr.live) return;
  scr.onscreen = scrup;
  writeall(STDOUT_FILENO, termon, sizeof termon - 1);
  scr.titlelen = -1;
  clearok(curscr, TRUE);
}

bool scrlive() { return scr.live; }
int scrcols() { return scr.live ? COLS : 0; }
int scrrows() { return scr.live ? LINES : 0; }

void scrresized() {
  if (!scr.live) return;
  struct winsize ws;
  if (ioctl(1, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    resizeterm(ws.ws_row, ws.ws_col);
    makeback();
  }
}

// ---- The looks of the folder list's entries, each in a colour pair of its own ----

enum { lookfirstpair = 4, lookpairmax = 256, basecolours = 8 };

// The looks lscolors read, and the pair of each, made at its first use: 0 not yet, -1 none (the
// terminal has too few).
static struct {
  const lslook* table;
  int n;
  short pairs[lookpairmax];
} looks;

void scrlooks(const lslook* table, int n) {
  looks.table = table;
  looks.n = n < lookpairmax ? n : lookpairmax;
}

bool scrcoloured() { return scr.colours && looks.n > 0; }

// A colour the terminal has; a bright one of 16 where it has 8 is the plain one (bold, for a
// foreground: bold is how such a terminal brightens one).
static short hue(short c, attr_t* bold) {
  if (c < 0 || c < COLORS) return c;
  if (c >= basecolours && c < 2 * basecolours) {
    if (bold) *bold |= A_BOLD;
    return (short)(c - basecolours);
  }
  return -1;
}

static attr_t lookattr(int k, short* pair) {
  const lslook* l = scrcoloured() && k < looks.n ? &looks.table[k] : nullptr;
  if (!l) return 0;
  attr_t a = 0;
  if (l->bits & lsbold) a |= A_BOLD;
  if (l->bits & lsdim) a |= A_DIM;
  if (l->bits & lsunder) a |= A_UNDERLINE;
  if (l->bits & lsblink) a |= A_BLINK;
  if (l->bits & lsreverse) a |= A_REVERSE;
  short fg = hue(l->fg, &a), bg = hue(l->bg, nullptr);
  if (looks.pairs[k] == 0) {
    int p = lookfirstpair + k;
    looks.pairs[k] = p < COLOR_PAIRS && init_pair((short)p, fg, bg) == OK ? (short)p : -1;
  }
  *pair = looks.pairs[k] > 0 ? looks.pairs[k] : 0;
  return a;
}

// ---- The looks of cells ----

static attr_t attrof(int attr, short* pair) {
  *pair = 0;
  if (attr >= atlook) return lookattr(attr - atlook, pair);
  switch (attr) {
    case atreverse: return A_REVERSE;
    case atbold: return A_BOLD;
    case atcaption:
      if (scr.colours) {
        *pair = 1;
        return A_BOLD;
      }
      return A_REVERSE | A_BOLD;
    case atselect:
      if (scr.colours) {
        *pair = 2;
        return 0;
      }
      return A_REVERSE;
    case atdim: return A_DIM;
    case atunder: return A_UNDERLINE;
  }
  return 0;
}

void scrclear() {
  if (scr.live) erase();
}

int scrwidth(const char* cp, int n) { return laygo(cp, n, {0, n, false, false}, n).col; }

// The look of an escaped name's cells: underlined, and in a colour of their own where the cell
// has none (a selection or a caption keeps its own).
static void celllook(int attr, bool escaped, attr_t* a, short* pair) {
  *a = attrof(attr, pair);
  if (!escaped) return;
  *a |= A_UNDERLINE;
  if (scr.colours && *pair == 0) *pair = 3;
}

// A character the terminal can show: where it is not UTF-8, ASCII alone.
static wchar_t termchar(uint32_t u) { return !scr.utf8 && u >= 0x80 ? L'?' : (wchar_t)u; }

static layunit blank(bool escaped) {
  layunit u = {};
  u.len = u.cells = 1;
  u.ch = ' ';
  u.escaped = escaped;
  return u;
}

void scrunit(int x, int y, const layunit& u, int attr) {
  if (!scr.live || y < 0 || y >= LINES || u.cells == 0 || x < 0 || x + u.cells > COLS) return;
  attr_t a;
  short pair;
  celllook(attr, u.escaped, &a, &pair);
  wchar_t w[laymarks + 2] = {termchar(u.ch)};
  int k = 1;
  for (int i = 0; scr.utf8 && i < u.nmarks; i++) w[k++] = (wchar_t)u.marks[i];
  w[k] = 0;
  cchar_t cc;
  setcchar(&cc, w, a, pair, 0);
  mvadd_wch(y, x, &cc);
  // A wide character the terminal cannot show takes its two cells still, as two marks.
  if (u.cells == 2 && !scr.utf8) mvadd_wch(y, x + 1, &cc);
}

void scrtext(int x, int y, const char* cp, int n, int attr, int maxw, bool inname) {
  if (!scr.live || y < 0 || y >= LINES) return;
  int right = x + maxw < COLS ? x + maxw : COLS;
  int col = x;
  for (int i = 0; i < n && col < right;) {
    layunit u = layat(cp, n, i, false, &inname);
    i += u.len;
    if (col + u.cells > right) {
      // A wide character cut by the edge: a blank for what is left.
      if (col >= 0) scrunit(col, y, blank(u.escaped), attr);
      break;
    }
    if (col >= 0) scrunit(col, y, u, attr);
    col += u.cells;
  }
  attr_set(A_NORMAL, 0, 0);
}

void scrcut(int x, int y, const char* cp, int n, int attr, int maxw, bool inname) {
  if (maxw <= 0) return;
  if (laygo(cp, n, {0, n, inname, false}, n).col <= maxw) {
    scrtext(x, y, cp, n, attr, maxw, inname);
    return;
  }
  scrtext(x, y, cp, n, attr, maxw - 1, inname);
  scrtext(x + maxw - 1, y, "…", 1, attr, 1);
}

void scrwide(int x, int y, const wchar_t* t, int attr) {
  for (int i = 0; t[i]; i++) {
    layunit u = blank(false);
    u.ch = (uint32_t)t[i];  // NOLINT(bugprone-signed-char-misuse): a wchar_t, not a char
    scrunit(x + i, y, u, attr);
  }
}

void scrfill(int x, int y, int w, int h, int attr) {
  if (!scr.live) return;
  short pair;
  attr_t a = attrof(attr, &pair);
  attr_set(a, pair, 0);
  for (int r = y; r < y + h; r++) {
    if (r < 0 || r >= LINES) continue;
    int x0 = x < 0 ? 0 : x, x1 = x + w > COLS ? COLS : x + w;
    if (x1 > x0) mvhline(r, x0, ' ', x1 - x0);
  }
  attr_set(A_NORMAL, 0, 0);
}

static void cellput(int x, int y, const cchar_t* c) {
  if (x >= 0 && x < COLS && y >= 0 && y < LINES) mvadd_wch(y, x, c);
}

// A line-drawing cell with the look asked for.
static void lineof(cchar_t* out, const cchar_t* line, attr_t a, short pair) {
  wchar_t wch[CCHARW_MAX + 1];
  attr_t la;
  short lp;
  getcchar(line, wch, &la, &lp, 0);
  setcchar(out, wch, la | a, pair, 0);
}

void scrbox(int x, int y, int w, int h, int attr) {
  if (!scr.live || w < 2 || h < 2) return;
  short pair;
  attr_t a = attrof(attr, &pair);
  cchar_t hl, vl, ul, ur, ll, lr;
  lineof(&hl, WACS_HLINE, a, pair);
  lineof(&vl, WACS_VLINE, a, pair);
  lineof(&ul, WACS_ULCORNER, a, pair);
  lineof(&ur, WACS_URCORNER, a, pair);
  lineof(&ll, WACS_LLCORNER, a, pair);
  lineof(&lr, WACS_LRCORNER, a, pair);
  for (int i = 1; i < w - 1; i++) {
    cellput(x + i, y, &hl);
    cellput(x + i, y + h - 1, &hl);
  }
  for (int i = 1; i < h - 1; i++) {
    cellput(x, y + i, &vl);
    cellput(x + w - 1, y + i, &vl);
  }
  cellput(x, y, &ul);
  cellput(x + w - 1, y, &ur);
  cellput(x, y + h - 1, &ll);
  cellput(x + w - 1, y + h - 1, &lr);
}

void scrsides(int x, int y, int w, int h, int attr) {
  if (!scr.live || w < 2) return;
  short pair;
  attr_t a = attrof(attr, &pair);
  cchar_t vl;
  lineof(&vl, WACS_VLINE, a, pair);
  for (int i = 0; i < h; i++) {
    cellput(x, y + i, &vl);
    cellput(x + w - 1, y + i, &vl);
  }
}

void scrattr(int x, int y, int w, int attr) {
  if (!scr.live || y < 0 || y >= LINES) return;
  if (x < 0) {
    w += x;
    x = 0;
  }
  if (x + w > COLS) w = COLS - x;
  if (w <= 0) return;
  short pair;
  attr_t a = attrof(attr, &pair);
  mvchgat(y, x, w, a, pair, 0);
}

void scrcaret(int x, int y) {
  scr.caretx = x;
  scr.carety = y;
}

void scrshow() {
  if (!scr.live) return;
  if (scr.caretx >= 0 && scr.caretx < COLS && scr.carety >= 0 && scr.carety < LINES) {
    move(scr.carety, scr.caretx);
    curs_set(1);
  } else {
    curs_set(0);
  }
  refresh();
}

void scrtitle(const char* cp, int n) {
  if (!scr.live) return;
  char buf[titlebytes];
  memcpy(buf, "\x1b]2;", 4);
  int len = 4;
  bool inname = false;
  for (int i = 0; i < n && len + 5 < titlebytes;) {
    layunit u = layat(cp, n, i, false, &inname);
    i += u.len;
    if (u.cells == 0) continue;
    uint32_t c = u.ch < 32 || u.ch == 127 ? '?' : (uint32_t)termchar(u.ch);
    len += utf8put(c, buf + len);
  }
  buf[len++] = '\a';
  if (len == scr.titlelen && memcmp(buf, scr.title, (size_t)len) == 0) return;
  memcpy(scr.title, buf, (size_t)len);
  scr.titlelen = len;
  refresh();
  writeall(STDOUT_FILENO, buf, len);
}

void scrbeep() {
  if (scr.live) beep();
}
