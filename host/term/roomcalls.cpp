// The calls a room above the layer makes of the terminal (room.h): its field, its part of the
// status row, and what runs when the thread waits, on the command line and at the end.
#include "host/term/room.h"
#include "host/term/term.h"

bool fieldopen(const fieldspec*, const char*, bool) { return false; }
void fieldclose() {}
bool fieldisopen() { return false; }
void fieldset(const char*) {}
void statroom(const char*) {}
void statnote(const char*) {}
bool idleadd(void (*)()) { return false; }
bool optadd(const optrow*) { return false; }
bool endadd(void (*)()) { return false; }
