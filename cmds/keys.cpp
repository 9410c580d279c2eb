// The folder list's commands as keys of the terminal: the rows the room adds to its table.
#include <windows.h>
#include "host/term/keytable.h"
