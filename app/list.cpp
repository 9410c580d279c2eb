// The directory list: the current directory as the list box's own listing formats it, the
// selected entry's index and text, and selecting again after a refill by a remembered prefix.
#include "app/app.h"

shortstr selname = {};

static HWND listwnd() { return ctlwnd(listid); }

int32_t cursel() { return (int32_t)SendMessageA(listwnd(), LB_GETCURSEL, 0, 0); }

shortstr seltext() {
  shortstr s = {};
  int32_t i = cursel();
  if (i < 0) return s;
  // Room for the longest entry, a folder of 255 characters in brackets; a longer one has no
  // NUL among its first 255 characters and so gives the empty text anyway.
  char buf[512];
  int32_t n = (int32_t)SendMessageA(listwnd(), LB_GETTEXTLEN, i, 0);
  if (n < 0 || n >= (int32_t)sizeof buf) return s;
  int32_t r = (int32_t)SendMessageA(listwnd(), LB_GETTEXT, i, (LPARAM)buf);
  if (r < 0) return s;
  for (int k = 0; k < 255; k++)
    if (buf[k] == 0) return mkstrn(buf, k);
  return s;
}

void filllist() {
  clearlist(listid);
  SendMessageA(listwnd(), LB_DIR,
               DDL_DRIVES | DDL_ARCHIVE | DDL_DIRECTORY | DDL_HIDDEN | DDL_READONLY,
               (LPARAM) "*.*");
  UpdateWindow(wndof(mainwnd));
  UpdateWindow(ctlwnd(editid));
  UpdateWindow(listwnd());
}

void selectat(int32_t index) {
  if (index >= 0) SendMessageA(listwnd(), LB_SETCURSEL, index, 0);
}

void reselect() {
  if (quitting) return;
  int32_t index = 0;
  if (selname.len > 0) {
    cstrbuf text = cstr(selname);
    index = (int32_t)SendMessageA(listwnd(), LB_FINDSTRING, (WPARAM)-1, (LPARAM)text.c);
    if (index == LB_ERR) index = 0;
  }
  selectat(index);
  SetFocus(wndof(mainwnd));
}
