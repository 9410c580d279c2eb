// The interface between the host layer's user side (host/user32) and a front-end that shows its
// windows and feeds it input: headless for tests (host/headless), the terminal (host/term).
#pragma once
#include <windows.h>
#include "host/layout/layout.h"

// Both ways, and nothing else: the layer calls the four front* calls of a front-end (one per
// program); a front-end reaches the layer through the host* calls here alone, besides the text
// layout that the layer's controls measure by and it draws by (host/layout/layout.h, a room
// below both, the lay* calls), the kernel side's two headers (host/kernel32/kernel.h and
// codepage.h) and windows.h's types and numbers, never through a Win32 call or a window procedure
// of its own choosing. Its input is queued and
// becomes messages when the program next asks for one; what it draws it reads through views; the
// few things it asks of the windows (move, lay out again, close) the layer does as a program's own
// calls would. What an edit shows, its caret and how far it is scrolled, is the edit's.

// ---- What the front-end provides (the layer calls these) ----

// The screen in pixels; asked once, when the first window is made. The layer's windows use pixel
// coordinates as on Windows (the main window of CW_USEDEFAULT is 3/4 of the screen); a terminal
// maps pixels to cells itself.
void frontscreen(int* w, int* h);

// The thread has nothing to do: wait until input may have arrived (the front-end hands it over
// with hostkey/hostmouse/hostresize before returning) or until ms milliseconds have passed.
// ms is -1 when no timer is pending. Returning early is always allowed.
void frontwait(int ms);

// Optional (a weak symbol): the client size a front-end wants for a top-level window made with
// CW_USEDEFAULT (a terminal: all of itself). Left out, the window is 3/4 of the screen from the
// top left, as Wine makes it (a client area of 760 by 549 on 1024 by 768).
void frontdefclient(int* cw, int* ch) __attribute__((weak));

// Optional (a weak symbol): a folder being listed by LB_DIR has taken more than half a second so
// far, and count entries have been read. Called from inside the listing, a few times a second
// at most, so that a person sees it go on; what the listing made shows when the thread next waits.
void frontlisting(int count) __attribute__((weak));

// Something that shows changed in the window (text, items, selection, caret, style, position,
// visibility, focus). Called often; a front-end only notes it and redraws when it next waits.
void frontdirty(HWND h);

// ---- What the layer provides to the front-end ----

// host/user32/rawinput.cpp, host/user32/look.cpp: input, in screen pixels and virtual keys. ch
// is the CP1250 character the key makes (0: let the layer derive it from the key and Shift, as a
// US keyboard does); give Shift, Control and Alt as keys of their own, down before and up after
// the key they change.
void hostkey(WORD vk, BYTE ch, bool up);
// button: 0 move only, 1 left, 2 right; a double-click is two clicks in quick succession at the
// same place, as on Windows.
void hostmouse(int x, int y, int button, bool up);
// The wheel turned by delta (WHEEL_DELTA a notch, positive away from the user, negative towards
// them) with the pointer at x, y: it goes to the window there, as MOUSEEVENTF_WHEEL input does.
void hostwheel(int x, int y, int delta);
// The screen's size changed.
void hostresize(int w, int h);
// A person used the window's close box (or the terminal's equivalent).
void hostclose(HWND h);

// host/user32/look.cpp: what to draw. The windows of the thread, bottom to top (the active
// window last); for each, hostlook fills a view. Children come with hostkids, in creation order
// (which is also the order Tab visits them); a child is drawn inside its parent's client area.
int hostwindows(HWND* out, int max);
int hostkids(HWND h, HWND* out, int max);
// The program's main window, which a terminal fills: the lowest shown window with a sizing frame
// (a dialog's or a message box's is fixed), or null.
HWND hostmain();

enum { viewgeneric, viewlistbox, viewedit, viewbutton, viewstatic, viewdialog };

struct hostview {
  int kind;          // one of view*; a dialog or message box is viewdialog
  const char* cls;   // the class name as registered ("vermo", "ListBox", "#32770"...)
  const char* text;  // window text, CP1250 (a password edit gives its echo characters)
  DWORD style, exstyle;
  RECT window;     // in screen pixels
  RECT client;     // in screen pixels
  bool visible;    // with all its parents
  bool enabled;    // with all its parents
  bool focused;    // has the keyboard focus
  bool active;     // the active top-level window
  bool border;     // drawn with a frame (an edit keeps its border out of its style)
  bool caption;    // top-level with a title bar (text is the title)
  bool defbutton;  // a push button that Enter presses now
  bool pushed;     // a button held down
  // list box
  int count, cursel, topindex, itemheight;
  // list box: why its last LB_DIR could not list the folder whole (ERROR_TOO_MANY_OPEN_FILES,
  // ERROR_NOT_ENOUGH_MEMORY, another Windows error), of which it holds what was read; 0 when it
  // could, or when the list was emptied since
  DWORD unread;
  // edit: the caret and the selection (byte offsets into text); the first row shown (multi-line)
  // and the first cell column (an edit that scrolls sideways: single-line, or multi-line with
  // ES_AUTOHSCROLL), by which the edit keeps its caret in sight; and its formatting rectangle in
  // screen pixels, whose rows and columns of cells from its top left are the text's as shown,
  // so that a click on one lands on what is drawn there
  int caret;
  int selstart, selend;
  int firstline, firstcol;
  RECT format;
  bool multiline;
  // multi-line edit: its rows as the layout made them (layrow: where each begins, how long it
  // is, whether its line reads as UTF-8), which the text is drawn in, and the row the caret is
  // shown in (at the end of a wrapped row, the caret's offset is the next row's start)
  const layrow* rows;
  int nrows, caretrow;
};
// The views. The view's texts stay valid until the next hostlook or until the window changes.
bool hostlook(HWND h, hostview* v);
// The text of list item i (CP1250), or null.
const char* hostitem(HWND h, int i);

// What a front-end asks of the windows, done at once as the Win32 calls named would do it (the
// close is posted).
void hostmove(HWND h, int x, int y, int cx, int cy);  // MoveWindow
void hostscroll(HWND list, int top);                  // LB_SETTOPINDEX
void hostquit(HWND h);                                // WM_CLOSE, as the program's own close
// The cells across that a front-end shows of an edit's text where they are fewer than its
// rectangle holds (a box laid out again in cells): the edit keeps its caret in sight in them.
// True when that moved what it shows: its view is then to be looked at again.
bool hostshown(HWND edit, int cols);

// host/user32/relayout.cpp: after a window that stands for the whole screen was sized anew, its
// children moved as MoveWindow moves them, each to the same fractions of its client area as where
// the program put it, and what they show kept (a list's selection in sight, an edit's first row
// and caret). A program on Windows lays out its window once; a terminal's window is the terminal.
void hostrelayout(HWND h);
