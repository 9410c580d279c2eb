// The host layer's file calls: open with Windows' sharing and read-only rules, read, write,
// seek, the kind of file behind a handle, and closing handles.
#include "host/kernel32/handles.h"
#include "host/kernel32/kernel.h"
#include "host/kernel32/paths.h"
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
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

static BOOL readfile(HANDLE h, LPVOID buf, DWORD count, LPDWORD done, LPOVERLAPPED ov) {
  (void)ov;
  if (done) *done = 0;
  hobj* o = hget(h, hfile);
  if (!o) return fail(ERROR_INVALID_HANDLE);
  if (!(o->access & GENERIC_READ)) return fail(ERROR_ACCESS_DENIED);
  if (count == 0) return TRUE;
  ssize_t n;
  for (;;) {
    n = read(o->fd, buf, count);
    if (n >= 0 || (errno != EINTR && errno != EAGAIN)) break;
    // A descriptor someone made non-blocking (a terminal's) still reads as Windows does.
    if (errno == EAGAIN) waitready(o->fd, POLLIN);
  }
  if (n < 0) return fail(errwin(errno));
  // A pipe whose writer has gone reads as Windows reports it: the broken pipe.
  if (n == 0 && ispipe(o->fd)) return fail(ERROR_BROKEN_PIPE);
  if (done) *done = (DWORD)n;
  return TRUE;
}

// Writes everything; a pipe with no reader fails with ERROR_NO_DATA instead of killing the
// process with SIGPIPE.
static ssize_t writeall(int fd, const char* p, size_t count) {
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
  off_t base = whence == SEEK_SET ? 0 : lseek(o->fd, 0, whence);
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

static BOOL closehandle(HANDLE h) {
  // INVALID_HANDLE_VALUE is the process itself to Windows; closing it is allowed.
  if (h == INVALID_HANDLE_VALUE) return TRUE;
  hobj* o = hget(h, hfree);
  if (!o) return fail(ERROR_INVALID_HANDLE);
  if (o->kind == hfile)
    close(o->fd);
  else if (o->kind == hfind)
    hclosefind(o);
  else
    hcloseproc(o);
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

BOOL WINAPI CloseHandle(HANDLE h) {
  BOOL r = closehandle(h);
  if (tracing(tracefile)) tracehandle("CloseHandle", h, r);
  return r;
}
