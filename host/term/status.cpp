// The status row below the main window: where the person is (the current folder as its host
// path, the list's selected entry of how many, that entry's size, time and mode), key hints, a
// message until the next key, and the terminal's title to match.
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <wchar.h>
#include "host/front.h"
#include "host/kernel32/kernel.h"
#include "host/term/room.h"
#include "host/term/term.h"

enum {
  pathcap = 4096,                         // a host path, as getcwd gives it
  shown = 1 + pathcap * cpnamemax / 255,  // its names in their Windows forms, at worst escapes all
  titlecap = 1024,                        // the title's CP1250 text
  hintgap = 2,    // cells between two hints, and between the parts of the row
  factscap = 64,  // the selected entry's size, time and mode
  saycap = 512,   // a message
  notecap = 128,  // what could not be read
};

// The status row's state: the folder as last read (a folder removed meanwhile keeps the path it
// had, as the list does), and a message in place of the place and the facts until the next key
// (CP1250).
static struct {
  char here[shown];
  int herelen;
  char said[saycap];
  int saidlen;
  char room[saycap];  // a room's part of the row (statroom)
  int roomlen;
} status;

// The current folder's host path, each name in its Windows form, so that it is drawn as the list
// draws that name: an escaped one as its characters in its own look, bytes that are not UTF-8
// as the list shows them. The form's separators become the host's again; no escaped name holds
// one.
static void readhere() {
  char host[pathcap], win[shown];
  if (!curdirhost(host, sizeof host)) return;
  int n = pathwin(host, win, sizeof win);
  if (n < 3) return;
  status.herelen = n - 2;
  for (int i = 0; i < status.herelen; i++) status.here[i] = win[i + 2] == '\\' ? '/' : win[i + 2];
}

HWND statlist(HWND m, bool* panefocus) {
  HWND kids[64], list = 0;
  int n = m ? hostkids(m, kids, 64) : 0;
  bool pane = false;
  for (int i = 0; i < n; i++) {
    hostview v;
    if (!hostlook(kids[i], &v)) continue;
    if (v.kind == viewlistbox && !list) list = kids[i];
    if (v.kind == viewedit && v.focused) pane = true;
  }
  if (panefocus) *panefocus = pane;
  return list;
}

// ---- The selected entry's facts: size, modification time, mode ----

// A size as a person reads it: bytes below 1024; else KiB, MiB or GiB with one decimal, after a
// comma as Polish writes it, while below 10, and whole from 10 on, each rounded to the nearest;
// what rounds to 1024 of a unit is 1,0 of the next. GiB is the largest unit.
static int sizetext(long long size, char* out, int cap) {
  static const char* const units[] = {"KiB", "MiB", "GiB"};
  enum { nunits = sizeof units / sizeof units[0] };
  if (size < 1024) return snprintf(out, (size_t)cap, "%lld B", size);
  unsigned long long s = (unsigned long long)size;
  for (int u = 0;; u++) {
    unsigned long long d = 1ull << (10 * (u + 1));
    unsigned long long tenths = s / d * 10 + (s % d * 10 + d / 2) / d;
    if (tenths < 100)
      return snprintf(out, (size_t)cap, "%llu,%llu %s", tenths / 10, tenths % 10, units[u]);
    unsigned long long whole = s / d + (s % d >= d / 2 ? 1 : 0);
    if (whole < 1024 || u == nunits - 1)
      return snprintf(out, (size_t)cap, "%llu %s", whole, units[u]);
  }
}

// The modification time in local time, to the minute.
static int timetext(long long t, char* out, int cap) {
  time_t when = (time_t)t;
  struct tm tm;
  if (!localtime_r(&when, &tm)) return 0;
  return (int)strftime(out, (size_t)cap, "%Y-%m-%d %H:%M", &tm);
}

// The mode as ls -l writes it: the type's letter, then read, write and run for the owner, the
// group and others, the run letter s or t for set-user-ID, set-group-ID and sticky (S or T
// where the run bit is not set).
static int modetext(unsigned mode, char* out) {
  char type = '?';
  switch (mode & S_IFMT) {
    case S_IFREG: type = '-'; break;
    case S_IFDIR: type = 'd'; break;
    case S_IFLNK: type = 'l'; break;
    case S_IFCHR: type = 'c'; break;
    case S_IFBLK: type = 'b'; break;
    case S_IFIFO: type = 'p'; break;
    case S_IFSOCK: type = 's'; break;
  }
  out[0] = type;
  // Owner, group, others: each one's bits, and the bit that marks its run letter.
  static const unsigned special[] = {S_ISUID, S_ISGID, S_ISVTX};
  static const char markrun[] = "sst", marknorun[] = "SST";
  for (int who = 0; who < 3; who++) {
    unsigned bits = mode >> (3 * (2 - who));
    char* p = out + 1 + 3 * who;
    p[0] = bits & 4 ? 'r' : '-';
    p[1] = bits & 2 ? 'w' : '-';
    if (mode & special[who])
      p[2] = bits & 1 ? markrun[who] : marknorun[who];
    else
      p[2] = bits & 1 ? 'x' : '-';
  }
  out[10] = 0;
  return 10;
}

// Appends a part of the facts, two cells after the one before.
static int addpart(char* out, int n, const char* part) {
  int len = (int)strlen(part);
  if (len == 0 || n + hintgap + len >= factscap) return n;
  if (n > 0) {
    memset(out + n, ' ', hintgap);
    n += hintgap;
  }
  memcpy(out + n, part, (size_t)len);
  return n + len;
}

// The selected entry's size (a folder has none to show), time and mode; nothing for [..], a
// drive, or an entry gone meanwhile. One look at the entry each time the row is drawn.
static int factsof(HWND list, int sel, char* out) {
  const char* text = sel >= 0 ? hostitem(list, sel) : 0;
  dirfacts f;
  if (!text || !dirlook(text, &f)) return 0;
  char size[32] = "", when[32] = "", mode[16];
  if (!f.folder) sizetext(f.size, size, sizeof size);
  if (timetext(f.mtime, when, sizeof when) == 0) when[0] = 0;
  modetext(f.mode, mode);
  return addpart(out, addpart(out, addpart(out, 0, size), when), mode);
}

// What the status row says of a folder the list could not hold whole (the error LB_DIR met),
// until the list is filled again; its length, 0 when it was read whole.
static int unread(DWORD e, char* out) {
  if (e == 0) return 0;
  const char* why = e == ERROR_TOO_MANY_OPEN_FILES ? txtoomany
                    : e == ERROR_NOT_ENOUGH_MEMORY ? txnomemory
                    : e == ERROR_ACCESS_DENIED     ? txnoaccess
                                                   : 0;
  int n = why ? snprintf(out, notecap, "%s%s", txunread, why)
              : snprintf(out, notecap, "%s%s%lu", txunread, txioerror, (unsigned long)e);
  return n < notecap ? n : notecap - 1;
}

static int hintcells(const hint& h) { return (int)(wcslen(h.key) + 1 + wcslen(h.label)); }

// Whether the selected entry is a file's: the keys that act on a file act on it. A folder, [..]
// and a drive are listed in brackets.
static bool isfile(HWND list, int sel) {
  const char* text = sel >= 0 ? hostitem(list, sel) : 0;
  if (!text || !*text) return false;
  size_t n = strlen(text);
  return !(n >= 2 && text[0] == '[' && text[n - 1] == ']');
}

// The path drawn from x in at most room cells; one too long loses its beginning to a mark, as
// its end says where one is.
static void drawpath(int x, int y, int room, int attr) {
  int cells = scrwidth(status.here, status.herelen);
  if (cells <= room) {
    scrtext(x, y, status.here, status.herelen, attr, room);
    return;
  }
  if (room < 2) return;
  bool inname = false;
  int at = 0;
  while (at < status.herelen && cells > room - 1) {
    layunit u = layat(status.here, status.herelen, at, false, &inname);
    cells -= u.cells;
    at += u.len;
  }
  scrtext(x, y, "…", 1, attr, 1);
  scrtext(x + 1, y, status.here + at, status.herelen - at, attr, room - 1, inname);
}

// The row itself: the path, then the place, a room's field and its part of the row, and the
// entry's facts, the hints at the right end; what to say instead of the place (a folder being
// read, a message) when given, and a note that the folder could not be read whole. Where the row is too narrow, its parts give way in their
// order (term.h): the path shrinks from its beginning down to pathleast cells before it goes.
enum { pathleast = 2 };
struct rowpart {
  int gives;  // its order of giving way
  int hint;   // a hint's index, or -1 for the facts and the path
  int cells;  // the cells it takes now (0: it gave way), a gap before it included
};

static void drawrow(const char* place, int placelen, const char* facts, int factslen,
                    const char* note, int notelen, bool panefocus, bool onfile, bool caret) {
  int cols = scrcols(), y = scrrows() - statusrows;
  if (y < 1) return;
  scrfill(0, y, cols, 1, atreverse);
  int pathcells = scrwidth(status.here, status.herelen),
      notecells = notelen > 0 ? scrwidth(note, notelen) : 0;
  int fieldw = fieldcells(), roomcells = scrwidth(status.room, status.roomlen);
  int fixed = 1 + scrwidth(place, placelen) + (notecells ? hintgap + notecells : 0) +
              (fieldw ? hintgap + fieldw : 0);
  if (fixed > cols) {
    // A field longer than the row shows the part of its text around the caret.
    fieldw -= fixed - cols;
    fixed = cols;
  }
  // The parts that may give way, in the order they do.
  rowpart parts[nhints + 3];
  int nparts = 0;
  parts[nparts++] = {givesroom, -1, roomcells > 0 ? hintgap + roomcells : 0};
  parts[nparts++] = {givesfacts, -1, factslen > 0 ? hintgap + scrwidth(facts, factslen) : 0};
  parts[nparts++] = {givespath, -1, pathcells > 0 ? pathcells + hintgap : 0};
  for (int i = 0; i < nhints; i++) {
    bool on = (i != tabhint || panefocus) && (!hints[i].onfile || onfile);
    parts[nparts++] = {hints[i].gives, i, on ? hintgap + hintcells(hints[i]) : 0};
  }
  for (int i = 1; i < nparts; i++)
    for (int k = i; k > 0 && parts[k - 1].gives > parts[k].gives; k--) {
      rowpart t = parts[k];
      parts[k] = parts[k - 1];
      parts[k - 1] = t;
    }
  int total = fixed, want[nhints + 3],
      least = (pathcells < pathleast ? pathcells : pathleast) + hintgap;
  for (int i = 0; i < nparts; i++) total += want[i] = parts[i].cells;
  int given = 0;  // the parts that gave way
  for (; given < nparts && total > cols; given++) {
    rowpart& p = parts[given];
    int keep = p.gives == givespath && p.cells > 0 ? p.cells - (total - cols) : 0;
    if (keep < least) keep = 0;
    total -= p.cells - keep;
    p.cells = keep;
  }
  // The room the last to give way left goes back to those that gave way before it, the later
  // first, as long as each comes back whole: a path that went takes the room F10's hint left.
  for (int i = given; i-- > 0;) {
    rowpart& p = parts[i];
    int room = cols - total, more = want[i] - p.cells;
    if (more > room && p.gives == givespath && p.cells + room >= least) {
      p.cells += room;
      total += room;
    }
    if (more > room) break;
    p.cells += more;
    total += more;
  }
  bool use[nhints] = {};
  int factw = 0, pathw = 0, hintw = 0, roomw = 0;
  for (int i = 0; i < nparts; i++) {
    if (parts[i].hint >= 0) {
      use[parts[i].hint] = parts[i].cells > 0;
      hintw += parts[i].cells;
    } else if (parts[i].gives == givespath) {
      pathw = parts[i].cells > 0 ? parts[i].cells - hintgap : 0;
    } else if (parts[i].gives == givesroom) {
      roomw = parts[i].cells;
    } else {
      factw = parts[i].cells;
    }
  }
  int at = 1;
  if (pathw > 0) {
    drawpath(at, y, pathw, atreverse);
    at += pathw + hintgap;
  }
  scrtext(at, y, place, placelen, atreverse, cols - at);
  at += scrwidth(place, placelen);
  if (notecells) {
    scrtext(at + hintgap, y, note, notelen, atreverse, cols - at - hintgap);
    at += hintgap + notecells;
  }
  if (fieldw > 0) {
    fielddraw(at + hintgap, y, fieldw, caret);
    at += hintgap + fieldw;
  }
  if (roomw) {
    scrtext(at + hintgap, y, status.room, status.roomlen, atreverse, roomw - hintgap);
    at += roomw;
  }
  if (factw) scrtext(at + hintgap, y, facts, factslen, atreverse, factw - hintgap);
  int x = cols - hintw;
  for (int i = 0; i < nhints; i++) {
    if (!use[i]) continue;
    x += hintgap;
    int k = (int)wcslen(hints[i].key);
    scrwide(x, y, hints[i].key, atnormal);
    scrwide(x + k + 1, y, hints[i].label, atreverse);
    x += hintcells(hints[i]);
  }
}

// The title: the main window's, then the folder.
static void settitle(HWND m) {
  hostview v;
  if (!hostlook(m, &v)) return;
  char t[titlecap];
  int n = v.text ? (int)strlen(v.text) : 0;
  if (n > titlecap / 2) n = titlecap / 2;
  memcpy(t, v.text ? v.text : "", (size_t)n);
  int rest = status.herelen < titlecap - n - 3 ? status.herelen : titlecap - n - 3;
  memcpy(t + n, " - ", 3);
  memcpy(t + n + 3, status.here, (size_t)rest);
  scrtitle(t, n + 3 + rest);
}

void statdraw(HWND m) {
  if (!m) return;
  readhere();
  bool pane;
  HWND list = statlist(m, &pane);
  int sel = -1, count = 0;
  DWORD unreadof = 0;
  hostview v;
  if (list && hostlook(list, &v)) {
    sel = v.cursel;
    count = v.count;
    unreadof = v.unread;
  }
  char place[32], facts[factscap], note[notecap];
  int n = snprintf(place, sizeof place, "%d/%d", sel < 0 ? 0 : sel + 1, count);
  int notelen = unread(unreadof, note);
  bool onfile = isfile(list, sel);
  hostview mv;
  bool caret = hostlook(m, &mv) && mv.active;  // the field's caret, while keys go to it
  if (status.saidlen > 0)
    drawrow(status.said, status.saidlen, 0, 0, note, notelen, pane, onfile, caret);
  else
    drawrow(place, n, facts, factsof(list, sel, facts), note, notelen, pane, onfile, caret);
  settitle(m);
}

void statlisting(int count) {
  readhere();
  char place[64];
  int n = snprintf(place, sizeof place, "%s%d", txlisting, count);
  drawrow(place, n, 0, 0, 0, 0, false, false, false);
}

void statsay(const char* cp, int n) {
  status.saidlen = n < saycap ? n : saycap;
  memcpy(status.said, cp, (size_t)status.saidlen);
}

void statnote(const char* cp) {
  if (cp) statsay(cp, (int)strlen(cp));
  frontdirty(0);
}

void statroom(const char* cp) {
  int n = cp ? (int)strnlen(cp, saycap) : 0;
  if (n == status.roomlen && memcmp(status.room, cp ? cp : "", (size_t)n) == 0) return;
  memcpy(status.room, cp ? cp : "", (size_t)n);
  status.roomlen = n;
  frontdirty(0);
}

bool statquiet() {
  bool was = status.saidlen > 0;
  status.saidlen = 0;
  return was;
}
