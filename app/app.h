// The browser's module state and operations: main program and hook, the directory list, the view
// pane, navigation, rename and delete. All state is module-level, one instance per process.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "text/shortstr.h"
#include "rt/files.h"
#include "okvero/okvero.h"

// main.cpp
extern ctlid listid, editid;
extern int32_t picked;  // the picked entry's index, -1 while the wait goes on
extern shortstr startdir;
extern char startpath[MAX_PATH];  // the start folder's whole text, which the end goes back to
extern const shortstr titletext;  // "Trelmowa wersja 1.1" and its NUL

void mainprogram();
void appinit();
void layout();
void showhelp();
void waitpick();
LRESULT CALLBACK cmdhook(HWND w, UINT msg, WPARAM wp, LPARAM lp);

// list.cpp
extern shortstr selname;  // the text, or its beginning, of the entry to select after a refill

int32_t cursel();
shortstr seltext();
void filllist();
void selectat(int32_t index);
void reselect();

// view.cpp
enum { viewcap = 23480, filecap = 20480 };
extern char viewtext[viewcap + 1];  // positions 1 to viewcap; index 0 unused
extern int32_t viewlen;             // the next free position, holding a NUL
extern unsigned char filebuf[filecap];
extern uint16_t readcount;
extern shortstr viewname;
extern filevar curfile;

bool viewadd(const shortstr& text);
bool viewnewline();
void viewclear();
void viewshow();
void showfile();

// nav.cpp
void openpick();
void goup();

// commands.cpp
void ioerrorbox(uint8_t err);  // "Błąd we/wy nr N ..." in a box
void renamesel();
void deletesel();
