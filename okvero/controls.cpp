// okvero control table: list boxes and edits of the main window, addressed by small numbers,
// created hidden, moved, shown, filled and given texts through their ctlid.
#include "okvero/okvero.h"

wgtct controls[maxcontrols + 1] = {};
uint8_t ctlcount = 0;

static bool validctl(ctlid id) { return id >= 1 && id <= ctlcount; }

HWND ctlwnd(ctlid id) { return validctl(id) ? wndof(controls[id].wnd) : nullptr; }

ctlid newcontrol(uint8_t kind) {
  DWORD style = nextstyle | WS_CHILD | WS_BORDER;
  const char* cls = nullptr;
  if (kind == 1) {
    cls = "listbox";
    style |= LBS_NOTIFY;
  } else if (kind == 2) {
    cls = "edit";
  }
  ctlid result = 0;
  // A full table refuses: ctlcount is one byte and the table has room for 100.
  if (cls != nullptr && ctlcount < maxcontrols) {
    HWND w = CreateWindowExA(0, cls, nullptr, style, 0, 0, 0, 0, wndof(mainwnd), nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    if (w != nullptr) {
      ctlcount++;
      controls[ctlcount].kind = kind;
      controls[ctlcount].wnd = wndval(w);
      controls[ctlcount].flag = false;
      result = ctlcount;
    }
  }
  nextstyle = 0;
  return result;
}

void movecontrol(ctlid id, uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
  if (!validctl(id)) return;
  wgtct& c = controls[id];
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
  MoveWindow(wndof(c.wnd), x, y, w, h, TRUE);
}

void showcontrol(ctlid id) {
  if (!validctl(id)) return;
  HWND w = wndof(controls[id].wnd);
  ShowWindow(w, SW_SHOW);
  UpdateWindow(w);
}

int32_t addline(ctlid id, const shortstr& text) {
  if (!validctl(id) || controls[id].kind != 1) return -10;
  cstrbuf line = cstr(text);
  return (int32_t)SendMessageA(wndof(controls[id].wnd), LB_ADDSTRING, 0, (LPARAM)line.c);
}

void clearlist(ctlid id) {
  if (!validctl(id) || controls[id].kind != 1) return;
  SendMessageA(wndof(controls[id].wnd), LB_RESETCONTENT, 0, 0);
}

bool settext(HWND w, const shortstr& text) {
  cstrbuf t = cstr(text);
  return SetWindowTextA(w, t.c) != 0;
}

bool setctltext(ctlid id, const char* text) {
  if (!validctl(id)) return false;
  return SetWindowTextA(wndof(controls[id].wnd), text) != 0;
}
