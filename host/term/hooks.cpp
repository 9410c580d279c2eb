// What the rooms above the layer add at start besides their keys: calls run each time the thread
// waits, calls run once at the program's end by the user, and options of the command line.
#include "host/term/room.h"
#include "host/term/term.h"

enum {
  idlemax = 16,  // calls each time the thread waits, all rooms told
  endmax = 16,   // calls at the end
  optmax = 16,   // options of the command line
};

// The tables, in the order added. They are filled before main, from other files' initializers:
// zero until then, with nothing to construct.
static struct {
  void (*idle[idlemax])();
  int nidle;
  void (*end[endmax])();
  int nend;
  bool ended;  // the end's calls ran
  optrow opts[optmax];
  int nopts;
} hooks;

bool idleadd(void (*fn)()) {
  if (!fn || hooks.nidle == idlemax) return false;
  hooks.idle[hooks.nidle++] = fn;
  return true;
}

bool endadd(void (*fn)()) {
  if (!fn || hooks.nend == endmax) return false;
  hooks.end[hooks.nend++] = fn;
  return true;
}

bool optadd(const optrow* o) {
  if (!o || !o->name || !o->take || hooks.nopts == optmax) return false;
  hooks.opts[hooks.nopts++] = *o;
  return true;
}

void idlerun() {
  for (int i = 0; i < hooks.nidle; i++) hooks.idle[i]();
}

void endrun() {
  if (hooks.ended) return;
  hooks.ended = true;
  for (int i = 0; i < hooks.nend; i++) hooks.end[i]();
}

const optrow* optat(int i) { return i >= 0 && i < hooks.nopts ? &hooks.opts[i] : nullptr; }
