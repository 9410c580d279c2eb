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

// Where each character of a text ends: a byte is one up to the mark of an escaped name, the mark
// is none, and past it each piece is one.
std::vector<size_t> charends(const std::string& t) {
  std::vector<size_t> ends;
  bool escaped = false;
  for (size_t i = 0; i < t.size();) {
    const unsigned char* s = (const unsigned char*)t.data() + i;
    if (*s == cpmark) {
      escaped = true;
      i++;
      continue;
    }
    i += escaped ? cpread(s, (int)(t.size() - i)).len : 1;
    ends.push_back(i);
  }
  return ends;
}

// Whether t's first as many characters as p holds are p by the comparison; a name escaped so as
// not to look like a row is not reached by a row's "[".
bool beginswith(const std::string& t, const std::string& p) {
  if ((unsigned char)t[0] == cpmark && p[0] == '[') return false;
  size_t k = charends(p).size();
  std::vector<size_t> ends = charends(t);
  return k > 0 && ends.size() >= k && plcompare(t.substr(0, ends[k - 1]).c_str(), p.c_str()) == 0;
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
      for (int k = 1 + (int)(r() % 6); k > 0; k--)
        n += pieces[r() % (sizeof pieces / sizeof *pieces)];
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

// A name Windows cannot hold is listed escaped, yet sorts by its characters among the others: a
// character outside CP1250 after the letters by its code point, a byte that is not UTF-8 after
// every character; and a search by prefix reaches it by its characters. Host names, in order.
const char* const escapedfiles[] = {
  "[x]",  // escaped so as not to read as a folder; sorts as the "[" it begins with
  "alpha.txt",
  "a\xc5\xbcur.txt",  // a Polish letter, the last
  "a\xc3\xb1o.txt",   // outside CP1250: after it
  "back\\slash.txt",
  "bravo.txt",
  "zebra.txt",
  "z\xe6\x97\xa5.txt",
  "z\xf0\x9f\x99\x82.txt",  // past U+FFFF
  "z\xff.txt",              // no UTF-8
  "\xe6\x97\xa5\xe6\x9c\xac.txt",
};
const char* const escapedfolders[] = {"docs", "x\\y"};

std::string winname(const std::string& host) {
  char win[cpnamemax + 1];
  int k = cpwinname(host.data(), (int)host.size(), win, sizeof win);
  return k > 0 ? std::string(win, k) : "";
}

TEST(lbsort, escapednamesbytheircharacters) {
  scratch s;
  std::vector<std::string> want;
  for (const char* n : escapedfiles) {
    ASSERT_TRUE(putraw(n, "")) << n;
    want.push_back(winname(n));
  }
  want.push_back("[..]");
  for (const char* n : escapedfolders) {
    ASSERT_EQ(mkdir(n, 0755), 0) << n;
    want.push_back("[" + winname(n) + "]");
  }
  mainwin m;
  HWND lb = child("listbox", LBS_SORT, 0, 0, 300, 100, m.w);
  SendMessageA(lb, LB_DIR, DDL_DIRECTORY | DDL_ARCHIVE, (LPARAM) "*.*");
  ASSERT_EQ(listed(lb), want);

  int dots = (int)want.size() - 3, folder = (int)want.size() - 1;  // [..], [x\y]
  const struct {
    std::string prefix;
    int start, found;
  } finds[] = {
    {"b", -1, 4},
    {"b", 4, 5},
    {"a", 1, 2},
    {"a", 2, 3},
    {"a", 3, 1},
    {"back\\", -1, 4},
    {"x", -1, folder},
    {winname("back\\slash.txt"), -1, 4},
    {"q", -1, LB_ERR},
    // A row's "[" is not the one the file [x] begins with: "[" is the first folder, and the
    // folder [x\y] is not taken for a file escaped so as not to look like it.
    {"[", -1, dots},
    {"[x", -1, folder},
    {winname("[x]"), -1, 0},
  };
  EXPECT_EQ(SendMessageA(lb, LB_FINDSTRINGEXACT, -1, (LPARAM)want[folder].c_str()), folder);
  // Type-ahead: the letter a name begins with reaches it.
  SendMessageA(lb, LB_SETCURSEL, 0, 0);
  SendMessageA(lb, WM_CHAR, 'b', 0);
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), 4);

  // Added one by one to a sorted list, the files come in the same order.
  HWND added = child("listbox", LBS_SORT, 0, 0, 300, 100, m.w);
  std::vector<std::string> files(want.begin(),
                                 want.begin() + sizeof escapedfiles / sizeof *escapedfiles);
  std::vector<std::string> shuffled = files;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  for (const std::string& t : shuffled) SendMessageA(added, LB_ADDSTRING, 0, (LPARAM)t.c_str());
  EXPECT_EQ(listed(added), files);
  DestroyWindow(added);
  DestroyWindow(lb);
}

}  // namespace
