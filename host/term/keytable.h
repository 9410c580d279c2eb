// The table of the terminal's own keys, which a room above the layer adds its keys to: each row a
// key, where it applies and its handler. A key of the table is taken before the layer sees it.
#pragma once

struct HWND__;

// The modifiers held with a key, as the terminal reports them.
enum { modshift = 1, modalt = 2, modctrl = 4 };

// Where a key applies: what has the keys when it comes. A row may name several.
enum {
  inlist = 1,   // the main window, its pane not focused: the list, as a rule
  inpane = 2,   // the main window, its view pane focused
  infield = 4,  // a field of the status row being typed in, below the main window
  inbox = 8,    // a box or dialog over the main window (a message box, the rename dialog)
  anywhere = inlist | inpane | infield | inbox,
};

// A key: a virtual key (VK_F3; 'Q' with modctrl for Ctrl+Q) held with exactly the modifiers
// given, or a character (CP1250: '/', '*'), held with Alt and Ctrl as given, whatever Shift it took
// to type it. The handler gets the window the keys go to: the main window, or the box.
struct keyrow {
  int vk;    // the virtual key; 0 for a character
  int ch;    // the character, where vk is 0
  int mods;  // modshift | modalt | modctrl
  int where;
  void (*run)(HWND__* to);
};

// Adds n rows to the table, at start, before the first key comes: a room calls it from an
// initializer at file scope (HACKING.md says how). False, adding none of them, when the table has
// no room for them or one takes a key that a row of the table (or one before it) takes where it
// applies.
bool keyadd(const keyrow* rows, int n);
