// The host layer's own process: its standard handles, its end with the hooks a front-end sets,
// and the threads of the layer's own work. Child programs are children.cpp's.
#include "host/kernel32/handles.h"
#include "host/kernel32/kernel.h"
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

enum { hookcap = 16 };

static void (*exithooks[hookcap])();
static int exitcount;
static void (*consolehooks[hookcap])();
static int consolecount;
static bool consoledone;

static void runexithooks() {
  while (exitcount > 0) exithooks[--exitcount]();
}

// A program that returns from main ends through exit(), which on Windows ends in ExitProcess:
// the hooks run on that road too.
void hostonexit(void (*fn)()) {
  static bool registered;
  if (!registered) registered = atexit(runexithooks) == 0;
  if (exitcount < hookcap) exithooks[exitcount++] = fn;
}

void hostonconsole(void (*fn)()) {
  if (consolecount < hookcap) consolehooks[consolecount++] = fn;
}

void hconsole(hobj* o) {
  if (consoledone || o->stdfd < 0 || !isatty(o->fd)) return;
  consoledone = true;
  for (int i = 0; i < consolecount; i++) consolehooks[i]();
}

void WINAPI ExitProcess(UINT code) {
  runexithooks();
  fflush(NULL);
  _exit((int)code);
}

static HANDLE stdhandles[3];

HANDLE WINAPI GetStdHandle(DWORD which) {
  int fd = which == STD_INPUT_HANDLE    ? 0
           : which == STD_OUTPUT_HANDLE ? 1
           : which == STD_ERROR_HANDLE  ? 2
                                        : -1;
  if (fd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_HANDLE_VALUE;
  }
  hobj* o = hget(stdhandles[fd], hfile);
  if (o && o->stdfd == fd) return stdhandles[fd];
  if (fcntl(fd, F_GETFD) < 0) return NULL;
  HANDLE h = hnew(hfile);
  if (!h) return NULL;
  o = hget(h, hfile);
  o->fd = fd;
  o->stdfd = fd;
  o->access = GENERIC_READ | GENERIC_WRITE;
  o->share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  stdhandles[fd] = h;
  return h;
}

// ---- The layer's own threads ----

// Every signal is blocked while the thread starts, and so in it: the program's handlers keep
// running on the thread they were set up for.
bool hostthread(pthread_t* t, void* (*fn)(void*), void* arg) {
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &old);
  bool made = pthread_create(t, 0, fn, arg) == 0;
  pthread_sigmask(SIG_SETMASK, &old, 0);
  return made;
}
