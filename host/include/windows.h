// The host layer's Win32 declarations, the one header the system includes: the A-API subset
// Trelmowa uses, in the parts the platform has; each part names the files that implement it.
#pragma once
#include "windef.h"    // base types, handles, rectangles: declarations only
#include "winerror.h"  // error numbers: host/kernel32/errors.cpp
#include "winbase.h"   // kernel32: host/kernel32
#include "winuser.h"   // user32: host/user32
#include "wingdi.h"    // gdi32: host/user32/gdi.cpp
