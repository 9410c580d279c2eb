// Alt+. hides the entries whose names begin with '.', and shows them again; [..] always stays.
// Nothing is stored: each run starts with everything shown.
#include "cmds/list.h"
#include "host/term/keytable.h"

static void toggle(HWND) {
  rv.hidedots = !rv.hidedots;
  roomapply();
}

static const keyrow rows[] = {{0, '.', modalt, inlist | inpane, toggle}};
static const bool added = keyadd(rows, 1);
