// The commands room's shared state and the calls its commands share: the list box, the view
// asked of it with the status row's part that says so, and a change of folder of the room's own.
#include <stdio.h>
#include <string.h>
#include "cmds/list.h"
#include "host/kernel32/codepage.h"
#include "host/kernel32/kernel.h"
#include "host/user32/lbview.h"

roomview rv;

HWND roomlist() {
  HWND main = FindWindowA("vermo", NULL);
  return main ? FindWindowExA(main, NULL, "ListBox", NULL) : NULL;
}

// The typed filter in CP1250, as the list's texts are. To match by, a character that cannot stand
// as itself in a name (one CP1250 lacks, one Windows refuses in names, a byte that is not UTF-8)
// is written as the escape such a name holds it by, so that the filter finds the names that have
// it; to be shown, it is '?', as Windows converts a text.
static void roomfiltercp(char* out, int cap, bool tomatch) {
  const auto* s = (const unsigned char*)rv.filter;
  int n = (int)strlen(rv.filter), k = 0;
  for (int i = 0; i < n;) {
    uint32_t u;
    int len = utf8get(s + i, n - i, &u);
    int b = len ? cpbyte(u) : -1;
    if (len == 0) len = 1;
    if (!tomatch || (b >= 0 && cpsafe((unsigned char)b))) {
      if (k + 1 >= cap) break;
      out[k++] = b >= 0 ? (char)b : '?';
    } else {
      // The character's name alone is escaped whole: its mark, then the escape.
      char one[cpnamemax + 1];
      int m = cpwinname((const char*)s + i, len, one, sizeof one);
      if (m < 2 || k + m - 1 >= cap) break;
      memcpy(out + k, one + 1, (size_t)m - 1);
      k += m - 1;
    }
    i += len;
  }
  out[k] = 0;
}

// A count with a blank between each three digits, as Polish writes 10 000.
static int roomnumber(char* out, int n) {
  char d[16];
  int len = snprintf(d, sizeof d, "%d", n < 0 ? 0 : n), k = 0;
  for (int i = 0; i < len; i++) {
    if (i > 0 && (len - i) % 3 == 0 && len > 4) out[k++] = ' ';
    out[k++] = d[i];
  }
  out[k] = 0;
  return k;
}

void roomstatus() {
  static char row[fieldmax + 128];
  int k = 0;
  row[0] = 0;
  lbcounts c = {};
  HWND list = roomlist();
  if (rv.filter[0] && list && lbcount(list, &c)) {
    // While the filter is typed, its field shows the text: the part gives the counts alone.
    if (!rv.typing) {
      row[k++] = '/';
      roomfiltercp(row + k, 256, false);
      k += (int)strlen(row + k);
      k += snprintf(row + k, 8, "  ");
    }
    k += roomnumber(row + k, c.matched);
    k += snprintf(row + k, 8, "%s", cxof);
    k += roomnumber(row + k, c.total);
    if (c.matched == 0) k += snprintf(row + k, 64, "  %s", cxnomatch);
  }
  if (rv.hidedots) k += snprintf(row + k, 64, "%s%s", k ? "  " : "", cxhidden);
  if (rv.gone) k += snprintf(row + k, 64, "%s%s", k ? "  " : "", cxgone);
  if (rv.renamed) snprintf(row + k, 64, "%s%s", k ? "  " : "", cxrenamed);
  statroom(row);
}

void roomapply() {
  HWND list = roomlist();
  if (!list) return;
  char cp[fieldmax];
  roomfiltercp(cp, sizeof cp, true);
  lbviewspec v = {cp, rv.hidedots};
  lbview(list, &v);
  roomstatus();
}

void roomseen() {
  char host[hostpathcap];
  if (curdirhost(host, sizeof host) && strcmp(host, rv.cur.host) != 0) {
    memcpy(rv.cur.host, host, strlen(host) + 1);
    rv.cur.sel[0] = 0;
  }
  HWND list = roomlist();
  if (!list) return;
  LRESULT i = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (i < 0 || SendMessageA(list, LB_GETTEXTLEN, (WPARAM)i, 0) >= entrycap) return;
  SendMessageA(list, LB_GETTEXT, (WPARAM)i, (LPARAM)rv.cur.sel);
}

bool roomgo(const char* host, const char* sel) {
  char win[MAX_PATH * 4];
  if (pathwin(host, win, sizeof win) < 0) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  if (!SetCurrentDirectoryA(win)) return false;
  rv.filter[0] = 0;
  rv.gone = rv.renamed = false;
  if (!curdirhost(rv.cur.host, sizeof rv.cur.host)) memcpy(rv.cur.host, host, strlen(host) + 1);
  rv.cur.sel[0] = 0;
  watchstart(rv.cur.host);
  HWND list = roomlist();
  if (!list) return true;
  roomapply();
  lbreread(list);
  LRESULT i = sel && sel[0] ? SendMessageA(list, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)sel) : 0;
  SendMessageA(list, LB_SETCURSEL, (WPARAM)(i < 0 ? 0 : i), 0);
  roomseen();
  return true;
}

const char* roomwhy(DWORD err) {
  switch (err) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return cxnofolder;
    case ERROR_DIRECTORY: return cxnotfolder;
    case ERROR_ACCESS_DENIED: return cxnoaccess;
    case ERROR_FILENAME_EXCED_RANGE: return cxtoolong;
    default: return cxnofolder;
  }
}
