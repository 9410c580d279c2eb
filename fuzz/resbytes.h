// The program's resource bytes for the fuzz targets of the resource readers: the input's own,
// with everything after their end poisoned, so that a read past the end is an ASan report.
#pragma once
#include <sanitizer/asan_interface.h>
#include <string.h>

// The layer declares these const, as the build embeds them; here every input brings new ones.
enum { resroom = 1 << 17 };
alignas(8) unsigned char hostresdata[resroom];
unsigned int hostressize;

// The resource bytes become head (hn bytes) followed by body (bn bytes); false when too long.
inline bool resfill(const void* head, size_t hn, const void* body, size_t bn) {
  if (hn + bn > resroom) return false;
  ASAN_UNPOISON_MEMORY_REGION(hostresdata, resroom);
  if (hn) memcpy(hostresdata, head, hn);
  if (bn) memcpy(hostresdata + hn, body, bn);
  hostressize = (unsigned int)(hn + bn);
  ASAN_POISON_MEMORY_REGION(hostresdata + hostressize, resroom - hostressize);
  return true;
}
