// The message channel of the trace: each message a window procedure is given, with its window,
// class, name, parameters and result, one line when it returns, indented by how deep it came.
#include "host/user32/user.h"
#include "host/kernel32/kernel.h"
#include <stdio.h>

namespace {

// The messages of windows.h by name; DM_GETDEFID is also WM_USER's number, which it stands for.
const struct {
  UINT msg;
  const char* name;
} names[] = {
  {WM_CREATE, "WM_CREATE"},
  {WM_DESTROY, "WM_DESTROY"},
  {WM_MOVE, "WM_MOVE"},
  {WM_SIZE, "WM_SIZE"},
  {WM_ACTIVATE, "WM_ACTIVATE"},
  {WM_SETFOCUS, "WM_SETFOCUS"},
  {WM_KILLFOCUS, "WM_KILLFOCUS"},
  {WM_ENABLE, "WM_ENABLE"},
  {WM_SETTEXT, "WM_SETTEXT"},
  {WM_GETTEXT, "WM_GETTEXT"},
  {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
  {WM_CLOSE, "WM_CLOSE"},
  {WM_QUIT, "WM_QUIT"},
  {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
  {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
  {WM_CANCELMODE, "WM_CANCELMODE"},
  {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
  {WM_VKEYTOITEM, "WM_VKEYTOITEM"},
  {WM_NCCREATE, "WM_NCCREATE"},
  {WM_NCDESTROY, "WM_NCDESTROY"},
  {WM_NCACTIVATE, "WM_NCACTIVATE"},
  {WM_GETDLGCODE, "WM_GETDLGCODE"},
  {WM_KEYDOWN, "WM_KEYDOWN"},
  {WM_KEYUP, "WM_KEYUP"},
  {WM_CHAR, "WM_CHAR"},
  {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
  {WM_SYSKEYUP, "WM_SYSKEYUP"},
  {WM_SYSCHAR, "WM_SYSCHAR"},
  {WM_INITDIALOG, "WM_INITDIALOG"},
  {WM_COMMAND, "WM_COMMAND"},
  {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
  {WM_TIMER, "WM_TIMER"},
  {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
  {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
  {WM_LBUTTONUP, "WM_LBUTTONUP"},
  {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
  {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
  {WM_RBUTTONUP, "WM_RBUTTONUP"},
  {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"},
  {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},
  {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
  {DM_GETDEFID, "DM_GETDEFID"},
  {LB_ADDSTRING, "LB_ADDSTRING"},
  {LB_INSERTSTRING, "LB_INSERTSTRING"},
  {LB_DELETESTRING, "LB_DELETESTRING"},
  {LB_RESETCONTENT, "LB_RESETCONTENT"},
  {LB_SETCURSEL, "LB_SETCURSEL"},
  {LB_GETCURSEL, "LB_GETCURSEL"},
  {LB_GETTEXT, "LB_GETTEXT"},
  {LB_GETTEXTLEN, "LB_GETTEXTLEN"},
  {LB_GETCOUNT, "LB_GETCOUNT"},
  {LB_DIR, "LB_DIR"},
  {LB_GETTOPINDEX, "LB_GETTOPINDEX"},
  {LB_FINDSTRING, "LB_FINDSTRING"},
  {LB_SETTOPINDEX, "LB_SETTOPINDEX"},
  {LB_GETITEMRECT, "LB_GETITEMRECT"},
  {LB_GETITEMDATA, "LB_GETITEMDATA"},
  {LB_SETITEMDATA, "LB_SETITEMDATA"},
  {LB_GETITEMHEIGHT, "LB_GETITEMHEIGHT"},
  {LB_FINDSTRINGEXACT, "LB_FINDSTRINGEXACT"},
  {EM_GETSEL, "EM_GETSEL"},
  {EM_SETSEL, "EM_SETSEL"},
  {EM_GETRECT, "EM_GETRECT"},
  {EM_LINESCROLL, "EM_LINESCROLL"},
  {EM_GETLINECOUNT, "EM_GETLINECOUNT"},
  {EM_LINEINDEX, "EM_LINEINDEX"},
  {EM_LINELENGTH, "EM_LINELENGTH"},
  {EM_LIMITTEXT, "EM_LIMITTEXT"},
  {EM_LINEFROMCHAR, "EM_LINEFROMCHAR"},
  {EM_SETPASSWORDCHAR, "EM_SETPASSWORDCHAR"},
  {EM_GETFIRSTVISIBLELINE, "EM_GETFIRSTVISIBLELINE"},
  {EM_GETPASSWORDCHAR, "EM_GETPASSWORDCHAR"},
  {EM_GETLIMITTEXT, "EM_GETLIMITTEXT"},
  {EM_POSFROMCHAR, "EM_POSFROMCHAR"},
  {BM_SETSTYLE, "BM_SETSTYLE"},
};

int depth;  // messages being handled, one inside another

const char* nameof(UINT m, char* buf, int cap) {
  for (const auto& n : names)
    if (n.msg == m) return n.name;
  snprintf(buf, cap, "0x%04x", m);
  return buf;
}

}  // namespace

LRESULT msgtraced(wnd* w, UINT m, WPARAM wp, LPARAM lp) {
  HWND h = w->h;
  WNDPROC proc = w->proc;
  if (!traceready(tracemsg)) return proc(h, m, wp, lp);
  // Taken before the call, which may destroy the window; the class table keeps its names.
  const char* cls = wclasses()[w->cls].name.c_str();
  depth++;
  LRESULT r = proc(h, m, wp, lp);
  depth--;
  char buf[8];
  traceline(tracemsg, "%*s0x%lx %s %s 0x%lx 0x%lx -> 0x%lx", depth * 2, "",
            (unsigned long)(UINT_PTR)h, cls, nameof(m, buf, sizeof buf), (unsigned long)wp,
            (unsigned long)lp, (unsigned long)r);
  return r;
}
