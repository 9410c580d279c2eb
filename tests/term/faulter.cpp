// A terminal program in the runtime's frame that faults when a key says so: w writes to nowhere,
// s runs out of stack. Under the terminal's signal handling a fault is still a runtime error.
#include "host/kernel32/kernel.h"
#include "host/term/term.h"
#include "rt/frame.h"

static int* volatile nowhere;
static volatile int zero;

__attribute__((noinline)) static int overflow(int n) {
  volatile char pad[256];
  pad[0] = (char)n;
  if (n == zero - 1) return 0;  // never: zero stays 0, so the stack runs out
  return overflow(n + 1) + pad[0];
}

static void progmain() {
  rtstart();
  if (scrstart() != 0) endwith(1);
  sigstart(scrgone);
  // As the browser's front-end does: the report and the end give the terminal back.
  hostonconsole(scrend);
  hostonexit(scrend);
  scrtext(0, 0, "faulter ready", 13, atbold, 80);
  scrshow();
  for (;;) {
    if (inwait(-1) & sigclose) endwith(0);
    termev ev;
    while (innext(&ev)) {
      if (ev.kind != evchar) continue;
      if (ev.ch == 'w') *nowhere = 1;
      if (ev.ch == 's') overflow(0);
    }
  }
}

int main() {
  rtentry(progmain);
  return 0;
}
