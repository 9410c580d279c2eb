// The dialog of the program's resources run by DialogBoxParamA: made from the template, the focus
// on the first tab stop, Tab and Shift+Tab, Enter, Escape, the close box, Alt+F4, Space and a
// mnemonic, the owner disabled while it runs and activated again afterwards.
#include <gtest/gtest.h>
#include "tests/user/ui.h"

namespace {

std::string typed;
std::vector<std::string> atinit;  // what the dialog was like right after WM_INITDIALOG

INT_PTR CALLBACK dlgproc(HWND d, UINT m, WPARAM wp, LPARAM) {
  if (m == WM_INITDIALOG) {
    SetWindowTextA(d, "Zmiana nazwy plikua.txt");
    SetDlgItemTextA(d, 12, "&Nowa nazwa:");
    atinit.clear();
    atinit.push_back(std::to_string(GetDlgCtrlID((HWND)wp)));
    return 1;
  }
  if (m == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
    if (LOWORD(wp) == IDOK) typed = textof(GetDlgItem(d, 13));
    EndDialog(d, LOWORD(wp) == IDOK ? 1 : 0);
    return 1;
  }
  return 0;
}

struct run {
  INT_PTR result;
  std::string typed;
  std::string focusatstart;  // ID of the focused item when the dialog is up
  bool ownerdisabled;
};

// Runs the dialog; act drives it once it is up.
run rundialog(HWND owner, const std::function<void(HWND)>& act) {
  run r = {};
  typed = "-";
  whenmodal([&](HWND d) {
    r.focusatstart = std::to_string(GetDlgCtrlID(GetFocus()));
    r.ownerdisabled = !IsWindowEnabled(owner);
    act(d);
  });
  r.result = DialogBoxParamA(GetModuleHandleA(nullptr), "readstrdlg", owner, dlgproc, 0);
  r.typed = typed;
  return r;
}

void keys(std::initializer_list<WORD> vks) {
  for (WORD vk : vks) press(vk);
}

TEST(dialog, templateitems) {
  mainwin m;
  std::string found;
  run r = rundialog(m.w, [&](HWND d) {
    char cls[64];
    GetClassNameA(d, cls, sizeof cls);
    found = std::string(cls) + " '" + textof(d) + "'";
    for (int id : {12, 13, 1, 2}) {
      HWND c = GetDlgItem(d, id);
      GetClassNameA(c, cls, sizeof cls);
      found += std::string(" ") + cls + " '" + textof(c) + "'";
    }
    found += GetWindow(d, GW_OWNER) == m.w ? " owned" : " not owned";
    press(VK_ESCAPE);
  });
  EXPECT_EQ(found,
            "#32770 'Zmiana nazwy plikua.txt' Static '&Nowa nazwa:' Edit '' Button 'OK' Button "
            "'Anuluj' owned");
  ASSERT_EQ(atinit.size(), 1u);
  EXPECT_EQ(atinit[0], "13");  // WM_INITDIALOG names the first tab stop, the edit
  EXPECT_EQ(r.focusatstart, "13");
  EXPECT_TRUE(r.ownerdisabled);
  EXPECT_EQ(r.result, 0);
}

TEST(dialog, keys) {
  struct {
    const char* name;
    std::function<void(HWND)> act;
    INT_PTR result;
    const char* typed;
  } cases[] = {
    {"type, Enter",
     [](HWND) {
       typekeys("ab");
       press(VK_RETURN);
     },
     1, "ab"},
    {"Enter with nothing typed", [](HWND) { press(VK_RETURN); }, 1, ""},
    {"Escape",
     [](HWND) {
       typekeys("ab");
       press(VK_ESCAPE);
     },
     0, "-"},
    {"close box", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, 0, "-"},
    {"Alt+F4", [](HWND) { presswith(VK_MENU, VK_F4); }, 0, "-"},
    {"Tab to OK, Enter",
     [](HWND) {
       typekeys("x");
       keys({VK_TAB, VK_RETURN});
     },
     1, "x"},
    {"Tab Tab to Anuluj, Enter",
     [](HWND) {
       typekeys("x");
       keys({VK_TAB, VK_TAB, VK_RETURN});
     },
     0, "-"},
    {"Tab three times wraps to the edit",
     [](HWND) {
       keys({VK_TAB, VK_TAB, VK_TAB});
       typekeys("y");
       press(VK_RETURN);
     },
     1, "y"},
    {"Shift+Tab to Anuluj, Enter",
     [](HWND) {
       presswith(VK_SHIFT, VK_TAB);
       press(VK_RETURN);
     },
     0, "-"},
    {"Tab to OK, Space",
     [](HWND) {
       typekeys("z");
       keys({VK_TAB, VK_SPACE});
     },
     1, "z"},
    {"Tab Tab, Space on Anuluj",
     [](HWND) {
       keys({VK_TAB, VK_TAB, VK_SPACE});
     },
     0, "-"},
    {"Tab to OK, Alt+N back to the edit",
     [](HWND) {
       press(VK_TAB);
       presswith(VK_MENU, 'N');
       typekeys("q");
       press(VK_RETURN);
     },
     1, "q"},
  };
  mainwin m;
  for (auto& c : cases) {
    run r = rundialog(m.w, c.act);
    EXPECT_EQ(r.result, c.result) << c.name;
    EXPECT_EQ(r.typed, c.typed) << c.name;
  }
}

TEST(dialog, buttonsbymouse) {
  mainwin m;
  for (int id : {IDOK, IDCANCEL}) {
    run r = rundialog(m.w, [&](HWND d) {
      typekeys("m");
      pumpuntil([&] { return textof(GetDlgItem(d, 13)) == "m"; });
      RECT rc;
      GetClientRect(GetDlgItem(d, id), &rc);
      click(GetDlgItem(d, id), rc.right / 2, rc.bottom / 2, 1);
    });
    EXPECT_EQ(r.result, id == IDOK ? 1 : 0);
    EXPECT_EQ(r.typed, id == IDOK ? "m" : "-");
  }
}

// When the dialog ends, its owner is enabled and active again and has the focus: its own
// procedure hears of it as WM_SETFOCUS.
TEST(dialog, ownerafterwards) {
  mainwin m;
  HWND lb = child("listbox", WS_BORDER, 0, 0, 100, 100, m.w);
  SetFocus(lb);
  seen.clear();
  rundialog(m.w, [](HWND) { press(VK_ESCAPE); });
  EXPECT_TRUE(IsWindowEnabled(m.w));
  EXPECT_EQ(GetActiveWindow(), m.w);
  EXPECT_EQ(GetFocus(), m.w);
  std::string s;
  for (auto& x : seen) s += x + ",";
  EXPECT_EQ(s,
            "enable 0,activate 0,command 0 5,enable 1,activate 1,setfocus,");  // 5: LBN_KILLFOCUS
}

// Which push buttons show as the default one: the focused button, else OK.
std::string defaults(HWND d) {
  std::string s;
  for (int id : {IDOK, IDCANCEL})
    if (GetWindowLongA(GetDlgItem(d, id), GWL_STYLE) & BS_DEFPUSHBUTTON)
      s += textof(GetDlgItem(d, id));
  return s;
}

// The default push button follows the focus onto a button and is OK's elsewhere; DM_GETDEFID
// names OK. Each step waits in the dialog's loop until Tab has moved the focus.
TEST(dialog, defaultbutton) {
  mainwin m;
  const int focusat[] = {13, IDOK, IDCANCEL};
  int at = 0;
  std::string s;
  DWORD start = GetTickCount();
  std::function<void(HWND)> next = [&](HWND d) {
    if (GetDlgCtrlID(GetFocus()) != focusat[at] && GetTickCount() - start < 20000) {
      whenmodal(next);
      return;
    }
    s += defaults(d) + " ";
    if (++at < 3) {
      press(VK_TAB);
      whenmodal(next);
      return;
    }
    LRESULT def = SendMessageA(d, DM_GETDEFID, 0, 0);
    s += std::to_string(LOWORD(def)) + (HIWORD(def) == DC_HASDEFID ? " has" : " none");
    press(VK_ESCAPE);
  };
  whenmodal(next);
  DialogBoxParamA(GetModuleHandleA(nullptr), "readstrdlg", m.w, dlgproc, 0);
  EXPECT_EQ(s, "OK OK Anuluj 1 has");
}

TEST(dialog, missingtemplate) {
  mainwin m;
  EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), "nosuchdlg", m.w, dlgproc, 0), -1);
  EXPECT_TRUE(IsWindowEnabled(m.w));
}

}  // namespace
