// Host: signals take the place of the exception filter and become runtime error stops, resumed on
// a stack of their own in errorstop; one another process sends ends the process as that signal.
#include "rt/frame.h"
#include "rt/rtpriv.h"
#include <windows.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <ucontext.h>
#include <unistd.h>

static uint16_t faultcode;
static void* faultaddr;
static void* faultframe;
static volatile sig_atomic_t faults;  // faults seen
// The signal's stack, for a fault on an exhausted stack, and the handler's, where it then goes on.
alignas(16) static unsigned char signalstack[65536];
alignas(16) static unsigned char handlerstack[65536];
static const int faultsignals[] = {SIGFPE, SIGSEGV, SIGBUS, SIGILL, SIGTRAP};
enum { maxprefixes = 14 };  // an x86 instruction is at most 15 bytes long

// Legacy prefixes (segments, sizes, lock, repeats) and REX.
static bool isprefix(unsigned char b) {
  static const unsigned char legacy[] = {0x26, 0x2E, 0x36, 0x3E, 0x64, 0x65,
                                         0x66, 0x67, 0xF0, 0xF2, 0xF3};
  return (b & 0xF0) == 0x40 || memchr(legacy, b, sizeof legacy) != 0;
}

// A general-protection fault of an instruction that only the kernel may run. Windows, as Wine runs
// it, reports HLT, CLI, STI, IN, OUT, INS, OUTS and moves to or from control and debug registers
// as a privileged instruction, and every other such fault as an access violation.
static bool privileged(const unsigned char* at) {
  int i = 0;
  while (i < maxprefixes && isprefix(at[i])) i++;
  unsigned char op = at[i];
  if (op == 0xF4 || op == 0xFA || op == 0xFB) return true;
  if ((op >= 0xE4 && op <= 0xE7) || (op >= 0xEC && op <= 0xEF) || (op >= 0x6C && op <= 0x6F))
    return true;
  return op == 0x0F && at[i + 1] >= 0x20 && at[i + 1] <= 0x23;
}

// The runtime error of the matching Windows exception.
static uint16_t faulterror(int sig, const siginfo_t* si, uintptr_t sp, const unsigned char* ip) {
  if (sig == SIGFPE) {
    switch (si->si_code) {
      case FPE_INTDIV:
      case FPE_FLTDIV: return 200;
      case FPE_FLTSUB: return 201;
      case FPE_FLTOVF: return 205;
      case FPE_FLTUND: return 206;
      case FPE_INTOVF: return 215;
    }
    return 207;
  }
  if (sig == SIGSEGV) {
    // A touch just below the stack pointer is the stack running into its guard.
    uintptr_t a = (uintptr_t)si->si_addr;
    if (a < sp + 4096 && a + 65536 > sp) return 202;
    // The kernel's own report, with no address: a general-protection fault.
    if (si->si_code == SI_KERNEL && privileged(ip)) return 218;
    return 216;
  }
  // A breakpoint or a single step: exceptions of no error severity.
  if (sig == SIGTRAP) return 255;
  if (sig == SIGILL && (si->si_code == ILL_PRVOPC || si->si_code == ILL_PRVREG)) return 218;
  if (sig == SIGBUS || sig == SIGILL) return 216;
  return 255;
}

static void faulthandler() { errorstop(faultcode, faultaddr, faultframe); }

// Sent by another process (kill, sigqueue, tgkill), not made by the program's own instructions
// nor raised by itself: no fault of the program's.
static bool sent(const siginfo_t* si) {
  return (si->si_code == SI_USER || si->si_code == SI_QUEUE || si->si_code == SI_TKILL) &&
         si->si_pid != getpid();
}

static void onfault(int sig, siginfo_t* si, void* ctx) {
  // A signal sent ends the process as the signal does by itself, as any other one does: the
  // parent sees the signal. It comes again when the handler returns, with its own action.
  if (sent(si)) {
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, NULL);
    raise(sig);
    return;
  }
  ucontext_t* uc = (ucontext_t*)ctx;
  greg_t* r = uc->uc_mcontext.gregs;
  // A fault while the report is made: end at once rather than loop.
  faults = faults + 1;
  if (faults > 1) {
    if (faults == 2) ExitProcess(faultcode & 0xFF);
    _exit(faultcode & 0xFF);
  }
  faultcode = faulterror(sig, si, (uintptr_t)r[REG_RSP], (const unsigned char*)r[REG_RIP]);
  faultaddr = (void*)r[REG_RIP];
  // INT3 stops after itself; Windows gives the address of the breakpoint.
  if (sig == SIGTRAP && si->si_code == SI_KERNEL) faultaddr = (void*)(r[REG_RIP] - 1);
  faultframe = (void*)r[REG_RBP];
  r[REG_RIP] = (greg_t)(uintptr_t)faulthandler;
  // As if called: a return address slot below a 16-byte aligned stack top.
  r[REG_RSP] = (greg_t)(uintptr_t)(handlerstack + sizeof handlerstack - 8);
}

void faultinstall() {
  stack_t ss = {};
  ss.ss_sp = signalstack;
  ss.ss_size = sizeof signalstack;
  sigaltstack(&ss, NULL);
  struct sigaction sa = {};
  sa.sa_sigaction = onfault;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  for (int s : faultsignals) sigaction(s, &sa, NULL);
}

void faultremove() {
  struct sigaction sa = {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  for (int s : faultsignals) sigaction(s, &sa, NULL);
}
