// Fills a list box from a folder with LB_DIR 0x4033, as the browser's refill does, and prints the
// best time of a few runs in milliseconds: "entries N ms T".
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc < 2 || !SetCurrentDirectoryA(argv[1])) {
    printf("usage: listfill FOLDER\n");
    return 2;
  }
  HWND lb = CreateWindowExA(0, "listbox", nullptr, WS_POPUP | LBS_SORT | LBS_NOTIFY | LBS_WANTKEYBOARDINPUT, 0,
                            0, 400, 300, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!lb) return 3;
  int runs = argc > 2 ? atoi(argv[2]) : 3;
  DWORD best = 0xFFFFFFFF;
  int n = 0;
  for (int i = 0; i < runs; i++) {
    DWORD t = GetTickCount();
    SendMessageA(lb, LB_RESETCONTENT, 0, 0);
    SendMessageA(lb, LB_DIR, 0x4033, (LPARAM) "*.*");
    DWORD d = GetTickCount() - t;
    n = (int)SendMessageA(lb, LB_GETCOUNT, 0, 0);
    if (d < best) best = d;
  }
  printf("entries %d ms %lu\n", n, (unsigned long)best);
  DestroyWindow(lb);
  return 0;
}
