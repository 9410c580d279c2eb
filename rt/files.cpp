// File and directory services over kernel32.
// One filevar per file; failures leave a pending iocode.
#include "rt/files.h"
