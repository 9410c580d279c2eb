// The filter: '/' opens a field on the status row, and each key narrows the list to the entries
// whose names hold the text; Enter keeps it, Esc or Backspace on an empty field drops it.
#include <string.h>
#include "cmds/list.h"
#include "host/term/keytable.h"
#include "host/user32/lbview.h"

// [..] is never a match: selected when the text changes (nothing matched before, or the user
// went there), it gives way to the first match in list order, the files' before it or the
// folders' after it.
static void filterfirst() {
  HWND list = roomlist();
  lbcounts c;
  if (!list || !rv.filter[0] || !lbcount(list, &c) || c.matched == 0) return;
  char t[entrycap];
  LRESULT i = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (i < 0 || SendMessageA(list, LB_GETTEXTLEN, (WPARAM)i, 0) >= entrycap) return;
  SendMessageA(list, LB_GETTEXT, (WPARAM)i, (LPARAM)t);
  if (strcmp(t, "[..]") != 0) return;
  SendMessageA(list, LB_SETCURSEL, i == 0 ? 1 : 0, 0);
}

static void filteredited(const char* text) {
  size_t n = strlen(text);
  if (n >= sizeof rv.filter) n = sizeof rv.filter - 1;
  memcpy(rv.filter, text, n);
  rv.filter[n] = 0;
  roomapply();
  filterfirst();
}

static void filterdrop() {
  rv.typing = false;
  if (!rv.filter[0]) return;
  rv.filter[0] = 0;
  roomapply();
}

static void filterkept(const char*) {
  rv.typing = false;
  roomstatus();
}

static const fieldspec filterfield = {L"/",       filteredited, filterkept, filterdrop,
                                      filterdrop, nullptr,      true};

static void open(HWND) {
  if (!fieldopen(&filterfield, rv.filter, false)) return;
  rv.typing = true;
  roomstatus();
}
static void escape(HWND) { filterdrop(); }

static const keyrow rows[] = {
  {0, '/', 0, inlist, open},
  {VK_ESCAPE, 0, 0, inlist, escape},
};
static const bool added = keyadd(rows, 2);
