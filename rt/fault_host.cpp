// Host: signals take the place of the exception filter and become runtime error stops.
#include "rt/frame.h"
#include "rt/rtpriv.h"

void faultinstall() {}
void faultremove() {}
