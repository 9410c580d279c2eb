// The front-end's side of user32: the windows it draws and the view of each, filled from the
// window record and the control's own state, and the few things a front-end asks of windows.
#include "host/user32/user.h"
#include "host/front.h"
#include <string.h>

namespace {
std::string echo;  // a password edit's text as it shows
}

// ---- Which windows ----

// The front-end answers frontscreen with the new size from now on; what shows is drawn again.
void hostresize(int, int) {
  for (HWND t : wtops()) wchanged(t);
}

int hostwindows(HWND* out, int max) {
  const std::vector<HWND>& tops = wtops();
  int n = 0;
  for (size_t i = tops.size(); i-- > 0 && n < max;) out[n++] = tops[i];
  return n;
}

int hostkids(HWND h, HWND* out, int max) {
  wnd* w = wget(h);
  if (!w) return 0;
  int n = 0;
  for (size_t i = 0; i < w->kids.size() && n < max; i++) out[n++] = w->kids[i];
  return n;
}

// The lowest shown window with a sizing frame: the browser's main window is the one window a
// person may resize, where a dialog or a message box has a fixed frame.
HWND hostmain() {
  const std::vector<HWND>& tops = wtops();
  for (size_t i = tops.size(); i-- > 0;) {
    wnd* w = wget(tops[i]);
    if (w && wvisible(w) && (w->style & WS_THICKFRAME)) return tops[i];
  }
  return 0;
}

// ---- What each shows ----

bool hostlook(HWND h, hostview* v) {
  wnd* w = wget(h);
  if (!w || !v) return false;
  memset(v, 0, sizeof *v);
  static const int kinds[] = {viewgeneric, viewlistbox, viewedit,
                              viewbutton,  viewstatic,  viewdialog};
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
  if (w->kind == klistbox) {
    lbview(h, &v->count, &v->cursel, &v->topindex, &v->unread);
    v->itemheight = mitemheight;
  }
  if (w->kind == kedit) {
    edlook e = {};
    v->multiline = (w->style & ES_MULTILINE) != 0;
    if (edview(h, &e)) {
      v->text = e.text;
      v->caret = e.caret;
      v->selstart = e.selstart;
      v->selend = e.selend;
      v->firstline = e.firstline;
      v->firstcol = e.firstcol;
      v->format = {o.x + e.format.left, o.y + e.format.top, o.x + e.format.right,
                   o.y + e.format.bottom};
      v->rows = e.rows;
      v->nrows = e.nrows;
      v->caretrow = e.caretrow;
    }
    if (e.pwchar) {
      echo.assign(strlen(v->text), (char)e.pwchar);
      v->text = echo.c_str();
    }
  }
  if (w->kind == kbutton) {
    btnview(h, &v->pushed);
    v->defbutton = (w->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  }
  return true;
}

const char* hostitem(HWND h, int i) { return lbitem(h, i); }

// ---- What a front-end asks of them ----

void hostmove(HWND h, int x, int y, int cx, int cy) { MoveWindow(h, x, y, cx, cy, TRUE); }

void hostscroll(HWND list, int top) { SendMessageA(list, LB_SETTOPINDEX, (WPARAM)top, 0); }

bool hostshown(HWND edit, int cols) {
  wnd* w = wget(edit);
  return w && w->kind == kedit && edshown(edit, cols);
}

void hostquit(HWND h) { PostMessageA(h, WM_CLOSE, 0, 0); }
