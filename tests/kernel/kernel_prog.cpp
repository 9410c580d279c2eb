// A program the kernel tests start: holds a file with no sharing until told to stop, prints
// its arguments, folder or an environment variable, ends with a given code, or waits.
#include <windows.h>
#include <stdlib.h>
#include <string.h>

static void say(const char* s) {
  DWORD done;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), s, (DWORD)strlen(s), &done, NULL);
}

static bool there(const char* name) { return GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES; }

int main(int argc, char** argv) {
  if (argc >= 5 && strcmp(argv[1], "hold") == 0) {
    // hold FILE READY STOP: FILE open with no sharing; READY made once it is; until STOP.
    HANDLE h = CreateFileA(argv[2], GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE) return 1;
    HANDLE r =
      CreateFileA(argv[3], GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
    if (r == INVALID_HANDLE_VALUE) return 2;
    CloseHandle(r);
    for (int i = 0; i < 3000 && !there(argv[4]); i++) Sleep(10);
    CloseHandle(h);
    return 0;
  }
  if (argc >= 2 && strcmp(argv[1], "args") == 0) {
    for (int i = 2; i < argc; i++) {
      say("[");
      say(argv[i]);
      say("]\n");
    }
    return 0;
  }
  if (argc >= 2 && strcmp(argv[1], "cwd") == 0) {
    char buf[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, buf);
    say(buf);
    return 0;
  }
  if (argc >= 3 && strcmp(argv[1], "env") == 0) {
    char buf[256];
    if (GetEnvironmentVariableA(argv[2], buf, sizeof buf) == 0) return 4;
    say(buf);
    return 0;
  }
  if (argc >= 3 && strcmp(argv[1], "exit") == 0) ExitProcess((UINT)atoi(argv[2]));
  if (argc >= 2 && strcmp(argv[1], "wait") == 0) {
    Sleep(30000);
    return 0;
  }
  if (argc >= 2 && strcmp(argv[1], "stdio") == 0) {
    // Copies standard input to standard output, then reports on standard error.
    char buf[256];
    DWORD got, done;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buf, sizeof buf, &got, NULL) && got)
      WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), buf, got, &done, NULL);
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), "done", 4, &done, NULL);
    return 0;
  }
  return 99;
}
