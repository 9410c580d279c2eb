// A program that ends in the way its argument names, for the process-ending tests.
// Standard output carries only what the runtime writes; the program's own notes go to standard error.
#include "rt/files.h"
#include "rt/frame.h"
#include <signal.h>
#include <stdio.h>
#include <string.h>

static void note(const char* s) {
  DWORD done;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), s, (DWORD)strlen(s), &done, NULL);
}

static void noteaddr(const char* what, const void* p) {
  char buf[64];
  snprintf(buf, sizeof buf, "%s %08X\n", what, (unsigned)(uintptr_t)p);
  note(buf);
}

static volatile int zero;
static int* volatile nowhere;

// Leaves 103 pending and stops; tells where the stop must point.
__attribute__((noinline)) static void guardsite() {
  noteaddr("site", (void*)guardsite);
  noteaddr("caller", __builtin_return_address(0));
  filevar f;
  fvbind(f, mkstr("never-opened"));
  fvclose(f);
  ioguard();
  note("guard returned\n");
}

__attribute__((noinline)) static void guardmid() {
  guardsite();
  note("site returned\n");
}

__attribute__((noinline)) static void guardcode(uint16_t code) {
  iocode = code;
  ioguard();
  note("guard returned\n");
}

static volatile int sink;

// The calls after the faulting instruction keep each routine's frame current at the fault.
__attribute__((noinline)) static void divide() {
  sink = 7 / zero;
  note("divided\n");
}

__attribute__((noinline)) static void badwrite() {
  *nowhere = 1;
  note("written\n");
}

// HLT and reading a port are for the kernel alone, and so is reading a model-specific register,
// which Windows counts as an access violation; INT3 is the breakpoint a debugger plants. Each is
// its routine's first instruction, so the report must give the routine's own address.
__attribute__((naked, noinline)) static void privileged() { __asm__ volatile("hlt"); }

__attribute__((naked, noinline)) static void portread() { __asm__ volatile("inb %dx, %al"); }

__attribute__((naked, noinline)) static void msrread() { __asm__ volatile("rdmsr"); }

__attribute__((naked, noinline)) static void breakpoint() { __asm__ volatile("int3"); }

// The routines that fault, by the argument that names them.
static const struct {
  const char* name;
  void (*fn)();
} faulting[] = {{"divide", divide},     {"badwrite", badwrite}, {"privileged", privileged},
                {"portread", portread}, {"msrread", msrread},   {"breakpoint", breakpoint}};

__attribute__((noinline)) static void deep(int n) {
  if (n == 0) {
    guardcode(103);
    return;
  }
  deep(n - 1);
  sink = n;
}

__attribute__((noinline)) static int overflow(int n) {
  volatile char pad[256];
  pad[0] = (char)n;
  if (n == zero - 1) return 0;  // never: zero stays 0, so the stack runs out
  return overflow(n + 1) + pad[0];
}

static void sayexit() { note("exit procedure\n"); }

static void progmain() {
  rtstart();
  const char* cmd = GetCommandLineA();
  const char* arg = strrchr(cmd, ' ');
  arg = arg ? arg + 1 : "";
  if (!strcmp(arg, "normal")) {
    exitchain = sayexit;
    rtend();
  } else if (!strcmp(arg, "endwith")) {
    endwith(0);
  } else if (!strcmp(arg, "guard")) {
    guardmid();
  } else if (!strcmp(arg, "guard267")) {
    guardcode(267);
  } else if (!strcmp(arg, "deep")) {
    deep(300);
  } else if (!strcmp(arg, "overflow")) {
    overflow(0);
  } else if (!strcmp(arg, "wait")) {
    // For a signal sent from outside: ends by itself only if none comes.
    note("waiting\n");
    Sleep(30000);
    endwith(98);
  } else if (!strcmp(arg, "raise")) {
    raise(SIGSEGV);
    note("raised\n");
  }
  for (auto& f : faulting)
    if (!strcmp(arg, f.name)) {
      noteaddr("site", (void*)f.fn);
      f.fn();
    }
  note("unknown case\n");
  endwith(99);
}

int main() {
  rtentry(progmain);
  return 0;
}
