// The field a room opens on the status row: a line of UTF-8 text typed in, with its caret and a
// selection of all of it that typing replaces, drawn after its prompt and kept in sight there.
#include <string.h>
#include <wchar.h>
#include "host/front.h"
#include "host/term/room.h"
#include "host/term/term.h"

// Virtual keys the field edits with (the layer's own header gives the same numbers).
enum {
  kback = 8,
  ktab = 9,
  kreturn = 13,
  kescape = 27,
  kprior = 33,
  knext = 34,
  kend = 35,
  khome = 36,
  kleft = 37,
  kup = 38,
  kright = 39,
  kdown = 40,
  kdelete = 46,
};

// The field's state: what opened it, its text, the caret (a byte offset at a character's start)
// and whether all of the text is selected.
static struct {
  bool open;
  fieldspec calls;
  char text[fieldmax];
  int len;
  int caret;
  bool all;
} field;

static void settext(const char* text) {
  int n = text ? (int)strnlen(text, fieldmax - 1) : 0;
  memmove(field.text, text ? text : "", (size_t)n);
  field.text[n] = 0;
  field.len = n;
  field.caret = n;
}

bool fieldopen(const fieldspec* f, const char* text, bool selected) {
  if (field.open || !f) return false;
  field.open = true;
  field.calls = *f;
  settext(text);
  field.all = selected && field.len > 0;
  frontdirty(0);
  return true;
}

void fieldclose() {
  if (!field.open) return;
  field.open = false;
  frontdirty(0);
}

bool fieldisopen() { return field.open; }

void fieldset(const char* text) {
  if (!field.open) return;
  settext(text);
  field.all = false;
  frontdirty(0);
}

// ---- Editing ----

// The character that begins at t[at], as the terminal shows it: its bytes.
static int unitat(int at) { return layat(field.text, field.len, at, true, nullptr).len; }

// Where the character before t[at] begins.
static int unitbefore(int at) {
  int p = 0;
  for (int q = 0; q < at; q += unitat(q)) p = q;
  return p;
}

static void cut(int from, int to) {
  memmove(field.text + from, field.text + to, (size_t)(field.len - to) + 1);
  field.len -= to - from;
  field.caret = from;
}

// The selection, replaced by nothing: typing over it, or Backspace or Delete on it.
static bool cutall() {
  if (!field.all) return false;
  field.all = false;
  cut(0, field.len);
  return true;
}

static bool insert(uint32_t u) {
  char b[4];
  int n = utf8put(u, b);
  cutall();
  if (n <= 0 || field.len + n > fieldmax - 1) return false;
  memmove(field.text + field.caret + n, field.text + field.caret,
          (size_t)(field.len - field.caret) + 1);
  memcpy(field.text + field.caret, b, (size_t)n);
  field.len += n;
  field.caret += n;
  return true;
}

static bool isnav(int vk) {
  return vk == kup || vk == kdown || vk == kprior || vk == knext || vk == khome || vk == kend;
}

// A key that closes the field: closed first, then the room's call with the text it had.
static int closewith(void (*fn)(const char*), void (*bare)()) {
  char text[fieldmax];
  memcpy(text, field.text, (size_t)field.len + 1);
  fieldclose();
  if (fn) fn(text);
  if (bare) bare();
  return fieldran;
}

static int edited(bool changed) {
  if (!changed) return fieldtook;
  frontdirty(0);
  if (field.calls.edited) field.calls.edited(field.text);
  return fieldran;
}

// Backspace or Delete: the selection goes, else the character before or after the caret.
static int erase(bool before) {
  if (cutall()) return edited(true);
  if (before ? field.caret == 0 : field.caret == field.len) return fieldtook;
  if (before)
    cut(unitbefore(field.caret), field.caret);
  else
    cut(field.caret, field.caret + unitat(field.caret));
  return edited(true);
}

// The keys that move the caret; any other key the field has no use for is taken and does nothing.
static int move(int vk) {
  int to;
  switch (vk) {
    case kleft: to = field.caret > 0 ? unitbefore(field.caret) : 0; break;
    case kright:
      to = field.caret < field.len ? field.caret + unitat(field.caret) : field.len;
      break;
    case khome: to = 0; break;
    case kend: to = field.len; break;
    default: return fieldtook;
  }
  field.all = false;
  field.caret = to;
  frontdirty(0);
  return fieldtook;
}

// Tab: the room may change the text in place; the caret goes to its end.
static int tab() {
  if (!field.calls.tab) return fieldtook;
  char was[fieldmax];
  memcpy(was, field.text, (size_t)field.len + 1);
  field.calls.tab(field.text, fieldmax);
  field.text[fieldmax - 1] = 0;
  field.len = (int)strlen(field.text);
  field.caret = field.len;
  field.all = false;
  frontdirty(0);
  edited(strcmp(was, field.text) != 0);
  return fieldran;
}

int fieldkey(const termev& ev) {
  if (!field.open) return fieldpass;
  if (ev.kind == evmouse) return fieldpass;
  bool plain = !(ev.mods & (modalt | modctrl));
  if ((ev.kind == evchar || (ev.kind == evrefused && ev.uc)) && plain) {
    if (!insert(ev.uc)) {
      scrbeep();  // the field is full
      return fieldtook;
    }
    return edited(true);
  }
  if (ev.kind != evkey || (ev.mods & ~modshift)) return fieldtook;
  if (field.calls.navpasses && isnav(ev.vk)) return fieldpass;
  switch (ev.vk) {
    case kreturn: return closewith(field.calls.entered, 0);
    case kescape: return closewith(0, field.calls.cancelled);
    case kback:
      if (field.len == 0 && field.calls.emptyback) return closewith(0, field.calls.emptyback);
      return erase(true);
    case kdelete: return erase(false);
    case ktab: return tab();
  }
  return move(ev.vk);
}

// ---- Drawing ----

static int promptcells() { return (int)wcslen(field.calls.prompt ? field.calls.prompt : L""); }

// The cells the field takes whole: its prompt, its text and a cell for the caret at its end.
int fieldcells() {
  if (!field.open) return 0;
  int cells = promptcells() + 1;
  for (int at = 0; at < field.len;) {
    layunit u = layat(field.text, field.len, at, true, nullptr);
    cells += u.cells;
    at += u.len;
  }
  return cells;
}

// The field at (x, y) in at most room cells, the caret there when keys go to it. A text too
// long for them loses characters from its beginning until the caret is in sight.
void fielddraw(int x, int y, int room, bool caret) {
  if (!field.open || room <= 0) return;
  const wchar_t* prompt = field.calls.prompt ? field.calls.prompt : L"";
  scrwide(x, y, prompt, atreverse);
  int p = promptcells();
  int textroom = room - p - 1;  // a cell for the caret past the last character
  if (textroom < 0) return;
  int before = 0;  // the cells from the text's start to the caret
  for (int at = 0; at < field.caret;) {
    layunit u = layat(field.text, field.len, at, true, nullptr);
    before += u.cells;
    at += u.len;
  }
  int at = 0;
  while (at < field.caret && before > textroom) {
    layunit u = layat(field.text, field.len, at, true, nullptr);
    before -= u.cells;
    at += u.len;
  }
  int look = field.all ? atnormal : atreverse, col = x + p;
  while (at < field.len) {
    layunit u = layat(field.text, field.len, at, true, nullptr);
    if (col + u.cells > x + room) break;
    if (u.cells > 0) scrunit(col, y, u, look);
    if (at == field.caret && caret) scrcaret(col, y);
    col += u.cells;
    at += u.len;
  }
  if (field.caret >= field.len && caret) scrcaret(col, y);
}
