// What the runtime's own files share and nothing outside rt/ uses.
// The Windows error mapping and the per-target fault hooks that the frame installs.
#pragma once
#include <stdint.h>

uint16_t iomap(uint32_t err);  // a Windows error number as an iocode
void faultinstall();           // per target: turn faults into runtime error stops
void faultremove();
