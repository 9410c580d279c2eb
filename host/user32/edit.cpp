// The "edit" control: single-line and multi-line text (lines end at CR LF only), the caret and
// selection, typing and the editing keys, the password echo, the text limit and notifications.
#include "host/user32/user.h"
#include <string.h>

namespace {

struct edit {
  std::string text;
  int caret = 0;
  int anchor = 0;     // the other end of the selection
  int limit = 30000;  // what Windows gives an edit before EM_LIMITTEXT; it limits typing
  BYTE pwchar = 0;
  int firstline = 0;  // multi-line: first line shown; single-line: first column shown
};

const int charw = 7;  // for mapping the pointer to characters: the dialog font's average width
const int nolimit = 0x7FFFFFFE;  // EM_LIMITTEXT of 0: as much as Windows allows

edit* get(HWND h) {
  wnd* w = wget(h);
  return w ? (edit*)w->data : 0;
}

DWORD style(HWND h) { return wget(h)->style; }
bool multi(HWND h) { return style(h) & ES_MULTILINE; }
int len(edit* e) { return (int)e->text.size(); }
int selmin(edit* e) { return e->caret < e->anchor ? e->caret : e->anchor; }
int selmax(edit* e) { return e->caret > e->anchor ? e->caret : e->anchor; }

// Line starts: a line ends at CR LF and nowhere else (a lone CR or LF is an ordinary character).
int linestart(edit* e, int line) {
  if (line <= 0) return 0;
  const std::string& t = e->text;
  int n = 0;
  for (size_t i = 0; i + 1 < t.size(); i++)
    if (t[i] == '\r' && t[i + 1] == '\n') {
      if (++n == line) return (int)i + 2;
      i++;
    }
  return -1;
}

int linecount(edit* e) {
  const std::string& t = e->text;
  int n = 1;
  for (size_t i = 0; i + 1 < t.size(); i++)
    if (t[i] == '\r' && t[i + 1] == '\n') n++, i++;
  return n;
}

int linefrom(edit* e, int pos) {
  const std::string& t = e->text;
  int n = 0;
  for (int i = 0; i + 2 <= pos && i + 1 < (int)t.size(); i++)
    if (t[i] == '\r' && t[i + 1] == '\n') n++, i++;
  return n;
}

int lineend(edit* e, int start) {
  const std::string& t = e->text;
  for (size_t i = start; i + 1 < t.size(); i++)
    if (t[i] == '\r' && t[i + 1] == '\n') return (int)i;
  return len(e);
}

int visiblelines(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  int n = r.bottom / mitemheight;
  return n < 1 ? 1 : n;
}

int visiblecols(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  int n = r.right / charw;
  return n < 1 ? 1 : n;
}

void showcaret(HWND h, edit* e) {
  if (multi(h)) {
    int line = linefrom(e, e->caret);
    int vis = visiblelines(h);
    if (line < e->firstline) e->firstline = line;
    if (line >= e->firstline + vis) e->firstline = line - vis + 1;
  } else {
    int vis = visiblecols(h);
    if (e->caret < e->firstline) e->firstline = e->caret;
    if (e->caret > e->firstline + vis) e->firstline = e->caret - vis;
  }
  wchanged(h);
}

void changed(HWND h, edit* e) {
  showcaret(h, e);
  wnotify(h, EN_UPDATE);
  wnotify(h, EN_CHANGE);
}

// Replaces the selection with s, as far as the limit lets it. As under Wine, a text that meets
// the limit is told of before the change, and the change is told of even when nothing fitted.
void replacesel(HWND h, edit* e, const std::string& s) {
  int a = selmin(e), b = selmax(e);
  long room = (long)e->limit - (len(e) - (b - a));
  if (room < 0) room = 0;
  std::string in = s;
  if ((long)in.size() > room) {
    in.resize(room);
    wnotify(h, EN_MAXTEXT);
  }
  e->text.replace(a, b - a, in);
  e->caret = e->anchor = a + (int)in.size();
  changed(h, e);
}

void moveto(HWND h, edit* e, int pos, bool extend) {
  if (pos < 0) pos = 0;
  if (pos > len(e)) pos = len(e);
  e->caret = pos;
  if (!extend) e->anchor = pos;
  showcaret(h, e);
}

int left(edit* e, int pos) {
  if (pos >= 2 && e->text[pos - 2] == '\r' && e->text[pos - 1] == '\n') return pos - 2;
  return pos > 0 ? pos - 1 : 0;
}

int right(edit* e, int pos) {
  if (pos + 1 < len(e) && e->text[pos] == '\r' && e->text[pos + 1] == '\n') return pos + 2;
  return pos < len(e) ? pos + 1 : pos;
}

int verticalmove(edit* e, int pos, int lines) {
  int line = linefrom(e, pos);
  int col = pos - linestart(e, line);
  int target = line + lines;
  int n = linecount(e);
  if (target < 0) target = 0;
  if (target >= n) target = n - 1;
  int s = linestart(e, target);
  int end = lineend(e, s);
  return s + col < end ? s + col : end;
}

void keydown(HWND h, edit* e, WPARAM vk) {
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  bool ml = multi(h);
  int c = e->caret;
  switch (vk) {
    case VK_LEFT:
      moveto(h, e, (!shift && selmin(e) != selmax(e)) ? selmin(e) : left(e, c), shift);
      break;
    case VK_RIGHT:
      moveto(h, e, (!shift && selmin(e) != selmax(e)) ? selmax(e) : right(e, c), shift);
      break;
    case VK_UP:
      if (ml)
        moveto(h, e, verticalmove(e, c, -1), shift);
      else
        moveto(h, e, left(e, c), shift);
      break;
    case VK_DOWN:
      if (ml)
        moveto(h, e, verticalmove(e, c, 1), shift);
      else
        moveto(h, e, right(e, c), shift);
      break;
    case VK_PRIOR:
      if (ml) moveto(h, e, verticalmove(e, c, -visiblelines(h)), shift);
      break;
    case VK_NEXT:
      if (ml) moveto(h, e, verticalmove(e, c, visiblelines(h)), shift);
      break;
    case VK_HOME: moveto(h, e, (ctrl || !ml) ? 0 : linestart(e, linefrom(e, c)), shift); break;
    case VK_END:
      moveto(h, e, (ctrl || !ml) ? len(e) : lineend(e, linestart(e, linefrom(e, c))), shift);
      break;
    case VK_DELETE:
      if (selmin(e) == selmax(e)) {
        if (c >= len(e)) break;
        e->anchor = right(e, c);
      }
      replacesel(h, e, "");
      break;
  }
}

void typechar(HWND h, edit* e, BYTE ch) {
  bool ml = multi(h);
  if (ch == 8) {
    if (selmin(e) == selmax(e)) {
      if (e->caret == 0) return;
      e->anchor = left(e, e->caret);
    }
    replacesel(h, e, "");
    return;
  }
  if (ch == '\r' || ch == '\n') {
    if (ml) replacesel(h, e, "\r\n");
    return;
  }
  if (ch == '\t') {
    if (ml) replacesel(h, e, "\t");
    return;
  }
  if (ch < 0x20 || ch == 0x7F) return;
  replacesel(h, e, std::string(1, (char)ch));
}

int charfrompoint(HWND h, edit* e, LPARAM lp) {
  int x = (SHORT)LOWORD(lp), y = (SHORT)HIWORD(lp);
  if (multi(h)) {
    int line = e->firstline + (y < 0 ? 0 : y / mitemheight);
    if (line >= linecount(e)) line = linecount(e) - 1;
    int s = linestart(e, line);
    int end = lineend(e, s);
    int pos = s + (x < 0 ? 0 : (x + charw / 2) / charw);
    return pos < end ? pos : end;
  }
  int pos = e->firstline + (x < 0 ? 0 : (x + charw / 2) / charw);
  return pos < len(e) ? pos : len(e);
}

}  // namespace

LRESULT CALLBACK editproc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  wnd* w = wget(h);
  if (!w) return 0;
  edit* e = (edit*)w->data;
  if (!e && m != WM_NCCREATE) return DefWindowProcA(h, m, wp, lp);
  switch (m) {
    case WM_NCCREATE:
      e = new edit();
      w->data = e;
      // As under Wine: the border leaves the style (the edit draws it), inside a dialog as a
      // client edge.
      w->frame = (w->style & WS_BORDER) != 0;
      w->style &= ~WS_BORDER;
      if ((w->style & ES_PASSWORD) && !(w->style & ES_MULTILINE)) e->pwchar = '*';
      return TRUE;
    case WM_NCDESTROY:
      delete e;
      w->data = 0;
      return 0;
    case WM_SETTEXT: {
      const char* t = lp ? (const char*)lp : "";
      e->text = t;
      if (!multi(h) && len(e) > e->limit) e->text.resize(e->limit);
      e->caret = e->anchor = 0;
      e->firstline = 0;
      wchanged(h);
      // Wine notifies for a single-line edit only.
      if (!multi(h)) {
        wnotify(h, EN_UPDATE);
        wnotify(h, EN_CHANGE);
      }
      return TRUE;
    }
    case WM_GETTEXT: {
      char* buf = (char*)lp;
      int size = (int)wp;
      if (!buf || size <= 0) return 0;
      int n = len(e) < size - 1 ? len(e) : size - 1;
      memcpy(buf, e->text.data(), n);
      buf[n] = 0;
      return n;
    }
    case WM_GETTEXTLENGTH: return len(e);
    case EM_GETSEL:
      if (wp) *(DWORD*)wp = selmin(e);
      if (lp) *(DWORD*)lp = selmax(e);
      return MAKELONG(selmin(e) > 0xFFFF ? 0xFFFF : selmin(e),
                      selmax(e) > 0xFFFF ? 0xFFFF : selmax(e));
    case EM_SETSEL: {
      int a = (int)wp, b = (int)lp;
      if (a == -1) {
        e->anchor = e->caret;
      } else {
        if (a < 0 || a > len(e)) a = len(e);
        if (b < 0 || b > len(e)) b = len(e);
        e->anchor = a;
        e->caret = b;
      }
      showcaret(h, e);
      return 0;
    }
    case EM_GETLINECOUNT: return multi(h) ? linecount(e) : 1;
    case EM_LINEINDEX: {
      if (!multi(h)) return 0;
      int line = (int)wp == -1 ? linefrom(e, e->caret) : (int)wp;
      return linestart(e, line);
    }
    case EM_LINEFROMCHAR: {
      if (!multi(h)) return 0;
      int pos = (int)wp == -1 ? e->caret : (int)wp;
      if (pos > len(e)) pos = len(e);
      return linefrom(e, pos);
    }
    case EM_LINELENGTH: {
      if (!multi(h)) return len(e);
      int pos = (int)wp == -1 ? e->caret : (int)wp;
      if (pos > len(e)) pos = len(e);
      int s = linestart(e, linefrom(e, pos));
      return lineend(e, s) - s;
    }
    case EM_LIMITTEXT: e->limit = wp ? (int)wp : nolimit; return 0;
    case EM_GETLIMITTEXT: return e->limit;
    case EM_SETPASSWORDCHAR:
      if (multi(h)) return 0;
      e->pwchar = (BYTE)wp;
      if (wp)
        w->style |= ES_PASSWORD;
      else
        w->style &= ~ES_PASSWORD;
      wchanged(h);
      return 0;
    case EM_GETPASSWORDCHAR: return e->pwchar;
    case EM_GETFIRSTVISIBLELINE: return e->firstline;
    case EM_LINESCROLL:
      if (multi(h)) {
        e->firstline += (int)lp;
        if (e->firstline > linecount(e) - 1) e->firstline = linecount(e) - 1;
        if (e->firstline < 0) e->firstline = 0;
        wchanged(h);
      }
      return multi(h);
    case EM_POSFROMCHAR: {
      int pos = (int)wp;
      if (pos > len(e)) return -1;
      if (multi(h)) {
        int line = linefrom(e, pos);
        int x = (pos - linestart(e, line)) * charw;
        return MAKELONG(x, (line - e->firstline) * mitemheight);
      }
      return MAKELONG((pos - e->firstline) * charw, 0);
    }
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (multi(h)) {
        code |= DLGC_WANTALLKEYS;
        const MSG* msg = (const MSG*)lp;
        if (msg && msg->message == WM_KEYDOWN &&
            (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN))
          code &= ~DLGC_WANTALLKEYS;
      }
      return code;
    }
    case WM_KEYDOWN: keydown(h, e, wp); return 0;
    case WM_CHAR: typechar(h, e, (BYTE)wp); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != h) SetFocus(h);
      if (!(e = get(h))) return 0;
      moveto(h, e, charfrompoint(h, e, lp), (wp & MK_SHIFT) != 0);
      fsetcapture(h);
      return 0;
    case WM_MOUSEMOVE:
      if (fcapture() == h && (wp & MK_LBUTTON)) moveto(h, e, charfrompoint(h, e, lp), true);
      return 0;
    case WM_LBUTTONUP:
      if (fcapture() == h) freleasecapture();
      return 0;
    case WM_SETFOCUS:
      wchanged(h);
      wnotify(h, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      wchanged(h);
      wnotify(h, EN_KILLFOCUS);
      return 0;
    case WM_SIZE: showcaret(h, e); return 0;
  }
  return DefWindowProcA(h, m, wp, lp);
}

bool edview(HWND h, const char** text, int* caret, int* a, int* b, int* first, BYTE* pw) {
  edit* e = get(h);
  if (!e) return false;
  *text = e->text.c_str();
  *caret = e->caret;
  *a = selmin(e);
  *b = selmax(e);
  *first = e->firstline;
  *pw = e->pwchar;
  return true;
}
