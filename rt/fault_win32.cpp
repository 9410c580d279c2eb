// Windows: processor exceptions become runtime error stops through the unhandled-exception filter.
// The filter resumes the faulting thread in a handler, on a stack of its own, that calls errorstop.
#include "rt/frame.h"
#include "rt/rtpriv.h"
#include <windows.h>

static uint16_t faultcode;
static void* faultaddr;
static void* faultframe;
static bool faulted;
// The handler's stack: after a stack overflow the thread's own has no room left.
alignas(16) static unsigned char handlerstack[65536];

static uint16_t faulterror(DWORD code) {
  switch (code) {
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO: return 200;
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: return 201;
    case EXCEPTION_STACK_OVERFLOW: return 202;
    case EXCEPTION_FLT_OVERFLOW: return 205;
    case EXCEPTION_FLT_UNDERFLOW:
    case EXCEPTION_FLT_DENORMAL_OPERAND: return 206;
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_STACK_CHECK: return 207;
    case EXCEPTION_INT_OVERFLOW: return 215;
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ILLEGAL_INSTRUCTION: return 216;
    case STATUS_CONTROL_C_EXIT: return 217;
    case EXCEPTION_PRIV_INSTRUCTION: return 218;
  }
  return (code & 0xC0000000) == 0xC0000000 ? 217 : 255;
}

static void faulthandler() { errorstop(faultcode, faultaddr, faultframe); }

static LONG WINAPI faultfilter(EXCEPTION_POINTERS* ep) {
  uint16_t code = faulterror(ep->ExceptionRecord->ExceptionCode);
  // A fault while the report is made: end at once rather than loop.
  if (faulted) ExitProcess(faultcode & 0xFF);
  faulted = true;
  faultcode = code;
  faultaddr = ep->ExceptionRecord->ExceptionAddress;
  faultframe = (void*)(uintptr_t)ep->ContextRecord->Ebp;
  ep->ContextRecord->Eip = (DWORD)(uintptr_t)faulthandler;
  // As if called: a return address slot above a 16-byte aligned stack.
  ep->ContextRecord->Esp = (DWORD)(uintptr_t)(handlerstack + sizeof handlerstack - 16);
  ep->ExceptionRecord->ExceptionCode = 0;
  return EXCEPTION_CONTINUE_EXECUTION;
}

void faultinstall() { SetUnhandledExceptionFilter(faultfilter); }

void faultremove() { SetUnhandledExceptionFilter(NULL); }
