/* Slows the folder listings of the program it is preloaded into, for the tests of what a long
   listing shows: each entry read first waits SLOWDIR_US microseconds. */
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

static long pause_us = -1;

static void slow(void) {
  if (pause_us < 0) {
    const char* v = getenv("SLOWDIR_US");
    pause_us = v ? atol(v) : 0;
  }
  if (pause_us > 0) usleep((useconds_t)pause_us);
}

struct dirent* readdir(DIR* d) {
  static struct dirent* (*real)(DIR*);
  if (!real) real = (struct dirent * (*)(DIR*)) dlsym(RTLD_NEXT, "readdir");
  slow();
  return real(d);
}

struct dirent64* readdir64(DIR* d) {
  static struct dirent64* (*real)(DIR*);
  if (!real) real = (struct dirent64 * (*)(DIR*)) dlsym(RTLD_NEXT, "readdir64");
  slow();
  return real(d);
}
