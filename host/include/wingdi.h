// The host layer's gdi32 subset: the stock objects a window class names. The calls are
// implemented in host/user32/gdi.cpp, beside the little of user32 that a class and a layout use.
#pragma once

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

#ifdef __cplusplus
extern "C" {
#endif

HGDIOBJ WINAPI GetStockObject(int which);
BOOL WINAPI DeleteObject(HGDIOBJ obj);

#ifdef __cplusplus
}
#endif
