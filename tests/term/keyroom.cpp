// A room of the tests' own above the layer, linked into a build of the browser as a room of
// commands is: at start it adds a key to the terminal's table, b in the list, which then says so
// in the main window's title; and it tries to add F10 in the list, which is the terminal's own.
#include <windows.h>
#include "host/term/keytable.h"

static void said(HWND to);

static const keyrow rows[] = {{0, 'b', 0, inlist, said}};
static const keyrow f10[] = {{VK_F10, 0, 0, inlist, said}};
static const bool added = keyadd(rows, 1), tookf10 = keyadd(f10, 1);

static void said(HWND to) {
  SetWindowTextA(to, !added    ? "Pokój testowy: b nie dodany"
                     : tookf10 ? "Pokój testowy: F10 wzięty drugi raz"
                               : "Pokój testowy: klawisz b");
}
