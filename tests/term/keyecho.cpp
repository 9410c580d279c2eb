// Shows each decoded terminal event as a line, so a test can type through tmux and read what the
// front-end made of it; ends on Alt+F4 or a closing signal with the terminal restored.
#include <stdio.h>
#include <string.h>
#include "host/term/term.h"

int main() {
  if (scrstart() != 0) return 1;
  sigstart(scrgone);
  char line[128];
  int row = 1, seq = 0;
  scrtext(0, 0, "keyecho ready", 13, atbold, 80);
  scrshow();
  for (;;) {
    int sigs = inwait(-1);
    if (sigs & sigclose) break;
    if (sigs & sigresize) {
      scrresized();
      int n = snprintf(line, sizeof line, "size %dx%d", scrcols(), scrrows());
      scrtext(0, row++ % scrrows(), line, n, atnormal, 80);
    }
    termev ev;
    bool end = false;
    while (innext(&ev)) {
      int n = snprintf(line, sizeof line, "%d: ", ++seq);
      if (ev.kind == evkey) n += snprintf(line + n, 64, "key %d %d %d", ev.vk, ev.mods, ev.ch);
      if (ev.kind == evchar) n += snprintf(line + n, 64, "char %d %d %d", ev.vk, ev.mods, ev.ch);
      if (ev.kind == evrefused) n += snprintf(line + n, 64, "refused");
      if (ev.kind == evmouse)
        n += snprintf(line + n, 64, "mouse %d %d %d %d", ev.action, ev.button, ev.x, ev.y);
      if (row >= scrrows()) {
        scrclear();
        row = 1;
      }
      scrfill(0, row, 40, 1, atnormal);
      scrtext(0, row++, line, n, atnormal, 80);
      if (ev.kind == evkey && ev.vk == 115 && (ev.mods & modalt)) end = true;
    }
    scrshow();
    if (end) break;
  }
  scrend();
  printf("keyecho ended\n");
  return 0;
}
