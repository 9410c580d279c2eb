// The host layer's gdi32 subset: the stock objects a window class names. The calls are
// implemented in host/user32/gdi.cpp, beside the little of user32 that a class and a layout use.
#pragma once

#define WHITE_BRUSH 0

#ifdef __cplusplus
extern "C" {
#endif

HGDIOBJ WINAPI GetStockObject(int which);

#ifdef __cplusplus
}
#endif
