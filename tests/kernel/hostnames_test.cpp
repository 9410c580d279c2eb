// Every host name has exactly one Windows name and back: the escaped forms, the forms that name
// nothing, random names, and a folder of names Windows could misread acted on through kernel32.
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include "host/kernel32/codepage.h"
#include "tests/common/fixture.h"
#include "tests/common/hosttree.h"

// Narrow literals are CP1250 here: host names (UTF-8) are written as escapes.
static std::string winof(const std::string& host) {
  char out[cpnamemax + 1];
  int n = cpwinname(host.data(), (int)host.size(), out, sizeof out);
  return n < 0 ? "(none)" : std::string(out, n);
}

static std::string hostof(const std::string& win) {
  char out[4096];
  int n = cphostname(win.data(), (int)win.size(), out, sizeof out);
  return n < 0 ? "(none)" : std::string(out, n);
}

TEST(hostnames, windowsformofeachkind) {
  // Laid out by hand: a name and its escapes a line.
  // clang-format off
  struct { const char* host; std::string win; } cases[] = {
    {"readme.txt", "readme.txt"},
    {"za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87.txt", "za\xbf\xf3\xb3\xe6.txt"},
    {"A b.c", "A b.c"},
    {".", "."},
    {"..", ".."},
    {".hidden", ".hidden"},
    {"[x", "[x"},
    {"x]", "x]"},
    {"\xe6\x97\xa5\xe6\x9c\xac.txt", "\x81\x88" "65E5\x88" "672C.txt"},
    {"\xf0\x9f\x99\x82.txt", "\x81\x90" "01F642.txt"},
    {"\xe2\x98\x83" "a.txt", "\x81\x88" "2603a.txt"},
    {"bad\xff.txt", "\x81" "bad\x83" "FF.txt"},
    {"..\xc0\xafvictim", "\x81..\x83" "C0\x83" "AFvictim"},
    {"\xed\xa0\x80", "\x81\x83" "ED\x83" "A0\x83" "80"},
    {"\xf4\x90\x80\x80", "\x81\x83" "F4\x83" "90\x83" "80\x83" "80"},
    {"z:victim.txt", "\x81z\x88" "003Avictim.txt"},
    {"a\\b*c?d\"e<f>g|h", "\x81" "a\x88" "005Cb\x88" "002Ac\x88" "003Fd\x88" "0022e\x88" "003Cf\x88"
                          "003Eg\x88" "007Ch"},
    {"bell\x07", "\x81" "bell\x88" "0007"},
    {"dot.", "\x81" "dot\x88" "002E"},
    {"a. .", "\x81" "a. \x88" "002E"},
    {"blank ", "\x81" "blank\x88" "0020"},
    {"[x]", "\x81[x]"},
    {"[..]", "\x81[..]"},
    {"[-z-]", "\x81[-z-]"},
    {"\xc2\x81", "\x81\x88" "0081"},
  };
  // clang-format on
  for (auto& c : cases) {
    EXPECT_EQ(winof(c.host), c.win) << c.host;
    EXPECT_EQ(hostof(c.win), c.host) << c.host;
  }
}

TEST(hostnames, onlythecanonicalformnamesafile) {
  // What Windows means by a name stays: an ordinary name is its characters.
  EXPECT_EQ(hostof("[x]"), "[x]");
  EXPECT_EQ(hostof("\xb9"), "\xc4\x85");
  // Every other spelling names no host file. Laid out by hand: a spelling and why a line.
  // clang-format off
  const std::string refused[] = {
    "\x81" "abc",             // needs no escape
    "\x81\x88" "0041",        // a safe character escaped
    "\x81\x88" "65e5",        // lower-case digits
    "\x81\x88" "65E",         // cut short
    "\x81\x83" "C3\x83" "A9",  // well-formed UTF-8 written as raw bytes
    "\x81\x88" "D800",        // a surrogate
    "\x81\x90" "110000",      // past U+10FFFF
    "\x81\x90" "00FFFF",      // a BMP character in the long escape
    "\x81\x88" "002F",        // a slash
    "\x81\x88" "0000",        // NUL
    "\x81\x88" "002E",        // "."
    "\x81.\x88" "002E",       // ".."
    "\x81\x81\x88" "65E5",    // a second mark
    "\x81",                   // the mark alone, which would be the folder itself
    "a\x81",                   // the mark inside an ordinary name
    "a\x88" "0041",            // an escape in an ordinary name
    "a\x98",                   // the fifth unused byte
    "a\x07",                   // a control character
    "a:b",
    "",
  };
  // clang-format on
  for (const std::string& w : refused) EXPECT_EQ(hostof(w), "(none)") << w;
}

// What no Windows name of a host name may hold: nothing that reaches outside its folder, names
// another drive, is a wildcard, or is trimmed away.
static void isonename(const std::string& h, const std::string& w) {
  ASSERT_NE(w, "(none)") << h;
  EXPECT_LE(w.size(), (size_t)cpnamemax);
  EXPECT_NE(w, ".");
  EXPECT_NE(w, "..");
  for (unsigned char c : w) EXPECT_TRUE(c >= 0x20 && !strchr("\\/:*?\"<>|", c)) << h;
  EXPECT_NE(w.back(), '.') << h;
  EXPECT_NE(w.back(), ' ') << h;
  EXPECT_FALSE(w.front() == '[' && w.back() == ']') << h;
  EXPECT_EQ(hostof(w), h);
}

TEST(hostnames, randomhostnamesroundtrip) {
  std::mt19937 rng(1250);
  // Pieces of host names: plain letters, dots and blanks, Polish letters, characters CP1250
  // lacks, forbidden characters, the code page's own escape bytes as characters, and raw bytes.
  const std::string pieces[] = {"a",
                                "Z",
                                ".",
                                " ",
                                "[",
                                "]",
                                "-",
                                "\xc4\x85",
                                "\xc5\x81",
                                "\xe6\x97\xa5",
                                "\xf0\x9f\x99\x82",
                                "\xe2\x98\x83",
                                ":",
                                "\\",
                                "?",
                                "*",
                                "\x07",
                                "\xc2\x81",
                                "\xc2\x88"};
  std::set<std::string> hosts, wins;
  for (int i = 0; i < 20000; i++) {
    std::string h;
    int len = 1 + (int)(rng() % 40);
    while ((int)h.size() < len) {
      if (rng() % 3 == 0) {
        unsigned char b = (unsigned char)(1 + rng() % 255);
        if (b != '/') h += (char)b;
      } else {
        h += pieces[rng() % (sizeof pieces / sizeof pieces[0])];
      }
    }
    if (h.size() > 255) h.resize(255);
    if (h == "." || h == "..") continue;
    std::string w = winof(h);
    isonename(h, w);
    hosts.insert(h);
    wins.insert(w);
  }
  EXPECT_EQ(wins.size(), hosts.size());
  // The longest escape fits the bound the layer sizes its buffers by.
  isonename(std::string(255, '\x07'), winof(std::string(255, '\x07')));
}

TEST(hostnames, randomwindowsnamesnevermeananotherfile) {
  std::mt19937 rng(1993);
  const char bytes[] =
    "\x81\x83\x88\x90\x98"
    "0123456789ABCDEFaf. [-]\xb9\xff";
  for (int i = 0; i < 50000; i++) {
    std::string w;
    int len = 1 + (int)(rng() % 16);
    for (int k = 0; k < len; k++) w += bytes[rng() % (sizeof bytes - 1)];
    std::string h = hostof(w);
    if (h == "(none)") continue;
    EXPECT_EQ(h.find('/'), std::string::npos) << w;
    // An escaped name names only the host name whose one Windows name it is; an ordinary one is
    // its own characters, every one of them one a name may hold.
    if ((unsigned char)w[0] == cpmark) {
      EXPECT_EQ(winof(h), w);
    } else {
      for (unsigned char c : w) EXPECT_TRUE(cpsafe(c)) << w;
    }
  }
}

// ---- On the disk ----

// The fixture: in f, every kind of name Windows could misread, decoys with the names a lossy
// reading would give, and outside f a file that a name could be misread to reach.
static const char* const kinds[] = {
  "..\xc0\xafvictim\xc0\xafprecious.txt",
  "z:victim.txt",
  "back\\slash",
  "co:lon",
  "st*r",
  "que?ry",
  "quo\"te",
  "le<ss",
  "gre>ater",
  "pi|pe",
  "bell\x07.txt",
  "dot.",
  "blank ",
  "\xe6\x97\xa5\xe6\x9c\xac.txt",
  "\xf0\x9f\x99\x82.txt",
  // One name, a snowman before "a.txt", which a reading that drops the snowman would give: the
  // literal ends so that the hex escape does, and the parentheses say the two make one.
  ("\xe2\x98\x83"
   "a.txt"),
  "bad\xff.txt",
  "[x]",
  "[..]",
  "[-z-]",
  "A.txt",
  "a.txt",
  "?.txt",
  "??.txt",
  "_.txt",
  "victim.txt",
};

static std::string contentof(const std::string& host) { return "bytes of " + host; }

static std::vector<std::string> listed() {
  std::vector<std::string> r;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA("*", &fd);
  if (h == INVALID_HANDLE_VALUE) return r;
  do {
    std::string n = fd.cFileName;
    if (n != "." && n != "..") r.push_back(n);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return r;
}

struct namefolder : ::testing::Test {
  scratch s;
  hosttree before;
  void SetUp() override {
    ASSERT_EQ(mkdir("victim", 0755), 0);
    ASSERT_TRUE(putraw("victim/precious.txt", "precious"));
    ASSERT_EQ(mkdir("f", 0755), 0);
    ASSERT_TRUE(SetCurrentDirectoryA("f"));
    for (const char* k : kinds) ASSERT_TRUE(putraw(k, contentof(k))) << k;
    ASSERT_EQ(mkdir("x", 0755), 0);
    before = treeof("..");
  }
  void TearDown() override { SetCurrentDirectoryA(s.dir.c_str()); }
  // What the tree is once the host file h has become (or, with "", lost) the name to.
  hosttree without(const std::string& h, const std::string& to = "") {
    hosttree t = before;
    auto it = t.find("f/" + h);
    if (it == t.end()) return t;
    if (!to.empty()) t["f/" + to] = it->second;
    t.erase(it);
    return t;
  }
};

TEST_F(namefolder, eachentryisitselfalone) {
  std::vector<std::string> names = listed();
  ASSERT_EQ(names.size(), sizeof kinds / sizeof kinds[0] + 1);
  std::set<std::string> seen(names.begin(), names.end());
  EXPECT_EQ(seen.size(), names.size()) << "two entries read alike";
  // Each file's listed name opens its own bytes, and its attributes are its own.
  std::set<std::string> reached;
  for (const std::string& w : names) {
    if (w == "x") continue;
    std::string bytes;
    ASSERT_TRUE(getfile(w.c_str(), bytes)) << w;
    reached.insert(bytes);
    EXPECT_EQ(GetFileAttributesA(w.c_str()) & ~FILE_ATTRIBUTE_HIDDEN, (DWORD)FILE_ATTRIBUTE_ARCHIVE)
      << w;
  }
  std::set<std::string> want;
  for (const char* k : kinds) want.insert(contentof(k));
  EXPECT_EQ(reached, want);
  EXPECT_EQ(treeof(".."), before);
}

TEST_F(namefolder, renameanddeletereachonlytheentrynamed) {
  for (const std::string& w : listed()) {
    if (w == "x") continue;
    std::string bytes;
    ASSERT_TRUE(getfile(w.c_str(), bytes)) << w;
    std::string h = bytes.substr(strlen("bytes of "));
    ASSERT_TRUE(SetFileAttributesA(w.c_str(), FILE_ATTRIBUTE_READONLY)) << w;
    hosttree t = before;
    t["f/" + h].second &= ~0222;
    EXPECT_EQ(treeof(".."), t) << w;
    ASSERT_TRUE(SetFileAttributesA(w.c_str(), FILE_ATTRIBUTE_ARCHIVE)) << w;
    ASSERT_TRUE(MoveFileA(w.c_str(), "renamed")) << w;
    EXPECT_EQ(treeof(".."), without(h, "renamed")) << w;
    // Back under its own name, but for the one of A.txt and a.txt that the other takes.
    if (!MoveFileA("renamed", w.c_str())) {
      EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS) << w;
      EXPECT_TRUE(w == "A.txt" || w == "a.txt") << w;
      ASSERT_EQ(rename("renamed", h.c_str()), 0);
    }
    EXPECT_EQ(treeof(".."), before) << w;
  }
  for (const std::string& w : listed()) {
    if (w == "x") continue;
    std::string bytes;
    ASSERT_TRUE(getfile(w.c_str(), bytes)) << w;
    ASSERT_TRUE(DeleteFileA(w.c_str())) << w;
    before = without(bytes.substr(strlen("bytes of ")));
    EXPECT_EQ(treeof(".."), before) << w;
  }
  // The folder x and, outside, victim with its file are all that is left.
  std::set<std::string> left;
  for (auto& e : before) left.insert(e.first);
  EXPECT_EQ(left, (std::set<std::string>{"f", "f/x", "victim", "victim/precious.txt"}));
  EXPECT_EQ(before["victim/precious.txt"].first, "precious");
}

TEST_F(namefolder, lossyandwindowsformsreachnothingelse) {
  // The texts a lossy reading would have listed, and Windows' own meaning of the bracketed and
  // trimmed forms: each reaches its own file, never the one the misread name stood for.
  struct {
    const char* win;
    const char* host;
  } cases[] = {
    {"victim.txt", "victim.txt"},
    {"dot", nullptr},
    {"blank", nullptr},
    {"a.txt.", "a.txt"},
  };
  for (auto& c : cases) {
    std::string bytes;
    bool got = getfile(c.win, bytes);
    EXPECT_EQ(got, c.host != nullptr) << c.win;
    if (c.host) { EXPECT_EQ(bytes, contentof(c.host)) << c.win; }
  }
  // [x] is the folder's list text: it opens, deletes and renames no file.
  const char* rowtexts[] = {"[x]", "[..]", "[-z-]"};
  for (const char* t : rowtexts) {
    SetLastError(0);
    EXPECT_EQ(CreateFileA(t, GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND) << t;
    EXPECT_FALSE(DeleteFileA(t));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND) << t;
    EXPECT_FALSE(SetFileAttributesA(t, FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(MoveFileA(t, "moved"));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND) << t;
    // It is taken, though: nothing new gets that name.
    EXPECT_FALSE(MoveFileA("_.txt", t));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS) << t;
  }
  const char* invalid[] = {"que?ry", "st*r",
                           "\x81"
                           "abc",
                           "a\x88"
                           "0041"};
  for (const char* t : invalid) {
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesA(t), INVALID_FILE_ATTRIBUTES) << t;
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_NAME) << t;
  }
  EXPECT_EQ(treeof(".."), before);
}

TEST(hostnames, caseonlytellswhetheranameistaken) {
  scratch s;
  ASSERT_TRUE(putraw("a.txt", "small"));
  ASSERT_TRUE(putraw("b.txt", "other"));
  ASSERT_EQ(mkdir("Sub", 0755), 0);
  ASSERT_TRUE(putraw("Sub/in.txt", "in"));
  hosttree before = treeof(".");
  // A.txt is no entry here: what acts on a file does not reach a.txt.
  SetLastError(0);
  EXPECT_EQ(CreateFileA("A.txt", GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(DeleteFileA("A.txt"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(SetFileAttributesA("A.txt", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(MoveFileA("A.txt", "c.txt"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(MoveFileA("B.TXT", "c.txt"));
  // The name is taken all the same: nothing new gets it, nor another case of it.
  EXPECT_EQ(GetFileAttributesA("A.txt"), (DWORD)FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_FALSE(MoveFileA("b.txt", "A.TXT"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateDirectoryA("A.txt", NULL));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
  struct {
    DWORD disposition, err;
  } creates[] = {{CREATE_NEW, ERROR_FILE_EXISTS},
                 {CREATE_ALWAYS, ERROR_ACCESS_DENIED},
                 {OPEN_ALWAYS, ERROR_ACCESS_DENIED},
                 {TRUNCATE_EXISTING, ERROR_FILE_NOT_FOUND}};
  for (auto& c : creates) {
    SetLastError(0);
    EXPECT_EQ(CreateFileA("A.txt", GENERIC_WRITE, 0, NULL, c.disposition, 0, NULL),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.err) << c.disposition;
  }
  EXPECT_EQ(treeof("."), before);
  // Folders on the way and the current folder are found as Windows finds them.
  EXPECT_EQ(readall("SUB\\in.txt"), "in");
  EXPECT_EQ(readall("SUB\\IN.TXT"), "");
  ASSERT_TRUE(SetCurrentDirectoryA("sub"));
  EXPECT_EQ(readall("in.txt"), "in");
  ASSERT_TRUE(SetCurrentDirectoryA(".."));
  // A file renamed to another case of its own name stays as it is, as under Wine.
  EXPECT_TRUE(MoveFileA("a.txt", "A.TXT"));
  EXPECT_EQ(treeof("."), before);
}

TEST(hostnames, foldersofescapednames) {
  scratch s;
  const char* japan = "\xe6\x97\xa5\xe6\x9c\xac";
  const std::string win =
    "\x81\x88"
    "65E5\x88"
    "672C";
  ASSERT_EQ(mkdir(japan, 0755), 0);
  ASSERT_TRUE(putraw(std::string(japan) + "/in.txt", "in"));
  ASSERT_TRUE(SetCurrentDirectoryA(win.c_str()));
  EXPECT_EQ(curdir(), s.dir + "\\" + win);
  EXPECT_EQ(readall("in.txt"), "in");
  char full[MAX_PATH];
  EXPECT_GT(GetFullPathNameA("in.txt", MAX_PATH, full, NULL), 0u);
  EXPECT_EQ(std::string(full), s.dir + "\\" + win + "\\in.txt");
  // A process that starts in that folder reads it in the same form.
  ASSERT_EQ(chdir(".."), 0);
  ASSERT_EQ(chdir(japan), 0);
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_TRUE(SetCurrentDirectoryA("\\"));
  ASSERT_EQ(chdir(here), 0);
  std::string start = curdir();
  EXPECT_EQ(start, s.dir + "\\" + win);
  ASSERT_TRUE(SetCurrentDirectoryA(".."));
  ASSERT_TRUE(SetCurrentDirectoryA(start.c_str()));
  EXPECT_EQ(readall("in.txt"), "in");
}
