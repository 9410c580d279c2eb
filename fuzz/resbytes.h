// The program's resource bytes for the fuzz targets of the resource readers: the input's own,
// with everything after their end poisoned, so that a read past the end is an ASan report.
#pragma once
#include <sanitizer/asan_interface.h>
#include <string.h>

// The layer reads the program's resources from hostresdata; here they are a buffer every input
// fills anew.
enum { resroom = 1 << 17 };
extern "C" {
alignas(8) unsigned char resbytes[resroom];
unsigned int ressize;
}
extern const unsigned char hostresdata[resroom] __attribute__((alias("resbytes")));
extern const unsigned int hostressize __attribute__((alias("ressize")));

// The resource bytes become head (hn bytes) followed by body (bn bytes); false when too long.
inline bool resfill(const void* head, size_t hn, const void* body, size_t bn) {
  if (hn + bn > resroom) return false;
  ASAN_UNPOISON_MEMORY_REGION(resbytes, resroom);
  if (hn) memcpy(resbytes, head, hn);
  if (bn) memcpy(resbytes + hn, body, bn);
  ressize = (unsigned int)(hn + bn);
  ASAN_POISON_MEMORY_REGION(resbytes + ressize, resroom - ressize);
  return true;
}
