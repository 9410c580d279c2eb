// Fuzz target: the list box's listing of a folder (LB_DIR, as the browser fills its list) whose
// entries have any host names: each is listed once, by its one Windows name, and nothing else is.
#include "fuzz/fuzz.h"
#include "host/kernel32/codepage.h"
#include <windows.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <string>

namespace {

const UINT listing = DDL_DRIVES | DDL_ARCHIVE | DDL_DIRECTORY | DDL_HIDDEN | DDL_READONLY;
enum { maxnames = 12 };
char folder[4096];
HWND list;

void empty() {
  DIR* d = opendir(folder);
  if (!d) return;
  int fd = dirfd(d);
  while (struct dirent* e = readdir(d)) {
    if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, "..")) continue;
    if (unlinkat(fd, e->d_name, 0) != 0) unlinkat(fd, e->d_name, AT_REMOVEDIR);
  }
  closedir(d);
}

void finish() {
  DestroyWindow(list);
  empty();
  rmdir(folder);
}

// A folder of the target's own in the one it runs in, current for the layer, and the list box that
// lists it; both go at the end.
bool started() {
  if (list) return true;
  if (!getcwd(folder, sizeof folder - 32)) return false;
  strcat(folder, "/trelfuzz.XXXXXX");
  if (!mkdtemp(folder)) return false;
  std::string win = "Z:" + std::string(folder);
  for (char& c : win)
    if (c == '/') c = '\\';
  if (!SetCurrentDirectoryA(win.c_str())) return false;
  list =
    CreateWindowExA(0, "ListBox", "", WS_POPUP | LBS_SORT | LBS_NOTIFY, 0, 0, 200, 200, 0, 0, 0, 0);
  atexit(finish);
  return list != 0;
}

// The entries the input names: pieces between '/' and NUL bytes; every other one a folder.
int makeentries(const uint8_t* data, size_t size, std::string* want) {
  int n = 0, fd = open(folder, O_RDONLY | O_DIRECTORY);
  size_t at = 0;
  for (int i = 0; at < size && n < maxnames; i++) {
    size_t len = 0;
    while (at + len < size && data[at + len] != '/' && data[at + len] != 0) len++;
    std::string name((const char*)data + at, len > 255 ? 255 : len);
    at += len + 1;
    if (name.empty() || name == "." || name == "..") continue;
    bool dir = i & 1;
    int made = dir ? mkdirat(fd, name.c_str(), 0755)
                   : openat(fd, name.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    if (made < 0) continue;
    if (!dir) close(made);
    char win[cpnamemax + 1];
    int m = cpwinname(name.c_str(), (int)name.size(), win, sizeof win);
    need(m > 0, "a host name without its Windows name");
    want[n++] = dir ? "[" + std::string(win, m) + "]" : std::string(win, m);
  }
  close(fd);
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!started()) abort();
  empty();
  std::string want[maxnames];
  int n = makeentries(data, size, want);
  int seen[maxnames] = {};
  int parents = 0, drives = 0;
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  SendMessageA(list, LB_DIR, listing, (LPARAM) "*.*");
  int count = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; i++) {
    static char text[cpnamemax + 3];
    int len = (int)SendMessageA(list, LB_GETTEXTLEN, i, 0);
    need(len >= 0 && len < (int)sizeof text, "an entry's length");
    need(SendMessageA(list, LB_GETTEXT, i, (LPARAM)text) == len, "an entry's text");
    std::string t(text, len);
    // A folder named -z- lists as the drive does, as on Windows: an entry of the folder first.
    int k = 0;
    while (k < n && (want[k] != t || seen[k])) k++;
    if (k < n) {
      seen[k]++;
    } else if (t == "[..]") {
      parents++;
    } else if (t == "[-z-]") {
      drives++;
    } else {
      fprintf(stderr, "listed: %s\n", t.c_str());
      need(false, "an entry listed that is not in the folder, or twice");
    }
  }
  need(parents == 1 && drives == 1, "the parent folder or the drive not listed once");
  for (int k = 0; k < n; k++) {
    if (!seen[k]) fprintf(stderr, "not listed: %s\n", want[k].c_str());
    need(seen[k], "an entry of the folder not listed");
  }
  return 0;
}
