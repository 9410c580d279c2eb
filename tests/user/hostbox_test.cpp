// The host's message box breaks a word longer than a row inside it, where Windows widens the box
// past the screen for it (a word of 300 characters under Wine: a box 2134 pixels wide on a screen
// of 1024, its text one row), hence a test for the host only.
#include <gtest/gtest.h>
#include <string>
#include "tests/user/ui.h"

namespace {

TEST(hostbox, longwordbreaksinside) {
  mainwin m;
  struct {
    std::string text;
    int rows;
  } cases[] = {
    {std::string(300, 'x'), 6},                                  // 51 characters a row
    {"Czy na pewno skasować plik " + std::string(120, 'a'), 4},  // the words, then the name's three
  };
  for (auto& c : cases) {
    int rows = -1, width = 0;
    whenmodal([&](HWND b) {
      RECT r, box;
      GetClientRect(GetDlgItem(b, 0xFFFF), &r);
      rows = r.bottom / 13;
      GetWindowRect(b, &box);
      width = box.right - box.left;
      press(VK_ESCAPE);
    });
    MessageBoxA(m.w, c.text.c_str(), "Trelmowa", MB_OK);
    EXPECT_EQ(rows, c.rows) << c.text;
    EXPECT_LE(width, GetSystemMetrics(SM_CXSCREEN)) << c.text;
  }
}

}  // namespace
