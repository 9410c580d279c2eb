// What a front-end reads to draw a window: one view per window, filled from the window record
// and the control's own state.
#include "host/user32/user.h"
#include "host/front.h"
#include <string.h>

bool lbview(HWND h, int* n, int* sel, int* top, int* itemh);
const char* lbitem(HWND h, int i);
bool edview(HWND h, int* caret, int* a, int* b, int* first, BYTE* pw);
bool btnview(HWND h, bool* pushed, int* check);

namespace {
std::string echo;  // a password edit's text as it shows
}

bool hostlook(HWND h, hostview* v) {
  wnd* w = wget(h);
  if (!w || !v) return false;
  memset(v, 0, sizeof *v);
  static const int kinds[] = {viewgeneric, viewlistbox, viewedit, viewbutton, viewstatic, viewdialog};
  v->kind = kinds[w->kind];
  v->cls = wclasses()[w->cls].name.c_str();
  v->text = w->text.c_str();
  v->style = w->style;
  v->exstyle = w->exstyle;
  GetWindowRect(h, &v->window);
  POINT o;
  wclientorigin(w, &o);
  RECT cr;
  wclient(w, &cr);
  v->client.left = o.x;
  v->client.top = o.y;
  v->client.right = o.x + cr.right;
  v->client.bottom = o.y + cr.bottom;
  v->visible = wvisible(w);
  v->enabled = wenabled(w);
  v->focused = GetFocus() == h;
  v->active = GetActiveWindow() == h;
  v->border = (w->style & WS_BORDER) || (w->exstyle & WS_EX_CLIENTEDGE) || w->frame;
  v->caption = !(w->style & WS_CHILD) && (w->style & WS_CAPTION) == WS_CAPTION;
  v->cursel = -1;
  if (w->kind == klistbox) lbview(h, &v->count, &v->cursel, &v->topindex, &v->itemheight);
  if (w->kind == kedit) {
    BYTE pw = 0;
    char buf[1];
    (void)buf;
    v->multiline = (w->style & ES_MULTILINE) != 0;
    int len = (int)wsend(h, WM_GETTEXTLENGTH, 0, 0);
    static std::string text;
    text.assign(len + 1, 0);
    wsend(h, WM_GETTEXT, len + 1, (LPARAM)&text[0]);
    text.resize(len);
    edview(h, &v->caret, &v->selstart, &v->selend, &v->firstline, &pw);
    if (pw) {
      echo.assign(text.size(), (char)pw);
      v->text = echo.c_str();
    } else {
      v->text = text.c_str();
    }
  }
  if (w->kind == kbutton) {
    int check;
    btnview(h, &v->pushed, &check);
    v->defbutton = (w->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  }
  return true;
}

const char* hostitem(HWND h, int i) { return lbitem(h, i); }
