// The host layer's calls on directory entries: rename that never replaces, delete, and the
// attribute bits. They act on a symbolic link itself, never on the file it points to.
#include "host/kernel32/handles.h"
#include "host/kernel32/kernel.h"
#include "host/kernel32/hostwin.h"
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

// The last name of a host path, for the hidden bit of dot names.
static const char* lastname(const char* host) {
  const char* s = strrchr(host, '/');
  return s ? s + 1 : host;
}

// Attribute bits as Windows shows a host entry: a folder, or a file with the archive bit;
// read-only when nobody may write it; hidden for a dot name. A link shows the kind of what it
// points to (a folder with the reparse bit, as Wine shows it), never its permissions.
DWORD entryattr(const char* name, const struct stat* lst, int dirfd, const char* at) {
  DWORD a;
  if (S_ISLNK(lst->st_mode)) {
    struct stat st;
    a = fstatat(dirfd, at, &st, 0) == 0 && S_ISDIR(st.st_mode)
          ? FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT
          : FILE_ATTRIBUTE_ARCHIVE;
  } else if (S_ISDIR(lst->st_mode)) {
    a = FILE_ATTRIBUTE_DIRECTORY;
    if (!(lst->st_mode & 0222)) a |= FILE_ATTRIBUTE_READONLY;
  } else {
    a = FILE_ATTRIBUTE_ARCHIVE;
    if (!(lst->st_mode & 0222)) a |= FILE_ATTRIBUTE_READONLY;
  }
  if (name[0] == '.' && strcmp(name, ".") != 0 && strcmp(name, "..") != 0)
    a |= FILE_ATTRIBUTE_HIDDEN;
  return a;
}

static DWORD getattributes(LPCSTR name) {
  char path[pathcap];
  DWORD e = pathhost(name, path, sizeof path);
  if (e) {
    SetLastError(e);
    return INVALID_FILE_ATTRIBUTES;
  }
  struct stat st;
  if (lstat(path, &st) != 0) {
    SetLastError(patherr(errno, path));
    return INVALID_FILE_ATTRIBUTES;
  }
  return entryattr(lastname(path), &st, AT_FDCWD, path);
}

static BOOL setattributes(LPCSTR name, DWORD attr) {
  char path[pathcap];
  DWORD e = pathexact(name, path, sizeof path);
  if (e) return fail(e);
  // Opened without following, so a link is never a way to change another file's mode.
  int fd = open(path, O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return failpath(errno, path);
  struct stat st;
  if (fstat(fd, &st) != 0) {
    int err = errno;
    close(fd);
    return fail(errwin(err));
  }
  // A folder is never made read-only (Windows does not enforce it), but clearing the bit
  // gives its owner write permission back, as for a file.
  mode_t mode = st.st_mode & 07777;
  if (!S_ISLNK(st.st_mode)) {
    if (attr & FILE_ATTRIBUTE_READONLY) {
      if (!S_ISDIR(st.st_mode)) mode &= ~0222;
    } else if (!(mode & 0222)) {
      mode |= S_IWUSR;
    }
  }
  if (mode != (st.st_mode & 07777)) {
    char self[64];
    snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    if (chmod(self, mode) != 0) {
      int err = errno;
      close(fd);
      return fail(errwin(err));
    }
  }
  close(fd);
  return TRUE;
}

// Whether another program holds the file (an advisory lock of its open): Windows refuses to
// delete or rename a file held open without delete sharing.
static bool heldelsewhere(const char* path) {
  int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st;
  bool held = false;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) held = errno == EWOULDBLOCK;
  }
  close(fd);
  return held;
}

// Held by this process (its own rules, its own locks aside) or by another program.
static bool heldopen(const char* path, const struct stat* st) {
  if (!S_ISREG(st->st_mode)) return false;
  if (hopen(st->st_dev, st->st_ino)) return hnodelete(st->st_dev, st->st_ino);
  return heldelsewhere(path);
}

static BOOL deletefile(LPCSTR name) {
  char path[pathcap];
  DWORD e = pathexact(name, path, sizeof path);
  if (e) return fail(e);
  struct stat st;
  if (lstat(path, &st) != 0) return failpath(errno, path);
  if (S_ISDIR(st.st_mode)) return fail(ERROR_ACCESS_DENIED);
  if (!S_ISLNK(st.st_mode)) {
    if (heldopen(path, &st)) return fail(ERROR_SHARING_VIOLATION);
    if (!(st.st_mode & 0222)) return fail(ERROR_ACCESS_DENIED);
  }
  if (unlink(path) != 0) return failpath(errno, path);
  return TRUE;
}

// Copies a file to a new name on another file system; on any failure the copy is removed
// and the source stays as it was.
static DWORD copyacross(const char* from, const char* to, const struct stat* st) {
  if (S_ISLNK(st->st_mode)) {
    char target[pathcap];
    ssize_t n = readlink(from, target, sizeof target - 1);
    if (n < 0) return errwin(errno);
    target[n] = 0;
    if (symlink(target, to) != 0)
      return errno == EEXIST ? ERROR_ALREADY_EXISTS : patherr(errno, to);
    return 0;
  }
  if (!S_ISREG(st->st_mode)) return ERROR_ACCESS_DENIED;
  int in = open(from, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) return patherr(errno, from);
  int out = open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, (st->st_mode & 07777) | 0200);
  if (out < 0) {
    int err = errno;
    close(in);
    return err == EEXIST ? ERROR_ALREADY_EXISTS : patherr(err, to);
  }
  static char buf[1 << 16];
  DWORD e = 0;
  for (;;) {
    ssize_t n = read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      e = errwin(errno);
      break;
    }
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = write(out, buf + done, n - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        e = w < 0 ? errwin(errno) : ERROR_DISK_FULL;
        break;
      }
      done += w;
    }
    if (e) break;
  }
  if (!e && fsync(out) != 0) e = errwin(errno);
  if (!e) {
    struct timespec times[2] = {st->st_atim, st->st_mtim};
    futimens(out, times);
    fchmod(out, st->st_mode & 07777);
  }
  if (close(out) != 0 && !e) e = errwin(errno);
  close(in);
  if (e) unlink(to);
  return e;
}

static BOOL movefile(LPCSTR from, LPCSTR to) {
  char src[pathcap], dst[pathcap];
  DWORD e = pathexact(from, src, sizeof src);
  if (e) return fail(e);
  struct stat st;
  if (lstat(src, &st) != 0) return failpath(errno, src);
  int found;
  e = pathfind(to, dst, sizeof dst, true, &found);
  if (e) return fail(e);
  if (found == nameexact) {
    // The same name is nothing to do; any other entry there is never replaced.
    if (strcmp(dst, src) == 0) return TRUE;
    return fail(ERROR_ALREADY_EXISTS);
  }
  // Taken by another entry, which is kept; or by the source itself, written otherwise or in
  // another case, which leaves it as it is, as under Wine.
  if (found == nametaken) return strcmp(dst, src) == 0 ? TRUE : fail(ERROR_ALREADY_EXISTS);
  if (heldopen(src, &st)) return fail(ERROR_SHARING_VIOLATION);
  // The kernel's no-replace rename: an existing target is never replaced, with no window
  // between a check and the rename.
  if (renameat2(AT_FDCWD, src, AT_FDCWD, dst, RENAME_NOREPLACE) == 0) return TRUE;
  int err = errno;
  if (err == EEXIST) return fail(ERROR_ALREADY_EXISTS);
  if (err == EINVAL || err == ENOSYS || err == EOPNOTSUPP) {
    // A file system without it: a hard link cannot replace either; folders cannot be linked.
    if (!S_ISDIR(st.st_mode)) {
      if (link(src, dst) == 0) {
        if (unlink(src) == 0) return TRUE;
        err = errno;
        unlink(dst);
        return failpath(err, src);
      }
      err = errno;
      if (err == EEXIST) return fail(ERROR_ALREADY_EXISTS);
    }
    if (err != EXDEV) {
      struct stat dt;
      if (lstat(dst, &dt) == 0) return fail(ERROR_ALREADY_EXISTS);
      if (rename(src, dst) == 0) return TRUE;
      err = errno;
    }
  }
  if (err == EXDEV) {
    if (S_ISDIR(st.st_mode)) return fail(ERROR_NOT_SAME_DEVICE);
    e = copyacross(src, dst, &st);
    if (e) return fail(e);
    if (unlink(src) != 0) {
      err = errno;
      unlink(dst);
      return failpath(err, src);
    }
    return TRUE;
  }
  return failpath(err, dst);
}

// MoveFileExA with MOVEFILE_REPLACE_EXISTING: a file in place of another in one step, so that a
// reader meets the old file or the new one. Windows refuses to replace a folder, a read-only
// file or anything with a folder, and to move across file systems without a copy allowed.
static BOOL movereplace(LPCSTR from, LPCSTR to) {
  char src[pathcap], dst[pathcap];
  DWORD e = pathexact(from, src, sizeof src);
  if (e) return fail(e);
  struct stat st;
  if (lstat(src, &st) != 0) return failpath(errno, src);
  int found;
  e = pathfind(to, dst, sizeof dst, true, &found);
  if (e) return fail(e);
  if (found == namefree) return movefile(from, to);
  if (strcmp(dst, src) == 0) return TRUE;
  struct stat dt;
  if (lstat(dst, &dt) != 0) return failpath(errno, dst);
  if (S_ISDIR(st.st_mode) || S_ISDIR(dt.st_mode) || !(dt.st_mode & 0222))
    return fail(ERROR_ACCESS_DENIED);
  if (heldopen(src, &st) || heldopen(dst, &dt)) return fail(ERROR_SHARING_VIOLATION);
  if (rename(src, dst) == 0) return TRUE;
  return errno == EXDEV ? fail(ERROR_NOT_SAME_DEVICE) : failpath(errno, dst);
}

// ---- The calls as the program makes them, each traced on the file channel ----

DWORD WINAPI GetFileAttributesA(LPCSTR name) {
  DWORD r = getattributes(name);
  if (tracing(tracefile)) tracecall("GetFileAttributesA", name, 0, r);
  return r;
}

BOOL WINAPI SetFileAttributesA(LPCSTR name, DWORD attr) {
  BOOL r = setattributes(name, attr);
  if (tracing(tracefile)) tracecall("SetFileAttributesA", name, 0, r);
  return r;
}

BOOL WINAPI DeleteFileA(LPCSTR name) {
  BOOL r = deletefile(name);
  if (tracing(tracefile)) tracecall("DeleteFileA", name, 0, r);
  return r;
}

BOOL WINAPI MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
  BOOL r = flags == MOVEFILE_REPLACE_EXISTING ? movereplace(from, to)
           : flags == 0                       ? movefile(from, to)
                                              : fail(ERROR_INVALID_PARAMETER);
  if (tracing(tracefile)) tracecall("MoveFileExA", from, to ? to : "", r);
  return r;
}

BOOL WINAPI MoveFileA(LPCSTR from, LPCSTR to) {
  BOOL r = movefile(from, to);
  if (tracing(tracefile)) tracecall("MoveFileA", from, to ? to : "", r);
  return r;
}
