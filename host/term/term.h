// The terminal front-end's own declarations, shared by its files: decoding of the terminal's input
// bytes, the table of its own keys, the screen and its units of text, the signals, the input wait,
// drawing, the status row, the programs F3 and F4 hand a file to, and the program's Polish texts.
#pragma once
#include <stdint.h>
#include "host/kernel32/codepage.h"
#include "host/layout/layout.h"
#include "host/term/keytable.h"

// One decoded piece of terminal input; its modifiers are keytable.h's.
enum { evnone, evkey, evchar, evmouse, evrefused };
enum { mousedown, mouseup, mousewheelup, mousewheeldown };
struct termev {
  int kind;
  int vk;       // evkey and evchar: the virtual-key code a Windows keyboard gives
  int mods;     // modshift | modalt | modctrl
  int ch;       // evchar: the CP1250 byte; evkey: the control character Windows makes, or 0
  uint32_t uc;  // evchar, and evrefused for a character CP1250 lacks: the character typed
  int button;   // evmouse: 0 left, 1 middle, 2 right
  int action;   // evmouse: mousedown, mouseup, mousewheelup, mousewheeldown
  int x, y;     // evmouse: cell, 0-based
};

// Decodes the first event in buf[0..len). Returns the bytes it took; 0 when the bytes so far may
// begin a longer sequence and more are expected (pass final when no more came in time).
int keydecode(const unsigned char* buf, int len, bool final, termev* ev);

// The table of the terminal's own keys (keytable.cpp): the terminal's own rows, ownkeys
// (terminal.cpp), and those the rooms above add. The row that takes ev where it comes (one of
// keytable.h's in* values; anywhere: wherever a row applies), or null.
const keyrow* keyfind(const termev& ev, int where);
bool keyhasalt(int where);  // whether a row takes a key held with Alt there
extern const keyrow ownkeys[];
extern const int nownkeys;

// The screen (ncursesw): cells addressed by column x and row y from the top left.
enum { atnormal, atreverse, atbold, atcaption, atselect, atdim, atunder };
int scrstart();    // 0, or a reason the terminal cannot be used (printed already)
void scrend();     // the terminal as it was; safe to call again or before a start
bool scrlive();    // started and not ended
void scrpause();   // the terminal as it was while the process is stopped
void scrgone();    // the same from inside a signal handler, before the process ends, also while
                   // paused: the modes found at the start, whatever another program left
void scrresume();  // the program's screen again, every cell sent at the next show
int scrcols();
int scrrows();
void scrresized();  // takes the terminal's new size
void scrclear();
// Texts are laid out by the layer's text layout (host/layout/layout.h): the list's names, the
// statics, the title and the path are Windows-1250 with escaped names, which show as what they
// stand for in a look of their own; a multi-line edit's rows come made, each line in its kind.
int scrwidth(const char* cp, int n);  // the cells a CP1250 text takes from its start
// CP1250 text, clipped to maxw cells; inname when it begins inside an escaped name.
void scrtext(int x, int y, const char* cp, int n, int attr, int maxw, bool inname = false);
// The same, where a text cut by maxw ends with "…" in its last cell, so that it is not taken for
// a whole one.
void scrcut(int x, int y, const char* cp, int n, int attr, int maxw, bool inname = false);
void scrunit(int x, int y, const layunit& u, int attr);  // one unit, its cells from x on
// The front-end's own texts (its hints), each character one cell; '?' outside ASCII where the
// terminal is not UTF-8.
void scrwide(int x, int y, const wchar_t* t, int attr);
void scrfill(int x, int y, int w, int h, int attr);
void scrbox(int x, int y, int w, int h, int attr);
void scrsides(int x, int y, int w, int h, int attr);  // a frame's two sides alone
void scrattr(int x, int y, int w, int attr);          // changes the look of cells already drawn
void scrcaret(int x, int y);                          // the terminal's cursor there; x < 0 hides it
void scrshow();                                       // sends what changed since the last show
void scrtitle(const char* cp, int n);                 // escaped names as their characters
void scrbeep();                                       // a refused key

// Signals: SIGTERM, SIGHUP and SIGINT asked to close (SIGTERM is sigterm too), SIGWINCH resized,
// SIGTSTP asked to stop, SIGCONT went on after a stop; a pipe wakes the wait. Any other signal
// that ends the process, a fault signal sent by another process too, ends the program F3 or F4
// started (if one runs) and runs restore (async-signal-safe: scrgone), then ends it as that
// signal would have.
enum { sigclose = 1, sigresize = 2, sigstop = 4, sigresume = 8, sigterm = 16 };
void sigstart(void (*restore)());
// Stops the process as SIGTSTP does by itself (not at all in an orphaned process group); returns
// when it goes on, with the signals that came meanwhile, the SIGCONT that woke it left out.
int sigstopself();
int sigfd();    // readable when a signal came
int sigtake();  // the signals that came since the last call

// The terminal's input: waits up to ms (-1: no limit) for keys, mouse reports or a signal;
// returns the signals that came; the decoded events are then taken one by one with innext.
int inwait(int ms);
bool innext(termev* ev);

// The pixels of one cell: the layer's rectangles, halves and dialog units map to cells by them.
// They are the dialog base units, the average character, so a text sized for n characters
// takes n cells.
enum { cellw = 7, cellh = 16 };

// Drawing the layer's windows (draw.cpp; needs host/front.h): everything that shows, into the
// screen. Where each window and control went is kept until the next drawall, for hit testing.
void drawall();
struct HWND__;
// A top-level window as drawn: its client pixel origin (px, py) landed on cell (ox, oy).
struct drawnwin {
  HWND__* w;
  int x, y, cw, ch;  // the cells it covers
  int ox, oy;        // the cell of its client area's top left
  int px, py;        // that point in screen pixels
  bool main;
  bool closebox;  // a close box in the top row, at x + cw - 4
  bool enabled;   // a disabled window (the owner of an open box) takes no clicks
};
// Where an edit's text was drawn: its inner cells, its first row and column as the edit's first
// row and column shown.
struct editplace {
  int x, y, w, h;
};
// A control as drawn, so that a click lands on what the person saw there.
struct drawnctl {
  HWND__* w;
  int kind;
  int x, y, cw, ch;  // cells
  int top;           // list box: the entry in its first row
  int inner;         // list box: 1 when a frame takes the outer cells
  int owner;         // index of its top-level window in drawn.wins
  editplace ed;      // edit: where its text went
};
// What drawall drew last: the top-level windows bottom to top, the controls in drawing order.
enum { drawnwinmax = 32, drawnctlmax = 256 };
struct drawing {
  drawnwin wins[drawnwinmax];
  int nwins;
  drawnctl ctls[drawnctlmax];
  int nctls;
};
extern drawing drawn;  // draw.cpp's, read by hit.cpp

// Hit testing (hit.cpp), by what was drawn last. What a click on cell (cx, cy) hits: false for
// nothing; else the screen pixel to give the layer, or in *close the window whose close box it is.
bool hitclick(int cx, int cy, int* px, int* py, HWND__** close);
// The screen pixel in the middle of what cell (cx, cy) shows, for the pointer of a wheel turned
// there: a control's middle, else the cell's; false for no window.
bool hitpoint(int cx, int cy, int* px, int* py);

// The status row (status.cpp): the last rows of the terminal, below the main window.
enum { statusrows = 1 };
void statdraw(HWND__* main);  // the row as the main window stands, and the terminal's title
void statlisting(int count);  // the row while a folder is listed: count entries read so far
// The main window's list (its first list box), whose selected entry the row shows, and whether
// its pane (its edit) has the focus (in *panefocus, if not null).
HWND__* statlist(HWND__* main, bool* panefocus = nullptr);
// A message (CP1250) in place of the place and the entry's facts, until the next key; statquiet
// takes it away, true when there was one.
void statsay(const char* cp, int n);
bool statquiet();

// F3 and F4 (launch.cpp), while the main window has the keys: the list's selected file shown by
// $PAGER or edited in $EDITOR, the terminal theirs until they end; nothing on a folder, [..], a
// drive or no entry. settle gets the signals that came meanwhile, with the screen to be drawn
// anew, before the list reads the file again.
void launchfile(HWND__* main, bool edit, void (*settle)(int sigs));

// The language of the command line's texts (lang.cpp): the user's locale and the translations,
// before anything is written.
void langstart();

// The program's own Polish texts (texts.cpp): sources in UTF-8, the narrow ones CP1250 at run
// time as every text of the layer; the hints are drawn by scrwide.
// Where the status row is too narrow its parts give way, the lowest order first (status.cpp):
// the hints but Tab's and F10's, the least used first; the entry's size, time and mode; the
// path's beginning; F10's hint; Tab's hint. The place, a message and what could not be read
// never give way, nor does a room's field; a room's part of the row (statroom) gives way between
// the hints and the facts.
enum { givesroom = 9, givesfacts = 10, givespath = 11 };
struct hint {
  const wchar_t* key;
  const wchar_t* label;
  int gives;    // its order of giving way: below givesfacts, before the facts
  bool onfile;  // offered on a file's row alone: elsewhere the key only reports an error
};
enum { nhints = 6, tabhint = 0 };  // tabhint: shown only while the pane has the focus
extern const hint hints[nhints];
extern const char txlisting[];  // the status row while a folder is read, before the count
// A folder the list could not hold whole: txunread, then why (txioerror before another error's
// number).
extern const char txunread[], txtoomany[], txnomemory[], txnoaccess[], txioerror[];
// Why F3 or F4 could not start a program: txcannotrun, each name tried in txquote (the second
// after txnorquote) and txunquote, ": " and the reason; txsyserror comes before an errno.
extern const char txcannotrun[], txnorquote[], txquote[], txunquote[];
extern const char txnoprogram[], txnoright[], txnotprogram[], txtoolong[], txsyserror[];

// ---- The calls for a room above (room.h) ----

// The room's field (field.cpp): what a key does to it while it is open. fieldtook: the field
// took it; fieldran: a call of the room's ran (the text changed, or the field closed);
// fieldpass: the key goes on to the layer (the list's moves, a click).
enum { fieldtook, fieldran, fieldpass };
int fieldkey(const termev& ev);
int fieldcells();  // the cells it takes whole on the status row; 0 while it is closed
void fielddraw(int x, int y, int room, bool caret);

// What the rooms added at start (hooks.cpp): run each time the thread waits, and once when the
// program is ended by the user or SIGTERM; the options of the command line, in the order added.
// (room.h's optrow: curses' terminfo names a capability tab, so screen.cpp does not see room.h.)
struct optrow;
void idlerun();
void endrun();
const optrow* optat(int i);  // null past the last
