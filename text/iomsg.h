// I/O error messages: a short Polish description of a file-service result code.
// The browser shows it after "Błąd " when a rename or a delete fails.
#pragma once
#include "text/shortstr.h"

shortstr iomessage(unsigned char code);  // "we/wy nr <code> <text>"
