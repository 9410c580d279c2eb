// The host list box's view in a large folder: fills it by LB_DIR 0x4033 as the browser does, then
// times each key of a filter typed and taken back (lbview), and lbchanges of 100 files made and
// removed; prints "key TEXT shown N ms T", "changes N ms T" and the memory the view added.
#include <windows.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>
#include <chrono>
#include "host/user32/lbview.h"

namespace {

double since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The process's resident memory, in KB.
long rsskb() {
  FILE* f = fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  while (fgets(line, sizeof line, f))
    if (sscanf(line, "VmRSS: %ld", &kb) == 1) break;
  fclose(f);
  return kb;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || !SetCurrentDirectoryA(argv[1])) {
    printf("usage: viewfill FOLDER FILTER\n");
    return 2;
  }
  const char* filter = argv[2];
  HWND lb = CreateWindowExA(0, "listbox", nullptr, WS_POPUP | LBS_SORT | LBS_NOTIFY, 0, 0, 400, 300,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!lb) return 3;
  SendMessageA(lb, LB_DIR, 0x4033, (LPARAM) "*.*");
  long before = rsskb();
  char typed[256] = {};
  size_t n = strlen(filter) < 255 ? strlen(filter) : 255;
  // Typed one key at a time, then taken back one at a time.
  for (size_t k = 1; k <= 2 * n; k++) {
    size_t len = k <= n ? k : 2 * n - k;
    memcpy(typed, filter, len);
    typed[len] = 0;
    lbviewspec v = {typed, false};
    auto t0 = std::chrono::steady_clock::now();
    lbview(lb, &v);
    double ms = since(t0);
    printf("key \"%s\" shown %d ms %.3f\n", typed, (int)SendMessageA(lb, LB_GETCOUNT, 0, 0), ms);
  }
  printf("view memory kb %ld\n", rsskb() - before);
  // 50 files made and 50 of the folder's removed, told in one batch, then put back.
  lbviewspec v = {filter, false};
  lbview(lb, &v);
  static char names[100][32];
  lbchange c[100];
  for (int i = 0; i < 50; i++) {
    snprintf(names[i], sizeof names[i], "nowy_%02d.txt", i);
    close(open(names[i], O_CREAT | O_WRONLY, 0644));
    c[i] = {lbadded, names[i]};
    snprintf(names[50 + i], sizeof names[50 + i], "gone_%02d.txt", i);
    c[50 + i] = {lbremoved, names[50 + i]};
  }
  auto t0 = std::chrono::steady_clock::now();
  lbchanges(lb, c, 100);
  printf("changes 100 ms %.3f\n", since(t0));
  for (int i = 0; i < 50; i++) {
    unlink(names[i]);
    c[i].kind = lbremoved;
  }
  lbchanges(lb, c, 50);
  DestroyWindow(lb);
  return 0;
}
