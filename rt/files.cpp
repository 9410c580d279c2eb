// File and directory services over kernel32.
// One filevar per file; failures leave a pending iocode.
#include "rt/files.h"
#include "rt/frame.h"
#include <string.h>

thread_local constinit uint16_t attrerr;
unsigned char openmode = 2;

static void iofail() { iocode = iomap(GetLastError()); }

static void backslashes(char* s) {
  for (; *s; s++)
    if (*s == '/') *s = '\\';
}

static void totext(const shortstr& s, char* out) {
  memcpy(out, s.ch, s.len);
  out[s.len] = 0;
}

static bool isopen(const filevar& f) {
  return f.state == fminput || f.state == fmoutput || f.state == fminout;
}

// A console handle is shared with the process, so it stays open.
static void closefile(filevar& f) {
  if (GetFileType(f.handle) != FILE_TYPE_CHAR) CloseHandle(f.handle);
  f.state = fmclosed;
}

void fvbind(filevar& f, const shortstr& name) {
  memset(&f, 0, sizeof f);
  f.handle = INVALID_HANDLE_VALUE;
  f.state = fmclosed;
  memcpy(f.name, name.ch, name.len);
}

void fvopen(filevar& f, int32_t recsize) {
  if (iocode) return;
  if (isopen(f)) {
    closefile(f);
  } else if (f.state != fmclosed) {
    iocode = 102;
    return;
  }
  if (recsize == 0) {
    iocode = 2;
    return;
  }
  backslashes(f.name);
  // openmode: 0 reading (the view's open), 1 writing, 2 both (the default, which the rename's
  // probe opens with: a file it may not write is not renamed); never any sharing.
  DWORD access = GENERIC_READ | GENERIC_WRITE;
  uint32_t state = fminout;
  if ((openmode & 3) == 0) {
    access = GENERIC_READ;
    state = fminput;
  } else if ((openmode & 3) == 1) {
    access = GENERIC_WRITE;
    state = fmoutput;
  }
  f.handle = INVALID_HANDLE_VALUE;
  f.state = state;
  SECURITY_ATTRIBUTES sa = {12, NULL, TRUE};
  HANDLE h = CreateFileA(f.name, access, 0, &sa, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  f.handle = h;
  if (h == 0 || h == INVALID_HANDLE_VALUE) {
    iofail();
  } else if (GetFileType(h) != FILE_TYPE_DISK) {
    // A pipe or device opens, but a read from it can wait forever: only disk files are files here.
    CloseHandle(h);
    f.handle = INVALID_HANDLE_VALUE;
    iocode = 5;
  }
  f.recsize = recsize;
}

void fvread(filevar& f, void* buf, uint16_t count, uint16_t& numread) {
  numread = 0;
  if (iocode) return;
  if (f.state == fminput || f.state == fminout) {
    DWORD got = 0;
    if (!ReadFile(f.handle, buf, (DWORD)((int32_t)count * f.recsize), &got, NULL)) {
      DWORD e = GetLastError();
      if (e != ERROR_BROKEN_PIPE) iocode = iomap(e);
    }
    numread = (uint16_t)((int32_t)got / f.recsize);
  } else if (f.state == fmoutput) {
    iocode = 104;
  } else {
    iocode = 103;
  }
}

// SetFilePointer with its high words, so that a file of 2 GiB or more has its true size. With a
// high word given, INVALID_SET_FILE_POINTER is also a valid low word: the last error tells.
static int64_t seekto(HANDLE h, int64_t dist, DWORD method) {
  LONG high = (LONG)(dist >> 32);
  SetLastError(ERROR_SUCCESS);
  DWORD low = SetFilePointer(h, (LONG)(uint32_t)dist, &high, method);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS) {
    iofail();
    return -1;
  }
  return (int64_t)(((uint64_t)(uint32_t)high << 32) | low);
}

int64_t fvsize(filevar& f) {
  if (iocode) return 0;
  if (!isopen(f)) {
    iocode = 103;
    return 0;
  }
  if (f.recsize <= 0) return 0;
  int64_t pos = seekto(f.handle, 0, FILE_CURRENT);
  if (pos < 0) pos = 0;
  int64_t size = seekto(f.handle, 0, FILE_END);
  seekto(f.handle, pos, FILE_BEGIN);
  return size / f.recsize;
}

void fvclose(filevar& f) {
  if (iocode) return;
  if (isopen(f))
    closefile(f);
  else
    iocode = 103;
}

void fvrename(filevar& f, const shortstr& newname) {
  if (iocode) return;
  char to[256];
  totext(newname, to);
  if (f.state != fmclosed) return;
  backslashes(f.name);
  backslashes(to);
  if (!MoveFileA(f.name, to)) {
    iofail();
    return;
  }
  memcpy(f.name, to, newname.len + 1);
}

void fverase(filevar& f) {
  if (iocode) return;
  if (f.state != fmclosed) return;
  backslashes(f.name);
  if (!DeleteFileA(f.name)) {
    DWORD e = GetLastError();
    // A bare folder is no file of that name: report it as not found.
    if (e == ERROR_ACCESS_DENIED && GetFileAttributesA(f.name) == FILE_ATTRIBUTE_DIRECTORY) e = 2;
    iocode = iomap(e);
  }
}

void fvgetattr(filevar& f, uint16_t& attr) {
  attrerr = 0;
  DWORD a = GetFileAttributesA(f.name);
  if (a == INVALID_FILE_ATTRIBUTES) {
    attrerr = (uint16_t)GetLastError();
    attr = 0;
  } else {
    attr = (uint16_t)a;
  }
}

void fvsetattr(filevar& f, uint16_t attr) {
  if (attr & 0x08) {
    attrerr = 5;  // the volume-label bit is no file's to set
    return;
  }
  attrerr = SetFileAttributesA(f.name, attr) ? 0 : (uint16_t)GetLastError();
}

// The directory text as Windows gave it: up to its NUL, at most 255 characters, then max. Cut,
// a longer one still begins with the folders on its way, as going up relies on; it may name
// another folder or none, so going back to a folder takes its whole text (dirgetfull).
static void dirtext(const char* buf, shortstr& s, uint32_t max) {
  uint32_t n = 0;
  while (n < 255 && buf[n]) n++;
  if (n > max) n = max;
  s.len = (unsigned char)n;
  memcpy(s.ch, buf, n);
}

void dirget(unsigned char drive, shortstr& s, uint32_t max) {
  char buf[260] = {0};
  if (drive == 0) {
    GetCurrentDirectoryA(260, buf);
    dirtext(buf, s, max);
    return;
  }
  char saved[260] = {0};
  GetCurrentDirectoryA(260, saved);
  char dv[3] = {(char)(drive + 64), ':', 0};
  if (!SetCurrentDirectoryA(dv)) {
    iocode = iomap(GetLastError() & 0xFFFF);
    char root[4] = {dv[0], ':', '\\', 0};
    dirtext(root, s, max);
    SetCurrentDirectoryA(saved);
    return;
  }
  GetCurrentDirectoryA(260, buf);
  SetCurrentDirectoryA(saved);
  dirtext(buf, s, max);
}

// A missing folder is reported as folder not found, whichever of the two Windows gave.
static void direnter(const char* t) {
  if (!SetCurrentDirectoryA(t)) iofail();
  if (iocode == 2) iocode = 3;
}

void dirset(const shortstr& s) {
  if (s.len == 0) return;
  if (iocode) return;
  char t[256];
  totext(s, t);
  backslashes(t);
  direnter(t);
}

void dirgetfull(char (&path)[MAX_PATH]) {
  DWORD n = GetCurrentDirectoryA(MAX_PATH, path);
  if (n == 0 || n >= MAX_PATH) path[0] = 0;
}

void dirsetfull(const char* path) {
  if (!path[0] || iocode) return;
  direnter(path);
}

uint16_t iotake() {
  uint16_t c = iocode;
  iocode = 0;
  return c;
}

__attribute__((noinline)) void ioguard() {
  if (!iocode) return;
  uint16_t c = iocode;
  iocode = 0;
  // Our own frame links to the caller's, whose code goes on just after the call to us.
  void* callerframe = *(void**)__builtin_frame_address(0);
  errorstop(c, __builtin_return_address(0), callerframe);
}
