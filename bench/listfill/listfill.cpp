// Fills a list box from a folder with LB_DIR 0x4033, once, in a new process, as the browser's
// first refill does, and prints "entries N ms T"; with "list" it prints the entries instead, with
// "find TEXT" it then times LB_FINDSTRING of TEXT from the top, as one key of type-ahead searches,
// and prints "found INDEX ms T".
#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <chrono>

int main(int argc, char** argv) {
  if (argc < 2 || !SetCurrentDirectoryA(argv[1])) {
    printf("usage: listfill FOLDER [list | find TEXT]\n");
    return 2;
  }
  bool list = argc > 2 && strcmp(argv[2], "list") == 0;
  const char* find = argc > 3 && strcmp(argv[2], "find") == 0 ? argv[3] : nullptr;
  HWND lb =
    CreateWindowExA(0, "listbox", nullptr, WS_POPUP | LBS_SORT | LBS_NOTIFY | LBS_WANTKEYBOARDINPUT,
                    0, 0, 400, 300, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!lb) return 3;
  // Only the first fill is timed: what a user waits for when the browser opens a folder is a
  // process that has not yet grown its heap or touched its pages.
  DWORD t = GetTickCount();
  SendMessageA(lb, LB_DIR, 0x4033, (LPARAM) "*.*");
  DWORD ms = GetTickCount() - t;
  int n = (int)SendMessageA(lb, LB_GETCOUNT, 0, 0);
  if (find) {
    // A search takes well under the tick of GetTickCount: timed by the steady clock.
    auto t0 = std::chrono::steady_clock::now();
    int at = (int)SendMessageA(lb, LB_FINDSTRING, (WPARAM)-1, (LPARAM)find);
    std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - t0;
    printf("found %d ms %.3f\n", at, took.count());
  } else if (list) {
    static char text[MAX_PATH + 8];
    for (int i = 0; i < n; i++)
      if (SendMessageA(lb, LB_GETTEXTLEN, i, 0) < (LRESULT)sizeof text) {
        SendMessageA(lb, LB_GETTEXT, i, (LPARAM)text);
        printf("%s\n", text);
      }
  } else {
    printf("entries %d ms %lu\n", n, (unsigned long)ms);
  }
  DestroyWindow(lb);
  return 0;
}
