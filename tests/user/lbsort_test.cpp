// LB_DIR's sort against the plain comparison, over folders of random names made to tie: shared
// stems longer than a head, case, ß against "ss", ignored characters, Polish letters, escapes;
// and the search by prefix against a reading of every entry, in lists of each order.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <ctype.h>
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
  "\xc3\xa1",  // an accent on a letter whose weight it shares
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
const int largenames = 70000;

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

// Makes count random files and folders in the current folder; want gets the texts LB_DIR lists
// for them (and [..]).
void makenames(std::mt19937& r, int count, std::vector<std::string>* want) {
  std::set<std::string> made;
  *want = {"[..]"};
  while ((int)made.size() < count) {
    std::string n = stems[r() % (sizeof stems / sizeof *stems)];
    for (int k = 1 + (int)(r() % 6); k > 0; k--)
      n += pieces[r() % (sizeof pieces / sizeof *pieces)];
    if (n == "." || n == ".." || !made.insert(n).second) continue;
    bool folder = r() % foldereach == 0;
    ASSERT_TRUE(folder ? mkdir(n.c_str(), 0755) == 0 : putraw(n, "")) << n;
    char win[cpnamemax + 1];
    int k = cpwinname(n.data(), (int)n.size(), win, sizeof win);
    ASSERT_GT(k, 0) << n;
    want->push_back(folder ? "[" + std::string(win, k) + "]" : std::string(win, k));
  }
}

// What LB_FINDSTRING takes: an entry that begins with the prefix, or does after a leading "["
// or "[-".
bool takes(const std::string& t, const std::string& p) {
  return beginswith(t, p) || (t[0] == '[' && beginswith(t.substr(1), p)) ||
         (t.compare(0, 2, "[-") == 0 && beginswith(t.substr(2), p));
}

char othercase(char c) { return isalpha((unsigned char)c) ? (char)(c ^ ('a' ^ 'A')) : c; }

// LB_DIR in a folder of count random names lists each once, in the directory order, equal texts
// in the folder's order; then searches from the top for random prefixes.
void listsinorder(unsigned seed, int count, int searches) {
  SCOPED_TRACE(seed);
  scratch s;
  std::mt19937 r(seed);
  std::vector<std::string> want;
  makenames(r, count, &want);
  if (::testing::Test::HasFatalFailure()) return;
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
  SendMessageA(lb, LB_DIR, DDL_DIRECTORY | DDL_ARCHIVE | DDL_HIDDEN | DDL_READONLY, (LPARAM) "*.*");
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
  for (int k = 0; k < searches; k++) {
    std::string p = got[r() % got.size()].substr(0, 1 + r() % 6);
    if (r() % 2) p[0] = othercase(p[0]);
    int first = LB_ERR;
    for (size_t i = 0; i < got.size() && first == LB_ERR; i++)
      if (takes(got[i], p)) first = (int)i;
    EXPECT_EQ(SendMessageA(lb, LB_FINDSTRING, (WPARAM)-1, (LPARAM)p.c_str()), first) << p;
  }
  DestroyWindow(lb);
}

TEST(lbsort, randomnames) {
  for (unsigned seed : {1u, 2u, 3u}) listsinorder(seed, names, prefixes);
}

// A folder large enough to be read by a thread of its own and sorted across the cores.
TEST(lbsort, largefolder) { listsinorder(6, largenames, 0); }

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

// The search by prefix reads only the runs of a sorted list that can hold what it looks for.
// Over lists of each order the box knows, for every start and every one-byte prefix, and for
// longer prefixes, whole texts and type-ahead from random starts, it finds what reading every
// entry in turn finds.
const int searchnames = 250;
const int searchesfromrandom = 1500;

// What a search from start finds by reading every entry after it in turn, going round.
int reading(const std::vector<std::string>& got, int start,
            const std::function<bool(const std::string&)>& hit) {
  int n = (int)got.size();
  for (int k = 1; k <= n; k++) {
    int i = (start + k) % n;
    if (hit(got[i])) return i;
  }
  return LB_ERR;
}

void searchesas(HWND lb, std::mt19937& r, const char* what) {
  SCOPED_TRACE(what);
  std::vector<std::string> got = listed(lb);
  int n = (int)got.size();
  for (int c = 1; c < 256; c++) {
    std::string p(1, (char)c);
    // From each start the first taken after it, else the first of all.
    std::vector<int> want(n + 1, LB_ERR);
    int after = LB_ERR;
    for (int i = n - 1; i >= 0; i--) {
      want[i + 1] = after;
      if (takes(got[i], p)) after = i;
    }
    want[0] = after;
    for (int i = 1; i <= n; i++)
      if (want[i] == LB_ERR) want[i] = after;
    int wrong = 0;
    for (int start = -1; start < n && wrong < 3; start++) {
      int found = (int)SendMessageA(lb, LB_FINDSTRING, start, (LPARAM)p.c_str());
      if (found == want[start + 1]) continue;
      wrong++;
      ADD_FAILURE() << "byte " << c << " from " << start << ": " << found << ", not "
                    << want[start + 1];
    }
  }
  for (int k = 0; k < searchesfromrandom; k++) {
    const std::string& t = got[r() % n];
    std::string p = t.substr(r() % 3 == 0 && t.size() > 1 ? 1 : 0);
    p = p.substr(0, 1 + r() % 8);
    if (r() % 2) p[0] = othercase(p[0]);
    int start = (int)(r() % (n + 1)) - 1;
    EXPECT_EQ(SendMessageA(lb, LB_FINDSTRING, start, (LPARAM)p.c_str()),
              reading(got, start, [&](const std::string& u) { return takes(u, p); }))
      << p << " from " << start;
    std::string e = got[r() % n];
    if (r() % 2) e.back() = othercase(e.back());
    if (r() % 4 == 0) e += "x";
    EXPECT_EQ(SendMessageA(lb, LB_FINDSTRINGEXACT, start, (LPARAM)e.c_str()),
              reading(got, start,
                      [&](const std::string& u) { return plcompare(u.c_str(), e.c_str()) == 0; }))
      << e << " whole, from " << start;
    // Type-ahead: the character typed selects what the search finds, else nothing moves.
    int sel = (int)(r() % n);
    unsigned char c = (unsigned char)(0x20 + r() % 0xE0);
    std::string one(1, (char)c);
    int want = reading(got, sel, [&](const std::string& u) { return takes(u, one); });
    SendMessageA(lb, LB_SETCURSEL, sel, 0);
    SendMessageA(lb, WM_CHAR, c, 0);
    EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), want == LB_ERR ? sel : want)
      << "typed " << (int)c << " on " << sel;
  }
}

TEST(lbsort, searchesasareadingofeveryentry) {
  for (unsigned seed : {4u, 5u}) {
    SCOPED_TRACE(seed);
    scratch s;
    std::mt19937 r(seed);
    std::vector<std::string> want;
    makenames(r, searchnames, &want);
    if (HasFatalFailure()) return;
    mainwin m;
    // The browser's listing: files, folders, drives.
    HWND dir = child("listbox", LBS_SORT, 0, 0, 300, 100, m.w);
    SendMessageA(dir, LB_DIR, DDL_DRIVES | DDL_DIRECTORY | DDL_ARCHIVE | DDL_HIDDEN | DDL_READONLY,
                 (LPARAM) "*.*");
    searchesas(dir, r, "in the directory order");
    for (int k = 0; k < 50; k++)
      SendMessageA(dir, LB_DELETESTRING, r() % SendMessageA(dir, LB_GETCOUNT, 0, 0), 0);
    searchesas(dir, r, "in the directory order, some deleted");
    std::vector<std::string> texts = listed(dir);
    std::shuffle(texts.begin(), texts.end(), r);
    HWND sorted = child("listbox", LBS_SORT, 0, 0, 300, 100, m.w);
    HWND unsorted = child("listbox", 0, 0, 0, 300, 100, m.w);
    for (const std::string& t : texts) {
      SendMessageA(sorted, LB_ADDSTRING, 0, (LPARAM)t.c_str());
      SendMessageA(unsorted, LB_ADDSTRING, 0, (LPARAM)t.c_str());
    }
    searchesas(sorted, r, "sorted by LB_ADDSTRING");
    searchesas(unsorted, r, "in the order added");
    // A text added to the listing by LB_ADDSTRING goes where the comparison alone puts it,
    // which is not the directory order.
    SendMessageA(dir, LB_ADDSTRING, 0, (LPARAM) "zz");
    SendMessageA(dir, LB_INSERTSTRING, 0, (LPARAM) "[zz]");
    searchesas(dir, r, "the listing with texts added");
    DestroyWindow(dir);
    DestroyWindow(sorted);
    DestroyWindow(unsorted);
  }
}

}  // namespace
