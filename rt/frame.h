// Process frame: start-up, normal end, end with a code, and the runtime error stop with its report.
// The entry point runs a main program through rtentry; faults become runtime error stops.
#pragma once
#include <stdint.h>

extern void (*exitchain)();

void rtentry(void (*program)());  // the entry point's work: console flag, fault handling, program
void rtstart();
[[noreturn]] void rtend();
[[noreturn]] void endwith(unsigned char code);
[[noreturn]] void errorstop(uint16_t code, void* addr, void* frame);

// The browser's main program; the executable's entry runs it.
void mainprogram();
