// Signals for the terminal front-end: SIGTERM, SIGHUP and SIGINT ask to close the main window,
// SIGWINCH reports a new terminal size, SIGTSTP asks to stop and SIGCONT tells of going on; a
// pipe wakes the wait for input when one comes. Every other signal that ends the process gives
// the terminal back first.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>
#include "host/term/term.h"

static int wakepipe[2] = {-1, -1};
static volatile sig_atomic_t pending;
static void (*restoreterm)();  // the terminal as it was, from inside a handler

// Signals whose default action ends the process and that the front-end has no meaning for (the
// real-time ones too). A fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP) is the runtime's: it
// becomes a runtime error stop, which restores the terminal itself.
static const int endsignals[] = {SIGQUIT, SIGABRT, SIGUSR1,   SIGUSR2, SIGPIPE, SIGALRM, SIGSTKFLT,
                                 SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

static void onsignal(int s) {
  int saved = errno;
  pending = pending | (s == SIGWINCH  ? sigresize
                       : s == SIGTSTP ? sigstop
                       : s == SIGCONT ? sigresume
                                      : sigclose);
  char b = 1;
  if (write(wakepipe[1], &b, 1) < 0) {}
  errno = saved;
}

// The terminal as it was, then the signal again with its own action, which ends the process as
// it would have: the shell sees the signal (128 + its number), a core where one is made.
static void onend(int s) {
  if (restoreterm) restoreterm();
  struct sigaction dfl;
  memset(&dfl, 0, sizeof dfl);
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(s, &dfl, 0);
  raise(s);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, s);
  sigprocmask(SIG_UNBLOCK, &one, 0);
}

// A signal the process was started with ignored stays so: it ends nothing.
static void onending(int s, const struct sigaction* sa) {
  struct sigaction was;
  if (sigaction(s, 0, &was) == 0 && was.sa_handler != SIG_IGN) sigaction(s, sa, 0);
}

void sigstart(void (*restore)()) {
  if (wakepipe[0] >= 0) return;
  if (pipe(wakepipe) != 0) return;
  for (int fd : wakepipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  struct sigaction sa;
  memset(&sa, 0, sizeof sa);
  sa.sa_handler = onsignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  int sigs[] = {SIGTERM, SIGHUP, SIGINT, SIGWINCH, SIGTSTP, SIGCONT};
  for (int s : sigs) sigaction(s, &sa, 0);
  restoreterm = restore;
  struct sigaction end;
  memset(&end, 0, sizeof end);
  end.sa_handler = onend;
  sigfillset(&end.sa_mask);
  for (int s : endsignals) onending(s, &end);
  for (int s = SIGRTMIN; s <= SIGRTMAX; s++) onending(s, &end);
}

int sigfd() { return wakepipe[0]; }

int sigtake() {
  sigset_t all, old;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &old);
  char buf[64];
  while (read(wakepipe[0], buf, sizeof buf) > 0) {}
  int got = pending;
  pending = 0;
  sigprocmask(SIG_SETMASK, &old, 0);
  return got;
}

// SIGTSTP's own action, which the kernel leaves out where no shell could bring the process back.
int sigstopself() {
  struct sigaction dfl, mine;
  memset(&dfl, 0, sizeof dfl);
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, &mine);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &mine, 0);
  return sigtake() & ~sigresume;
}
