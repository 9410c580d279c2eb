// Signals for the terminal front-end: SIGTERM, SIGHUP and SIGINT ask to close the main window,
// SIGWINCH reports a new terminal size, SIGTSTP asks to stop and SIGCONT tells of going on; a
// pipe wakes the wait for input when one comes. Every other signal that ends the process ends
// the program F3 or F4 started, if one runs, and gives the terminal back first.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>
#include "host/kernel32/kernel.h"
#include "host/term/term.h"

// Signals whose default action ends the process and that the front-end has no meaning for (the
// real-time ones too). A fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP) is the runtime's: it
// becomes a runtime error stop, which restores the terminal itself; but one of those sent by
// another process is no fault of the program's, and ends it as the others do.
static const int endsignals[] = {SIGQUIT, SIGABRT, SIGUSR1,   SIGUSR2, SIGPIPE, SIGALRM, SIGSTKFLT,
                                 SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
static const int faultsignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP};
enum { nfaults = sizeof faultsignals / sizeof faultsignals[0] };

// The signals' state: the pipe that wakes the wait, the signals that came since they were last
// taken, and what the handlers need.
static struct {
  int wake[2] = {-1, -1};              // read end, write end
  volatile sig_atomic_t pending;       // sigclose | sigterm | sigresize | sigstop | sigresume
  void (*restore)();                   // the terminal as it was, from inside a handler
  struct sigaction faultwas[nfaults];  // the runtime's own handling of each fault signal
} sig;

static void onsignal(int s) {
  int saved = errno;
  sig.pending = sig.pending | (s == SIGWINCH  ? sigresize
                               : s == SIGTSTP ? sigstop
                               : s == SIGCONT ? sigresume
                               : s == SIGTERM ? sigclose | sigterm
                                              : sigclose);
  char b = 1;
  if (write(sig.wake[1], &b, 1) < 0) {}
  errno = saved;
}

// The program F3 or F4 started ended with all it started (the kernel side hangs up the job), the
// terminal as it was, then the signal again with its own action, which ends the process as it
// would have: the shell sees the signal (128 + its number), a core where one is made.
static void onend(int s) {
  spawnhangup();
  if (sig.restore) sig.restore();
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

// Sent by another process (kill, sigqueue, tgkill), not made by the program's own instructions
// or raised by itself.
static bool sent(const siginfo_t* si) {
  return (si->si_code == SI_USER || si->si_code == SI_QUEUE || si->si_code == SI_TKILL) &&
         si->si_pid != getpid();
}

// A fault signal: one sent by another process ends the program as the signals above do; a
// fault, and one the program raised itself, go on to the runtime's handling.
static void onfault(int s, siginfo_t* si, void* ctx) {
  if (sent(si)) {
    onend(s);
    return;
  }
  for (int i = 0; i < nfaults; i++) {
    if (faultsignals[i] != s) continue;
    const struct sigaction& was = sig.faultwas[i];
    if (was.sa_flags & SA_SIGINFO) {
      was.sa_sigaction(s, si, ctx);
    } else if (was.sa_handler != SIG_DFL && was.sa_handler != SIG_IGN) {
      was.sa_handler(s);
    } else {
      // No runtime to take it: the signal's own action, as soon as the handler returns.
      sigaction(s, &was, 0);
      raise(s);
    }
  }
}

// A signal the process was started with ignored stays so: it ends nothing.
static void onending(int s, const struct sigaction* sa) {
  struct sigaction was;
  if (sigaction(s, 0, &was) == 0 && was.sa_handler != SIG_IGN) sigaction(s, sa, 0);
}

void sigstart(void (*restore)()) {
  if (sig.wake[0] >= 0) return;
  if (pipe(sig.wake) != 0) return;
  for (int fd : sig.wake) {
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
  sig.restore = restore;
  struct sigaction end;
  memset(&end, 0, sizeof end);
  end.sa_handler = onend;
  sigfillset(&end.sa_mask);
  for (int s : endsignals) onending(s, &end);
  for (int s = SIGRTMIN; s <= SIGRTMAX; s++) onending(s, &end);
  // Over the runtime's handlers, which are set by then: with their flags (their own stack).
  for (int i = 0; i < nfaults; i++) {
    if (sigaction(faultsignals[i], 0, &sig.faultwas[i]) != 0 ||
        sig.faultwas[i].sa_handler == SIG_IGN)
      continue;
    struct sigaction fault = end;
    fault.sa_sigaction = onfault;
    fault.sa_flags = (sig.faultwas[i].sa_flags & SA_ONSTACK) | SA_SIGINFO;
    sigaction(faultsignals[i], &fault, 0);
  }
}

int sigfd() { return sig.wake[0]; }

int sigtake() {
  sigset_t all, old;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &old);
  char buf[64];
  while (read(sig.wake[0], buf, sizeof buf) > 0) {}
  int got = sig.pending;
  sig.pending = 0;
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
