// Following a folder: what another program adds to it, removes from it or renames in it, and
// whether the folder itself went away or moved, read from inotify without ever waiting.
#include "host/kernel32/kernel.h"
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

// What the kernel is asked to report: entries that come and go (a rename inside the folder is
// both), and the folder's own removal or move. An entry unlinked while open is gone at once.
static const uint32_t watchmask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                  IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;
// Room for many events of the longest name at once; a read takes what fits, the rest waits in
// the kernel for the next one.
enum { watchbufcap = 64 * (sizeof(inotify_event) + NAME_MAX + 1) };

static struct {
  int fd = -1;     // the inotify instance
  int wd = -1;     // the folder's watch
  int dirfd = -1;  // the folder itself, which knows where it is after a move
  bool gone;       // its removal was reported: nothing more comes
  char buf[watchbufcap] __attribute__((aligned(alignof(inotify_event))));
  int at, len;  // the events read but not yet handed out
} watch;

void watchstop() {
  if (watch.fd >= 0) close(watch.fd);
  if (watch.dirfd >= 0) close(watch.dirfd);
  watch.fd = watch.wd = watch.dirfd = -1;
  watch.gone = false;
  watch.at = watch.len = 0;
}

bool watchstart(const char* hostfolder) {
  watchstop();
  watch.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch.fd < 0) return false;
  watch.wd = inotify_add_watch(watch.fd, hostfolder, watchmask);
  watch.dirfd = open(hostfolder, O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (watch.wd < 0 || watch.dirfd < 0) {
    watchstop();
    return false;
  }
  return true;
}

// One event of the kernel's as the watch reports it; false for one it does not report.
static bool watchtake(const inotify_event* e, watchev* out) {
  if (e->mask & IN_Q_OVERFLOW) {
    out->kind = watchoverflow;
  } else if (e->mask & (IN_DELETE_SELF | IN_IGNORED | IN_UNMOUNT)) {
    if (watch.gone) return false;
    watch.gone = true;
    out->kind = watchgone;
  } else if (e->mask & IN_MOVE_SELF) {
    out->kind = watchmoved;
  } else if (e->len > 0 && e->name[0]) {
    out->kind = e->mask & (IN_CREATE | IN_MOVED_TO) ? watchadded : watchremoved;
    size_t n = strnlen(e->name, e->len);
    if (n >= sizeof out->name) return false;
    memcpy(out->name, e->name, n);
    out->name[n] = 0;
    return true;
  } else {
    return false;
  }
  out->name[0] = 0;
  return true;
}

int watchread(watchev* evs, int max) {
  int n = 0;
  // The kernel says a folder is deleted only once nothing holds it, and the watch holds it (as
  // the process does, which is in it as a rule): a folder with no links left is gone.
  struct stat st;
  if (!watch.gone && watch.dirfd >= 0 && max > 0 && fstat(watch.dirfd, &st) == 0 &&
      st.st_nlink == 0) {
    watch.gone = true;
    evs[n].kind = watchgone;
    evs[n++].name[0] = 0;
  }
  while (watch.fd >= 0 && n < max) {
    if (watch.at >= watch.len) {
      ssize_t r = read(watch.fd, watch.buf, sizeof watch.buf);
      if (r <= 0) break;  // EAGAIN: nothing more for now
      watch.at = 0;
      watch.len = (int)r;
    }
    const auto* e = (const inotify_event*)(watch.buf + watch.at);
    watch.at += (int)(sizeof(inotify_event) + e->len);
    if (watchtake(e, &evs[n])) n++;
  }
  return n;
}

bool watchwhere(char* host, int cap) {
  if (watch.dirfd < 0 || cap < 2) return false;
  char link[32];
  snprintf(link, sizeof link, "/proc/self/fd/%d", watch.dirfd);
  ssize_t n = readlink(link, host, (size_t)cap - 1);
  if (n <= 0 || n >= cap - 1) return false;
  host[n] = 0;
  // The kernel names a removed folder by its last path and this mark.
  static const char deleted[] = " (deleted)";
  size_t d = sizeof deleted - 1;
  if ((size_t)n > d && strcmp(host + n - d, deleted) == 0) return false;
  return host[0] == '/';
}
