// okvero: a small window toolkit: one main window with an application hook, a table of child
// controls, a focus ring that subclasses them for Tab and Enter, a text-input dialog, two boxes.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "text/shortstr.h"

// Window handles are kept in 32-bit fields; these convert to and from the platform's HWND.
inline uint32_t wndval(HWND w) { return (uint32_t)(uintptr_t)w; }
inline HWND wndof(uint32_t v) { return (HWND)(uintptr_t)v; }

typedef uint8_t ctlid;  // a control's number in the table, 1 to ctlcount; 0 is none

// core.cpp: main window, message hook, pump, boxes
extern shortstr classname;  // "vermo" and its NUL
extern shortstr apptitle;   // carries its own NUL as last character
extern WNDPROC apphook;     // the client's handler for main-window messages
extern void (*resizehook)();
extern bool passdefault;  // per message: also hand it to DefWindowProcA
extern uint32_t mainwnd;
extern uint16_t clientw, clienth, baseunitx, baseunity;
extern uint32_t nextstyle;  // extra styles for the next control or dialog edit
extern bool quitting;
extern MSG pumpmsg;
extern uint8_t focusfallback;

bool initgui();
bool regclass();
HWND createmain();
LRESULT CALLBACK mainproc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
void pumpone();
void measure();
void infobox(const shortstr& text);
bool askyesno(const shortstr& text);

// controls.cpp: the control table
struct wgtct {
  uint8_t kind;  // 1 list box, 2 edit
  uint32_t wnd;
  uint16_t x, y, w, h;
  WNDPROC proc;  // a slot the toolkit leaves zero
  bool flag;
};

enum { maxcontrols = 100 };
extern wgtct controls[maxcontrols + 1];  // entries 1 to ctlcount
extern uint8_t ctlcount;

ctlid newcontrol(uint8_t kind);
void movecontrol(ctlid id, uint16_t x, uint16_t y, uint16_t w, uint16_t h);
void showcontrol(ctlid id);
int32_t addline(ctlid id, const shortstr& text);
void clearlist(ctlid id);
bool settext(HWND w, const shortstr& text);
bool setctltext(ctlid id, const char* text);
HWND ctlwnd(ctlid id);  // the control's window, 0 for an invalid ctlid

// ring.cpp: the focus ring
struct ctqrec {
  uint32_t wnd;
  WNDPROC oldproc;
};

enum { maxring = 100 };
extern ctqrec tabring[maxring + 1];  // entries 1 to ringcount
extern uint8_t ringcount, ringpos;

bool ringaddwnd(HWND w);
bool ringadd(ctlid id);
uint8_t ringindex(HWND w);
LRESULT CALLBACK ringproc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
void ringfocus();
void focuscontrol(ctlid id);
void ringfree();

// readstr.cpp: the text-input dialog
extern shortstr dlgtitle, dlgprompt, dlginput;
extern uint16_t dlgcancel;

void readstr();
INT_PTR CALLBACK readstrproc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
