// The browser's main program: start-up, the window's two halves, the help text, the main loop
// that waits for a pick and opens it, and the hook that carries out the list's command keys.
#include "app/app.h"
#include "rt/frame.h"

ctlid listid = 0;
ctlid editid = 0;
int32_t picked = 0;
shortstr startdir = {};
char startpath[MAX_PATH] = {};
const shortstr titletext = {20, "Trelmowa wersja 1.1"};

void mainprogram() {
  rtstart();
  appinit();
  showhelp();
  dirget(0, startdir, 255);
  dirgetfull(startpath);
  do {
    filllist();
    reselect();
    waitpick();
    openpick();
  } while (!quitting);
  dirsetfull(startpath);
  ioguard();
  rtend();
}

void appinit() {
  apptitle = titletext;
  if (!initgui()) endwith(0);
  apphook = cmdhook;
  nextstyle = LBS_SORT | LBS_WANTKEYBOARDINPUT;
  listid = newcontrol(1);
  nextstyle = ES_MULTILINE | ES_AUTOVSCROLL;
  editid = newcontrol(2);
  ringadd(editid);
  ringadd(listid);
  layout();
  showcontrol(listid);
  showcontrol(editid);
  ringfocus();
  selname.len = 0;
  UpdateWindow(wndof(mainwnd));
  UpdateWindow(ctlwnd(editid));
  UpdateWindow(ctlwnd(listid));
}

// Made once at start: a later change of the window's size leaves the controls where they are.
void layout() {
  if (resizehook == nullptr) resizehook = layout;
  measure();
  if (clienth == 0 || clientw == 0) return;
  uint16_t half = clienth / 2;
  movecontrol(listid, 0, 0, clientw, half);
  movecontrol(editid, 0, half, clientw, half);
}

void showhelp() {
  viewclear();
  viewadd(mkstr("To pole edycji zawierać będzie pierwsze 20 kb pliku "));
  viewadd(mkstr("wskazanego przez naciśnięcie Entera lub dwuklik myszą na liście."));
  viewadd(
    mkstr("Gdy wybrany zostanie w ten sposób folder lub dysk - nastąpi przejście do wskazanego "
          "miejsca i wyświetlenie zawartości.\r\n\r\n"));
  viewadd(mkstr("Klawisz Backspaceprzenosi o jeden poziom w górę.\r\n"));
  viewadd(
    mkstr("Na liście najpierw umieszczane są pliki, później foldery w nawiasach kwadratowych, "
          "a następnie dyski w nawiasach \"[- -]\".\r\n"));
  viewadd(
    mkstr("Aby na liście przejść na koniec listy plików, do pierwszego folderu, naciśnij "
          "kropkę lub lewy nawias kwadratowy."));
  viewnewline();
  viewnewline();
  viewadd(mkstr("Na liście klawisze f2 lub f6 - zmiana nazwy pliku"));
  viewnewline();
  viewadd(mkstr("f8 lub delete - usuwają zaznaczony plik (nie dotyczy folderów)"));
  viewnewline();
  viewshow();
}

void waitpick() {
  picked = -1;
  while (picked < 0 && !quitting) pumpone();
}

LRESULT CALLBACK cmdhook(HWND, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_VKEYTOITEM) {
    switch (LOWORD(wp)) {
      case VK_BACK:
        goup();
        passdefault = false;
        filllist();
        reselect();
        // The refill and the focus move dispatch messages of their own through the main
        // window's procedure, which sets the switch anew: the key stays handled here.
        passdefault = false;
        return -2;
      case VK_DELETE:
      case VK_F8:
        deletesel();
        passdefault = false;
        return -2;
      case VK_F2:
      case VK_F6:
        renamesel();
        passdefault = false;
        return -2;
      default: return -1;
    }
  }
  if (msg == WM_COMMAND && HIWORD(wp) == LBN_DBLCLK) {
    picked = (int32_t)SendMessageA(ctlwnd(listid), LB_GETCURSEL, 0, 0);
    passdefault = false;
    return 0;
  }
  return 0;
}
