// The window classes of the host layer: the system classes (button, edit, static, list box,
// dialog) with their procedures, and the classes a program registers, found by name or atom.
#include "host/user32/user.h"
#include <string.h>
#include <strings.h>

namespace {

// The system classes, at these places of the class table; the program's own come after them.
enum { clsbutton, clsedit, clsstatic, clslistbox, clsdialog, syscount };
// The atoms of registered classes: from here on, by their place in the class table.
const UINT_PTR atomfirst = 0xC000;

std::vector<wclass> classes;

void sysclass(int at, const char* name, WNDPROC proc, int kind) {
  wclass& c = classes[at];
  c.name = name;
  memset(&c.wc, 0, sizeof c.wc);
  // Every system class takes double-clicks.
  c.wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
  c.wc.lpfnWndProc = proc;
  c.kind = kind;
}

void ensureclasses() {
  if (!classes.empty()) return;
  classes.resize(syscount);
  sysclass(clsbutton, "Button", buttonproc, kbutton);
  sysclass(clsedit, "Edit", editproc, kedit);
  sysclass(clsstatic, "Static", staticproc, kstatic);
  sysclass(clslistbox, "ListBox", listboxproc, klistbox);
  sysclass(clsdialog, "#32770", dialogproc, kdialog);
}

}  // namespace

std::vector<wclass>& wclasses() {
  ensureclasses();
  return classes;
}

int wfindclass(LPCSTR name) {
  ensureclasses();
  if (IS_INTRESOURCE(name)) {
    UINT_PTR atom = (UINT_PTR)name;
    switch (atom) {
      case atombutton: return clsbutton;
      case atomedit: return clsedit;
      case atomstatic: return clsstatic;
      case atomlistbox: return clslistbox;
      case atomdialog: return clsdialog;
    }
    if (atom >= atomfirst && atom - atomfirst < classes.size()) return (int)(atom - atomfirst);
    return -1;
  }
  for (size_t i = classes.size(); i-- > 0;)
    if (strcasecmp(classes[i].name.c_str(), name) == 0) return (int)i;
  return -1;
}

extern "C" {

ATOM WINAPI RegisterClassA(const WNDCLASSA* wc) {
  ensureclasses();
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  for (size_t i = 0; i < classes.size(); i++)
    if (!(classes[i].wc.style & CS_GLOBALCLASS) &&
        strcasecmp(classes[i].name.c_str(), wc->lpszClassName) == 0) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  wclass c;
  c.name = wc->lpszClassName;
  c.wc = *wc;
  c.wc.lpszClassName = 0;
  c.wc.lpszMenuName = 0;
  c.kind = kgeneric;
  classes.push_back(c);
  return (ATOM)(atomfirst + classes.size() - 1);
}

int WINAPI GetClassNameA(HWND h, LPSTR buf, int size) {
  wnd* w = wget(h);
  if (!w) return 0;
  return (int)wgettext(classes[w->cls].name, (WPARAM)size, (LPARAM)buf);
}

}  // extern "C"
