// A typed path as the host path of the folder it names: home for "~", the current folder for a
// relative one, "." and ".." by their names, as a shell's cd takes them.
#include <string.h>
#include "cmds/cmds.h"

// Appends the names of p to out (n bytes there, a host path from its root), "." and ".." taken;
// the new length, or -1 when it passes cap - 1.
static int cdnames(const char* p, char* out, int n, int cap) {
  while (*p) {
    while (*p == '/') p++;
    const char* s = p;
    while (*p && *p != '/') p++;
    int len = (int)(p - s);
    if (len == 0 || (len == 1 && s[0] == '.')) continue;
    if (len == 2 && s[0] == '.' && s[1] == '.') {
      while (n > 1 && out[n - 1] != '/') n--;
      if (n > 1) n--;
      continue;
    }
    if (n > 1) {
      if (n + 1 >= cap) return -1;
      out[n++] = '/';
    }
    if (n + len >= cap) return -1;
    memcpy(out + n, s, len);
    n += len;
  }
  out[n] = 0;
  return n;
}

int cdresolve(const char* typed, const char* cur, const char* home, char* out, int cap) {
  if (cap < 2) return -1;
  const char* from = cur;
  if (typed[0] == '~' && (typed[1] == 0 || typed[1] == '/')) {
    if (!home || home[0] != '/') return -1;
    from = home;
    typed++;
  } else if (typed[0] == '/') {
    from = "/";
  }
  out[0] = '/';
  out[1] = 0;
  int n = cdnames(from, out, 1, cap);
  return n < 0 ? -1 : cdnames(typed, out, n, cap);
}
