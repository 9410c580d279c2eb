// The little of gdi32 and of user32's resources and metrics that a window class and a layout use:
// stock objects, icons and cursors as handles, the screen's size, dialog base units.
#include "host/user32/user.h"
#include "host/front.h"

namespace {
// The stock objects are WHITE_BRUSH (0) to DEFAULT_GUI_FONT (17).
const int stockobjects = 18;
// Handles of their own kinds, as Wine's look: stock objects, icons and cursors by resource number.
const UINT_PTR stockbase = 0x00100080, iconbase = 0x00200000, cursorbase = 0x00300000;
}  // namespace

extern "C" {

HGDIOBJ WINAPI GetStockObject(int which) {
  if (which < 0 || which >= stockobjects) return 0;
  return (HGDIOBJ)(stockbase + which);
}

HICON WINAPI LoadIconA(HINSTANCE, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return 0;
  return (HICON)(iconbase | (WORD)(UINT_PTR)name);
}

HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return 0;
  return (HCURSOR)(cursorbase | (WORD)(UINT_PTR)name);
}

int WINAPI GetSystemMetrics(int which) {
  int w, h;
  frontscreen(&w, &h);
  switch (which) {
    case SM_CXSCREEN: return w;
    case SM_CYSCREEN: return h;
  }
  return 0;
}

// The system font's average character width and height, as measured under Wine.
LONG WINAPI GetDialogBaseUnits(void) { return MAKELONG(7, 16); }

}  // extern "C"
