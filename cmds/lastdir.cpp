// A text written whole or not at all: into a new file beside the one named, then renamed into
// its place, so that a shell reading it meets the old text or the new one.
#include <stdio.h>
#include <string.h>
#include "cmds/cmds.h"

bool wholewrite(const char* winfile, const char* bytes, int n) {
  char fresh[MAX_PATH];
  int len =
    snprintf(fresh, sizeof fresh, "%s.%lu.new", winfile, (unsigned long)GetCurrentProcessId());
  if (len < 0 || len >= (int)sizeof fresh) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  HANDLE h = CreateFileA(fresh, GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD done = 0;
  bool ok = WriteFile(h, bytes, (DWORD)n, &done, NULL) && done == (DWORD)n;
  DWORD err = ok ? 0 : GetLastError();
  if (!CloseHandle(h) && ok) {
    ok = false;
    err = GetLastError();
  }
  if (ok && MoveFileExA(fresh, winfile, MOVEFILE_REPLACE_EXISTING)) return true;
  if (ok) err = GetLastError();
  DeleteFileA(fresh);
  SetLastError(err ? err : ERROR_WRITE_FAULT);
  return false;
}
