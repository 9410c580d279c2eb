// The host's list box counts its page as the rows the terminal shows: a frame is drawn there as a
// row of cells above the entries and one below, where Windows draws a pixel, hence tests for the
// host only. Page Down and Page Up, the last page LB_SETTOPINDEX allows and the wheel go by it.
// Its view tells the front-end why LB_DIR could not list a folder whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include "host/front.h"
#include "tests/common/fixture.h"
#include "tests/user/ui.h"

namespace {

const int rowh = 16;     // an entry's height, a row of cells
const int entries = 60;  // many pages of them

// A list box with the browser's styles whose client area holds rows entries, width pixels wide.
HWND listof(HWND parent, DWORD frame, int rows, int width) {
  int edge = frame ? 2 : 0;
  HWND lb = child("listbox", LBS_NOTIFY | frame, 0, 0, width, rows * rowh + edge, parent);
  char t[16];
  for (int i = 0; i < entries; i++) {
    snprintf(t, sizeof t, "f%03d", i);
    SendMessageA(lb, LB_ADDSTRING, 0, (LPARAM)t);
  }
  return lb;
}

int sel(HWND lb) { return (int)SendMessageA(lb, LB_GETCURSEL, 0, 0); }
int top(HWND lb) { return (int)SendMessageA(lb, LB_GETTOPINDEX, 0, 0); }

// The page of a box with a frame: the rows but the frame's two, once it is three cells wide and
// three rows high; without a frame all its rows.
TEST(hostlist, pageisrowsshown) {
  mainwin m;
  struct {
    DWORD frame;
    int rows, width, page;
  } cases[] = {
    {WS_BORDER, 10, 300, 8}, {WS_BORDER, 3, 300, 1}, {WS_BORDER, 2, 300, 2},
    {WS_BORDER, 10, 14, 10}, {0, 10, 300, 10},
  };
  for (auto& c : cases) {
    HWND lb = listof(m.w, c.frame, c.rows, c.width);
    std::string name = std::to_string(c.rows) + " rows, " + std::to_string(c.width) + " px" +
                       (c.frame ? ", framed" : "");
    SetFocus(lb);
    ASSERT_TRUE(presswait(VK_HOME));
    // Page Down goes to the page's last entry, then a page on, so each page ends one entry
    // before the next begins with it: none is passed over.
    ASSERT_TRUE(presswait(VK_NEXT));
    EXPECT_EQ(sel(lb), c.page - 1) << name;
    EXPECT_EQ(top(lb), 0) << name;
    ASSERT_TRUE(presswait(VK_NEXT));
    EXPECT_EQ(sel(lb), 2 * (c.page - 1)) << name;
    EXPECT_EQ(top(lb), c.page - 1) << name;
    ASSERT_TRUE(presswait(VK_PRIOR));
    EXPECT_EQ(sel(lb), c.page - 1) << name;
    SendMessageA(lb, LB_SETTOPINDEX, entries, 0);
    EXPECT_EQ(top(lb), entries - c.page) << name << ": the last page full";
    // The wheel scrolls three entries a notch, no more than a page.
    SendMessageA(lb, LB_SETTOPINDEX, 0, 0);
    RECT r;
    GetWindowRect(lb, &r);
    SendMessageA(lb, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(SHORT)-WHEEL_DELTA),
                 MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    EXPECT_EQ(top(lb), c.page < 3 ? c.page : 3) << name;
    DestroyWindow(lb);
  }
}

// The lowest descriptor free: a limit of it leaves none to open.
int lowestfree() {
  int fd = dup(0);
  if (fd >= 0) close(fd);
  return fd;
}

DWORD unreadof(HWND lb) {
  hostview v;
  return hostlook(lb, &v) ? v.unread : (DWORD)-1;
}

// A folder that cannot be opened for want of a descriptor lists as LB_DIR lists it, the drives
// alone, and its view says why; it keeps saying so until the list is emptied or filled again,
// a fill of the same folder read whole saying nothing.
TEST(hostlist, saysafolderwasnotreadwhole) {
  mainwin m;
  scratch s;
  putfile("a.txt", "a");
  HWND lb = child("listbox", LBS_SORT | LBS_NOTIFY | WS_BORDER, 0, 0, 300, 200, m.w);
  const WPARAM all = DDL_DRIVES | DDL_ARCHIVE | DDL_DIRECTORY | DDL_HIDDEN | DDL_READONLY;
  rlimit was;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &was), 0);
  int n = lowestfree();
  ASSERT_GT(n, 0);
  rlimit low = {(rlim_t)n, was.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  SendMessageA(lb, LB_DIR, all, (LPARAM) "*.*");
  setrlimit(RLIMIT_NOFILE, &was);
  EXPECT_EQ(items(lb), "[-z-]");
  EXPECT_EQ(unreadof(lb), (DWORD)ERROR_TOO_MANY_OPEN_FILES);
  SendMessageA(lb, LB_SETCURSEL, 0, 0);
  EXPECT_EQ(unreadof(lb), (DWORD)ERROR_TOO_MANY_OPEN_FILES) << "kept until the list is filled";
  SendMessageA(lb, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(unreadof(lb), 0u) << "an emptied list";
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  SendMessageA(lb, LB_DIR, all, (LPARAM) "*.*");
  setrlimit(RLIMIT_NOFILE, &was);
  EXPECT_EQ(unreadof(lb), (DWORD)ERROR_TOO_MANY_OPEN_FILES);
  SendMessageA(lb, LB_RESETCONTENT, 0, 0);
  SendMessageA(lb, LB_DIR, all, (LPARAM) "*.*");
  EXPECT_EQ(items(lb), "a.txt|[..]|[-z-]");
  EXPECT_EQ(unreadof(lb), 0u) << "the same folder read whole";
  DestroyWindow(lb);
}

}  // namespace
