// Polish letters and collation: the Mazovia letter tables, case mapping and alphabetical order.
// The tables are Mazovia bytes, not the Windows-1250 of the user-facing texts.
#pragma once
#include "text/shortstr.h"

extern const shortstr pllower;  // a ą b c ć ... z ź ż, 35 letters
extern const shortstr plupper;  // the capital partners, entry for entry
extern const shortstr plorder;  // 255 bytes; a byte's position here is its collation rank

shortstr tolowerpl(const shortstr& s);
shortstr toupperpl(const shortstr& s);
bool isalnumpl(unsigned char c);
unsigned char cmppolish(const shortstr& a, const shortstr& b);  // 0 equal, 1 a first, 2 b first
