// okvero core: the window class, the main window and its procedure with the client's hook,
// the one-message pump, the client-area measure and the two message boxes.
#include "okvero/okvero.h"

shortstr classname = {6, "vermo"};
shortstr apptitle = {24, "aplikacja modułu okvero"};
WNDPROC apphook = nullptr;
void (*resizehook)() = nullptr;
bool passdefault = false;
uint32_t mainwnd = 0;
uint16_t clientw = 0, clienth = 0, baseunitx = 0, baseunity = 0;
uint32_t nextstyle = 0;
bool quitting = false;
MSG pumpmsg = {};
uint8_t focusfallback = 0;

bool initgui() {
  focusfallback = 0;
  ctlcount = 0;
  ringcount = 0;
  ringpos = 0;
  quitting = false;
  if (!regclass()) {
    infobox(mkstr("Nie można zarejestrować okna"));
    return false;
  }
  HWND w = createmain();
  mainwnd = wndval(w);
  if (w == nullptr) {
    infobox(mkstr("Błąd: nie można utworzyć głównego okna"));
    return false;
  }
  ShowWindow(w, SW_SHOW);
  UpdateWindow(w);
  return true;
}

bool regclass() {
  WNDCLASSA wc = {};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = mainproc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
  // The name carries its own NUL; the NUL-terminated copy also guards a client that forgot it.
  cstrbuf name = cstr(classname);
  wc.lpszClassName = name.c;
  return RegisterClassA(&wc) != 0;
}

HWND createmain() {
  cstrbuf name = cstr(classname);
  cstrbuf title = cstr(apptitle);
  HWND w = CreateWindowExA(0, name.c, title.c, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  if (w != nullptr) {
    ShowWindow(w, SW_SHOW);
    UpdateWindow(w);
  }
  return w;
}

LRESULT CALLBACK mainproc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  passdefault = true;
  LRESULT result = 0;
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  if (msg == WM_SETFOCUS) {
    // The main window never keeps the focus: it goes on to the ring's current control.
    passdefault = false;
    if (ringpos >= 1 && ringpos <= ringcount) SetFocus(wndof(tabring[ringpos].wnd));
  }
  if (apphook != nullptr) result = apphook(w, msg, wp, lp);
  if (passdefault) result = DefWindowProcA(w, msg, wp, lp);
  return result;
}

void pumpone() {
  if (GetMessageA(&pumpmsg, nullptr, 0, 0) != 0) {
    TranslateMessage(&pumpmsg);
    DispatchMessageA(&pumpmsg);
  } else {
    quitting = true;
  }
}

void measure() {
  RECT r = {};
  GetClientRect(wndof(mainwnd), &r);
  clientw = (uint16_t)r.right;
  clienth = (uint16_t)r.bottom;
  LONG units = GetDialogBaseUnits();
  baseunitx = LOWORD(units);
  baseunity = HIWORD(units);
}

void infobox(const shortstr& text) {
  cstrbuf body = cstr(text);
  cstrbuf caption = cstr(concat(mkstr("info - "), apptitle));
  MessageBoxA(wndof(mainwnd), body.c, caption.c, MB_OK);
}

bool askyesno(const shortstr& text) {
  cstrbuf body = cstr(text);
  cstrbuf caption = cstr(apptitle);
  return MessageBoxA(wndof(mainwnd), body.c, caption.c, MB_YESNO) == IDYES;
}
