// The terminal's key table: which row a key the terminal sends takes where it comes, and the rows
// a room adds at start, refused where they would take a key that is taken.
#include <gtest/gtest.h>
#include <string.h>
#include <windows.h>
#include "host/term/term.h"

// Rows of the terminal's own for this binary, in place of terminal.cpp's.
static void ownf3(HWND) {}
static void ownquit(HWND) {}
static void ownescape(HWND) {}
constexpr keyrow ownkeys[] = {
  {VK_F3, 0, 0, inlist | inpane, ownf3},
  {'Q', 0, modctrl, inlist | inpane, ownquit},
  {'Q', 0, modctrl, inbox, ownescape},
};
const int nownkeys = sizeof ownkeys / sizeof ownkeys[0];

namespace {

void filter(HWND) {}
void mark(HWND) {}
void hidden(HWND) {}
void moveto(HWND) {}
void fieldup(HWND) {}
void other(HWND) {}

// A room's rows, as a room adds them at start: once, whichever test runs first.
void addroom() {
  static const keyrow rows[] = {
    {0, '/', 0, inlist | inpane, filter}, {0, '*', 0, inlist, mark},
    {0, '.', modalt, inlist, hidden},     {VK_F6, 0, modshift, inlist, moveto},
    {VK_UP, 0, 0, infield, fieldup},
  };
  static const bool added = keyadd(rows, sizeof rows / sizeof rows[0]);
  ASSERT_TRUE(added);
}

// The handler of the row that the key bytes send takes where it comes, or null.
void (*found(const char* bytes, int where))(HWND) {
  termev ev;
  keydecode((const unsigned char*)bytes, (int)strlen(bytes), true, &ev);
  const keyrow* r = keyfind(ev, where);
  return r ? r->run : nullptr;
}

TEST(keytable, a_key_takes_the_row_of_its_key_where_it_comes) {
  addroom();
  struct {
    const char* name;
    const char* bytes;
    int where;
    void (*run)(HWND);
  } cases[] = {
    {"f3 in the list", "\x1bOR", inlist, ownf3},
    {"f3 in the pane", "\x1b[13~", inpane, ownf3},
    {"f3 in a box goes to the box", "\x1bOR", inbox, nullptr},
    {"shift f3 is another key", "\x1b[1;2R", inlist, nullptr},
    {"ctrl q in the list", "\x11", inlist, ownquit},
    {"ctrl q in a box", "\x11", inbox, ownescape},
    {"q typed is a character, not ctrl q's key", "q", inlist, nullptr},
    {"alt q is not ctrl q", "\x1bq", inlist, nullptr},
    {"a room's character", "/", inlist, filter},
    {"a room's character in the pane", "/", inpane, filter},
    {"nor in a box", "/", inbox, nullptr},
    {"a character typed with shift", "*", inlist, mark},
    {"alt with a character", "\x1b.", inlist, hidden},
    {"the character without alt", ".", inlist, nullptr},
    {"shift f6 before the program's f6", "\x1b[17;2~", inlist, moveto},
    {"f6 alone is the program's", "\x1b[17~", inlist, nullptr},
    {"a field's key in the field", "\x1b[A", infield, fieldup},
    {"the same key in the list is the list's", "\x1b[A", inlist, nullptr},
    {"anywhere finds a key wherever it applies", "\x1b[A", anywhere, fieldup},
  };
  for (const auto& c : cases) EXPECT_EQ(c.run, found(c.bytes, c.where)) << c.name;
}

TEST(keytable, rows_that_take_a_key_already_taken_are_refused_whole) {
  addroom();
  // F3 is the terminal's in the pane: a row of it there is refused, and the row beside it too.
  const keyrow clash[] = {{0, '!', 0, inlist, other}, {VK_F3, 0, 0, inpane | inbox, other}};
  EXPECT_FALSE(keyadd(clash, 2));
  EXPECT_EQ(nullptr, found("!", inlist));
  EXPECT_EQ(nullptr, found("\x1bOR", inbox));
  // A room's key, taken by an earlier room; two rows of one call taking the same key.
  const keyrow again[] = {{0, '/', 0, inpane, other}};
  EXPECT_FALSE(keyadd(again, 1));
  const keyrow twice[] = {{0, '+', 0, inlist, other}, {0, '+', 0, inlist | inbox, other}};
  EXPECT_FALSE(keyadd(twice, 2));
  EXPECT_EQ(nullptr, found("+", inlist));
  // Where the key is not taken, it may be added: F3 in a box, '/' in a field, '/' with Ctrl.
  const keyrow elsewhere[] = {
    {VK_F3, 0, 0, inbox, other}, {0, '/', 0, infield, other}, {0, '/', modctrl, inlist, other}};
  EXPECT_TRUE(keyadd(elsewhere, 3));
  EXPECT_EQ(other, found("\x1bOR", inbox));
  EXPECT_EQ(ownf3, found("\x1bOR", inlist));
  EXPECT_EQ(filter, found("/", inlist));
  // A full table takes no more, and keeps what it has.
  bool full = false;
  for (int vk = 1; vk < 256 && !full; vk++) {
    const keyrow one[] = {{vk, 0, modctrl | modalt, inlist, other}};
    full = !keyadd(one, 1);
  }
  EXPECT_TRUE(full);
  EXPECT_EQ(filter, found("/", inlist));
  EXPECT_EQ(ownquit, found("\x11", inlist));
}

}  // namespace
