// Times FindFirstFileA/FindNextFileA over a folder of many files (100,000 by default), the
// way the directory list reads a large folder.
//   findbench [entries [folder]]: the folder is made and filled when it does not exist yet.
// Filling goes through CreateFileA, whose case-blind lookup of each new name reads the folder
// (as Windows' lookup does under Wine), so for a quick fixture make the files with the shell:
//   mkdir /tmp/big && cd /tmp/big && seq -f 'plik%06g.txt' 0 99999 | xargs touch
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>

int main(int argc, char** argv) {
  int count = argc > 1 ? atoi(argv[1]) : 100000;
  std::string dir;
  if (argc > 2) {
    dir = argv[2];
  } else {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    dir = std::string(temp) + "trelfind" + std::to_string(count);
  }
  if (CreateDirectoryA(dir.c_str(), NULL)) {
    DWORD t0 = GetTickCount();
    char name[32];
    for (int i = 0; i < count; i++) {
      snprintf(name, sizeof name, "\\plik%06d.txt", i % 1000000);
      std::string path = dir + name;
      HANDLE h =
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
      if (h == INVALID_HANDLE_VALUE) {
        printf("cannot make %s: %lu\n", path.c_str(), (unsigned long)GetLastError());
        return 1;
      }
      CloseHandle(h);
    }
    printf("made %d files in %lu ms\n", count, (unsigned long)(GetTickCount() - t0));
  }
  std::string pattern = dir + "\\*.*";
  for (int round = 0; round < 3; round++) {
    DWORD t0 = GetTickCount();
    WIN32_FIND_DATAA fd;
    int seen = 0;
    HANDLE h = FindFirstFileA(pattern.c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
      do seen++;
      while (FindNextFileA(h, &fd));
      FindClose(h);
    }
    printf("listed %d entries in %lu ms\n", seen, (unsigned long)(GetTickCount() - t0));
  }
  return 0;
}
