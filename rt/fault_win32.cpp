// Windows: processor exceptions become runtime error stops through the unhandled-exception filter.
#include "rt/frame.h"
