// MessageBoxA as the browser uses it: MB_OK and MB_YESNO with their Polish labels, answered by
// keys and the mouse from a thread timer, the owner disabled while it is open and active again,
// with the focus, when it closes.
#include <gtest/gtest.h>
#include <cstdlib>
#include "tests/user/ui.h"

namespace {

// The box is inspected from inside: the callback runs while MessageBoxA is still blocking, so
// found is complete by the time the call returns. It has to be armed first, as nothing after the
// call runs until the box closes.
TEST(msgbox, looks) {
  mainwin m;
  for (UINT type : {(UINT)MB_OK, (UINT)MB_YESNO}) {
    std::string found;
    whenmodal([&](HWND b) {
      char cls[64];
      GetClassNameA(b, cls, sizeof cls);
      found = std::string(cls) + " '" + textof(b) + "' '" + textof(GetDlgItem(b, 0xFFFF)) + "'";
      // Only buttons that exist are added, in this fixed order: MB_OK gives 1'OK', MB_YESNO gives
      // 6'&Tak' then 7'&Nie'.
      for (int id : {IDOK, IDYES, IDNO})
        if (GetDlgItem(b, id))
          found += " " + std::to_string(id) + "'" + textof(GetDlgItem(b, id)) + "'";
      found += " focus " + std::to_string(GetDlgCtrlID(GetFocus()));
      found += IsWindowEnabled(m.w) ? " owner enabled" : " owner disabled";
      // This only queues Enter, which ends the box after the callback returns; without it
      // MessageBoxA would go on waiting.
      press(VK_RETURN);
    });
    int r = MessageBoxA(m.w, "Czy na pewno skasować plik a.txt", "Trelmowa", type);
    if (type == MB_OK) {
      EXPECT_EQ(r, IDOK);
      EXPECT_EQ(
        found, "#32770 'Trelmowa' 'Czy na pewno skasować plik a.txt' 1'OK' focus 1 owner disabled");
    } else {
      EXPECT_EQ(r, IDYES);
      EXPECT_EQ(found,
                "#32770 'Trelmowa' 'Czy na pewno skasować plik a.txt' 6'&Tak' 7'&Nie' focus 6 "
                "owner disabled");
    }
  }
}

TEST(msgbox, answers) {
  struct {
    UINT type;
    const char* how;
    std::function<void(HWND)> act;
    int result;
  } cases[] = {
    {MB_OK, "Enter", [](HWND) { press(VK_RETURN); }, IDOK},
    {MB_OK, "Space", [](HWND) { press(VK_SPACE); }, IDOK},
    {MB_OK, "Escape", [](HWND) { press(VK_ESCAPE); }, IDCANCEL},
    {MB_YESNO, "Enter", [](HWND) { press(VK_RETURN); }, IDYES},
    {MB_YESNO, "N", [](HWND) { press('N'); }, IDNO},
    {MB_YESNO, "T", [](HWND) { press('T'); }, IDYES},
    {MB_YESNO, "Alt+N", [](HWND) { presswith(VK_MENU, 'N'); }, IDNO},
    {MB_YESNO, "Escape", [](HWND) { press(VK_ESCAPE); }, IDCANCEL},
    {MB_YESNO, "Tab, Enter",
     [](HWND) {
       // The focus starts on Tak, so one Tab moves it to Nie and Enter takes the focused button,
       // not the initial one.
       press(VK_TAB);
       press(VK_RETURN);
     },
     IDNO},
    {MB_YESNO, "Right, Enter",
     [](HWND) {
       press(VK_RIGHT);
       press(VK_RETURN);
     },
     IDNO},
    {MB_YESNO, "Tab, Tab, Space",
     [](HWND) {
       // With two buttons the second Tab wraps from Nie back to Tak, hence IDYES.
       press(VK_TAB);
       press(VK_TAB);
       press(VK_SPACE);
     },
     IDYES},
    {MB_YESNO, "close box", [](HWND b) { PostMessageA(b, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
    {MB_YESNO, "click Nie",
     [](HWND b) {
       RECT r;
       GetClientRect(GetDlgItem(b, IDNO), &r);
       click(GetDlgItem(b, IDNO), r.right / 2, r.bottom / 2, 1);
     },
     IDNO},
  };
  mainwin m;
  for (auto& c : cases) {
    // An armed callback fires once, so each case arms its own before opening its box.
    whenmodal(c.act);
    EXPECT_EQ(MessageBoxA(m.w, "tekst", "tytuł", c.type), c.result) << c.how;
    EXPECT_TRUE(IsWindowEnabled(m.w)) << c.how;
  }
}

// The rows a box's text is wrapped into, as Wine wraps it: at about 51 characters (308 pixels of a
// font whose average character is 6), after the last blank that fits; a name that does not fit
// behind the words before it begins a row of its own. The static holds 13 pixels a row.
TEST(msgbox, textrows) {
  std::string words;
  for (int i = 0; i < 60; i++) words += i % 3 ? "słowo " : "ab ";
  struct {
    const char* text;
    int rows;
  } cases[] = {
    {"Czy na pewno skasować plik alpha.txt", 1},
    {"Czy na pewno skasować plik raport_kwartalny_2026_wersja_1.odt", 2},
    {"Czy na pewno skasować plik Sprawozdanie z działalności zarządu za rok 2025.pdf", 2},
    {"Musisz zaznaczyć element przed zmianą jego nazwy", 1},
    {"Na ogół kilka słów w jednym zdaniu, które jest dłuższe niż jedna linia okna komunikatu, a "
     "potem jeszcze trochę więcej tekstu, by były trzy linie.",
     3},
    {words.c_str(), 6},
    {"jeden\r\ndwa trzy cztery\r\npięć", 3},
  };
  mainwin m;
  for (auto& c : cases) {
    int rows = -1, middle = 0, width = 0;
    whenmodal([&](HWND b) {
      RECT r, first, last, box;
      GetClientRect(GetDlgItem(b, 0xFFFF), &r);
      rows = r.bottom / 13;
      GetWindowRect(GetDlgItem(b, IDYES), &first);
      GetWindowRect(GetDlgItem(b, IDNO), &last);
      GetWindowRect(b, &box);
      middle = (first.left + last.right) / 2 - box.left;
      width = box.right - box.left;
      press(VK_ESCAPE);
    });
    MessageBoxA(m.w, c.text, "Trelmowa", MB_YESNO);
    EXPECT_EQ(rows, c.rows) << c.text;
    // The buttons' row is centred on the box (Wine puts it 3 pixels right of the middle).
    EXPECT_LE(std::abs(2 * middle - width), 8) << c.text;
  }
}

// The box closes: its owner is enabled, activated, and its procedure gets WM_SETFOCUS.
TEST(msgbox, ownerafterwards) {
  mainwin m;
  HWND lb = child("listbox", WS_BORDER, 0, 0, 100, 100, m.w);
  SetFocus(lb);
  // SetFocus has just logged the main window's own "killfocus"; clearing leaves only what the box
  // causes.
  seen.clear();
  whenmodal([](HWND) { press(VK_RETURN); });
  MessageBoxA(m.w, "info", "info", MB_OK);
  EXPECT_EQ(GetActiveWindow(), m.w);
  // The list had the focus before the box, yet it ends on the main window itself, which is why
  // "setfocus" closes the expected log.
  EXPECT_EQ(GetFocus(), m.w);
  std::string s;
  for (auto& x : seen) s += x + ",";
  EXPECT_EQ(s,
            "enable 0,activate 0,command 0 5,enable 1,activate 1,setfocus,");  // 5: LBN_KILLFOCUS
}

}  // namespace
