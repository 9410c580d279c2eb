// Process frame: start-up, the three endings, and the runtime error report.
// Faults reach errorstop through the per-target fault file.
#include "rt/frame.h"
#include "rt/iocode.h"
#include "rt/rtpriv.h"
#include <windows.h>

void (*exitchain)();

static bool consoleflag;
static uint16_t exitcode;
static uint16_t errcode;
static void* erraddr;
static void* errframe;
static void* baseframe;  // the entry's frame: the main program's frame links to it

// Standard text channels; only standard output is ever written.
static HANDLE stdhandle[3];
static bool stdbound;
static char outbuf[256];
static uint32_t outlen;

static void stdbind() {
  if (!consoleflag) return;
  stdhandle[0] = GetStdHandle(STD_INPUT_HANDLE);
  stdhandle[1] = GetStdHandle(STD_OUTPUT_HANDLE);
  stdhandle[2] = GetStdHandle(STD_ERROR_HANDLE);
  outlen = 0;
  stdbound = true;
}

static void outflush() {
  if (outlen == 0) return;
  uint32_t n = outlen;
  outlen = 0;
  if (iocode) return;
  DWORD done;
  if (!WriteFile(stdhandle[1], outbuf, n, &done, NULL)) iocode = iomap(GetLastError());
}

static void outchar(char c) {
  if (iocode) return;
  if (outlen == sizeof outbuf) outflush();
  outbuf[outlen++] = c;
}

static void outtext(const char* s) {
  while (*s) outchar(*s++);
}

static void outline() {
  outchar('\r');
  outchar('\n');
  outflush();
}

static void outdec(uint32_t v) {
  char d[10];
  int n = 0;
  do d[n++] = (char)('0' + v % 10), v /= 10;
  while (v);
  while (n) outchar(d[--n]);
}

// Code addresses fit 32 bits on both targets (the host build is not position-independent).
static void outhex(const void* p) {
  uint32_t v = (uint32_t)(uintptr_t)p;
  for (int i = 28; i >= 0; i -= 4) outchar("0123456789ABCDEF"[(v >> i) & 15]);
}

static void report() {
  outtext("Runtime error ");
  outdec(errcode);
  outtext(" at $");
  outhex(erraddr);
  outline();
  outtext("  $");
  outhex(erraddr);
  outline();
  uint32_t cap = GetFileType(stdhandle[1]) == FILE_TYPE_CHAR ? 9 : 257;
  // Each frame holds the link to its caller's frame and the return address into that caller.
  void** fr = (void**)errframe;
  for (uint32_t n = 0; fr && n < cap; n++) {
    void** next = (void**)fr[0];
    void* ret = fr[1];
    if (!ret || !next || next <= fr) break;
    if (baseframe && (void*)next >= baseframe) break;  // the main program has no caller
    outtext("  $");
    outhex(ret);
    outline();
    fr = next;
  }
  outline();
}

// The runtime's own exit procedure, first in the chain: the standard channels are done with.
static void stdexit() { outflush(); }

void rtentry(void (*program)()) {
  consoleflag = true;
  baseframe = __builtin_frame_address(0);
  faultinstall();
  program();
  rtend();
}

void rtstart() {
  stdbind();
  exitchain = stdexit;
  iocode = 0;
}

void rtend() {
  while (exitchain) {
    iocode = 0;
    void (*p)() = exitchain;
    exitchain = nullptr;
    p();
  }
  if (erraddr) {
    if (!stdbound) stdbind();
    report();
  }
  faultremove();
  ExitProcess(exitcode);
  for (;;) {}
}

void endwith(unsigned char code) {
  exitcode = code;
  rtend();
}

void errorstop(uint16_t code, void* addr, void* frame) {
  errcode = code;
  erraddr = addr;
  errframe = frame;
  endwith((unsigned char)(code & 0xFF));
}
