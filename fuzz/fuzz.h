// What the fuzz targets share: the input taken apart piece by piece, and a broken invariant
// turned into a crash that libFuzzer keeps, with what broke on standard error.
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// The input, read from the front; past its end every read gives zeros.
struct fuzzin {
  const uint8_t* p;
  size_t left;
  uint8_t byte() {
    if (!left) return 0;
    left--;
    return *p++;
  }
  int32_t int32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; i++) v = v << 8 | byte();
    return (int32_t)v;
  }
  // n bytes (fewer when the input ends first) into out; the count taken.
  size_t bytes(void* out, size_t n) {
    if (n > left) n = left;
    memcpy(out, p, n);
    p += n;
    left -= n;
    return n;
  }
};

inline void need(bool ok, const char* what) {
  if (ok) return;
  fprintf(stderr, "broken: %s\n", what);
  abort();
}
