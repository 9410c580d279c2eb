// Test helpers for shortstr: build texts from literals and compare them byte for byte.
// Failures show the bytes, so a stray character past the expected end is visible.
#pragma once
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include "text/shortstr.h"

inline std::string shown(const shortstr& s) {
  std::string r;
  char b[8];
  for (int i = 0; i < s.len; i++) {
    unsigned char c = s.ch[i];
    if (c >= 32 && c < 127) {
      r += (char)c;
    } else {
      snprintf(b, sizeof b, "\\x%02X", c);
      r += b;
    }
  }
  return "'" + r + "' (" + std::to_string(s.len) + ")";
}

inline ::testing::AssertionResult sameas(const shortstr& s, const void* bytes, int n) {
  if (s.len == n && memcmp(s.ch, bytes, n) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got " << shown(s) << ", want " << shown(mkstrn(bytes, n));
}

inline ::testing::AssertionResult sameas(const shortstr& s, const char* text) {
  return sameas(s, text, (int)strlen(text));
}

// n copies of c, or a run of distinct-looking characters when c is 0.
inline shortstr filled(int n, char c = 0) {
  char b[300];
  for (int i = 0; i < n; i++) b[i] = c ? c : (char)('a' + i % 26);
  return mkstrn(b, n);
}
