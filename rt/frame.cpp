// Process frame: start-up, the three endings, and the runtime error report.
// Faults reach errorstop through the per-target fault file.
#include "rt/frame.h"
