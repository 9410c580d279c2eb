/* A file system that does not answer, for one entry, in the program it is preloaded into: a look
   at the entry whose last name is SLOWSTAT_NAME (stat or lstat) waits SLOWSTAT_S seconds first. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static void slow(const char* path) {
  const char* name = getenv("SLOWSTAT_NAME");
  const char* last = strrchr(path, '/');
  last = last ? last + 1 : path;
  const char* wait = getenv("SLOWSTAT_S");
  if (name && wait && strcmp(last, name) == 0) sleep((unsigned)atoi(wait));
}

int stat(const char* path, struct stat* st) {
  static int (*real)(const char*, struct stat*);
  if (!real) real = (int (*)(const char*, struct stat*))dlsym(RTLD_NEXT, "stat");
  slow(path);
  return real(path, st);
}

int lstat(const char* path, struct stat* st) {
  static int (*real)(const char*, struct stat*);
  if (!real) real = (int (*)(const char*, struct stat*))dlsym(RTLD_NEXT, "lstat");
  slow(path);
  return real(path, st);
}
