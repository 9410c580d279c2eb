// Fuzz target: dialogs made from any template, as DialogBoxParamA finds one among the program's
// resources; the template is the last of the bytes, so reading past its end is an ASan report.
#include "fuzz/fuzz.h"
#include "fuzz/resbytes.h"
#include "host/front.h"

namespace {

const INT_PTR ended = 7;

// A .res entry's header: type RT_DIALOG, name 1, Polish, for the template that follows.
struct resheader {
  DWORD datasize, headersize;
  WORD typeff, type, nameff, name;
  DWORD dataversion;
  WORD memflags, language;
  DWORD version, characteristics;
};

INT_PTR CALLBACK endatonce(HWND dlg, UINT m, WPARAM, LPARAM) {
  if (m != WM_INITDIALOG) return FALSE;
  EndDialog(dlg, ended);
  return TRUE;
}

// What a template's controls may leave behind: posted messages and windows not made a dialog's.
void sweep() {
  MSG m;
  while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) {}
  HWND tops[64];
  int n = hostwindows(tops, 64);
  for (int i = 0; i < n; i++) DestroyWindow(tops[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  resheader h = {(DWORD)size, sizeof h, 0xFFFF, 5, 0xFFFF, 1, 0, 0x1030, 0x415, 0, 0};
  if (!resfill(&h, sizeof h, data, size)) return 0;
  INT_PTR r = DialogBoxParamA(0, MAKEINTRESOURCEA(1), 0, endatonce, 0);
  need(r == ended || r == -1, "a dialog's result other than its own or -1");
  sweep();
  return 0;
}
