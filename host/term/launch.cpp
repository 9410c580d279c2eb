// F3 and F4: the selected file handed to the person's pager or editor, which the kernel side
// runs as a shell runs a job, the terminal its own until it ends.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "host/front.h"
#include "host/kernel32/kernel.h"
#include "host/term/term.h"

enum {
  wordmax = 64,   // words of a command, its file's path among them
  cmdcap = 4096,  // the bytes of a command as the environment gives it
  saycap = 512,   // a message's CP1250 text
  choicemax = 2,  // variables, and programs to fall back on, for a key
  toolong = -1,   // a command of more words or bytes than that
};

// Where a key's program comes from: the first of its variables that names one, else the first of
// its programs that is there.
struct choice {
  const char* vars[choicemax];
  const char* programs[choicemax];
};
static const choice pager = {{"PAGER", 0}, {"less", "more"}};
static const choice editor = {{"VISUAL", "EDITOR"}, {"nano", "vi"}};

// ---- The command ----

// A command's words, split at blanks alone: no quotes, escapes or variables are read in it, as no
// shell is on the way. The file's path is the last word, whatever bytes it holds. The count, 0
// for a command of blanks alone, toolong for one too long.
static int split(const char* cmd, const char* path, char* buf, char** argv) {
  int n = 0, at = 0;
  for (const char* p = cmd; *p;) {
    while (*p == ' ' || *p == '\t') p++;
    if (!*p) break;
    if (n == wordmax - 2) return toolong;
    argv[n++] = buf + at;
    while (*p && *p != ' ' && *p != '\t') {
      if (at == cmdcap - 1) return toolong;
      buf[at++] = *p++;
    }
    buf[at++] = 0;
  }
  if (n == 0) return 0;
  argv[n++] = (char*)path;
  argv[n] = 0;
  return n;
}

// Appends a text to a message, as much as fits.
static void put(char* out, int* n, const char* text) {
  int len = (int)strlen(text);
  if (len > saycap - *n) len = saycap - *n;
  memcpy(out + *n, text, (size_t)len);
  *n += len;
}

// Why a program could not be started, with its name (and the one tried after it).
static int whynot(char* out, const char* const* names, int nnames, int e) {
  int n = 0;
  put(out, &n, txcannotrun);
  for (int i = 0; i < nnames; i++) {
    put(out, &n, i > 0 ? txnorquote : txquote);
    // The name as the environment spells it, in UTF-8: what CP1250 lacks shows as '?'.
    const unsigned char* s = (const unsigned char*)names[i];
    int len = (int)strlen(names[i]);
    for (int at = 0; at < len && n < saycap;) {
      uint32_t u;
      int k = utf8get(s + at, len - at, &u);
      out[n++] = k ? cpchar(u) : '?';
      at += k ? k : 1;
    }
    put(out, &n, txunquote);
  }
  char code[32];
  snprintf(code, sizeof code, "%s%d", txsyserror, e);
  put(out, &n, ": ");
  put(out, &n,
      e == ENOENT                 ? txnoprogram
      : e == EACCES || e == EPERM ? txnoright
      : e == ENOEXEC              ? txnotprogram
      : e == toolong              ? txtoolong
                                  : code);
  return n;
}

// Runs the key's program on the file: the one the first of its variables that is set names,
// else its programs in turn, the next only when the one before is not there. False, with the
// status row saying why, when none could be started.
static bool runfor(const choice& c, const char* path) {
  char buf[cmdcap], *argv[wordmax];
  char var[32];
  const char* tried[choicemax];
  int ntried = 0, e = 0;
  bool named = false;
  for (const char* name : c.vars) {
    const char* cmd = name ? getenv(name) : 0;
    int n = cmd ? split(cmd, path, buf, argv) : 0;
    if (n == 0) continue;
    if (n > 0) {
      tried[ntried++] = argv[0];
      e = spawnjob(argv);
    } else {
      snprintf(var, sizeof var, "$%s", name);
      tried[ntried++] = var;
      e = toolong;
    }
    named = true;
    break;
  }
  for (int i = 0; !named && i < choicemax; i++) {
    char* one[] = {(char*)c.programs[i], (char*)path, 0};
    tried[ntried++] = c.programs[i];
    e = spawnjob(one);
    if (e != ENOENT) break;
  }
  if (e == 0) return true;
  char say[saycap];
  statsay(say, whynot(say, tried, ntried, e));
  return false;
}

// ---- Back in the list ----

// The same entry picked again, as a double-click on its row picks it, so that the program reads
// the folder and the file anew, as they are after the editor, and selects that entry again.
static void pickagain(HWND list, int sel) {
  hostview v;
  if (!hostlook(list, &v) || v.itemheight <= 0) return;
  int rows = (v.client.bottom - v.client.top) / v.itemheight;
  if (rows < 1) return;
  if (sel < v.topindex || sel >= v.topindex + rows) {
    hostscroll(list, sel);
    if (!hostlook(list, &v)) return;
  }
  int x = v.client.left + cellw / 2;
  int y = v.client.top + (sel - v.topindex) * v.itemheight + v.itemheight / 2;
  for (int i = 0; i < 2; i++) {
    hostmouse(x, y, 1, false);
    hostmouse(x, y, 1, true);
  }
}

void launchfile(HWND main, bool edit, void (*settle)(int sigs)) {
  // A folder, [..], a drive or no entry: nothing to hand over.
  HWND list = statlist(main);
  hostview v;
  if (!list || !hostlook(list, &v) || v.cursel < 0) return;
  const char* text = hostitem(list, v.cursel);
  dirfacts f;
  if (!text || !dirlook(text, &f) || f.folder) return;
  scrpause();
  bool ran = runfor(edit ? editor : pager, f.host);
  scrresume();
  // Stopped and gone on with the program meanwhile, or not: this program's screen comes back
  // whole, at the terminal's present size.
  settle((sigtake() & ~sigresume) | sigresize);
  if (ran && edit) pickagain(list, v.cursel);
}
