// Browser unit tests on its real window: the view buffer's bounds, the layout of the two halves,
// the selected entry's text and the re-selection by prefix after a refill.
#include <gtest/gtest.h>
#include <windows.h>
#include <ctype.h>
#include <string>
#include "app/app.h"

namespace {

void started() {
  static bool up = false;
  if (!up) appinit();
  up = true;
  quitting = false;
}

shortstr repeated(char c, int n) { return mkstr(std::string(n, c).c_str()); }

TEST(app, viewadd_is_all_or_nothing) {
  viewclear();
  EXPECT_EQ(viewlen, 1);
  EXPECT_TRUE(viewadd(mkstr("")));
  EXPECT_EQ(viewlen, 1);
  viewlen = viewcap - 255;
  EXPECT_TRUE(viewadd(repeated('a', 255)));
  EXPECT_EQ(viewlen, viewcap);
  EXPECT_EQ(viewtext[viewcap], 0);
  viewlen = viewcap - 254;
  viewtext[viewlen] = 0;
  EXPECT_FALSE(viewadd(repeated('b', 255)));
  EXPECT_EQ(viewlen, viewcap - 254);
  EXPECT_EQ(viewtext[viewlen], 0);
  viewclear();
  EXPECT_TRUE(viewnewline());
  EXPECT_EQ(std::string(&viewtext[1]), "\r\n");
}

TEST(app, layout_halves_an_odd_client_area) {
  started();
  HWND w = wndof(mainwnd);
  // Size the window so that its client area is 600 by 401.
  RECT wr, cr;
  GetWindowRect(w, &wr);
  GetClientRect(w, &cr);
  MoveWindow(w, wr.left, wr.top, (wr.right - wr.left) + 600 - cr.right,
             (wr.bottom - wr.top) + 401 - cr.bottom, TRUE);
  GetClientRect(w, &cr);
  ASSERT_EQ(cr.right, 600);
  ASSERT_EQ(cr.bottom, 401);
  layout();
  const wgtct& l = controls[listid];
  const wgtct& e = controls[editid];
  EXPECT_EQ(l.x, 0);
  EXPECT_EQ(l.y, 0);
  EXPECT_EQ(l.w, 600);
  EXPECT_EQ(l.h, 200);
  EXPECT_EQ(e.x, 0);
  EXPECT_EQ(e.y, 200);
  EXPECT_EQ(e.w, 600);
  EXPECT_EQ(e.h, 200);
}

TEST(app, seltext_takes_at_most_254_characters) {
  started();
  clearlist(listid);
  EXPECT_EQ(seltext().len, 0);  // nothing selected
  addline(listid, repeated('b', 254));
  addline(listid, repeated('c', 255));
  addline(listid, mkstr("[..]"));
  struct {
    int index;
    int len;
  } cases[] = {{0, 4}, {1, 254}, {2, 0}};
  for (auto& c : cases) {
    selectat(c.index);
    EXPECT_EQ(seltext().len, c.len) << c.index;
  }
}

TEST(app, reselect_by_prefix) {
  started();
  clearlist(listid);
  for (const char* e : {"abcd.txt", "abc.txt", "zeta.txt", "[docs2]", "[docs]"})
    addline(listid, mkstr(e));
  // The first entry in list order that begins with the text, case ignored.
  auto at = [](const char* prefix) {
    int n = (int)SendMessageA(ctlwnd(listid), LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) {
      char buf[300] = {};
      SendMessageA(ctlwnd(listid), LB_GETTEXT, i, (LPARAM)buf);
      size_t k = 0;
      while (prefix[k] && tolower((unsigned char)buf[k]) == tolower((unsigned char)prefix[k])) k++;
      if (prefix[k] == 0) return i;
    }
    return -1;
  };
  struct {
    const char* sel;
    const char* want;
  } cases[] = {
    {"ABC", "abc"}, {"[docs", "[docs"}, {"nic", nullptr}, {"", nullptr}, {"zeta.txt", "zeta.txt"},
  };
  for (auto& c : cases) {
    selname = mkstr(c.sel);
    selectat(2);
    reselect();
    EXPECT_EQ(cursel(), c.want ? at(c.want) : 0) << c.sel;
  }
  // Once the window is closing nothing is selected any more.
  quitting = true;
  selname = mkstr("zeta.txt");
  selectat(0);
  reselect();
  EXPECT_EQ(cursel(), 0);
  quitting = false;
}

}  // namespace
