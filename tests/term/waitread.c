/* Makes the reads of one file wait as a file of the kernel's waits for news (/proc/kmsg), for
   the tests of the read's deadline: once its bytes are read, a read of the file WAITREAD names
   sleeps until a signal comes, then fails as an interrupted read does. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

static int looked; /* 1: the file is dev and ino; -1: there is none */
static dev_t dev;
static ino_t ino;

static int waits(int fd) {
  struct stat st;
  if (!looked) {
    const char* name = getenv("WAITREAD");
    looked = name && stat(name, &st) == 0 ? 1 : -1;
    if (looked > 0) {
      dev = st.st_dev;
      ino = st.st_ino;
    }
  }
  return looked > 0 && fstat(fd, &st) == 0 && st.st_dev == dev && st.st_ino == ino;
}

ssize_t read(int fd, void* buf, size_t len) {
  static ssize_t (*real)(int, void*, size_t);
  if (!real) real = (ssize_t(*)(int, void*, size_t))dlsym(RTLD_NEXT, "read");
  ssize_t got = real(fd, buf, len);
  if (got != 0 || len == 0 || !waits(fd)) return got;
  pause();
  errno = EINTR;
  return -1;
}
