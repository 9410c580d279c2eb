/* Slows the folder listings of the program it is preloaded into, for the tests of what a long
   listing shows: each entry read first waits SLOWDIR_US microseconds, whether read one at a time
   (readdir) or a buffer of them at once (getdents64). */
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

ssize_t getdents64(int fd, void* buf, size_t len) {
  static ssize_t (*real)(int, void*, size_t);
  if (!real) real = (ssize_t(*)(int, void*, size_t))dlsym(RTLD_NEXT, "getdents64");
  ssize_t got = real(fd, buf, len);
  for (ssize_t at = 0; at < got; at += ((struct dirent64*)((char*)buf + at))->d_reclen) slow();
  return got;
}
