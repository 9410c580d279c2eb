// Fuzz target: the one Windows name of every host name and the way back. Each host name comes
// back from its Windows name (so no two share one), and no name, either way, reaches outside the
// folder it is in: no separator, no "." or ".." but for those names themselves.
#include "fuzz/fuzz.h"
#include "host/kernel32/codepage.h"

namespace {

bool dots(const char* s, int n) {
  return (n == 1 && s[0] == '.') || (n == 2 && s[0] == '.' && s[1] == '.');
}

// What Windows takes for a separator, a drive or a pattern, or refuses in a name.
bool winsafe(const char* s, int n) {
  for (int i = 0; i < n; i++)
    if ((unsigned char)s[i] < 32 || strchr("\\/:*?\"<>|", s[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static char win[cpnamemax + 1], host[cpnamemax + 1];  // room as the layer gives it
  const char* name = (const char*)data;
  int n = (int)size;
  if (n >= 1 && n <= 255 && !memchr(name, '/', n) && !memchr(name, 0, n)) {
    int m = cpwinname(name, n, win, sizeof win);
    need(m > 0 && (int)strlen(win) == m, "a host name without its Windows name");
    need(winsafe(win, m), "a Windows name with a separator or a character Windows refuses");
    need(dots(win, m) == dots(name, n), "a Windows name . or .. of another name");
    int k = cphostname(win, m, host, sizeof host);
    need(k == n && !memcmp(host, name, n),
         "a Windows name that does not lead back to its host name");
  }
  // The input as a Windows name, typed by a person: the host name it stands for, if any.
  if (n >= 1 && n <= 255 && !memchr(name, 0, n) && winsafe(name, n)) {
    int k = cphostname(name, n, host, sizeof host);
    if (k >= 0) {
      need(k > 0 && !memchr(host, '/', k) && !memchr(host, 0, k), "a host name with a separator");
      need(dots(host, k) == dots(name, n), "a host name . or .. of another name");
    }
  }
  return 0;
}
