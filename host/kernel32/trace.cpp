// The host layer's trace, as Wine's debug channels: TRELMOWA_TRACE=msg,file writes each message
// and each file call to TRELMOWA_TRACEFILE, or to trelmowa-PID.trace in the temporary folder.
#include "host/kernel32/kernel.h"
#include "host/kernel32/hostwin.h"
#include <windows.h>
#include <errno.h>
#include <fcntl.h>
#include <libintl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

// Every channel counts as on until the switch is read, so that the first traced call reads it.
unsigned traceflags = tracemsg | tracefile;

namespace {

enum { linecap = 1024 };

bool switchread;
int fd = -1;

const struct {
  unsigned channel;
  const char* name;
} channels[] = {{tracemsg, "msg"}, {tracefile, "file"}};

// The channels a switch names, a comma between two; a name it does not know turns nothing on.
unsigned channelsof(const char* s) {
  unsigned on = 0;
  while (*s) {
    size_t n = strcspn(s, ",");
    for (const auto& c : channels)
      if (strlen(c.name) == n && strncmp(s, c.name, n) == 0) on |= c.channel;
    s += n;
    if (*s == ',') s++;
  }
  return on;
}

// The file the trace goes to, named or the default, which is never the current folder: the
// program writes nothing there that the person did not ask for. A default name that is taken
// is left alone.
int openfile() {
  const char* named = getenv("TRELMOWA_TRACEFILE");
  if (named && *named)
    return open(named, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0600);
  const char* tmp = getenv("TMPDIR");
  if (!tmp || tmp[0] != '/') tmp = "/tmp";
  char path[pathcap];
  snprintf(path, sizeof path, "%s/trelmowa-%d.trace", tmp, (int)getpid());
  return open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
}

void readswitch() {
  switchread = true;
  const char* s = getenv("TRELMOWA_TRACE");
  traceflags = s ? channelsof(s) : 0;
  if (!traceflags) return;
  int saved = errno;
  fd = openfile();
  if (fd < 0) {
    traceflags = 0;
    const char* msg = gettext("trelmowa: the trace cannot be written; TRELMOWA_TRACE left off\n");
    if (write(2, msg, strlen(msg)) < 0) {}
  }
  errno = saved;
}

const char* nameof(unsigned channel) {
  for (const auto& c : channels)
    if (c.channel == channel) return c.name;
  return "?";
}

}  // namespace

bool traceready(unsigned channel) {
  if (!switchread) readswitch();
  return tracing(channel);
}

void traceline(unsigned channel, const char* fmt, ...) {
  if (!traceready(channel)) return;
  char line[linecap];
  int n = snprintf(line, sizeof line, "%s ", nameof(channel));
  va_list ap;
  va_start(ap, fmt);
  int k = vsnprintf(line + n, sizeof line - n - 1, fmt, ap);
  va_end(ap);
  n = k < 0 ? n : n + k < (int)sizeof line - 1 ? n + k : (int)sizeof line - 2;
  line[n++] = '\n';
  int saved = errno;
  if (write(fd, line, n) < 0) {}
  errno = saved;
}

void tracecall(const char* call, const char* name, const char* other, DWORD result) {
  DWORD err = GetLastError();
  if (other)
    traceline(tracefile, "%s \"%s\" \"%s\" -> 0x%lx err %lu", call, name ? name : "", other,
              (unsigned long)result, (unsigned long)err);
  else
    traceline(tracefile, "%s \"%s\" -> 0x%lx err %lu", call, name ? name : "",
              (unsigned long)result, (unsigned long)err);
}

void tracehandle(const char* call, HANDLE h, DWORD result) {
  traceline(tracefile, "%s 0x%lx -> 0x%lx err %lu", call, (unsigned long)(UINT_PTR)h,
            (unsigned long)result, (unsigned long)GetLastError());
}
