// The terminal's calls for a room above the layer: a field typed in on the status row, the room's
// part of that row and its messages, a call each time the thread waits, options of the command
// line and calls at the program's end. A room calls them from initializers at file scope, as it
// calls keyadd.
#pragma once
#include "host/term/keytable.h"

// A field on the status row, typed in: its text is the host's (UTF-8 bytes, any character
// the terminal sends), at most fieldmax - 1 bytes. While it is open the keys go to it
// (keytable's infield); Left, Right, Home, End, Backspace and Delete edit it as a line
// edit does, characters are inserted at the caret. It never gives way on the status row.
enum { fieldmax = 4096 };
struct fieldspec {
  const wchar_t* prompt;              // drawn before the text: L"/", L"cd: "
  void (*edited)(const char* text);   // after each key that changed the text
  void (*entered)(const char* text);  // Enter; the field closes first
  void (*cancelled)();                // Esc; the field closes first
  void (*emptyback)();                // Backspace on an empty text; the field closes
                                      // first. Null: Backspace there does nothing
  void (*tab)(char* text, int cap);   // Tab: may change the text in place; null: none
  bool navpasses;  // Up, Down, Page Up, Page Down, Home and End go to the list, not the field
};
// Opens the field with text (null: empty), the caret at its end, all of it selected when
// selected is true (typing replaces it). One field at a time: false while one is open.
bool fieldopen(const fieldspec* f, const char* text, bool selected);
void fieldclose();
bool fieldisopen();
void fieldset(const char* text);  // replaces the text (Tab's cycling shows in the field)

// The room's part of the status row (CP1250): shown between the hints and the entry's facts
// in the order of giving way (keeps its place while the hints give way, gives way before
// the facts). Null or "": none. Kept until changed.
void statroom(const char* cp);
// A message of the room's (CP1250), as statsay: until the next key.
void statnote(const char* cp);

// Called each time the thread waits, before the screen is drawn (after every batch of keys
// and every timer): a room checks there what changed (the folder, the selection).
bool idleadd(void (*fn)());

// An option of the command line with one value ("--last-dir", FILE): take gets the value
// before the program starts; help is its line in --help. False when the table is full.
struct optrow {
  const char* name;
  void (*take)(const char* value);
  const char* help;  // UTF-8, translated as the others are where the translations have it
};
bool optadd(const optrow* o);

// Called once when the program ends by the user (F10, Ctrl+Q, Ctrl+C, Alt+F4, the close box)
// or by SIGTERM, before the terminal is given back; never on a runtime error or another
// signal. False when the table is full.
bool endadd(void (*fn)());
