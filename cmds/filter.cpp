// The filter: '/' opens a field on the status row, and each key narrows the list to the entries
// whose names hold the text; Enter keeps it, Esc or Backspace on an empty field drops it.
#include <string.h>
#include "cmds/list.h"
#include "host/term/keytable.h"

static void filteredited(const char* text) {
  size_t n = strlen(text);
  if (n >= sizeof rv.filter) n = sizeof rv.filter - 1;
  memcpy(rv.filter, text, n);
  rv.filter[n] = 0;
  roomapply();
}

static void filterdrop() {
  if (!rv.filter[0]) return;
  rv.filter[0] = 0;
  roomapply();
}

static void filterkept(const char*) { roomstatus(); }

static const fieldspec spec = {L"/",       filteredited, filterkept, filterdrop,
                               filterdrop, nullptr,      true};

static void open(HWND) { fieldopen(&spec, rv.filter, false); }
static void escape(HWND) { filterdrop(); }

static const keyrow rows[] = {
  {0, '/', 0, inlist, open},
  {VK_ESCAPE, 0, 0, inlist, escape},
};
static const bool added = keyadd(rows, 2);
