// Dialogs: windows made from a classic DLGTEMPLATE, the modal loop of DialogBoxParamA, the
// dialog manager's keys (Tab, arrows, Enter, Escape, mnemonics) and the default dialog procedure.
#include "host/user32/user.h"
#include "host/kernel32/codepage.h"
#include "host/front.h"
#include <string.h>

namespace {

struct dialog {
  DLGPROC proc = 0;  // the program's own procedure
  bool ended = false;
  INT_PTR result = 0;
  HWND savedfocus = 0;
  HWND owner = 0;
  bool ownerwasenabled = false;
};

// The average character of a template's font, "MS Shell Dlg" 8 as Wine has it, in pixels.
const int fontw = 7, fonth = 13;

dialog* get(HWND h) {
  wnd* w = wget(h);
  return w && w->kind == kdialog ? (dialog*)w->data : 0;
}

int muldiv(int a, int b, int c) {
  long long v = (long long)a * b;
  return (int)(v >= 0 ? (v + c / 2) / c : -((-v + c / 2) / c));
}

// The template's parts, read in order inside its size. A read past the end gives 0 and marks the
// template bad; nothing beyond it is ever looked at.
struct reader {
  const BYTE* base;
  size_t size;
  size_t at;
  bool bad;
  // The next n bytes, or null when the template ends before them: it is then bad, and nothing
  // more of it is read.
  const BYTE* skip(size_t n) {
    if (size - at < n) {
      bad = true;
      at = size;
      return 0;
    }
    at += n;
    return base + at - n;
  }
  WORD word() {
    WORD v = 0;
    if (const BYTE* p = skip(2)) memcpy(&v, p, 2);
    return v;
  }
  DWORD dword() {
    DWORD v = 0;
    if (const BYTE* p = skip(4)) memcpy(&v, p, 4);
    return v;
  }
  void align() { skip(((at + 3) & ~(size_t)3) - at); }
  // A name: none (0), an ordinal (0xFFFF, n) or a UTF-16 string, made CP1250.
  bool sz(std::string* s, WORD* ord) {
    s->clear();
    *ord = 0;
    WORD first = word();
    if (first == 0) return false;
    if (first == 0xFFFF) {
      *ord = word();
      return true;
    }
    for (WORD c = first; c && !bad; c = word()) { s->push_back(cpchar(c)); }
    return true;
  }
};

bool tabbable(wnd* k) {
  return k && (k->style & WS_TABSTOP) && (k->style & WS_VISIBLE) && !(k->style & WS_DISABLED);
}

bool groupable(wnd* k) { return k && (k->style & WS_VISIBLE) && !(k->style & WS_DISABLED); }

// The next control after ctl (the first with none) that Tab, or Shift+Tab, goes to.
HWND nexttab(HWND dlg, HWND ctl, bool previous) {
  wnd* d = wget(dlg);
  if (!d || d->kids.empty()) return 0;
  const std::vector<HWND>& k = d->kids;
  int n = (int)k.size();
  int at = -1;
  for (int i = 0; i < n; i++)
    if (k[i] == ctl) at = i;
  if (at < 0) at = previous ? 0 : n - 1;
  for (int s = 1; s <= n; s++) {
    int i = ((at + (previous ? -s : s)) % n + n) % n;
    if (tabbable(wget(k[i]))) return k[i];
  }
  return 0;
}

// The next control of ctl's group that an arrow key goes to.
HWND nextingroup(HWND dlg, HWND ctl, bool previous) {
  wnd* d = wget(dlg);
  if (!d || d->kids.empty()) return 0;
  const std::vector<HWND>& k = d->kids;
  int n = (int)k.size();
  int at = 0;
  for (int i = 0; i < n; i++)
    if (k[i] == ctl) at = i;
  // The group: from the control with WS_GROUP at or before this one to the next WS_GROUP.
  int first = at;
  while (first > 0 && !(wget(k[first])->style & WS_GROUP)) first--;
  int last = at + 1;
  while (last < n && !(wget(k[last])->style & WS_GROUP)) last++;
  int size = last - first;
  for (int s = 1; s <= size; s++) {
    int i = first + (((at - first) + (previous ? -s : s)) % size + size) % size;
    if (groupable(wget(k[i]))) return k[i];
  }
  return ctl;
}

// Push buttons take the default style while they have the focus; elsewhere it is OK's, the
// dialog's default button.
void setdefbutton(HWND dlg, HWND focused) {
  wnd* d = wget(dlg);
  dialog* dd = get(dlg);
  if (!d || !dd) return;
  HWND def = 0;
  LRESULT code = focused ? SendMessageA(focused, WM_GETDLGCODE, 0, 0) : 0;
  if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
    def = focused;
  else
    def = GetDlgItem(dlg, IDOK);
  std::vector<HWND> kids = d->kids;
  for (HWND k : kids) {
    LRESULT c = SendMessageA(k, WM_GETDLGCODE, 0, 0);
    if (k == def && (c & DLGC_UNDEFPUSHBUTTON))
      SendMessageA(k, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    else if (k != def && (c & DLGC_DEFPUSHBUTTON))
      SendMessageA(k, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  }
}

void dlgfocus(HWND dlg, HWND ctl) {
  if (!ctl) return;
  if (SendMessageA(ctl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(ctl, EM_SETSEL, 0, -1);
  SetFocus(ctl);
  setdefbutton(dlg, ctl);
}

HWND firsttab(HWND dlg) { return nexttab(dlg, 0, false); }

void restorefocus(HWND dlg) {
  dialog* dd = get(dlg);
  if (!dd || dd->ended) return;
  HWND f = dd->savedfocus;
  if (!f || !wischild(dlg, f) || !IsWindowEnabled(f)) f = firsttab(dlg);
  if (f) SetFocus(f);
}

// The letter after a single &, upper case, or 0.
int mnemonic(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); i++)
    if (text[i] == '&') {
      if (text[i + 1] == '&') {
        i++;
        continue;
      }
      return cpupper((BYTE)text[i + 1]);
    }
  return 0;
}

// A typed letter that a control's text marks with & acts on that control.
bool mnemonickey(HWND dlg, BYTE ch) {
  wnd* d = wget(dlg);
  if (!d) return false;
  int want = cpupper(ch);
  std::vector<HWND> kids = d->kids;
  size_t n = kids.size();
  size_t start = 0;
  HWND f = GetFocus();
  for (size_t i = 0; i < n; i++)
    if (kids[i] == f) start = i + 1;
  for (size_t k = 0; k < n; k++) {
    HWND c = kids[(start + k) % n];
    wnd* w = wget(c);
    if (!groupable(w)) continue;
    LRESULT code = SendMessageA(c, WM_GETDLGCODE, 0, 0);
    if ((code & DLGC_STATIC) && (w->style & SS_NOPREFIX)) continue;
    if (mnemonic(w->text) != want) continue;
    if (code & DLGC_STATIC) {
      // A label: the next control that takes the focus.
      HWND next = nexttab(dlg, c, false);
      if (next) dlgfocus(dlg, next);
      return true;
    }
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
      SendMessageA(dlg, WM_COMMAND, MAKELONG((WORD)w->id, BN_CLICKED), (LPARAM)c);
      return true;
    }
    dlgfocus(dlg, c);
    return true;
  }
  return false;
}

// The dialog manager's keys for a message of the modal loop: Tab, the arrows, Enter, Escape
// and the mnemonics act on the dialog; everything else of the dialog's is dispatched as usual.
// False for a message of another window, which the caller dispatches.
bool dlgmessage(HWND dlg, MSG* msg) {
  if (!msg || !wget(dlg)) return false;
  if (msg->hwnd != dlg && !wischild(dlg, msg->hwnd)) return false;
  HWND f = GetFocus();
  switch (msg->message) {
    case WM_KEYDOWN: {
      LRESULT code = SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, (LPARAM)msg);
      if (code & DLGC_WANTMESSAGE) break;
      switch (msg->wParam) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          dlgfocus(dlg, nexttab(dlg, f, GetKeyState(VK_SHIFT) < 0));
          return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
          if (code & DLGC_WANTARROWS) break;
          if (f) {
            HWND next = nextingroup(dlg, f, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
            if (next && next != f) dlgfocus(dlg, next);
          }
          return true;
        case VK_ESCAPE:
          SendMessageA(dlg, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED),
                       (LPARAM)GetDlgItem(dlg, IDCANCEL));
          return true;
        case VK_RETURN: {
          if (f && wischild(dlg, f) &&
              (SendMessageA(f, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
            if (IsWindowEnabled(f))
              SendMessageA(dlg, WM_COMMAND, MAKELONG(GetDlgCtrlID(f), BN_CLICKED), (LPARAM)f);
            return true;
          }
          LRESULT def = SendMessageA(dlg, DM_GETDEFID, 0, 0);
          WORD id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
          HWND b = GetDlgItem(dlg, id);
          if (!b || IsWindowEnabled(b))
            SendMessageA(dlg, WM_COMMAND, MAKELONG(id, BN_CLICKED), (LPARAM)b);
          return true;
        }
      }
      break;
    }
    case WM_CHAR: {
      LRESULT code = SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, (LPARAM)msg);
      if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) break;
      if (msg->wParam == '\t' && (code & DLGC_WANTTAB)) break;
      if (mnemonickey(dlg, (BYTE)msg->wParam)) return true;
      break;
    }
    case WM_SYSCHAR:
      if (mnemonickey(dlg, (BYTE)msg->wParam)) return true;
      break;
  }
  TranslateMessage(msg);
  DispatchMessageA(msg);
  return true;
}

}  // namespace

void dlgsetproc(HWND dlg, DLGPROC proc) {
  if (dialog* dd = get(dlg)) dd->proc = proc;
}

static HWND dlgcreate(HINSTANCE inst, const void* tmpl, size_t size, HWND owner, DLGPROC proc,
                      LPARAM param) {
  if (!tmpl) return 0;
  reader r = {(const BYTE*)tmpl, size, 0, false};
  DWORD style = r.dword();
  DWORD exstyle = r.dword();
  if ((style >> 16) == 0xFFFF) return 0;  // the extended form is not used here
  WORD n = r.word();
  short x = (short)r.word(), y = (short)r.word(), cx = (short)r.word(), cy = (short)r.word();
  std::string menu, cls, title, face;
  WORD menuord, clsord, titleord;
  r.sz(&menu, &menuord);
  bool hascls = r.sz(&cls, &clsord);
  r.sz(&title, &titleord);
  int bx = LOWORD(GetDialogBaseUnits()), by = HIWORD(GetDialogBaseUnits());
  if (style & DS_SETFONT) {
    r.word();  // point size
    WORD faceord;
    r.sz(&face, &faceord);
    bx = fontw;
    by = fonth;
  }
  if (r.bad) return 0;
  int cw = muldiv(cx, bx, 4), ch = muldiv(cy, by, 8);
  DWORD wstyle = (style | DS_3DLOOK) & ~WS_VISIBLE;
  DWORD wex = exstyle | WS_EX_CONTROLPARENT | WS_EX_WINDOWEDGE;
  if (style & DS_MODALFRAME) wex |= WS_EX_DLGMODALFRAME;
  // The window's frame around the client area the template gives.
  int l, t, rr, b;
  wframefor(wstyle, wex, &l, &t, &rr, &b);
  int ww = cw + l + rr, wh = ch + t + b;
  int px, py;
  int sw, sh;
  frontscreen(&sw, &sh);
  if (style & DS_CENTER) {
    px = (sw - ww) / 2;
    py = (sh - wh) / 2;
  } else {
    // Where Wine puts it: the template's position from just inside the owner's corner.
    RECT orc = {0, 0, 0, 0};
    if (owner) GetWindowRect(owner, &orc);
    px = orc.left + 1 + muldiv(x, bx, 4);
    py = orc.top + 1 + muldiv(y, by, 8);
  }
  HWND dlg = CreateWindowExA(wex, hascls && !clsord ? cls.c_str() : "#32770", title.c_str(), wstyle,
                             px, py, ww, wh, owner, 0, inst, 0);
  if (!dlg) return 0;
  dlgsetproc(dlg, proc);
  if (dialog* dd = get(dlg)) dd->owner = owner;
  for (WORD i = 0; i < n; i++) {
    r.align();
    DWORD is = r.dword();
    DWORD iex = r.dword();
    short ix = (short)r.word(), iy = (short)r.word(), icx = (short)r.word(), icy = (short)r.word();
    WORD id = r.word();
    std::string icls, itext;
    WORD iclsord, itextord;
    r.sz(&icls, &iclsord);
    r.sz(&itext, &itextord);
    WORD extra = r.word();
    const void* data = r.skip(extra);
    if (!extra) data = 0;
    if (r.bad) {
      DestroyWindow(dlg);
      return 0;
    }
    LPCSTR cname = iclsord ? (LPCSTR)MAKEINTRESOURCEA(iclsord) : icls.c_str();
    DWORD cs = is | WS_CHILD;
    DWORD cex = iex | WS_EX_NOPARENTNOTIFY;  // as dialogs give their items
    if (iclsord == atomedit && (cs & WS_BORDER)) cex |= WS_EX_CLIENTEDGE;
    HWND c = CreateWindowExA(cex, cname, itextord ? "" : itext.c_str(), cs, muldiv(ix, bx, 4),
                             muldiv(iy, by, 8), muldiv(icx, bx, 4), muldiv(icy, by, 8), dlg,
                             (HMENU)(UINT_PTR)id, inst, (LPVOID)data);
    if (!c && !(style & DS_NOFAILCREATE)) {
      DestroyWindow(dlg);
      return 0;
    }
  }
  if (!wget(dlg)) return 0;
  HWND first = firsttab(dlg);
  if (SendMessageA(dlg, WM_INITDIALOG, (WPARAM)first, param) && wget(dlg)) {
    first = firsttab(dlg);
    if (first) dlgfocus(dlg, first);
  }
  if (wget(dlg) && (style & WS_VISIBLE)) ShowWindow(dlg, SW_SHOWNORMAL);
  return wget(dlg) ? dlg : 0;
}

INT_PTR dlgrun(HWND dlg, HWND owner, bool ownerwasenabled) {
  dialog* dd = get(dlg);
  if (!dd) return -1;
  dd->owner = owner;
  dd->ownerwasenabled = ownerwasenabled;
  if (!IsWindowVisible(dlg)) ShowWindow(dlg, SW_SHOWNORMAL);
  MSG m;
  while ((dd = get(dlg)) && !dd->ended) {
    if (!GetMessageA(&m, 0, 0, 0)) {
      // The quit message ends the dialog and goes on to the loop outside.
      PostQuitMessage((int)m.wParam);
      break;
    }
    if (!dlgmessage(dlg, &m)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  INT_PTR result = (dd = get(dlg)) ? dd->result : -1;
  if (owner && ownerwasenabled && !IsWindowEnabled(owner)) EnableWindow(owner, TRUE);
  if (wget(dlg)) DestroyWindow(dlg);
  return result;
}

// A modal dialog from a template of size bytes: -1 when it cannot be made.
static INT_PTR dlgbox(HINSTANCE inst, const void* tmpl, size_t size, HWND owner, DLGPROC proc,
                      LPARAM param) {
  if (owner && !wget(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);  // no dialog for an owner that is not there
    return -1;
  }
  HWND top = owner ? wtoplevel(owner) : 0;
  bool wasenabled = top && IsWindowEnabled(top);
  if (wasenabled) EnableWindow(top, FALSE);
  HWND dlg = dlgcreate(inst, tmpl, size, top, proc, param);
  if (!dlg) {
    if (wasenabled) EnableWindow(top, TRUE);
    return -1;
  }
  return dlgrun(dlg, top, wasenabled);
}

LRESULT CALLBACK dialogproc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  wnd* w = wget(h);
  if (!w) return 0;
  if (m == WM_NCCREATE) {
    w->data = new dialog();
    return TRUE;
  }
  dialog* dd = (dialog*)w->data;
  if (m == WM_NCDESTROY) {
    delete dd;
    w->data = 0;
    return 0;
  }
  if (dd && dd->proc) {
    INT_PTR r = dd->proc(h, m, wp, lp);
    if (!wget(h)) return 0;
    // Handled: WM_INITDIALOG's answer is the procedure's own; any other message's is 0, the
    // message result a procedure could set and these never do.
    if (r) return m == WM_INITDIALOG ? r : 0;
    dd = (dialog*)w->data;
  }
  if (!dd) return DefWindowProcA(h, m, wp, lp);
  switch (m) {
    case WM_INITDIALOG: return 0;
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(h, IDCANCEL);
      if (!cancel || IsWindowEnabled(cancel))
        PostMessageA(h, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), (LPARAM)cancel);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE)
        restorefocus(h);
      else if (GetFocus() && wischild(h, GetFocus()))
        dd->savedfocus = GetFocus();
      return 0;
    case WM_SETFOCUS: restorefocus(h); return 0;
    case WM_KILLFOCUS: return 0;
    case DM_GETDEFID: return dd->ended ? 0 : MAKELONG(IDOK, DC_HASDEFID);
  }
  return DefWindowProcA(h, m, wp, lp);
}

extern "C" {

HWND WINAPI GetDlgItem(HWND dlg, int id) {
  wnd* w = wget(dlg);
  if (!w) return 0;
  for (HWND k : w->kids) {
    wnd* c = wget(k);
    if (c && (WORD)c->id == (WORD)id) return k;
  }
  return 0;
}

int WINAPI GetDlgCtrlID(HWND h) {
  wnd* w = wget(h);
  return w && (w->style & WS_CHILD) ? (int)w->id : 0;
}

BOOL WINAPI SetDlgItemTextA(HWND dlg, int id, LPCSTR text) {
  HWND c = GetDlgItem(dlg, id);
  return c ? SetWindowTextA(c, text) : FALSE;
}

BOOL WINAPI EndDialog(HWND dlg, INT_PTR result) {
  dialog* dd = get(dlg);
  if (!dd) return FALSE;
  dd->result = result;
  dd->ended = true;
  if (dd->owner && dd->ownerwasenabled) EnableWindow(dd->owner, TRUE);
  HWND f = GetFocus();
  if (f && wischild(dlg, f)) SetFocus(dlg);
  // Hidden at once; hiding the active window activates its owner, which takes the focus.
  ShowWindow(dlg, SW_HIDE);
  return TRUE;
}

INT_PTR WINAPI DialogBoxParamA(HINSTANCE inst, LPCSTR name, HWND owner, DLGPROC proc,
                               LPARAM param) {
  DWORD size;
  const void* tmpl = resfind(RT_DIALOG, name, &size);
  if (!tmpl) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return -1;
  }
  return dlgbox(inst, tmpl, size, owner, proc, param);
}

}  // extern "C"
