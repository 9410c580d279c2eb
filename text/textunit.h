// Text utilities: trimming, words, integer conversions, replacing and small helpers on shortstr.
// Blank is 32 and tab 9; positions are 1-based and 0 means not found.
#pragma once
#include "text/shortstr.h"
#include "text/polish.h"

bool isdecdigit(unsigned char c);
shortstr trimleft(const shortstr& s);
shortstr trimright(const shortstr& s);
shortstr trimboth(const shortstr& s);
shortstr squeezeblanks(const shortstr& s);
unsigned char cmpbytes(const shortstr& a, const shortstr& b);  // 0 equal, 1 a first, 2 b first

// Mode true: a word is a run of letters and digits; false: it runs up to a blank.
shortstr firstword(const shortstr& s, bool mode);
shortstr lastword(const shortstr& s, bool mode);
shortstr cutfirstword(shortstr& s, bool mode);
shortstr cutlastword(shortstr& s, bool mode);

shortstr inttostr(int32_t v);
int32_t strtoint(const shortstr& s);
int32_t tailnumber(const shortstr& s);
shortstr zeropad(int32_t n, unsigned char width);

void replaceall(shortstr& s, const shortstr& old, const shortstr& nw);
void reversestr(shortstr& s);
unsigned char lastpos(const shortstr& sub, const shortstr& s);
unsigned char lastchar(const shortstr& s);
void droplast(shortstr& s);
bool startswith(const shortstr& s, const shortstr& prefix);
