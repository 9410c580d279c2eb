// The runtime's result code and its map from Windows errors: the codes of up to 18 as they are,
// the device errors of 19 to 31 as 150 to 162, and what only says "not allowed" as 5.
#include "rt/iocode.h"
#include <windows.h>

thread_local constinit uint16_t iocode;

uint16_t iomap(uint32_t err) {
  if (err <= 18) return (uint16_t)err;
  if (err <= 31) return (uint16_t)(err + 131);
  if (err == ERROR_SHARING_VIOLATION || err == ERROR_DIR_NOT_EMPTY || err == ERROR_ALREADY_EXISTS)
    return 5;
  return (uint16_t)err;
}
