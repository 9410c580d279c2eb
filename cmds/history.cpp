// Back and forward through the folders of this run: Alt+Left returns to the folder left, with
// the entry selected there, skipping one that is gone; Alt+Right goes forward again.
#include <stdio.h>
#include "cmds/list.h"
#include "host/term/keytable.h"

void historyleft(const place* left) {
  ringpush(ringback, left);
  ringclear(ringforward);
}

// Goes to the newest place of one side that can be entered, the one shown noted on the other.
static void historygo(int from, int to) {
  place here = rv.cur, p;
  bool skipped = false;
  while (ringpop(from, &p)) {
    if (roomgo(p.host, p.sel)) {
      ringpush(to, &here);
      if (skipped) statnote(cxskipped);
      return;
    }
    skipped = true;
  }
  statnote(skipped ? cxskipped : from == ringback ? cxnoback : cxnoforward);
}

static void back(HWND) { historygo(ringback, ringforward); }
static void forward(HWND) { historygo(ringforward, ringback); }

static const keyrow rows[] = {
  {VK_LEFT, 0, modalt, inlist | inpane, back},
  {VK_RIGHT, 0, modalt, inlist | inpane, forward},
};
static const bool added = keyadd(rows, 2);
