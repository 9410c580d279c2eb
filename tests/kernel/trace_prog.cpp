// A program the trace test starts with the trace switched on: file calls and messages whose
// results the test knows.
#include <windows.h>

int main() {
  CreateFileA("missing.txt", GENERIC_READ, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  CreateDirectoryA("made", NULL);
  GetFileAttributesA("made");
  RemoveDirectoryA("made");
  HWND lb = CreateWindowExA(0, "listbox", "", WS_POPUP, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
  SendMessageA(lb, LB_ADDSTRING, 0, (LPARAM) "abc");
  SendMessageA(lb, LB_GETCOUNT, 0, 0);
  DestroyWindow(lb);
  return 0;
}
