// What the runtime's own files share and nothing outside rt/ uses: the per-target fault hooks
// that the frame installs.
#pragma once

void faultinstall();  // per target: turn faults into runtime error stops
void faultremove();
