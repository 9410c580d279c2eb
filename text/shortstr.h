// Short strings: at most 255 single-byte characters with a length byte and no terminator.
// Positions are 1-based; results that would be longer keep their first 255 characters.
#pragma once
#include <stdint.h>

struct shortstr {
  unsigned char len;      // position 0: the length
  unsigned char ch[255];  // ch[0] is position 1
};

// A shortstr's characters and one NUL, in the form Windows takes texts.
struct cstrbuf {
  char c[256];
};

shortstr mkstr(const char* s);                         // from a NUL-terminated text, cut at 255
shortstr mkstrn(const void* p, int32_t n);             // from n bytes (NULs included), cut at 255
unsigned char charat(const shortstr& s, int32_t pos);  // position 0 is the length byte

shortstr copymax(const shortstr& src, int32_t max);
shortstr concat(const shortstr& a, const shortstr& b);
void appendmax(shortstr& d, const shortstr& s, int32_t max);
void delchars(shortstr& s, int32_t index, int32_t count);
void insertstr(const shortstr& t, shortstr& s, int32_t max, int32_t index);
int32_t poschar(unsigned char c, const shortstr& s);
int32_t posstr(const shortstr& sub, const shortstr& s);
int32_t comparestr(const shortstr& a, const shortstr& b);
void movebytes(const void* src, void* dst, int32_t count);
shortstr dectext(int64_t v);  // wide enough for any file size
int32_t parsenum(const shortstr& s, int32_t& errpos);
cstrbuf cstr(const shortstr& s);
