// Fuzz target: the walk through the program's .res bytes that finds a resource by type, name and
// language. Whatever the bytes, it stays inside them and what it finds lies wholly inside them.
#include "fuzz/fuzz.h"
#include "fuzz/resbytes.h"
#include "host/user32/user.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!resfill(data, size, 0, 0)) return 0;
  static const LPCSTR types[] = {RT_DIALOG, "TEKST", "#5"};
  static const LPCSTR names[] = {"readstrdlg", "READSTRDLG", MAKEINTRESOURCEA(1), "#1", "x"};
  for (LPCSTR type : types)
    for (LPCSTR name : names) {
      DWORD n = 0;
      const BYTE* found = (const BYTE*)resfind(type, name, &n);
      if (!found) continue;
      need(n > 0, "found an empty resource");
      need(found >= resbytes && found + n <= resbytes + ressize, "found beyond the bytes");
    }
  return 0;
}
