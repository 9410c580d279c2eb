// F3 and F4: the selected file handed to the person's pager or editor, which gets the terminal
// as a shell's job gets it; the program waits for it, then takes the terminal back.
#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <sys/wait.h>
#include "host/front.h"
#include "host/kernel32/kernel.h"
#include "host/term/term.h"

extern char** environ;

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

// ---- The program's run ----

// While the program runs, Ctrl+C and the quit key (SIGINT, SIGQUIT) are its own, and Ctrl+Z
// stops this program with it, as it stops the whole of a job the shell started: the shell then
// takes the terminal back, and fg goes on with both. What this program's own handlers would do
// (close its window, stop by itself) is left until the program has ended; SIGTSTP stops it by
// its own action.
struct held {
  struct sigaction intr, quit, tstp;
};

static void hold(held* h) {
  struct sigaction ign, dfl;
  memset(&ign, 0, sizeof ign);
  sigemptyset(&ign.sa_mask);
  dfl = ign;
  ign.sa_handler = SIG_IGN;
  dfl.sa_handler = SIG_DFL;
  sigaction(SIGINT, &ign, &h->intr);
  sigaction(SIGQUIT, &ign, &h->quit);
  sigaction(SIGTSTP, &dfl, &h->tstp);
}

static void release(const held* h) {
  sigaction(SIGINT, &h->intr, 0);
  sigaction(SIGQUIT, &h->quit, 0);
  sigaction(SIGTSTP, &h->tstp, 0);
}

// The terminal's foreground to a process group, asked for from the background too: SIGTTOU,
// which would stop this program for asking, held meanwhile.
static void foreground(pid_t group) {
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);
  tcsetpgrp(STDOUT_FILENO, group);
  sigprocmask(SIG_SETMASK, &old, 0);
}

// Whether a process group has the terminal's foreground.
static bool hasterminal(pid_t group) { return tcgetpgrp(STDOUT_FILENO) == group; }

// Waits for the program's end. Stopped (Ctrl+Z reaches its group alone), it stops this program
// too, as a shell's job stops whole: the terminal is taken back meanwhile, and when this program
// goes on in the foreground (fg, or no shell to stop it), the program gets it again; sent on in
// the background (bg), the terminal stays the shell's. Either way the program goes on with it.
// Its end is looked at before it is reaped, and reaped with every signal held, so that an
// ending signal's handler never sees a program already gone.
static void waitfor(pid_t pid, bool fore) {
  for (;;) {
    siginfo_t si;
    memset(&si, 0, sizeof si);
    if (waitid(P_PID, (id_t)pid, &si, WEXITED | WSTOPPED | WNOWAIT) != 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (si.si_code != CLD_STOPPED) break;
    waitid(P_PID, (id_t)pid, &si, WSTOPPED | WNOHANG);  // taken, so that the next wait waits
    if (fore && hasterminal(pid)) foreground(getpgrp());
    raise(SIGTSTP);
    if (fore && hasterminal(getpgrp())) foreground(pid);
    kill(-pid, SIGCONT);
  }
  sigset_t all, old;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &old);
  sigchild(0, false);
  int status;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  sigprocmask(SIG_SETMASK, &old, 0);
}

// Starts argv[0], looked for in PATH, with argv as it stands; waits for its end. 0, or why it
// could not be started (an errno).
static int runone(char* const* argv, const held* h) {
  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return ENOMEM;
  posix_spawn_file_actions_t acts;
  if (posix_spawn_file_actions_init(&acts) != 0) {
    posix_spawnattr_destroy(&attr);
    return ENOMEM;
  }
  // The program gets the signals as a shell would give them: none held back, SIGINT and SIGQUIT
  // by their own action, unless this program was started with them ignored.
  sigset_t none, dflt;
  sigemptyset(&none);
  sigemptyset(&dflt);
  if (h->intr.sa_handler != SIG_IGN) sigaddset(&dflt, SIGINT);
  if (h->quit.sa_handler != SIG_IGN) sigaddset(&dflt, SIGQUIT);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &dflt);
  // A process group of its own, as a shell gives a job, with the terminal's foreground where this
  // program has it: the terminal's keys reach the program alone, and an ending signal can end
  // it with all it started.
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  bool fore = tcgetpgrp(STDOUT_FILENO) == getpgrp();
  if (fore) posix_spawn_file_actions_addtcsetpgrp_np(&acts, STDOUT_FILENO);
  // Known to the signal handlers before any of them runs.
  sigset_t all, old;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &old);
  pid_t pid;
  int e = posix_spawnp(&pid, argv[0], &acts, &attr, argv, environ);
  if (e == 0) sigchild(pid, fore);
  sigprocmask(SIG_SETMASK, &old, 0);
  posix_spawn_file_actions_destroy(&acts);
  posix_spawnattr_destroy(&attr);
  if (e == 0) waitfor(pid, fore);
  // Back from the program's group, or from one that took it and then could not be run; not from
  // the shell, which has it when this program was sent on in the background meanwhile.
  if (fore && !hasterminal(getpgrp()) && (e != 0 || hasterminal(pid))) foreground(getpgrp());
  return e;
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
static bool runfor(const choice& c, const char* path, const held* h) {
  static char buf[cmdcap];
  char* argv[wordmax];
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
      e = runone(argv, h);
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
    e = runone(one, h);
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

bool launchis(const termev& ev) {
  return ev.kind == evkey && ev.mods == 0 && (ev.vk == VK_F3 || ev.vk == VK_F4);
}

bool launchkey(const termev& ev, HWND main, void (*settle)(int sigs)) {
  if (!launchis(ev) || !main) return false;
  // A folder, [..], a drive or no entry: nothing to hand over.
  HWND list = statlist(main);
  hostview v;
  if (!list || !hostlook(list, &v) || v.cursel < 0) return true;
  const char* text = hostitem(list, v.cursel);
  dirfacts f;
  if (!text || !dirlook(text, &f) || f.folder) return true;
  bool edit = ev.vk == VK_F4;
  held h;
  scrpause();
  hold(&h);
  bool ran = runfor(edit ? editor : pager, f.host, &h);
  release(&h);
  scrresume();
  // Stopped and gone on with the program meanwhile, or not: this program's screen comes back
  // whole, at the terminal's present size.
  settle((sigtake() & ~sigresume) | sigresize);
  if (ran && edit) pickagain(list, v.cursel);
  return true;
}
