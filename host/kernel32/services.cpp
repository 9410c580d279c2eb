// The host layer's small process services: the module's handle and name, the process id,
// sleeping and the tick count, environment variables, the code page and the command line.
#include "host/kernel32/hostwin.h"
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <time.h>
#include <unistd.h>

// Answers a program's questions about its own process from the host: /proc for its path and
// arguments, the host clocks, and the host environment. Host text goes out in the code page
// through pathwin and textwin, and the program's text comes in through texthost. GetCommandLineA
// takes the program's name from GetModuleFileNameA, which reads it through selfpath. The command
// line is built on the first call and kept from then on.
enum { cmdcap = 32768 };

// The executable's own module: Windows loads an exe at 0x400000.
static const HMODULE selfmodule = (HMODULE)(uintptr_t)0x400000;

// readlink writes no ending zero, so one byte is held back for it. When the link cannot be read
// the path is empty and the length 0.
int selfpath(char* host, int cap) {
  ssize_t n = readlink("/proc/self/exe", host, cap - 1);
  if (n < 0) n = 0;
  host[n] = 0;
  return (int)n;
}

HMODULE WINAPI GetModuleHandleA(LPCSTR name) {
  if (!name) return selfmodule;
  char host[pathcap], win[pathcap];
  selfpath(host, sizeof host);
  // A path with no Windows form that fits leaves an empty base, which no non-empty name equals.
  if (pathwin(host, win, sizeof win) < 0) win[0] = 0;
  const char* base = strrchr(win, '\\');
  base = base ? base + 1 : win;
  size_t n = strlen(name);
  // A host program often has no extension, so "tool.exe" also finds "tool": 8 characters less 4 is
  // the base's length, and the first 4 agree.
  if (strcasecmp(name, base) == 0 || (n > 4 && strcasecmp(name + n - 4, ".exe") == 0 &&
                                      strlen(base) == n - 4 && strncasecmp(name, base, n - 4) == 0))
    return selfmodule;
  SetLastError(ERROR_MOD_NOT_FOUND);
  return NULL;
}

DWORD WINAPI GetModuleFileNameA(HMODULE mod, LPSTR buf, DWORD size) {
  if (mod && mod != selfmodule) return fail(ERROR_MOD_NOT_FOUND);
  char host[pathcap], win[pathcap];
  selfpath(host, sizeof host);
  int n = pathwin(host, win, sizeof win);
  if (n < 0) return fail(ERROR_FILENAME_EXCED_RANGE);
  if (size == 0) return fail(ERROR_INSUFFICIENT_BUFFER);
  // n leaves out the ending zero, so n equal to size is already too long. A path of 10 characters
  // with size 10 gives 9 characters and a zero, and returns 10.
  if ((DWORD)n >= size) {
    memcpy(buf, win, size - 1);
    buf[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  memcpy(buf, win, n + 1);
  SetLastError(ERROR_SUCCESS);
  return n;
}

DWORD WINAPI GetCurrentProcessId(void) { return (DWORD)getpid(); }

void WINAPI Sleep(DWORD ms) {
  if (ms == INFINITE) {
    // pause returns after each handled signal, hence the loop.
    for (;;) pause();
  }
  struct timespec t = {(time_t)(ms / 1000), (long)(ms % 1000) * 1000000L};
  // nanosleep writes the time still left into t, so a sleep cut short by a signal goes on for the
  // rest only.
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {}
}

DWORD WINAPI GetTickCount(void) {
  struct timespec t;
  clock_gettime(CLOCK_BOOTTIME, &t);
  // The boot clock also counts time spent suspended. The cast wraps after 2^32 ms, about 49.7
  // days.
  return (DWORD)((uint64_t)t.tv_sec * 1000u + (uint64_t)t.tv_nsec / 1000000u);
}

DWORD WINAPI GetEnvironmentVariableA(LPCSTR name, LPSTR buf, DWORD size) {
  char u8[pathcap];
  if (!name || texthost(name, u8, sizeof u8) < 0) return fail(ERROR_ENVVAR_NOT_FOUND);
  const char* v = getenv(u8);
  if (!v) return fail(ERROR_ENVVAR_NOT_FOUND);
  static char win[cmdcap];
  int n = textwin(v, win, sizeof win);
  // An empty value has length 0 too; the cleared error tells it from a missing variable.
  SetLastError(ERROR_SUCCESS);
  return giveback(win, n, size, buf);
}

BOOL WINAPI SetEnvironmentVariableA(LPCSTR name, LPCSTR value) {
  char u8[pathcap];
  if (!name || !*name || strchr(name, '=') || texthost(name, u8, sizeof u8) < 0)
    return fail(ERROR_INVALID_PARAMETER);
  // A null value removes the variable, while an empty text sets it to nothing.
  if (!value) {
    if (!getenv(u8)) return fail(ERROR_ENVVAR_NOT_FOUND);
    unsetenv(u8);
    return TRUE;
  }
  static char v8[cmdcap * 2];
  if (texthost(value, v8, sizeof v8) < 0) return fail(ERROR_NOT_ENOUGH_MEMORY);
  if (setenv(u8, v8, 1) != 0) return fail(errwin(errno));
  return TRUE;
}

UINT WINAPI GetACP(void) { return 1250; }

// The command line as Windows keeps it: the arguments joined, quoted where they hold blanks.
LPSTR WINAPI GetCommandLineA(void) {
  static char line[cmdcap];
  static bool made;
  if (made) return line;
  made = true;
  static char raw[cmdcap];
  int fd = open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
  ssize_t len = 0;
  if (fd >= 0) {
    ssize_t r;
    // One read may bring only part of the arguments, so reading goes on to the end or until one
    // byte is left for the zero.
    while (len < (ssize_t)sizeof raw - 1 && (r = read(fd, raw + len, sizeof raw - 1 - len)) > 0)
      len += r;
    close(fd);
  }
  raw[len] = 0;
  int n = 0;
  char win[cmdcap];
  for (const char* a = raw; a < raw + len && n < cmdcap - 4; a += strlen(a) + 1) {
    textwin(a, win, sizeof win);
    // The program itself in Windows form, quoted, as Windows starts it.
    if (a == raw) {
      GetModuleFileNameA(NULL, win, sizeof win);
      line[n++] = '"';
      for (const char* c = win; *c && n < cmdcap - 4; c++) line[n++] = *c;
      line[n++] = '"';
      continue;
    }
    if (n > 0) line[n++] = ' ';
    // An empty argument needs quotes, or it would vanish between two blanks.
    bool quote = !*win || strpbrk(win, " \t\"");
    if (quote) line[n++] = '"';
    int slashes = 0;
    for (const char* c = win; *c && n < cmdcap - 4; c++) {
      if (*c == '\\') {
        slashes++;
        line[n++] = *c;
        continue;
      }
      if (*c == '"') {
        // The backslashes before a quote are already written once; this writes as many again and
        // one more for the quote. One backslash and a quote become three and the quote.
        for (int i = 0; i <= slashes && n < cmdcap - 4; i++) line[n++] = '\\';
      }
      slashes = 0;
      line[n++] = *c;
    }
    if (quote) {
      // Backslashes before the closing quote are doubled, or the last would escape it.
      for (int i = 0; i < slashes && n < cmdcap - 4; i++) line[n++] = '\\';
      line[n++] = '"';
    }
  }
  line[n] = 0;
  return line;
}
