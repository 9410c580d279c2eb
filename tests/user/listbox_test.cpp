// The list box as the browser uses it: the two sorted orders (LB_ADDSTRING's comparison and
// LB_DIR's directory order), LB_FINDSTRING with its "[" rules, LB_SETCURSEL refusing an index past
// the end, its own keys and type-ahead from real key input, WM_VKEYTOITEM, and double-clicks.
#include <gtest/gtest.h>
#include "tests/user/ui.h"

namespace {

HWND sortedlist(HWND parent, DWORD extra = 0) {
  return child("listbox", LBS_SORT | extra, 0, 0, 300, 100, parent);
}

void add(HWND lb, std::initializer_list<const char*> texts) {
  for (const char* t : texts) SendMessageA(lb, LB_ADDSTRING, 0, (LPARAM)t);
}

// The order of LB_ADDSTRING: the locale's comparison, case ignored, "-" and "'" ignored but for
// ties, punctuation before digits before letters, a Polish letter after its base letter.
TEST(listbox, addorder) {
  mainwin m;
  struct {
    std::vector<const char*> in;
    const char* out;
  } cases[] = {
    {{"Z", "-x", "b", "A", "_y", "[d1]", "[-c-]", "[a]", "[..]"},
     "[..]|[a]|[-c-]|[d1]|_y|A|b|-x|Z"},
    {{"żaba", "źle", "zz",  "zebra",  "-x",   "'x",   "śmiech", "ßx",  "smok", "ósma",
      "osa",  "ńa",  "na",  "Łukasz", "łódź", "lody", "ęka",    "eka", "ćma",  "cma",
      "ąbc",  "ala", "a-b", "ab",     "a2",   "a10",  "A1",     "a_b", "a.b",  "a b"},
     "a b|a.b|a_b|A1|a10|a2|ab|a-b|ala|ąbc|cma|ćma|eka|ęka|lody|łódź|Łukasz|na|ńa|osa|ósma|smok|"
     "ßx|śmiech|'x|-x|zebra|zz|źle|żaba"},
    // Equal but for case: the later one goes in front.
    {{"ala", "Ala", "ALA"}, "ALA|Ala|ala"},
    {{"9", "0",  "×", "=", "+", "~", "}", "|", "{", "`", "^",
      "]", "\\", "[", "@", ";", ",", "(", "&", "$", "#", "!"},
     "!|#|$|&|(|,|;|@|[|\\|]|^|`|{|||}|~|+|=|×|0|9"},
    {{"óa", "ob", "oa", "ąa", "ab", "áz", "ab"}, "ab|ab|áz|ąa|oa|ob|óa"},
  };
  for (auto& c : cases) {
    HWND lb = sortedlist(m.w);
    for (const char* t : c.in) SendMessageA(lb, LB_ADDSTRING, 0, (LPARAM)t);
    EXPECT_EQ(items(lb), c.out);
    DestroyWindow(lb);
  }
}

TEST(listbox, addreturnsindex) {
  mainwin m;
  HWND lb = sortedlist(m.w);
  EXPECT_EQ(SendMessageA(lb, LB_ADDSTRING, 0, (LPARAM) "m"), 0);
  EXPECT_EQ(SendMessageA(lb, LB_ADDSTRING, 0, (LPARAM) "z"), 1);
  EXPECT_EQ(SendMessageA(lb, LB_ADDSTRING, 0, (LPARAM) "a"), 0);
  EXPECT_EQ(SendMessageA(lb, LB_SETCURSEL, 2, 0), 2);
  SendMessageA(lb, LB_ADDSTRING, 0, (LPARAM) "b");  // the selection stays on its entry
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), 3);
  HWND plain = child("listbox", 0, 0, 0, 100, 100, m.w);
  add(plain, {"z", "a"});
  EXPECT_EQ(items(plain), "z|a");
}

struct folder {
  char saved[MAX_PATH];
  std::string path;
  folder() {
    GetCurrentDirectoryA(MAX_PATH, saved);
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    path = std::string(tmp) + "lbdir" + std::to_string(GetTickCount());
    CreateDirectoryA(path.c_str(), nullptr);
    SetCurrentDirectoryA(path.c_str());
  }
  ~folder() {
    SetCurrentDirectoryA(path.c_str());
    WIN32_FIND_DATAA fd;
    HANDLE f = FindFirstFileA("*", &fd);
    if (f != INVALID_HANDLE_VALUE) {
      do {
        SetFileAttributesA(fd.cFileName, FILE_ATTRIBUTE_NORMAL);
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
          RemoveDirectoryA(fd.cFileName);
        else
          DeleteFileA(fd.cFileName);
      } while (FindNextFileA(f, &fd));
      FindClose(f);
    }
    SetCurrentDirectoryA(saved);
    RemoveDirectoryA(path.c_str());
  }
  void file(const char* n, DWORD attrs = 0) {
    HANDLE h =
      CreateFileA(n, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(h);
    if (attrs) SetFileAttributesA(n, attrs);
  }
  void dir(const char* n) { CreateDirectoryA(n, nullptr); }
};

// Splits the list into what is not a drive, and the drives, which must come last in order.
std::string nondrives(HWND lb, std::string* drives) {
  std::string all = items(lb), r;
  drives->clear();
  size_t i = 0;
  while (i <= all.size()) {
    size_t j = all.find('|', i);
    if (j == std::string::npos) j = all.size();
    std::string e = all.substr(i, j - i);
    bool drive = e.size() == 5 && e[0] == '[' && e[1] == '-' && e[3] == '-' && e[4] == ']';
    std::string& to = drive ? *drives : r;
    if (!drive && !drives->empty()) r += "(after a drive)";
    if (!to.empty()) to += "|";
    to += e;
    i = j + 1;
  }
  return r;
}

// LB_DIR's order: texts beginning with "[" after the others, "[-" after those, then the drives;
// hidden and read-only files listed, [..] in a folder that is not a root.
TEST(listbox, dirorder) {
  folder f;
  for (const char* n :
       {"b", "A", "-y", "[x", "'q", "_z", "1a", "ąa", "Ła", "zz", "[-k", "~t", "a b", "Z"})
    f.file(n);
  f.file(".h");
  f.file("ro", FILE_ATTRIBUTE_READONLY);
  for (const char* n : {"d", "-e", "[f", "Żo", "c d", "-", "_g"}) f.dir(n);
  mainwin m;
  for (DWORD style : {(DWORD)LBS_SORT, (DWORD)0}) {
    HWND lb = child("listbox", style, 0, 0, 300, 100, m.w);
    SendMessageA(lb, LB_DIR, 0x4033, (LPARAM) "*.*");
    std::string drives;
    EXPECT_EQ(
      nondrives(lb, &drives),
      ".h|_z|~t|1a|A|a b|ąa|b|Ła|'q|ro|-y|Z|zz|[..]|[[f]|[_g]|[c d]|[d]|[x|[Żo]|[-]|[-e]|[-k")
      << style;
    EXPECT_NE(drives.find("[-z-]"), std::string::npos) << drives;
    std::string sorted = drives;
    for (size_t i = 2; i + 7 < sorted.size(); i += 6) EXPECT_LT(sorted[i], sorted[i + 6]) << drives;
    DestroyWindow(lb);
  }
  // Folders only, and files only.
  HWND lb = sortedlist(m.w);
  SendMessageA(lb, LB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE, (LPARAM) "*.*");
  EXPECT_EQ(items(lb), "[..]|[[f]|[_g]|[c d]|[d]|[Żo]|[-]|[-e]");
  SendMessageA(lb, LB_RESETCONTENT, 0, 0);
  SendMessageA(lb, LB_DIR, 0, (LPARAM) "*.*");
  // Hidden and read-only files come with any flags, as under Wine.
  EXPECT_EQ(items(lb), ".h|_z|~t|1a|A|a b|ąa|b|Ła|'q|ro|-y|Z|zz|[x|[-k");
  SendMessageA(lb, LB_RESETCONTENT, 0, 0);
  SendMessageA(lb, LB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE, (LPARAM) "Z:\\*.*");
  EXPECT_EQ(items(lb).find("[..]"), std::string::npos) << "no [..] at a root";
  EXPECT_NE(items(lb).find("[tmp]"), std::string::npos);
}

TEST(listbox, findstring) {
  mainwin m;
  HWND lb = sortedlist(m.w);
  add(lb, {".x", "[..]", "[-c-]", "[docs]", "alfa", "Beta", "-y", "[-]", "[-e]"});
  ASSERT_EQ(items(lb), ".x|[..]|[-]|[-c-]|[docs]|[-e]|alfa|Beta|-y");
  struct {
    int start;
    const char* text;
    int found;
  } cases[] = {
    {-1, "docs", 4}, {-1, "[d", 4},   {-1, "[D", 4},     {-1, "c", 3}, {-1, ".", 0},
    {0, ".", 1},     {-1, "[", 1},    {-1, "[-", 2},     {-1, "-", 2}, {-1, "e", 5},
    {-1, "-e", 5},   {-1, "beta", 7}, {-1, "y", -1},     {-1, "", -1}, {-1, "alfax", -1},
    {4, "docs", 4},  {7, "a", 6},     {-1, "[docs]", 4},
  };
  for (auto& c : cases)
    EXPECT_EQ(SendMessageA(lb, LB_FINDSTRING, c.start, (LPARAM)c.text), c.found)
      << c.start << " '" << c.text << "'";
  EXPECT_EQ(SendMessageA(lb, LB_FINDSTRINGEXACT, -1, (LPARAM) "BETA"), 7);
  EXPECT_EQ(SendMessageA(lb, LB_FINDSTRINGEXACT, -1, (LPARAM) "docs"), -1);
}

TEST(listbox, setcursel) {
  mainwin m;
  HWND lb = sortedlist(m.w);
  add(lb, {"a", "b", "c"});
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), -1);
  EXPECT_EQ(SendMessageA(lb, LB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(SendMessageA(lb, LB_SETCURSEL, 3, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), 2);
  char buf[8] = {};
  EXPECT_EQ(SendMessageA(lb, LB_GETTEXT, 2, (LPARAM)buf), 1);
  EXPECT_STREQ(buf, "c");
  EXPECT_EQ(SendMessageA(lb, LB_GETTEXT, 3, (LPARAM)buf), LB_ERR);
  EXPECT_EQ(SendMessageA(lb, LB_GETTEXTLEN, 0, 0), 1);
  SendMessageA(lb, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), -1);
  EXPECT_EQ(SendMessageA(lb, LB_SETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(lb, LB_GETCOUNT, 0, 0), 0);
}

// Entries put in and taken out in many steps keep their texts and their item data, and the
// selection follows its entry; LB_DIR puts its entries among what a list holds.
TEST(listbox, entries) {
  mainwin m;
  HWND lb = child("listbox", 0, 0, 0, 300, 100, m.w);
  char t[32];
  for (int i = 0; i < 3000; i++) {
    snprintf(t, sizeof t, "entry %04d", i);
    ASSERT_EQ(SendMessageA(lb, LB_ADDSTRING, 0, (LPARAM)t), i);
  }
  SendMessageA(lb, LB_SETITEMDATA, 2999, 77);
  EXPECT_EQ(SendMessageA(lb, LB_INSERTSTRING, 1, (LPARAM) "first"), 1);
  EXPECT_EQ(SendMessageA(lb, LB_INSERTSTRING, -1, (LPARAM) "last"), 3001);
  EXPECT_EQ(SendMessageA(lb, LB_INSERTSTRING, 3003, (LPARAM) "x"), LB_ERR);
  EXPECT_EQ(SendMessageA(lb, LB_SETCURSEL, 2000, 0), 2000);
  SendMessageA(lb, LB_SETITEMDATA, 1, 5);
  // All but every hundredth of the numbered entries go.
  for (int i = 3000; i >= 2; i--)
    if ((i - 2) % 100 != 0) SendMessageA(lb, LB_DELETESTRING, i, 0);
  EXPECT_EQ(SendMessageA(lb, LB_DELETESTRING, 40, 0), LB_ERR);
  ASSERT_EQ(SendMessageA(lb, LB_GETCOUNT, 0, 0), 33);
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), -1);  // its entry went
  std::string want = "entry 0000|first";
  for (int i = 1; i < 3000; i += 100)
    want += "|entry " + std::string(t, snprintf(t, sizeof t, "%04d", i));
  EXPECT_EQ(items(lb), want + "|last");
  EXPECT_EQ(SendMessageA(lb, LB_GETTEXTLEN, 32, 0), 4);
  EXPECT_EQ(SendMessageA(lb, LB_GETITEMDATA, 1, 0), 5);
  EXPECT_EQ(SendMessageA(lb, LB_GETITEMDATA, 32, 0), 0);
  EXPECT_EQ(SendMessageA(lb, LB_GETITEMDATA, 33, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(lb, LB_SETCURSEL, 3, 0), 3);
  SendMessageA(lb, LB_INSERTSTRING, 0, (LPARAM) "zero");
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), 4);
  EXPECT_EQ(SendMessageA(lb, LB_GETITEMDATA, 2, 0), 5);
  EXPECT_EQ(SendMessageA(lb, LB_FINDSTRINGEXACT, -1, (LPARAM) "ENTRY 2901"), 32);
  DestroyWindow(lb);

  folder f;
  f.file("b");
  f.file("d");
  HWND plain = child("listbox", 0, 0, 0, 300, 100, m.w);
  add(plain, {"zz", "c"});
  SendMessageA(plain, LB_DIR, 0, (LPARAM) "*.*");
  EXPECT_EQ(items(plain), "b|d|zz|c");  // by the directory order, though not a sorted list
  HWND sorted = sortedlist(m.w);
  add(sorted, {"c", "a", "e"});
  EXPECT_EQ(SendMessageA(sorted, LB_DIR, DDL_DIRECTORY, (LPARAM) "*.*"), 5);
  EXPECT_EQ(items(sorted), "a|b|c|d|e|[..]");
}

struct keyed {
  mainwin m;
  HWND lb;
  keyed(DWORD extra = 0) {
    lb = child("listbox", LBS_SORT | LBS_NOTIFY | extra, 0, 0, 300, 100, m.w);
    add(lb, {"alfa", "beta", "Beta2", "bravo", "charlie", "[..]", "[docs]", "[-c-]", ".x", "delta",
             "echo", "foxtrot", "golf", "hotel", "india", "juliet"});
    SetFocus(lb);
    pumpfor(50);
    seen.clear();
  }
  std::string after(const std::function<void()>& act) {
    act();
    pumpfor(150);
    char buf[64] = "";
    int i = (int)SendMessageA(lb, LB_GETCURSEL, 0, 0);
    if (i >= 0) SendMessageA(lb, LB_GETTEXT, i, (LPARAM)buf);
    return std::string(buf) + " top " + std::to_string(SendMessageA(lb, LB_GETTOPINDEX, 0, 0));
  }
};

// The keys a list box handles itself, with six entries in view.
TEST(listbox, keys) {
  keyed k;
  ASSERT_EQ(items(k.lb),
            ".x|[..]|[-c-]|[docs]|alfa|beta|Beta2|bravo|charlie|delta|echo|foxtrot|golf|hotel|"
            "india|juliet");
  struct {
    WORD vk;
    const char* then;
  } steps[] = {
    {VK_DOWN, ".x top 0"},    {VK_DOWN, "[..] top 0"}, {VK_END, "juliet top 10"},
    {VK_HOME, ".x top 0"},    {VK_NEXT, "beta top 0"}, {VK_NEXT, "echo top 5"},
    {VK_PRIOR, "beta top 5"}, {VK_UP, "alfa top 4"},   {VK_PRIOR, ".x top 0"},
    {VK_UP, ".x top 0"},      {VK_DOWN, "[..] top 0"},
  };
  for (auto& s : steps) EXPECT_EQ(k.after([&] { press(s.vk); }), s.then) << s.vk;
}

// Type-ahead: a character selects the next entry beginning with it, with the "[" rule; under Wine
// characters typed quickly make no prefix: "b" then "r" goes to "rome", not to "brz".
TEST(listbox, typeahead) {
  keyed k;
  add(k.lb, {"brz", "rome"});
  struct {
    const char* keys;
    const char* then;
  } steps[] = {
    {"b", "beta top 0"},   {"b", "Beta2 top 1"},   {"br", "rome top 12"},  {".", ".x top 0"},
    {"[", "[..] top 0"},   {"c", "[-c-] top 0"},   {"c", "charlie top 4"}, {"d", "delta top 5"},
    {"d", "[docs] top 3"}, {"bbb", "bravo top 3"},
  };
  for (auto& s : steps)
    EXPECT_EQ(k.after([&] {
      for (const char* c = s.keys; *c; c++)
        press(*c == '.' ? VK_OEM_PERIOD : *c == '[' ? VK_OEM_4 : (WORD)(*c - 'a' + 'A'));
    }),
              s.then)
      << s.keys;
}

// LBS_WANTKEYBOARDINPUT: every key-down goes to the parent first; -2 means dealt with, -1 the
// list's own handling.
TEST(listbox, vkeytoitem) {
  keyed k(LBS_WANTKEYBOARDINPUT);
  SendMessageA(k.lb, LB_SETCURSEL, 0, 0);
  vkeyanswer = -2;
  EXPECT_EQ(k.after([] { press(VK_DOWN); }), ".x top 0");
  vkeyanswer = -1;
  EXPECT_EQ(k.after([] { press(VK_DOWN); }), "[..] top 0");
  EXPECT_EQ(k.after([] { presswith(VK_SHIFT, VK_F2); }), "[..] top 0");
  std::string s;
  for (auto& x : seen)
    if (x.rfind("vkeytoitem", 0) == 0) s += x.substr(11) + ",";
  EXPECT_EQ(s, "40,40,16,113,");
}

// LB_SETTOPINDEX: the entry shown first, from the first entry to a full last page, whatever
// index it is given. The selection stays where it was.
TEST(listbox, settopindex) {
  keyed k;
  SendMessageA(k.lb, LB_SETCURSEL, 2, 0);
  struct {
    int to, top;
  } steps[] = {{4, 4}, {0, 0}, {15, 10}, {12, 10}, {16, 10}, {-1, 0}, {1000, 10}};
  for (auto& s : steps) {
    EXPECT_EQ(SendMessageA(k.lb, LB_SETTOPINDEX, s.to, 0), LB_OKAY) << s.to;
    EXPECT_EQ(SendMessageA(k.lb, LB_GETTOPINDEX, 0, 0), s.top) << s.to;
  }
  EXPECT_EQ(SendMessageA(k.lb, LB_GETCURSEL, 0, 0), 2);
}

TEST(listbox, clicks) {
  keyed k;
  RECT r;
  SendMessageA(k.lb, LB_GETITEMRECT, 2, (LPARAM)&r);
  k.after([&] { click(k.lb, 10, (r.top + r.bottom) / 2, 1); });
  EXPECT_EQ(SendMessageA(k.lb, LB_GETCURSEL, 0, 0), 2);
  std::string s;
  for (auto& x : seen) s += x + ",";
  EXPECT_EQ(s.find("command 0 2"), std::string::npos) << s;
  EXPECT_NE(s.find("command 0 1"), std::string::npos) << s;  // LBN_SELCHANGE
  pumpfor(600);
  SendMessageA(k.lb, LB_GETITEMRECT, 4, (LPARAM)&r);
  seen.clear();
  k.after([&] { click(k.lb, 10, (r.top + r.bottom) / 2, 2); });
  EXPECT_EQ(SendMessageA(k.lb, LB_GETCURSEL, 0, 0), 4);
  s.clear();
  for (auto& x : seen) s += x + ",";
  EXPECT_NE(s.find("command 0 2"), std::string::npos) << s;  // LBN_DBLCLK
}

}  // namespace
