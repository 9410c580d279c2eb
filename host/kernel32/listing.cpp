// The listing of the current folder that LB_DIR fills from: each entry's one Windows name and
// whether it is a folder, read with getdents64, a large folder by a thread of its own; and the
// step FindFirstFileA's search takes with each entry too.
#include "host/kernel32/codepage.h"
#include "host/kernel32/kernel.h"
#include "host/kernel32/hostwin.h"
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Most of a large folder's listing is the kernel reading it. So once the first read shows the
// folder is large (its names fill most of a buffer), a thread of its own reads the rest into a
// ring of buffers while the caller converts and keeps the names already read. A small folder is
// read here alone, as it always was, with no thread.
enum { ringbufs = 4, ringbytes = 64 * 1024, largefrom = ringbytes / 2 };

struct ring {
  pthread_mutex_t lock;
  pthread_cond_t moved;  // a buffer filled or taken, or the caller stopped
  int fd;
  long got[ringbufs];  // each buffer's bytes of entries, 0 at the folder's end, -errno for an error
  size_t filled, taken;  // buffers filled by the reader and given back by the caller, so far
  bool stop;             // the caller wants no more
};

char bufs[ringbufs][ringbytes];
ring r = {PTHREAD_MUTEX_INITIALIZER, PTHREAD_COND_INITIALIZER, -1, {}, 0, 0, false};

long readinto(int fd, char* buf) {
  long got = getdents64(fd, buf, (size_t)ringbytes);
  return got < 0 ? -(long)errno : got;
}

// The reader: fills the next free buffer until the folder ends or the caller stops.
void* reader(void*) {
  for (;;) {
    pthread_mutex_lock(&r.lock);
    while (r.filled - r.taken == ringbufs && !r.stop) pthread_cond_wait(&r.moved, &r.lock);
    bool stop = r.stop;
    size_t at = r.filled % ringbufs;
    pthread_mutex_unlock(&r.lock);
    if (stop) return 0;
    long got = readinto(r.fd, bufs[at]);
    pthread_mutex_lock(&r.lock);
    r.got[at] = got;
    r.filled++;
    pthread_cond_broadcast(&r.moved);
    pthread_mutex_unlock(&r.lock);
    if (got <= 0) return 0;
  }
}

// The caller's side: the next filled buffer's bytes (waiting for it), and giving it back.
long takebuf(size_t* at) {
  pthread_mutex_lock(&r.lock);
  while (r.taken == r.filled) pthread_cond_wait(&r.moved, &r.lock);
  *at = r.taken % ringbufs;
  long got = r.got[*at];
  pthread_mutex_unlock(&r.lock);
  return got;
}

void givebuf(bool stop) {
  pthread_mutex_lock(&r.lock);
  r.taken++;
  r.stop = r.stop || stop;
  pthread_cond_broadcast(&r.moved);
  pthread_mutex_unlock(&r.lock);
}

// What a listing hands on, and how far it has got.
struct listing {
  dirnamefn fn;
  void* ctx;
  int fd;
  DWORD given;
  int err;  // the errno of a read that failed
};

// The entries of one buffer, each given on as dirwinname has it; false when fn says stop.
bool giveall(listing* l, const char* buf, long got) {
  char win[cpnamemax + 1];
  for (long at = 0; at < got;) {
    const dirent64* e = (const dirent64*)(buf + at);
    at += e->d_reclen;
    const char* n = e->d_name;
    int len = dirwinname(n, win, sizeof win);
    if (len < 0) continue;
    bool isdir = e->d_type == DT_DIR;
    if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
      struct stat st;
      isdir = fstatat(l->fd, n, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }
    l->given++;
    if (!l->fn(l->ctx, win, len, isdir)) return false;
  }
  return true;
}

// The rest of a large folder through the ring, its first buffer already read into bufs[0].
// False when no thread could be started: the caller reads on alone.
bool bythread(listing* l, long first) {
  r.fd = l->fd;
  r.got[0] = first;
  r.filled = 1;
  r.taken = 0;
  r.stop = false;
  pthread_t t;
  if (!hostthread(&t, reader, 0)) return false;
  for (;;) {
    size_t at;
    long got = takebuf(&at);
    if (got < 0) l->err = (int)-got;
    bool more = got > 0 && giveall(l, bufs[at], got);
    givebuf(!more);
    if (!more) break;
  }
  pthread_join(t, 0);
  return true;
}

}  // namespace

// ---- An entry as a folder gives it ----

// The same for both listings, LB_DIR's here and FindFirstFileA's (dirs.cpp): each gives "." and
// ".." in its own place, so a folder's own are left out, and every other name is its one Windows
// name.
int dirwinname(const char* host, char* win, int cap) {
  if (host[0] == '.' && (host[1] == 0 || (host[1] == '.' && host[2] == 0))) return -1;
  return cpwinname(host, (int)strlen(host), win, cap);
}

bool dirhasdots(const char* host) { return strcmp(host, "/") != 0; }

// ---- The listing ----

// A listing needs no more than the names and which are folders: the folder is read by itself,
// with no look at each entry's attributes, sizes and times, which keeps a large folder fast.
// Its ".." comes first, as FindFirstFileA gives it.
bool dirnames(dirnamefn fn, void* ctx) {
  char here[pathcap];
  DWORD e = pathhost(".", here, sizeof here);
  if (e) return fail(e);
  int fd = open(here, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return fail(errwin(errno));
  listing l = {fn, ctx, fd, 0, 0};
  bool more = true;
  if (dirhasdots(here)) {
    l.given++;
    more = fn(ctx, "..", 2, true);
  }
  long got = more ? readinto(fd, bufs[0]) : 0;
  if (more && !(got > largefrom && bythread(&l, got))) {
    more = got > 0 && giveall(&l, bufs[0], got);
    while (more && (got = readinto(fd, bufs[0])) > 0) more = giveall(&l, bufs[0], got);
    if (got < 0) l.err = (int)-got;
  }
  close(fd);
  char win[pathcap];
  if (tracing(tracefile) && curdirwin(win, sizeof win) >= 0) tracecall("dirnames", win, 0, l.given);
  SetLastError(errwin(l.err));
  return true;
}
