// The host layer's file calls: open with Windows' sharing and read-only rules, read (a disk file
// for at most a second), write, seek, the kind and times of a file, and closing handles.
#include "host/kernel32/handles.h"
#include "host/kernel32/kernel.h"
#include "host/kernel32/hostwin.h"
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static bool nowrite(const struct stat* st) { return !(st->st_mode & 0222); }

static HANDLE failh(DWORD code) {
  SetLastError(code);
  return INVALID_HANDLE_VALUE;
}

static HANDLE failhfd(int fd, DWORD code) {
  close(fd);
  return failh(code);
}

static HANDLE openfile(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES sa,
                       DWORD disposition, DWORD flags, HANDLE tmpl) {
  (void)sa;
  (void)tmpl;
  bool create =
    disposition == CREATE_NEW || disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
  // An existing file is opened only by its own name; a name another entry takes (another case
  // of it) names neither that entry nor a new file beside it.
  char path[pathcap];
  int found = nameexact;
  DWORD e =
    create ? pathfind(name, path, sizeof path, true, &found) : pathexact(name, path, sizeof path);
  if (e) return failh(e);
  if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING)
    return failh(ERROR_INVALID_PARAMETER);
  if (found == nametaken)
    return failh(disposition == CREATE_NEW ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED);
  bool rd = access & GENERIC_READ, wr = access & GENERIC_WRITE;
  bool trunc = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
  if (disposition == TRUNCATE_EXISTING && !wr) return failh(ERROR_INVALID_PARAMETER);

  // Decide on what is there before opening: a folder, a FIFO or a device is never opened as a
  // file, and a file nobody may write is refused for writing even to root, as Windows does.
  struct stat st;
  bool exists = stat(path, &st) == 0;
  if (exists) {
    if (disposition == CREATE_NEW) return failh(ERROR_FILE_EXISTS);
    if (!S_ISREG(st.st_mode)) return failh(ERROR_ACCESS_DENIED);
    if ((wr || trunc) && nowrite(&st)) return failh(ERROR_ACCESS_DENIED);
  } else if (errno != ENOENT || !create) {
    return failh(patherr(errno, path));
  }

  int oflags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (rd && wr ? O_RDWR : wr ? O_WRONLY : O_RDONLY);
  if (!exists) oflags |= O_CREAT | (disposition == CREATE_NEW ? O_EXCL : 0);
  int fd = open(path, oflags, (flags & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666);
  if (fd < 0) {
    if (errno == EEXIST)
      return failh(disposition == CREATE_NEW ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED);
    if (errno == ENXIO) return failh(ERROR_ACCESS_DENIED);
    return failh(patherr(errno, path));
  }
  struct stat now;
  if (fstat(fd, &now) != 0) return failhfd(fd, errwin(errno));
  if (!S_ISREG(now.st_mode)) return failhfd(fd, ERROR_ACCESS_DENIED);
  if (exists && (wr || trunc) && nowrite(&now)) return failhfd(fd, ERROR_ACCESS_DENIED);

  // Sharing: this process's handles by Windows' rules; other programs through flock, an
  // exclusive lock for no sharing, a shared one otherwise.
  if (hclash(now.st_dev, now.st_ino, access, share)) return failhfd(fd, ERROR_SHARING_VIOLATION);
  // A file system without flock opens with this process's checks alone.
  if ((rd || wr) && flock(fd, (share == 0 ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0 &&
      errno == EWOULDBLOCK)
    return failhfd(fd, ERROR_SHARING_VIOLATION);
  if (trunc && exists && ftruncate(fd, 0) != 0) return failhfd(fd, errwin(errno));
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);

  HANDLE h = hnew(hfile);
  if (!h) return failhfd(fd, ERROR_TOO_MANY_OPEN_FILES);
  hobj* o = hget(h, hfile);
  o->fd = fd;
  o->access = access;
  o->share = share;
  o->dev = now.st_dev;
  o->ino = now.st_ino;
  o->disk = true;
  SetLastError(exists && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS)
                 ? ERROR_ALREADY_EXISTS
                 : ERROR_SUCCESS);
  return h;
}

static void waitready(int fd, short what) {
  struct pollfd p = {fd, what, 0};
  poll(&p, 1, -1);
}

static bool ispipe(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

// A read of a disk file waits at most this long in all; a file of the kernel's may wait for news
// forever (/proc/kmsg), and the program must answer keys again. The timer that ends the wait
// rings at the deadline and then again every nudge, since a ring that comes between two reads
// wakes none of them.
enum { readwaitms = 1000, readnudgems = 100, nsperms = 1000000 };

static void nudged(int) {}

static int64_t nowns() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (int64_t)t.tv_sec * 1000 * nsperms + t.tv_nsec;
}

// Reads as Windows reads a disk file: until count bytes or the end. A read sleeping in the
// kernel is woken by a timer's signal to this thread, whose handler does nothing and is not
// restarting, so the read returns; what came by then is the result. The handler is ours only
// for the time of the read, the previous one put back after: the terminal front-end makes every
// signal that would end the program restore the terminal first, this one too, and a signal of
// that number from elsewhere must keep doing what it did.
static ssize_t readdisk(int fd, char* buf, size_t count) {
  int sig = SIGRTMAX;
  struct sigaction nudge, saved;
  memset(&nudge, 0, sizeof nudge);
  nudge.sa_handler = nudged;
  sigemptyset(&nudge.sa_mask);
  sigaction(sig, &nudge, &saved);
  sigset_t only, oldmask;
  sigemptyset(&only);
  sigaddset(&only, sig);
  pthread_sigmask(SIG_UNBLOCK, &only, &oldmask);
  struct sigevent ev;
  memset(&ev, 0, sizeof ev);
  ev.sigev_notify = SIGEV_THREAD_ID;
  ev.sigev_signo = sig;
  ev._sigev_un._tid = gettid();  // glibc names no field for the thread
  timer_t timer;
  bool timed = timer_create(CLOCK_MONOTONIC, &ev, &timer) == 0;
  if (timed) {
    struct itimerspec when = {{0, (long)readnudgems * nsperms},
                              {readwaitms / 1000, (long)(readwaitms % 1000) * nsperms}};
    timer_settime(timer, 0, &when, NULL);
  }
  int64_t deadline = nowns() + (int64_t)readwaitms * nsperms;
  size_t total = 0;
  int err = 0;
  while (total < count) {
    ssize_t n = read(fd, buf + total, count - total);
    if (n == 0) break;
    if (n > 0) {
      total += n;
    } else if (errno == EAGAIN) {
      waitready(fd, POLLIN);
    } else if (errno != EINTR) {
      err = errno;
      break;
    }
    if (nowns() >= deadline) break;
  }
  // Deleted while the signal is still let through: a ring already sent has reached the handler
  // that does nothing before the previous one is back.
  if (timed) timer_delete(timer);
  pthread_sigmask(SIG_SETMASK, &oldmask, NULL);
  sigaction(sig, &saved, NULL);
  // A failure after some bytes is left for the next read to report.
  if (total > 0) return (ssize_t)total;
  errno = err;
  return err ? -1 : 0;
}

static BOOL readfile(HANDLE h, LPVOID buf, DWORD count, LPDWORD done, LPOVERLAPPED ov) {
  (void)ov;
  if (done) *done = 0;
  hobj* o = hget(h, hfile);
  if (!o) return fail(ERROR_INVALID_HANDLE);
  if (!(o->access & GENERIC_READ)) return fail(ERROR_ACCESS_DENIED);
  if (count == 0) return TRUE;
  ssize_t n;
  if (o->disk) {
    n = readdisk(o->fd, (char*)buf, count);
  } else {
    for (;;) {
      n = read(o->fd, buf, count);
      if (n >= 0 || (errno != EINTR && errno != EAGAIN)) break;
      // A descriptor someone made non-blocking (a terminal's) still reads as Windows does.
      if (errno == EAGAIN) waitready(o->fd, POLLIN);
    }
  }
  if (n < 0) return fail(errwin(errno));
  // A pipe whose writer has gone reads as Windows reports it: the broken pipe.
  if (n == 0 && ispipe(o->fd)) return fail(ERROR_BROKEN_PIPE);
  if (done) *done = (DWORD)n;
  return TRUE;
}

// A pipe with no reader fails the write (WriteFile's ERROR_NO_DATA) instead of killing the
// process with SIGPIPE, which is held meanwhile and taken back if the write raised it.
ssize_t writeall(int fd, const char* p, size_t count) {
  sigset_t pipeset, old;
  sigemptyset(&pipeset);
  sigaddset(&pipeset, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  bool waspending = sigismember(&pending, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeset, &old);
  size_t total = 0;
  int err = 0;
  while (total < count) {
    ssize_t n = write(fd, p + total, count - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        waitready(fd, POLLOUT);
        continue;
      }
      err = errno;
      break;
    }
    if (n == 0) {
      err = ENOSPC;
      break;
    }
    total += n;
  }
  if (err == EPIPE && !waspending) {
    struct timespec zero = {0, 0};
    sigtimedwait(&pipeset, NULL, &zero);
  }
  pthread_sigmask(SIG_SETMASK, &old, NULL);
  errno = err;
  return err && total == 0 ? -1 : (ssize_t)total;
}

static BOOL writefile(HANDLE h, LPCVOID buf, DWORD count, LPDWORD done, LPOVERLAPPED ov) {
  (void)ov;
  if (done) *done = 0;
  hobj* o = hget(h, hfile);
  if (!o) return fail(ERROR_INVALID_HANDLE);
  if (!(o->access & GENERIC_WRITE)) return fail(ERROR_ACCESS_DENIED);
  hconsole(o);
  if (count == 0) return TRUE;
  ssize_t n = writeall(o->fd, (const char*)buf, count);
  if (n < 0) return fail(errno == EIO ? ERROR_WRITE_FAULT : errwin(errno));
  if (done) *done = (DWORD)n;
  if ((DWORD)n < count) return fail(errno == EIO ? ERROR_WRITE_FAULT : errwin(errno));
  return TRUE;
}

static DWORD seekfile(HANDLE h, LONG dist, PLONG disthigh, DWORD method) {
  hobj* o = hget(h, hfile);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_SET_FILE_POINTER;
  }
  int whence = method == FILE_BEGIN     ? SEEK_SET
               : method == FILE_CURRENT ? SEEK_CUR
               : method == FILE_END     ? SEEK_END
                                        : -1;
  if (whence < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  int64_t off =
    disthigh ? (int64_t)(((uint64_t)(uint32_t)*disthigh << 32) | (uint32_t)dist) : (int64_t)dist;
  // The end is the size the system reports, as a file's end is its size to Windows; procfs
  // refuses a seek from the end, and sysfs reports a size its text does not fill.
  off_t base = 0;
  struct stat st;
  if (whence == SEEK_CUR)
    base = lseek(o->fd, 0, SEEK_CUR);
  else if (whence == SEEK_END)
    base = fstat(o->fd, &st) == 0 ? st.st_size : -1;
  if (base < 0) {
    SetLastError(errwin(errno));
    return INVALID_SET_FILE_POINTER;
  }
  if (base + off < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  off_t pos = lseek(o->fd, base + off, SEEK_SET);
  if (pos < 0) {
    SetLastError(errwin(errno));
    return INVALID_SET_FILE_POINTER;
  }
  if (disthigh) *disthigh = (LONG)((uint64_t)pos >> 32);
  SetLastError(ERROR_SUCCESS);
  return (DWORD)pos;
}

static DWORD filetype(HANDLE h) {
  hobj* o = hget(h, hfile);
  struct stat st;
  if (!o || fstat(o->fd, &st) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FILE_TYPE_UNKNOWN;
  }
  SetLastError(ERROR_SUCCESS);
  if (S_ISCHR(st.st_mode)) return FILE_TYPE_CHAR;
  if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) return FILE_TYPE_PIPE;
  if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) || S_ISBLK(st.st_mode)) return FILE_TYPE_DISK;
  return FILE_TYPE_UNKNOWN;
}

// Windows counts a file's times in steps of 100 ns since 1601.
static int64_t wintime(const struct timespec* t) {
  return ((int64_t)t->tv_sec + 11644473600LL) * 10000000 + t->tv_nsec / 100;
}

// An open file's times and attribute bits. The change time is the inode's, which moves with a
// change of mode too; the creation time is the one FindFirstFileA gives.
static BOOL fileinfo(HANDLE h, FILE_INFO_BY_HANDLE_CLASS cls, LPVOID info, DWORD size) {
  hobj* o = hget(h, hfile);
  if (!o) return fail(ERROR_INVALID_HANDLE);
  if (cls != FileBasicInfo || size < sizeof(FILE_BASIC_INFO)) return fail(ERROR_INVALID_PARAMETER);
  struct stat st;
  if (fstat(o->fd, &st) != 0) return fail(errwin(errno));
  // Where the file is now, for the hidden bit of a dot name.
  char link[32], path[pathcap];
  snprintf(link, sizeof link, "/proc/self/fd/%d", o->fd);
  ssize_t n = readlink(link, path, sizeof path - 1);
  path[n > 0 ? n : 0] = 0;
  const char* last = strrchr(path, '/');
  FILE_BASIC_INFO* b = (FILE_BASIC_INFO*)info;
  b->CreationTime.QuadPart = wintime(&st.st_ctim);
  b->LastAccessTime.QuadPart = wintime(&st.st_atim);
  b->LastWriteTime.QuadPart = wintime(&st.st_mtim);
  b->ChangeTime.QuadPart = wintime(&st.st_ctim);
  b->FileAttributes = entryattr(last ? last + 1 : path, &st, AT_FDCWD, path);
  return TRUE;
}

static BOOL closehandle(HANDLE h) {
  // INVALID_HANDLE_VALUE is the process itself to Windows; closing it is allowed.
  if (h == INVALID_HANDLE_VALUE) return TRUE;
  hobj* o = hget(h, hfree);
  if (!o) return fail(ERROR_INVALID_HANDLE);
  if (o->kind == hfile) close(o->fd);
  if (o->release) o->release(o);
  hfreeslot(o);
  return TRUE;
}

// ---- The calls as the program makes them, each traced on the file channel ----

HANDLE WINAPI CreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES sa,
                          DWORD disposition, DWORD flags, HANDLE tmpl) {
  HANDLE h = openfile(name, access, share, sa, disposition, flags, tmpl);
  if (tracing(tracefile)) tracecall("CreateFileA", name, 0, (DWORD)(UINT_PTR)h);
  return h;
}

BOOL WINAPI ReadFile(HANDLE h, LPVOID buf, DWORD count, LPDWORD done, LPOVERLAPPED ov) {
  BOOL r = readfile(h, buf, count, done, ov);
  if (tracing(tracefile)) tracehandle("ReadFile", h, r);
  return r;
}

BOOL WINAPI WriteFile(HANDLE h, LPCVOID buf, DWORD count, LPDWORD done, LPOVERLAPPED ov) {
  BOOL r = writefile(h, buf, count, done, ov);
  if (tracing(tracefile)) tracehandle("WriteFile", h, r);
  return r;
}

DWORD WINAPI SetFilePointer(HANDLE h, LONG dist, PLONG disthigh, DWORD method) {
  DWORD r = seekfile(h, dist, disthigh, method);
  if (tracing(tracefile)) tracehandle("SetFilePointer", h, r);
  return r;
}

DWORD WINAPI GetFileType(HANDLE h) {
  DWORD r = filetype(h);
  if (tracing(tracefile)) tracehandle("GetFileType", h, r);
  return r;
}

BOOL WINAPI GetFileInformationByHandleEx(HANDLE h, FILE_INFO_BY_HANDLE_CLASS cls, LPVOID info,
                                         DWORD size) {
  BOOL r = fileinfo(h, cls, info, size);
  if (tracing(tracefile)) tracehandle("GetFileInformationByHandleEx", h, r);
  return r;
}

BOOL WINAPI CloseHandle(HANDLE h) {
  BOOL r = closehandle(h);
  if (tracing(tracefile)) tracehandle("CloseHandle", h, r);
  return r;
}
