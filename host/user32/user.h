// The user32 side of the host layer, inside: the window record, the control kinds, and the
// calls its files make of one another. Not for the system's code, which sees windows.h only.
#pragma once
#include <windows.h>
#include "host/user32/lbview.h"
#include <stdint.h>
#include <string>
#include <vector>

// What a window is, for the layer's own controls and for what the front-end draws.
enum { kgeneric, klistbox, kedit, kbutton, kstatic, kdialog };

struct wnd {
  HWND h;
  int cls;  // index into the class table
  WNDPROC proc;
  DWORD style, exstyle;
  LONG_PTR id;  // the menu/ID argument of a child
  HWND parent, owner;
  RECT r;            // window rectangle: screen for top-level windows, parent client for children
  std::string text;  // CP1250
  void* data;        // the control's own state, freed by the control at WM_NCDESTROY
  int kind;
  bool frame;  // drawn with a border (an edit moves WS_BORDER out of its style)
  bool dying;
  std::vector<HWND> kids;  // children in creation order, which is also the tab order
  // Where the program last put it, as it asked (a list box may have been cut to whole entries),
  // and the size of its parent's client area then: a terminal's relayout goes by them.
  RECT laid;
  int laidw, laidh;
};

struct wclass {
  std::string name;  // as registered
  WNDCLASSA wc;
  int kind;
};

// classes.cpp
// What dialog templates name the system classes by, and the dialog class's own atom.
enum : UINT_PTR {
  atombutton = 0x80,
  atomedit = 0x81,
  atomstatic = 0x82,
  atomlistbox = 0x83,
  atomdialog = 0x8002,
};
std::vector<wclass>& wclasses();
int wfindclass(LPCSTR name);  // by name or atom: its place in wclasses, or -1

// window.cpp
wnd* wget(HWND h);
std::vector<HWND>& wtops();            // top-level windows, the active one first
void wclient(wnd* w, RECT* r);         // client rectangle in the window's own client coordinates
void wclientorigin(wnd* w, POINT* p);  // screen position of the client area's top left
void wscreenrect(wnd* w, RECT* r);     // window rectangle on the screen, as GetWindowRect gives it
// Moves and sizes a window as MoveWindow does, but leaves where the program put it as it was.
void wmove(HWND h, int x, int y, int cx, int cy);
// The frame and caption a window of these styles has around its client area.
void wframefor(DWORD style, DWORD exstyle, int* left, int* top, int* right, int* bottom);
void wnonclient(wnd* w, int* left, int* top, int* right, int* bottom);
HWND wtoplevel(HWND h);
bool wischild(HWND parent, HWND h);  // h lies inside parent, at any depth
bool wvisible(wnd* w);               // visible together with every parent
bool wenabled(wnd* w);               // enabled together with every parent
HWND wfrompoint(POINT screen, bool* nonclient);
void wchanged(HWND h);  // tell the front-end what to redraw

// rawinput.cpp: the input queue
void qinput(const INPUT* in);  // synthetic or front-end input, in arrival order
// The message the oldest input makes now, those that make none used up on the way; false when
// none is left. qtake takes it off and applies it (the key state, the pointer, activation).
bool qpeek(MSG* m);
bool qtake(MSG* m);
// The bits of a key message's lParam beside its repeat count and scan code.
const DWORD keyextended = 1u << 24, keyalt = 1u << 29, keywasdown = 1u << 30,
            keyreleased = 1u << 31;

// message.cpp
void qkilltimers(HWND h);
LRESULT wsend(HWND h, UINT m, WPARAM wp, LPARAM lp);      // every message a window procedure gets
LRESULT msgtraced(wnd* w, UINT m, WPARAM wp, LPARAM lp);  // msgtrace.cpp: the same, traced
void wnotify(HWND ctl, int code);  // WM_COMMAND to the parent with the control's ID
// A text handed out as WM_GETTEXT does it: as much as the buffer of size bytes holds with its NUL;
// the length given.
LRESULT wgettext(const std::string& text, WPARAM size, LPARAM buf);
// The lines a turn of the wheel by delta scrolls (positive: away from the user), three a notch
// but no more than most; *rest keeps the part of a notch not scrolled yet, for the next turn the
// same way.
int wwheel(int* rest, int delta, int most);

// focus.cpp
void fdestroyed(HWND h);  // a window goes: focus, activation and capture let go of it
void fhidden(HWND h);
void factivate(HWND h);
void ptrset(int x, int y);  // the mouse pointer's position, kept on the screen
void ptrget(POINT* p);
// The capture: the window that takes the mouse's messages wherever the pointer is, as SetCapture
// gives it on Windows; it is told WM_CAPTURECHANGED when it loses it.
void fsetcapture(HWND h);
void freleasecapture();
HWND fcapture();

// keystate.cpp
void kbevent(WORD vk, bool up);  // the key state as the thread sees it, at retrieval
void kbsent(const INPUT& in);    // the key state as input arrives (SendInput)
BYTE kbchar(WORD vk);            // the CP1250 character a key makes with the current state
UINT kbscan(WORD vk);            // a PC keyboard's scan code of a key, for key messages

// collate.cpp: the Polish comparison, as the list box sorts and searches
int plcompare(const char* a, const char* b);                         // the sorting comparison
int plcomparen(const char* a, size_t la, const char* b, size_t lb);  // the same, by length
// The first primary weights of a text as one number whose order is theirs (a text that ends
// sooner has zeros): nine in the head, the next two in more. Texts whose heads, then mores,
// differ are in that order; texts with the same are compared whole.
enum { plheadweights = 9, plmoreweights = 2 };
uint64_t plhead(const char* text, size_t len, uint16_t* more);
// How a text's primary weights stand to a prefix's (to those of "[" and then the prefix's when
// bracketed): 0 when they begin with them all, else -1 or 1 as the text sorts before or after
// every text whose weights do. In a sorted list the texts that begin with a prefix are among
// those whose weights begin with the prefix's, one run of entries.
int plprimary(const char* text, size_t len, const char* prefix, size_t n, bool bracketed);
// Whether text (len bytes) begins with prefix (n bytes, at least one) by the same comparison.
bool plprefix(const char* text, size_t len, const char* prefix, size_t n);

// What the front-end's views (look.cpp) read of each control's own state, and tell it: the list
// box's (listbox.cpp), the edit's (edit.cpp) and the button's (button.cpp).
bool lbview(HWND h, int* n, int* sel, int* top, DWORD* unread);
int lbpage(HWND h);  // the entries it shows at once
const char* lbitem(HWND h, int i);
struct layrow;
struct edlook {
  const char* text;
  int caret, selstart, selend;
  int firstline, firstcol;  // the first row shown (multi-line), the first cell column shown
  RECT format;              // the formatting rectangle, in the edit's client coordinates
  BYTE pwchar;
  const layrow* rows;  // multi-line: its rows, and the row the caret is shown in
  int nrows, caretrow;
};
bool edview(HWND h, edlook* v);
// The cells across a front-end shows of an edit's text (hostshown); true when its first column
// shown moved for them.
bool edshown(HWND h, int cols);
bool btnview(HWND h, bool* pushed);

// Controls: the procedures of the system classes.
LRESULT CALLBACK listboxproc(HWND h, UINT m, WPARAM wp, LPARAM lp);
LRESULT CALLBACK editproc(HWND h, UINT m, WPARAM wp, LPARAM lp);
LRESULT CALLBACK buttonproc(HWND h, UINT m, WPARAM wp, LPARAM lp);
LRESULT CALLBACK staticproc(HWND h, UINT m, WPARAM wp, LPARAM lp);
LRESULT CALLBACK dialogproc(HWND h, UINT m, WPARAM wp, LPARAM lp);

// dialog.cpp
void dlgsetproc(HWND dlg, DLGPROC proc);  // the program's procedure of a dialog window
INT_PTR dlgrun(HWND dlg, HWND owner, bool ownerwasenabled);

// resource.cpp
const void* resfind(LPCSTR type, LPCSTR name, DWORD* size);

// Geometry as Wine draws it, kept together.
enum {
  mcaption = 19,   // caption bar height
  msizeframe = 4,  // a resizable frame
  mdlgframe = 3,   // a dialog's fixed frame
  mitemheight = 16,
};
