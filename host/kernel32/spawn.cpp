// Child programs: the one way the layer starts a program (posix_spawn, its words as given, no
// signal held back), and a job as a shell runs one in the foreground, with a process group of its
// own and the terminal's foreground, waited for through its stops and hung up when this ends.
#include "host/kernel32/kernel.h"
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <sys/wait.h>

extern char** environ;

namespace {

volatile sig_atomic_t jobpid;   // the job that runs, the leader of its group; 0 when none
volatile sig_atomic_t jobfore;  // it has the terminal's foreground, to be taken back

// How long a job has to end after SIGHUP, and how often to look.
enum { hupwaitms = 1000, huplookms = 10, nsperms = 1000000 };

// ---- The start ----

// The one start of a child: its standard handles, folder and signals as how says; as a job, in
// a group of its own given the terminal's foreground where this process has it (*fore), and
// known to spawnhangup before any signal handler runs.
int start(const char* prog, char* const* argv, const spawnhow& how, bool job, pid_t* pid,
          bool* fore) {
  *fore = false;
  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return ENOMEM;
  posix_spawn_file_actions_t acts;
  if (posix_spawn_file_actions_init(&acts) != 0) {
    posix_spawnattr_destroy(&attr);
    return ENOMEM;
  }
  for (int i = 0; how.fds && i < 3; i++) {
    if (how.fds[i] >= 0)
      posix_spawn_file_actions_adddup2(&acts, how.fds[i], i);
    else
      posix_spawn_file_actions_addopen(&acts, i, "/dev/null", O_RDWR, 0);
  }
  if (how.dir) posix_spawn_file_actions_addchdir_np(&acts, how.dir);
  sigset_t none, dflt;
  sigemptyset(&none);
  if (how.dflt)
    dflt = *how.dflt;
  else
    sigemptyset(&dflt);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &dflt);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (job) {
    // A process group of its own, as a shell gives a job, with the terminal's foreground where
    // this process has it: the terminal's keys reach the job alone, and an ending signal can end
    // it with all it started.
    posix_spawnattr_setpgroup(&attr, 0);
    flags |= POSIX_SPAWN_SETPGROUP;
    *fore = tcgetpgrp(STDOUT_FILENO) == getpgrp();
    if (*fore) posix_spawn_file_actions_addtcsetpgrp_np(&acts, STDOUT_FILENO);
  }
  posix_spawnattr_setflags(&attr, flags);
  sigset_t all, old;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &old);
  int e = posix_spawnp(pid, prog, &acts, &attr, argv, how.envp ? how.envp : environ);
  if (e == 0 && job) {
    jobfore = *fore;
    jobpid = *pid;
  }
  sigprocmask(SIG_SETMASK, &old, 0);
  posix_spawn_file_actions_destroy(&acts);
  posix_spawnattr_destroy(&attr);
  return e;
}

// ---- A job ----

// While a job runs, Ctrl+C and the quit key (SIGINT, SIGQUIT) are its own, and Ctrl+Z stops this
// process with it, as it stops the whole of a job the shell started: the shell then takes the
// terminal back, and fg goes on with both. What this process's own handlers would do is left
// until the job has ended; SIGTSTP stops it by its own action.
struct held {
  struct sigaction intr, quit, tstp;
};

void hold(held* h) {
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

void release(const held* h) {
  sigaction(SIGINT, &h->intr, 0);
  sigaction(SIGQUIT, &h->quit, 0);
  sigaction(SIGTSTP, &h->tstp, 0);
}

// The terminal's foreground to a process group, asked for from the background too: SIGTTOU,
// which would stop this process for asking, held meanwhile.
void foreground(pid_t group) {
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);
  tcsetpgrp(STDOUT_FILENO, group);
  sigprocmask(SIG_SETMASK, &old, 0);
}

// Whether a process group has the terminal's foreground.
bool hasterminal(pid_t group) { return tcgetpgrp(STDOUT_FILENO) == group; }

// Waits for the job's end. Stopped (Ctrl+Z reaches its group alone), it stops this process too,
// as a shell's job stops whole: the terminal is taken back meanwhile, and when this process goes
// on in the foreground (fg, or no shell to stop it), the job gets it again; sent on in the
// background (bg), the terminal stays the shell's. Either way the job goes on with it. Its end
// is looked at before it is reaped, and reaped with every signal held, so that an ending
// signal's handler never sees a job already gone.
void waitjob(pid_t pid, bool fore) {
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
  jobpid = 0;
  jobfore = false;
  int status;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  sigprocmask(SIG_SETMASK, &old, 0);
}

long long nowms() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000 + t.tv_nsec / nsperms;
}

}  // namespace

int spawn(const char* prog, char* const* argv, const spawnhow& how, pid_t* pid) {
  bool fore;
  return start(prog, argv, how, false, pid, &fore);
}

int spawnjob(char* const* argv) {
  held h;
  hold(&h);
  // The job gets the signals as a shell would give them: SIGINT and SIGQUIT by their own action,
  // unless this process was started with them ignored.
  sigset_t dflt;
  sigemptyset(&dflt);
  if (h.intr.sa_handler != SIG_IGN) sigaddset(&dflt, SIGINT);
  if (h.quit.sa_handler != SIG_IGN) sigaddset(&dflt, SIGQUIT);
  spawnhow how = {0, 0, 0, &dflt};
  pid_t pid = 0;
  bool fore;
  int e = start(argv[0], argv, how, true, &pid, &fore);
  if (e == 0) waitjob(pid, fore);
  // Back from the job's group, or from one that took it and then could not be run; not from the
  // shell, which has it when this process was sent on in the background meanwhile.
  if (fore && !hasterminal(getpgrp()) && (e != 0 || hasterminal(pid))) foreground(getpgrp());
  release(&h);
  return e;
}

// Ended as a shell ends a job when its terminal hangs up: SIGHUP (and SIGCONT, should it be
// stopped) to its whole group, up to a second to end, then SIGKILL. Its end is looked at without
// reaping it (WNOWAIT), so that its process group cannot be another's by then. The terminal's
// foreground, if its group has it, comes back to this process's; SIGTTOU, held with every other
// signal in the handler, does not stop it for asking.
void spawnhangup() {
  pid_t pid = jobpid;
  if (pid <= 0) return;
  kill(-pid, SIGHUP);
  kill(-pid, SIGCONT);
  for (long long until = nowms() + hupwaitms; nowms() < until; poll(0, 0, huplookms)) {
    siginfo_t si;
    memset(&si, 0, sizeof si);
    if (waitid(P_PID, (id_t)pid, &si, WEXITED | WNOHANG | WNOWAIT) != 0 || si.si_pid == pid) break;
  }
  kill(-pid, SIGKILL);
  if (jobfore && tcgetpgrp(STDOUT_FILENO) == pid) tcsetpgrp(STDOUT_FILENO, getpgrp());
}
