// LB_DIR's sort against the plain comparison, over folders of random names made to tie: shared
// stems longer than a head, case, ß against "ss", ignored characters, Polish letters, escapes.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sys/stat.h>
#include "host/kernel32/codepage.h"
#include "host/user32/user.h"
#include "tests/common/fixture.h"
#include "tests/common/hosttree.h"
#include "tests/user/ui.h"

namespace {

// Host names are UTF-8, written as escapes: the narrow literals here are CP1250.
const char* const stems[] = {
  "", "plik0000", "IMG_00", "aaaaaaa", "aaaaaaaa", "ssssssss", "\xc5\xbc\xc3\xb3\xc5\x82w",
};
const char* const pieces[] = {
  "a",
  "A",
  "s",
  "S",
  "ss",
  "\xc3\x9f",
  "-",
  "'",
  "\\",
  ":",
  "0",
  "1",
  "9",
  "\xc4\x85",
  "\xc4\x84",
  "\xc5\xbc",
  "z",
  ".",
  " ",
  "[",
  "]",
  "_",
  "\x7f",
  "\xe2\x80\x94",  // an em dash, ignored but for ties
  "\xc2\xad",      // a soft hyphen, ignored altogether
  "\xff",          // no UTF-8: escaped
  "\xe6\x97\xa5",  // not in CP1250: escaped
};
const int names = 3000;
const int foldereach = 5;  // one name in five is a folder
const int prefixes = 300;

std::vector<std::string> listed(HWND lb) {
  std::vector<std::string> r;
  int n = (int)SendMessageA(lb, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; i++) {
    char buf[cpnamemax + 3] = {};
    SendMessageA(lb, LB_GETTEXT, i, (LPARAM)buf);
    r.push_back(buf);
  }
  return r;
}

// The directory order's groups: plain texts, then those beginning with "[", then "[-".
int group(const std::string& t) { return t.compare(0, 2, "[-") == 0 ? 2 : t[0] == '[' ? 1 : 0; }

bool beginswith(const std::string& t, const std::string& p) {
  return t.size() >= p.size() && plcompare(t.substr(0, p.size()).c_str(), p.c_str()) == 0;
}

TEST(lbsort, randomnames) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    scratch s;
    std::mt19937 r(seed);
    std::set<std::string> made;
    std::vector<std::string> want = {"[..]"};
    while ((int)made.size() < names) {
      std::string n = stems[r() % (sizeof stems / sizeof *stems)];
      for (int k = 1 + r() % 6; k > 0; k--) n += pieces[r() % (sizeof pieces / sizeof *pieces)];
      if (n == "." || n == ".." || !made.insert(n).second) continue;
      bool folder = r() % foldereach == 0;
      ASSERT_TRUE(folder ? mkdir(n.c_str(), 0755) == 0 : putraw(n, "")) << n;
      char win[cpnamemax + 1];
      int k = cpwinname(n.data(), (int)n.size(), win, sizeof win);
      ASSERT_GT(k, 0) << n;
      want.push_back(folder ? "[" + std::string(win, k) + "]" : std::string(win, k));
    }
    // The folder's own order, which equal texts keep.
    std::map<std::string, int> read;
    WIN32_FIND_DATAA fd;
    HANDLE fh = FindFirstFileA("*.*", &fd);
    ASSERT_NE(fh, INVALID_HANDLE_VALUE);
    do {
      std::string t = fd.cFileName;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) t = "[" + t + "]";
      read[t] = (int)read.size();
    } while (FindNextFileA(fh, &fd));
    FindClose(fh);

    mainwin m;
    HWND lb = child("listbox", LBS_SORT, 0, 0, 300, 100, m.w);
    SendMessageA(lb, LB_DIR, DDL_DIRECTORY | DDL_ARCHIVE | DDL_HIDDEN | DDL_READONLY,
                 (LPARAM) "*.*");
    std::vector<std::string> got = listed(lb);
    std::vector<std::string> a = got, b = want;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    ASSERT_EQ(a, b) << "the texts listed";
    int ties = 0;
    for (size_t i = 1; i < got.size(); i++) {
      const std::string &p = got[i - 1], &t = got[i];
      if (group(p) != group(t)) {
        EXPECT_LT(group(p), group(t)) << p << " | " << t;
        continue;
      }
      int c = plcompare(p.c_str(), t.c_str());
      EXPECT_LE(c, 0) << p << " | " << t;
      if (c == 0) {
        ties++;
        EXPECT_LT(read[p], read[t]) << "equal texts in the folder's order: " << p << " | " << t;
      }
    }
    EXPECT_GT(ties, 0) << "the names make ties";

    // The prefix search finds the first entry that begins with the prefix, or does after a
    // leading "[" or "[-", by the same comparison.
    for (int k = 0; k < prefixes; k++) {
      std::string p = got[r() % got.size()].substr(0, 1 + r() % 6);
      if (r() % 2) p[0] = (char)(p[0] ^ ('a' ^ 'A'));
      int first = LB_ERR;
      for (size_t i = 0; i < got.size() && first == LB_ERR; i++) {
        const std::string& t = got[i];
        if (beginswith(t, p) || (t[0] == '[' && beginswith(t.substr(1), p)) ||
            (t.compare(0, 2, "[-") == 0 && beginswith(t.substr(2), p)))
          first = (int)i;
      }
      EXPECT_EQ(SendMessageA(lb, LB_FINDSTRING, (WPARAM)-1, (LPARAM)p.c_str()), first) << p;
    }
    DestroyWindow(lb);
  }
}

}  // namespace
