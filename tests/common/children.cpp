// The tests' CreateProcessA on the host, and the calls that wait for the programs it starts, give
// their exit codes and end them: the command line split as a Windows program's runtime splits
// it, the program looked for where Windows looks, its standard handles passed on, and started by
// the layer's one spawn. The program ships none of it: it starts no program this way.
#include "tests/common/children.h"
#include "host/kernel32/handles.h"
#include "host/kernel32/codepage.h"
#include "host/kernel32/kernel.h"
#include "host/kernel32/hostwin.h"
#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { cmdcap = 32768, argcap = 256 };

// Splits a command line as a Windows program's runtime does: the program name up to a blank
// or inside quotes; then arguments where 2n backslashes and a quote give n backslashes and
// toggle quoting, 2n+1 give n and a literal quote, and "" inside quotes is one quote.
static int splitargs(const char* s, char* out, int cap, char** argv, int maxargs) {
  int argc = 0, n = 0;
  while (*s == ' ' || *s == '\t') s++;
  if (!*s) return 0;
  argv[argc++] = out;
  if (*s == '"') {
    for (s++; *s && *s != '"' && n < cap - 1; s++) out[n++] = *s;
    if (*s == '"') s++;
  } else {
    for (; *s && *s != ' ' && *s != '\t' && n < cap - 1; s++) out[n++] = *s;
  }
  out[n++] = 0;
  for (;;) {
    while (*s == ' ' || *s == '\t') s++;
    if (!*s || argc >= maxargs - 1 || n >= cap - 1) break;
    argv[argc++] = out + n;
    bool quoted = false;
    while (*s && (quoted || (*s != ' ' && *s != '\t')) && n < cap - 1) {
      int slashes = 0;
      while (*s == '\\') {
        slashes++;
        s++;
      }
      if (*s == '"') {
        for (int i = 0; i < slashes / 2 && n < cap - 1; i++) out[n++] = '\\';
        if (slashes % 2) {
          out[n++] = '"';
          s++;
        } else if (quoted && s[1] == '"') {
          out[n++] = '"';
          s += 2;
        } else {
          quoted = !quoted;
          s++;
        }
      } else {
        for (int i = 0; i < slashes && n < cap - 1; i++) out[n++] = '\\';
        if (*s && (quoted || (*s != ' ' && *s != '\t')) && n < cap - 1) out[n++] = *s++;
      }
    }
    out[n++] = 0;
  }
  argv[argc] = NULL;
  return argc;
}

static bool runnable(const char* host) {
  struct stat st;
  return stat(host, &st) == 0 && S_ISREG(st.st_mode) && access(host, X_OK) == 0;
}

// A program named in Windows form: a host program has no ".exe", so the name is also tried
// without it. host and out are pathcap bytes.
static bool findat(const char* host, char* out) {
  size_t n = strlen(host);
  if (runnable(host)) {
    memcpy(out, host, n + 1);
    return true;
  }
  if (n > 4 && strcasecmp(host + n - 4, ".exe") == 0) {
    memcpy(out, host, n - 4);
    out[n - 4] = 0;
    if (runnable(out)) return true;
  }
  return false;
}

// dir/name into out (pathcap bytes); false when it does not fit.
static bool joinpath(char* out, const char* dir, int dirlen, const char* name) {
  int n = (int)strlen(name);
  if (dirlen + 1 + n >= pathcap) return false;
  memcpy(out, dir, dirlen);
  out[dirlen] = '/';
  memcpy(out + dirlen + 1, name, n + 1);
  return true;
}

// Where Windows looks for a bare program name: the executable's folder, the current
// directory, then PATH.
static DWORD findprogram(const char* name, char* out) {
  char host[pathcap];
  if (strpbrk(name, "\\/:")) {
    // The program by its own name, not by another case of it.
    int found;
    DWORD e = pathfind(name, host, sizeof host, false, &found);
    if (e) return e;
    return findat(host, out) ? 0 : ERROR_FILE_NOT_FOUND;
  }
  char u8[pathcap];
  if (cphostname(name, (int)strlen(name), u8, sizeof u8) < 0) return ERROR_INVALID_NAME;
  char dir[pathcap];
  selfpath(dir, sizeof dir);
  char* slash = strrchr(dir, '/');
  if (slash) *slash = 0;
  if (joinpath(host, dir, (int)strlen(dir), u8) && findat(host, out)) return 0;
  if (curdirhost(dir, sizeof dir) && joinpath(host, dir, (int)strlen(dir), u8) && findat(host, out))
    return 0;
  const char* path = getenv("PATH");
  while (path && *path) {
    const char* end = strchr(path, ':');
    int len = end ? (int)(end - path) : (int)strlen(path);
    if (len > 0 && joinpath(host, path, len, u8) && findat(host, out)) return 0;
    path = end ? end + 1 : NULL;
  }
  return ERROR_FILE_NOT_FOUND;
}

static void markdone(pid_t pid, DWORD code) {
  for (hobj* o = hnext(NULL); o; o = hnext(o))
    if ((o->kind == hproc || o->kind == hthread) && o->pid == pid && !o->done) {
      o->done = true;
      o->code = code;
    }
}

// Collects the child's end if it has come (or waits for it); true once it has ended.
static bool reap(hobj* o, bool block) {
  if (o->done) return true;
  int status;
  pid_t r;
  do r = waitpid(o->pid, &status, block ? 0 : WNOHANG);
  while (r < 0 && errno == EINTR);
  if (r == 0) return false;
  DWORD code = 0;
  if (r == o->pid) {
    if (WIFEXITED(status))
      code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
      code = 128 + WTERMSIG(status);
  }
  // A code set by TerminateProcess stands.
  for (hobj* p = hnext(NULL); p; p = hnext(p))
    if ((p->kind == hproc || p->kind == hthread) && p->pid == o->pid && p->code) code = p->code;
  markdone(o->pid, code);
  return true;
}

// A process's handle or its thread's.
static hobj* procof(HANDLE h) {
  hobj* o = hget(h, hproc);
  return o ? o : hget(h, hthread);
}

// Closing a process's handle collects its end, if it has come.
static void closeproc(hobj* o) { reap(o, false); }

extern "C" {

BOOL WINAPI CreateProcessA(LPCSTR app, LPSTR cmdline, LPSECURITY_ATTRIBUTES psa,
                           LPSECURITY_ATTRIBUTES tsa, BOOL inherit, DWORD flags, LPVOID env,
                           LPCSTR cwd, LPSTARTUPINFOA si, LPPROCESS_INFORMATION pi) {
  (void)psa;
  (void)tsa;
  (void)inherit;
  (void)flags;
  static char words[cmdcap];
  char* argv[argcap];
  int argc = splitargs(cmdline ? cmdline : app ? app : "", words, sizeof words, argv, argcap);
  if (argc == 0 && !app) return fail(ERROR_INVALID_PARAMETER);
  char prog[pathcap];
  DWORD e = findprogram(app ? app : argv[0], prog);
  if (e) return fail(e);

  // The child's arguments and environment in the host's UTF-8.
  static char hostwords[cmdcap * 2];
  char* hostargv[argcap];
  int used = 0;
  for (int i = 0; i < argc; i++) {
    int n = texthost(argv[i], hostwords + used, sizeof hostwords - used);
    if (n < 0) return fail(ERROR_FILENAME_EXCED_RANGE);
    hostargv[i] = hostwords + used;
    used += n + 1;
  }
  if (argc == 0) hostargv[argc++] = prog;
  hostargv[argc] = NULL;
  static char hostenv[cmdcap * 2];
  static char* hostenvp[1024];
  spawnhow how = {NULL, NULL, NULL, NULL};
  if (env) {
    int count = 0, at = 0;
    for (const char* s = (const char*)env; *s && count < 1023; s += strlen(s) + 1) {
      int n = texthost(s, hostenv + at, sizeof hostenv - at);
      if (n < 0) return fail(ERROR_NOT_ENOUGH_MEMORY);
      hostenvp[count++] = hostenv + at;
      at += n + 1;
    }
    hostenvp[count] = NULL;
    how.envp = hostenvp;
  }
  int fds[3];
  if (si && (si->dwFlags & STARTF_USESTDHANDLES)) {
    HANDLE hs[3] = {si->hStdInput, si->hStdOutput, si->hStdError};
    for (int i = 0; i < 3; i++) {
      hobj* o = hget(hs[i], hfile);
      fds[i] = o ? o->fd : -1;
    }
    how.fds = fds;
  }
  char dir[pathcap];
  if (cwd) {
    struct stat st;
    e = pathhost(cwd, dir, sizeof dir);
    if (!e && (stat(dir, &st) != 0 || !S_ISDIR(st.st_mode))) e = ERROR_DIRECTORY;
    if (e) return fail(e);
    how.dir = dir;
  }
  // A Windows program has no SIGPIPE: a write to a pipe with no reader fails.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  how.dflt = &pipe;

  HANDLE hp = hnew(hproc), ht = hp ? hnew(hthread) : NULL;
  if (!ht) {
    if (hp) hfreeslot(hget(hp, hproc));
    return fail(ERROR_TOO_MANY_OPEN_FILES);
  }
  pid_t pid;
  int r = spawn(prog, hostargv, how, &pid);
  if (r != 0) {
    hfreeslot(hget(hp, hproc));
    hfreeslot(hget(ht, hthread));
    return fail(r == ENOEXEC ? ERROR_BAD_EXE_FORMAT : errwin(r));
  }
  hobj* p = hget(hp, hproc);
  p->pid = pid;
  p->release = closeproc;
  hget(ht, hthread)->pid = pid;
  if (pi) {
    pi->hProcess = hp;
    pi->hThread = ht;
    pi->dwProcessId = (DWORD)pid;
    pi->dwThreadId = (DWORD)pid;
  } else {
    hfreeslot(hget(ht, hthread));
  }
  return TRUE;
}

DWORD WINAPI WaitForSingleObject(HANDLE h, DWORD ms) {
  hobj* o = procof(h);
  if (!o) {
    if (hget(h, hfree)) return WAIT_OBJECT_0;
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  if (ms == INFINITE) {
    reap(o, true);
    return WAIT_OBJECT_0;
  }
  DWORD start = GetTickCount();
  for (;;) {
    if (reap(o, false)) return WAIT_OBJECT_0;
    DWORD spent = GetTickCount() - start;
    if (spent >= ms) return WAIT_TIMEOUT;
    DWORD step = ms - spent < 2 ? ms - spent : 2;
    struct timespec t = {0, (long)step * 1000000L};
    nanosleep(&t, NULL);
  }
}

BOOL WINAPI GetExitCodeProcess(HANDLE h, LPDWORD code) {
  hobj* o = hget(h, hproc);
  if (!o) return fail(ERROR_INVALID_HANDLE);
  *code = reap(o, false) ? o->code : STILL_ACTIVE;
  return TRUE;
}

BOOL WINAPI TerminateProcess(HANDLE h, UINT code) {
  hobj* o = hget(h, hproc);
  if (!o) return fail(ERROR_INVALID_HANDLE);
  if (reap(o, false)) return fail(ERROR_ACCESS_DENIED);
  for (hobj* p = hnext(NULL); p; p = hnext(p))
    if ((p->kind == hproc || p->kind == hthread) && p->pid == o->pid) p->code = code;
  if (kill(o->pid, SIGKILL) != 0) return fail(errwin(errno));
  return TRUE;
}

}  // extern "C"
