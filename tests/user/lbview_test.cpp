// The host list box's views for a room above the layer: a filter folded by case and marks, the
// dot entries left out, every index and count over the entries shown, a folder read again and
// changes in place by host names. Host only: Windows has no such calls.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "host/user32/user.h"
#include "tests/common/fixture.h"
#include "tests/user/ui.h"

namespace {

const WPARAM all = DDL_DRIVES | DDL_ARCHIVE | DDL_DIRECTORY | DDL_HIDDEN | DDL_READONLY;

// A host name: UTF-8, where the narrow literals are CP1250.
#define H(s) reinterpret_cast<const char*>(u8##s)

// A file or folder by its host name, as another program makes it.
void hostfile(const char* name) { close(open(name, O_CREAT | O_WRONLY, 0644)); }
void hostdir(const char* name) { mkdir(name, 0755); }

struct folder {
  mainwin m;
  scratch s;
  HWND lb;
  folder() {
    for (const char* f : {H("Łódź.txt"), H("lodówka.txt"), "abc.txt", ".profile", "zeta.txt"})
      hostfile(f);
    for (const char* d : {H("Żółw"), ".git", "kot"}) hostdir(d);
    lb = child("listbox", LBS_SORT | LBS_NOTIFY | WS_BORDER, 0, 0, 300, 200, m.w);
    SendMessageA(lb, LB_DIR, all, (LPARAM) "*.*");
  }
  ~folder() { DestroyWindow(lb); }
  void view(const char* filter, bool hidedots) {
    lbviewspec v = {filter, hidedots};
    ASSERT_TRUE(lbview(lb, &v));
  }
  std::string selected() {
    char t[600];
    int i = (int)SendMessageA(lb, LB_GETCURSEL, 0, 0);
    if (i < 0 || SendMessageA(lb, LB_GETTEXT, i, (LPARAM)t) < 0) return "-";
    return t;
  }
  void select(const char* text) {
    int i = (int)SendMessageA(lb, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text);
    ASSERT_GE(i, 0) << text;
    SendMessageA(lb, LB_SETCURSEL, i, 0);
  }
};

// Each filter shows the entries whose name holds it, case and the marks of CP1250 letters
// folded, [..] always and never as a match, the drives not at all; a folder's brackets are not
// part of its name.
TEST(lbview, filterfoldsandkeepsdotdot) {
  folder f;
  EXPECT_EQ(items(f.lb),
            ".profile|abc.txt|lodówka.txt|Łódź.txt|zeta.txt|[..]|[.git]|[kot]|[Żółw]|[-z-]");
  struct {
    const char* filter;
    const char* shown;
    int matched;
  } cases[] = {
    {"lodz", "Łódź.txt|[..]", 1},
    {"LOD", "lodówka.txt|Łódź.txt|[..]", 2},
    {"ŁÓD", "lodówka.txt|Łódź.txt|[..]", 2},
    {"zolw", "[..]|[Żółw]", 1},
    {"t", "abc.txt|lodówka.txt|Łódź.txt|zeta.txt|[..]|[.git]|[kot]", 6},
    {"[", "[..]", 0},
    {"kot]", "[..]", 0},
    {"..", "[..]", 0},
    {"-z-", "[..]", 0},
    {"nic", "[..]", 0},
    {"", ".profile|abc.txt|lodówka.txt|Łódź.txt|zeta.txt|[..]|[.git]|[kot]|[Żółw]|[-z-]", 8},
  };
  for (auto& c : cases) {
    f.view(c.filter, false);
    EXPECT_EQ(items(f.lb), c.shown) << c.filter;
    lbcounts n;
    ASSERT_TRUE(lbcount(f.lb, &n));
    EXPECT_EQ(n.shown, (int)SendMessageA(f.lb, LB_GETCOUNT, 0, 0)) << c.filter;
    EXPECT_EQ(n.matched, c.matched) << c.filter;
    EXPECT_EQ(n.total, 8) << c.filter;
  }
}

// The dot entries left out, [..] staying; with a filter too, and the counts leave them out.
TEST(lbview, hidesdotentries) {
  folder f;
  f.view(nullptr, true);
  EXPECT_EQ(items(f.lb), "abc.txt|lodówka.txt|Łódź.txt|zeta.txt|[..]|[kot]|[Żółw]|[-z-]");
  f.view("t", true);
  EXPECT_EQ(items(f.lb), "abc.txt|lodówka.txt|Łódź.txt|zeta.txt|[..]|[kot]");
  lbcounts n;
  ASSERT_TRUE(lbcount(f.lb, &n));
  EXPECT_EQ(n.shown, 6);
  EXPECT_EQ(n.matched, 5);
  EXPECT_EQ(n.total, 6) << "the folder's entries as shown: .profile and [.git] hidden";
  // A dot entry that comes, and one that goes, in place: still none of the total.
  hostfile(".nowy");
  unlink(".profile");
  lbchange c[] = {{lbadded, ".nowy"}, {lbremoved, ".profile"}, {lbadded, "zz.txt"}};
  hostfile("zz.txt");
  ASSERT_TRUE(lbchanges(f.lb, c, 3));
  ASSERT_TRUE(lbcount(f.lb, &n));
  EXPECT_EQ(n.matched, 6);
  EXPECT_EQ(n.total, 7);
  f.view("t", false);
  ASSERT_TRUE(lbcount(f.lb, &n));
  EXPECT_EQ(n.total, 9) << "shown again, they count";
}

// The dot entries shown again above the selection: the list still starts at its first entry when
// all of them fit, with no empty rows below.
TEST(lbview, shownagainfromthetop) {
  folder f;
  RECT r;
  GetClientRect(f.lb, &r);
  LRESULT h = SendMessageA(f.lb, LB_GETITEMHEIGHT, 0, 0);
  ASSERT_GT(h, 0);
  ASSERT_GE(r.bottom / h, SendMessageA(f.lb, LB_GETCOUNT, 0, 0)) << "a box they all fit in";
  f.view(nullptr, true);
  f.select("zeta.txt");
  ASSERT_EQ(SendMessageA(f.lb, LB_GETTOPINDEX, 0, 0), 0);
  f.view(nullptr, false);
  EXPECT_EQ(f.selected(), "zeta.txt");
  EXPECT_EQ(SendMessageA(f.lb, LB_GETTOPINDEX, 0, 0), 0);
}

// Indexes, texts, searches and type-ahead go by the entries shown.
TEST(lbview, indexesareoftheshown) {
  folder f;
  f.view("o", false);  // .profile, lodówka.txt, Łódź.txt, [..], [kot], [Żółw]
  char t[64];
  EXPECT_EQ(SendMessageA(f.lb, LB_GETCOUNT, 0, 0), 6);
  EXPECT_EQ(SendMessageA(f.lb, LB_GETTEXT, 1, (LPARAM)t), 11);
  EXPECT_STREQ(t, "lodówka.txt");
  EXPECT_EQ(SendMessageA(f.lb, LB_GETTEXT, 6, (LPARAM)t), LB_ERR);
  EXPECT_EQ(SendMessageA(f.lb, LB_FINDSTRING, (WPARAM)-1, (LPARAM) "abc"), LB_ERR) << "not shown";
  EXPECT_EQ(SendMessageA(f.lb, LB_FINDSTRING, (WPARAM)-1, (LPARAM) "k"), 4);
  EXPECT_EQ(SendMessageA(f.lb, LB_FINDSTRINGEXACT, 0, (LPARAM) "[Żółw]"), 5);
  SendMessageA(f.lb, LB_SETCURSEL, 0, 0);
  SetFocus(f.lb);
  SendMessageA(f.lb, WM_CHAR, 'z', 0);
  EXPECT_EQ(f.selected(), ".profile") << "zeta.txt is not shown";
  SendMessageA(f.lb, WM_CHAR, 'k', 0);
  EXPECT_EQ(f.selected(), "[kot]");
  SendMessageA(f.lb, WM_CHAR, 'l', 0);
  EXPECT_EQ(f.selected(), "lodówka.txt");
  ASSERT_TRUE(presswait(VK_END));
  EXPECT_EQ(f.selected(), "[Żółw]");
  EXPECT_EQ(SendMessageA(f.lb, LB_DELETESTRING, 0, 0), 5) << "the count shown after";
  EXPECT_EQ(items(f.lb), "lodówka.txt|Łódź.txt|[..]|[kot]|[Żółw]");
}

// The selection stays while shown, else the first match, else [..]; none stays none.
TEST(lbview, selectionrules) {
  folder f;
  f.select("Łódź.txt");
  f.view("od", false);
  EXPECT_EQ(f.selected(), "Łódź.txt") << "still shown";
  f.view("lodo", false);
  EXPECT_EQ(f.selected(), "lodówka.txt") << "the first match";
  f.view("nic", false);
  EXPECT_EQ(f.selected(), "[..]");
  f.view("", false);
  EXPECT_EQ(f.selected(), "[..]") << "shown again, kept";
  SendMessageA(f.lb, LB_SETCURSEL, (WPARAM)-1, 0);
  f.view("o", false);
  EXPECT_EQ(f.selected(), "-");
}

// An LB_DIR refill keeps the view; one in another folder drops the filter, the dot entries
// staying hidden.
TEST(lbview, refillkeepsviewanotherfolderdropsfilter) {
  folder f;
  f.view("lod", true);
  hostfile("lodowisko.txt");
  SendMessageA(f.lb, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(f.lb, LB_GETCOUNT, 0, 0), 0);
  SendMessageA(f.lb, LB_DIR, all, (LPARAM) "*.*");
  EXPECT_EQ(items(f.lb), "lodowisko.txt|lodówka.txt|Łódź.txt|[..]");
  ASSERT_TRUE(SetCurrentDirectoryA("kot"));
  hostfile(".x");
  hostfile("y");
  SendMessageA(f.lb, LB_RESETCONTENT, 0, 0);
  SendMessageA(f.lb, LB_DIR, all, (LPARAM) "*.*");
  EXPECT_EQ(items(f.lb), "y|[..]|[-z-]");
  ASSERT_TRUE(SetCurrentDirectoryA(".."));
}

// Read again: what changed shows, the view and the selection by its text kept; a selected
// entry gone gives way to the one after it, the last to the new last.
TEST(lbview, rereadkeepsselection) {
  folder f;
  lbviewspec v = {"txt", false};
  ASSERT_TRUE(lbview(f.lb, &v));
  f.select("lodówka.txt");
  hostfile("bez.txt");
  ASSERT_TRUE(lbreread(f.lb));
  EXPECT_EQ(items(f.lb), "abc.txt|bez.txt|lodówka.txt|Łódź.txt|zeta.txt|[..]");
  EXPECT_EQ(f.selected(), "lodówka.txt");
  unlink(H("lodówka.txt"));
  ASSERT_TRUE(lbreread(f.lb));
  EXPECT_EQ(f.selected(), "Łódź.txt") << "the one after";
  f.view("", false);
  f.select("[-z-]");
  hostdir("zz");
  ASSERT_TRUE(lbreread(f.lb));
  EXPECT_EQ(f.selected(), "[-z-]");
}

// Changes by host name, in one call: files and folders added where the order puts them, removed
// ones gone, a name made and removed in the same batch not there, an unknown one ignored; the
// view and selection kept.
TEST(lbview, changesinplace) {
  folder f;
  f.view("o", false);
  f.select("Łódź.txt");
  hostfile(H("ósemka.txt"));
  hostdir("owoc");
  hostfile("tmp.o");
  unlink(H("lodówka.txt"));
  unlink(H("Łódź.txt"));
  lbchange c[] = {{lbadded, H("ósemka.txt")},
                  {lbadded, "owoc"},
                  {lbadded, "tmp.o"},
                  {lbremoved, "tmp.o"},
                  {lbremoved, H("lodówka.txt")},
                  {lbremoved, H("Łódź.txt")},
                  {lbremoved, "nothere"},
                  {lbadded, "nothere"}};
  unlink("tmp.o");
  ASSERT_TRUE(lbchanges(f.lb, c, sizeof c / sizeof c[0]));
  EXPECT_EQ(items(f.lb), ".profile|ósemka.txt|[..]|[kot]|[owoc]|[Żółw]");
  EXPECT_EQ(f.selected(), "ósemka.txt") << "the one after the removed";
  lbcounts n;
  ASSERT_TRUE(lbcount(f.lb, &n));
  EXPECT_EQ(n.matched, 5);
  EXPECT_EQ(n.total, 8);
  f.view("", false);
  EXPECT_EQ(items(f.lb),
            ".profile|abc.txt|ósemka.txt|zeta.txt|[..]|[.git]|[kot]|[owoc]|[Żółw]|[-z-]");
  // As a read again would have it.
  std::string inplace = items(f.lb);
  ASSERT_TRUE(lbreread(f.lb));
  EXPECT_EQ(items(f.lb), inplace);
}

// Many changes over time: the list stays the folder's.
TEST(lbview, churnmatchesthefolder) {
  folder f;
  char name[32];
  for (int round = 0; round < 20; round++) {
    std::vector<std::string> names;
    for (int i = 0; i < 50; i++) {
      snprintf(name, sizeof name, "p%02d_%03d", round, i);
      hostfile(name);
      names.push_back(name);
      if (round > 0) {
        snprintf(name, sizeof name, "p%02d_%03d", round - 1, i);
        unlink(name);
        names.push_back(name);
      }
    }
    std::vector<lbchange> c;
    for (size_t i = 0; i < names.size(); i++)
      c.push_back({i % 2 == 0 || round == 0 ? lbadded : lbremoved, names[i].c_str()});
    if (round == 0)
      for (auto& x : c) x.kind = lbadded;
    ASSERT_TRUE(lbchanges(f.lb, c.data(), (int)c.size()));
  }
  std::string inplace = items(f.lb);
  ASSERT_TRUE(lbreread(f.lb));
  EXPECT_EQ(items(f.lb), inplace);
}

// Each key of a filter typed and taken back shows what the same filter made anew shows: a
// longer filter may narrow the entries shown before, and a key taken back show them again,
// but only those of the records as they are now, with the same dot entries.
TEST(lbview, narrowingshowswhatanewviewshows) {
  folder f;
  mainwin m2;
  HWND fresh = child("listbox", LBS_SORT | LBS_NOTIFY, 0, 0, 300, 200, m2.w);
  SendMessageA(fresh, LB_DIR, all, (LPARAM) "*.*");
  auto same = [&](const char* filter, bool hidedots) {
    f.view(filter, hidedots);
    // Another view between: nothing of the one before is kept.
    lbviewspec between = {"", !hidedots}, v = {filter, hidedots};
    ASSERT_TRUE(lbview(fresh, &between));
    ASSERT_TRUE(lbview(fresh, &v));
    EXPECT_EQ(items(f.lb), items(fresh)) << filter << (hidedots ? " hiding" : "");
  };
  for (const char* k : {"l", "lo", "lod", "lodz", "lod", "lo", "l", "", "zo", "zol", "ol", "o"})
    same(k, false);
  same("gi", true);
  same("git", false);  // [.git] again, though the view before left it out
  same("g", false);
  // Added in place while narrowed: the key taken back shows it.
  same("zo", false);
  same("zol", false);
  hostfile("zorro.txt");
  lbchange c = {lbadded, "zorro.txt"};
  ASSERT_TRUE(lbchanges(f.lb, &c, 1));
  ASSERT_TRUE(lbchanges(fresh, &c, 1));
  same("zo", false);
  EXPECT_EQ(items(f.lb), "zorro.txt|[..]|[Żółw]");
  // Added while no view held: the next narrowed view has it.
  same("zol", false);
  same("", false);
  SendMessageA(f.lb, LB_ADDSTRING, 0, (LPARAM) "zolwik.txt");
  SendMessageA(fresh, LB_ADDSTRING, 0, (LPARAM) "zolwik.txt");
  same("zolw", false);
  EXPECT_GE(SendMessageA(f.lb, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "zolwik.txt"), 0);
  // Added by a message while narrowed: the key taken back shows it.
  same("zo", false);
  same("zol", false);
  SendMessageA(f.lb, LB_ADDSTRING, 0, (LPARAM) "zoo.txt");
  SendMessageA(fresh, LB_ADDSTRING, 0, (LPARAM) "zoo.txt");
  same("zo", false);
  same("zol", false);
  same("zo", false);
  EXPECT_EQ(SendMessageA(f.lb, LB_GETCOUNT, 0, 0), 5);
  EXPECT_GE(SendMessageA(f.lb, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "zoo.txt"), 0);
  DestroyWindow(fresh);
}

// A list long enough for the search to share it over the cores: every match is found, at any
// place of a text and in the last one, each once, in the list's order; narrowed and widened.
TEST(lbview, longlistsearchedinparts) {
  mainwin m;
  HWND lb = child("listbox", LBS_NOTIFY, 0, 0, 300, 200, m.w);
  const int n = 300001;  // the even ones, the last too, hold "Łódź"
  char t[64];
  for (int i = 0; i < n; i++) {
    if (i % 2 == 0)
      snprintf(t, sizeof t, "%.*sŁódź_%06d.txt", i % 23, "abcdefghijkmnopqrstuvwxyz", i);
    else
      snprintf(t, sizeof t, "dokument_%06d.txt", i);
    ASSERT_EQ(SendMessageA(lb, LB_ADDSTRING, 0, (LPARAM)t), i);
  }
  auto matched = [&](const char* filter) {
    lbviewspec v = {filter, false};
    EXPECT_TRUE(lbview(lb, &v));
    lbcounts c;
    EXPECT_TRUE(lbcount(lb, &c));
    return c.matched;
  };
  const int even = (n + 1) / 2;
  struct {
    const char* filter;
    int matched;
  } cases[] = {
    {"l", even},     {"lo", even},          {"LÓDŹ_", even},       {"odz_0001", 50},  // 000100 to 000198
    {"odz_3000", 1},                                                                  // the last
    {"odz_", even},  {"_0", 100000},  // 000000 to 099999
    {"d", n},        {"dokument_2", 50000}, {"dokument_29999", 5}, {"txt.", 0},      {"", n},
  };
  for (auto& c : cases) EXPECT_EQ(matched(c.filter), c.matched) << c.filter;
  matched("odz_0001");
  ASSERT_EQ(SendMessageA(lb, LB_GETTEXT, 0, (LPARAM)t), 23);
  EXPECT_STREQ(t, "abcdefghŁódź_000100.txt");
  ASSERT_GT(SendMessageA(lb, LB_GETTEXT, 49, (LPARAM)t), 0);
  EXPECT_STREQ(t, "abcdefghijkmnoŁódź_000198.txt");
  matched("odz_3000");
  ASSERT_GT(SendMessageA(lb, LB_GETTEXT, 0, (LPARAM)t), 0);
  EXPECT_STREQ(t, "abcdefghijkŁódź_300000.txt");
  DestroyWindow(lb);
}

// Each call says false for a window that is no list box, and the re-read for a list that had
// no LB_DIR.
TEST(lbview, errors) {
  mainwin m;
  HWND edit = child("edit", 0, 0, 0, 100, 20, m.w);
  HWND lb = child("listbox", LBS_SORT, 0, 0, 100, 100, m.w);
  lbviewspec v = {"a", false};
  lbcounts n;
  lbchange c = {lbadded, "a"};
  EXPECT_FALSE(lbview(edit, &v));
  EXPECT_FALSE(lbview(nullptr, &v));
  EXPECT_FALSE(lbcount(edit, &n));
  EXPECT_FALSE(lbreread(edit));
  EXPECT_FALSE(lbchanges(edit, &c, 1));
  EXPECT_FALSE(lbreread(lb)) << "no LB_DIR yet";
  EXPECT_FALSE(lbchanges(lb, &c, 1)) << "no LB_DIR yet";
  SendMessageA(lb, LB_ADDSTRING, 0, (LPARAM) "Ala");
  SendMessageA(lb, LB_ADDSTRING, 0, (LPARAM) "Ola");
  EXPECT_TRUE(lbview(lb, &v));
  EXPECT_EQ(items(lb), "Ala|Ola");
  EXPECT_EQ(SendMessageA(lb, LB_ADDSTRING, 0, (LPARAM) "Ewa"), 1) << "shown at 1";
  EXPECT_EQ(SendMessageA(lb, LB_ADDSTRING, 0, (LPARAM) "Igor"), 2)
    << "not shown: where it would be";
  EXPECT_EQ(items(lb), "Ala|Ewa|Ola");
}

}  // namespace
