// The runtime's result code: what the last failed file or directory operation left pending, and
// the Windows error numbers it is made from. The file services and the frame both set it.
#pragma once
#include <stdint.h>

// constinit: set up without code, so a use calls no per-thread set-up first (g++ 12 under UBSan
// misreads that call's check as a reference to null).
extern thread_local constinit uint16_t iocode;

uint16_t iomap(uint32_t err);  // a Windows error number as an iocode
