// The list follows the disk: Ctrl+R reads the folder again, and what other programs add, remove
// or rename in it comes in place, gathered for a timer's period and applied in one pass. Each
// wait of the thread the room also sees a change of folder the program made by itself.
#include <stdio.h>
#include <string.h>
#include "cmds/list.h"
#include "host/kernel32/kernel.h"
#include "host/term/keytable.h"
#include "host/user32/lbview.h"

// How long changes are gathered before the list takes them, and how many one pass takes.
enum { followms = 100, followbatch = 1024 };

static struct {
  bool started;  // the timer is set
  watchev evs[followbatch];
  lbchange changes[followbatch];
} follow;

static void reread(HWND) {
  HWND list = roomlist();
  if (list) lbreread(list);
  roomstatus();
}

// The folder moved elsewhere by another program: the place shown is the new one.
static void followmoved(HWND list) {
  char now[hostpathcap], win[MAX_PATH * 4];
  if (!watchwhere(now, sizeof now)) return;
  if (pathwin(now, win, sizeof win) < 0 || !SetCurrentDirectoryA(win)) return;
  memcpy(rv.cur.host, now, strlen(now) + 1);
  rv.renamed = true;
  lbreread(list);
  roomstatus();
}

static void CALLBACK followtick(HWND, UINT, UINT_PTR, DWORD) {
  HWND list = roomlist();
  if (!list) return;
  for (;;) {
    int n = watchread(follow.evs, followbatch), k = 0;
    if (n == 0) break;
    bool again = false;
    for (int i = 0; i < n; i++) {
      const watchev& e = follow.evs[i];
      if (e.kind == watchadded || e.kind == watchremoved) {
        follow.changes[k++] = {e.kind == watchadded ? (int)lbadded : (int)lbremoved, e.name};
      } else if (e.kind == watchoverflow) {
        again = true;
      } else if (e.kind == watchgone) {
        rv.gone = true;
        roomstatus();
      } else if (e.kind == watchmoved) {
        followmoved(list);
      }
    }
    if (again) {
      lbreread(list);
    } else if (k > 0) {
      lbchanges(list, follow.changes, k);
    }
    if (k > 0 || again) roomstatus();
    if (n < followbatch) break;
  }
}

// A folder entered from the one left, a level down, was entered by its entry there: that one was
// selected, though keys that came in one go (Down, Enter) were never seen between.
static void followentered(const char* host) {
  size_t n = strlen(rv.cur.host);
  if (n == 0 || strncmp(host, rv.cur.host, n) != 0 || host[n != 1 ? n : 0] != '/' ||
      strchr(host + n + 1, '/'))
    return;
  char win[MAX_PATH];
  DWORD k = GetCurrentDirectoryA(sizeof win, win);
  const char* name = k > 0 && k < sizeof win ? strrchr(win, '\\') : nullptr;
  if (!name || !name[1] || strlen(name + 1) + 3 > sizeof rv.cur.sel) return;
  snprintf(rv.cur.sel, sizeof rv.cur.sel, "[%s]", name + 1);
}

// Each wait: a folder the program entered by itself (Enter, Backspace) is noted in the history
// and followed from now; the entry selected is remembered for coming back.
static void followidle() {
  if (!follow.started) follow.started = SetTimer(NULL, 0, followms, followtick) != 0;
  char host[hostpathcap];
  if (curdirhost(host, sizeof host) && strcmp(host, rv.cur.host) != 0) {
    followentered(host);
    if (rv.cur.host[0]) historyleft(&rv.cur);
    bool filtered = rv.filter[0] != 0;
    rv.filter[0] = 0;
    rv.gone = rv.renamed = false;
    memcpy(rv.cur.host, host, strlen(host) + 1);
    rv.cur.sel[0] = 0;
    watchstart(host);
    if (filtered && fieldisopen()) fieldclose();
    roomstatus();
  }
  roomseen();
}

static const keyrow rows[] = {
  {'R', 0, modctrl, inlist | inpane, reread},
};
static const bool added = keyadd(rows, 1) && idleadd(followidle);
