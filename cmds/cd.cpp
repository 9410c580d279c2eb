// Alt+C, a quick cd: a host path typed on the status row, "~" the home folder and a relative one
// from the folder shown; Tab completes to what the matching folders share, then cycles them.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "cmds/list.h"
#include "host/kernel32/codepage.h"
#include "host/kernel32/kernel.h"
#include "host/term/keytable.h"

static struct {
  completion c;          // the matches of the last Tab
  bool cycling;          // the last key was a Tab with more than one match
  int next;              // the match the next Tab shows
  int base;              // the bytes of the text before the name completed
  char shown[fieldmax];  // the text as Tab left it: an edit is a change from it
} cd;

static const char* cdhome() { return getenv("HOME"); }

static void cdentered(const char* text) {
  if (!text[0]) return;
  char host[hostpathcap];
  if (cdresolve(text, rv.cur.host, cdhome(), host, sizeof host) < 0) {
    static char why[128];
    snprintf(why, sizeof why, "%s%s", cxcannot, text[0] == '~' ? cxnofolder : cxtoolong);
    statnote(why);
    return;
  }
  place left = rv.cur;
  if (!roomgo(host, nullptr)) {
    static char why[128];
    snprintf(why, sizeof why, "%s%s", cxcannot, roomwhy(GetLastError()));
    statnote(why);
    return;
  }
  historyleft(&left);
}

static void cdedited(const char* text) {
  if (strcmp(text, cd.shown) != 0) cd.cycling = false;
}

// The Windows name of a host name's beginning, which the folder's Windows names are matched by.
static bool cdwinprefix(const char* host, int n, char* win, int cap) {
  if (n == 0) {
    win[0] = 0;
    return true;
  }
  return cpwinname(host, n, win, cap) >= 0;
}

// Puts match i of the last Tab after the text's folder part.
static void cdshow(char* text, int cap, int i, int len) {
  char host[entrycap * 4];
  const char* win = cd.c.names[i];
  int m = cphostname(win, len < 0 ? (int)strlen(win) : len, host, sizeof host);
  if (m < 0 || cd.base + m >= cap) return;
  memcpy(text + cd.base, host, (size_t)m);
  text[cd.base + m] = 0;
}

static void cdtabbed(char* text, int cap) {
  if (cd.cycling && cd.c.n > 1) {
    cdshow(text, cap, cd.next, -1);
    cd.next = (cd.next + 1) % cd.c.n;
    return;
  }
  const char* slash = strrchr(text, '/');
  cd.base = slash ? (int)(slash - text) + 1 : 0;
  char folder[hostpathcap], typed[hostpathcap], win[MAX_PATH * 4], prefix[cpnamemax + 1];
  memcpy(typed, text, (size_t)cd.base);
  typed[cd.base] = 0;
  if (cdresolve(typed, rv.cur.host, cdhome(), folder, sizeof folder) < 0) return;
  if (pathwin(folder, win, sizeof win) < 0) return;
  if (!cdwinprefix(text + cd.base, (int)strlen(text + cd.base), prefix, sizeof prefix)) return;
  if (!completefind(win, prefix, &cd.c) || cd.c.all == 0) return;
  if (cd.c.all == 1) {
    cdshow(text, cap, 0, -1);
    size_t n = strlen(text);
    if ((int)n + 1 < cap) memcpy(text + n, "/", 2);
    return;
  }
  cdshow(text, cap, 0, cd.c.common);
  cd.cycling = true;
  cd.next = 0;
}

static void cdtab(char* text, int cap) {
  cdtabbed(text, cap);
  size_t n = strlen(text);
  memcpy(cd.shown, text, n < sizeof cd.shown ? n + 1 : 0);
}

static const fieldspec cdfield = {L"cd: ", cdedited, cdentered, nullptr, nullptr, cdtab, false};

static void open(HWND) {
  cd.cycling = false;
  fieldopen(&cdfield, nullptr, false);
}

static const keyrow rows[] = {{0, 'c', modalt, inlist | inpane, open}};
static const bool added = keyadd(rows, 1);
