// The table of the terminal's own keys: the terminal's own rows and those the rooms above add at
// start, and the row a key takes where it comes.
#include "host/term/term.h"

enum { addedmax = 64 };  // rows the rooms above may add, all told

// The rows added, in the order they came. keyadd may run before main, from another file's
// initializer: this is zero until then, with nothing to construct, so it is ready for it.
static struct {
  keyrow rows[addedmax];
  int n;
} added;

// Whether ev is row r's key, wherever the row applies.
static bool iskey(const keyrow& r, const termev& ev) {
  if (r.vk) return ev.kind == evkey && ev.vk == r.vk && ev.mods == r.mods;
  return ev.kind == evchar && ev.ch == r.ch && (ev.mods & ~modshift) == r.mods;
}

static const keyrow* findin(const keyrow* rows, int n, const termev& ev, int where) {
  for (int i = 0; i < n; i++)
    if ((rows[i].where & where) && iskey(rows[i], ev)) return &rows[i];
  return 0;
}

const keyrow* keyfind(const termev& ev, int where) {
  const keyrow* r = findin(ownkeys, nownkeys, ev, where);
  return r ? r : findin(added.rows, added.n, ev, where);
}

bool keyhasalt(int where) {
  for (int i = 0; i < nownkeys; i++)
    if ((ownkeys[i].where & where) && (ownkeys[i].mods & modalt)) return true;
  for (int i = 0; i < added.n; i++)
    if ((added.rows[i].where & where) && (added.rows[i].mods & modalt)) return true;
  return false;
}

// Whether a row of rows[0..n) takes r's key somewhere r applies.
static bool taken(const keyrow& r, const keyrow* rows, int n) {
  for (int i = 0; i < n; i++) {
    const keyrow& o = rows[i];
    if ((o.where & r.where) && o.vk == r.vk && (r.vk || o.ch == r.ch) && o.mods == r.mods)
      return true;
  }
  return false;
}

bool keyadd(const keyrow* rows, int n) {
  if (n < 0 || n > addedmax - added.n) return false;
  for (int i = 0; i < n; i++)
    if (taken(rows[i], ownkeys, nownkeys) || taken(rows[i], added.rows, added.n) ||
        taken(rows[i], rows, i))
      return false;
  for (int i = 0; i < n; i++) added.rows[added.n++] = rows[i];
  return true;
}
