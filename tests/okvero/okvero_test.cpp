// Toolkit tests: the dialog template as the program's resources hold it, the control table, the
// focus ring, the main window procedure's hook rules, the pump, the boxes and the input dialog.
#include <gtest/gtest.h>
#include <windows.h>
#include <string.h>
#include <string>
#include "okvero/okvero.h"

namespace {

// ---- the dialog template, read field by field from the resource bytes

struct reader {
  const unsigned char* p;
  const unsigned char* base;
  uint16_t word() {
    uint16_t v = (uint16_t)(p[0] | p[1] << 8);
    p += 2;
    return v;
  }
  uint32_t dword() {
    uint32_t lo = word();
    return lo | (uint32_t)word() << 16;
  }
  // A name or ordinal field: 0, 0xFFFF and an ordinal, or a NUL-terminated UTF-16 text.
  std::string sz() {
    std::string s;
    for (uint16_t c; (c = word()) != 0;) s += c < 128 ? (char)c : '?';
    return s;
  }
  void align() {
    while ((p - base) % 4) p++;
  }
};

TEST(okvero, template_readstrdlg) {
  HRSRC r = FindResourceA(nullptr, "readstrdlg", (LPCSTR)RT_DIALOG);
  ASSERT_NE(r, nullptr);
  HGLOBAL g = LoadResource(nullptr, r);
  ASSERT_NE(g, nullptr);
  const unsigned char* data = (const unsigned char*)LockResource(g);
  ASSERT_NE(data, nullptr);
  DWORD size = SizeofResource(nullptr, r);
  reader rd = {data, data};

  EXPECT_EQ(rd.dword(), 0x80C820C0u);  // style
  EXPECT_EQ(rd.dword(), 0u);           // extended style
  EXPECT_EQ(rd.word(), 4);             // items
  EXPECT_EQ((int16_t)rd.word(), 0);
  EXPECT_EQ((int16_t)rd.word(), 0);
  EXPECT_EQ((int16_t)rd.word(), 340);
  EXPECT_EQ((int16_t)rd.word(), 57);
  EXPECT_EQ(rd.word(), 0);  // no menu
  EXPECT_EQ(rd.word(), 0);  // the default dialog class
  EXPECT_EQ(rd.sz(), "");   // no title
  EXPECT_EQ(rd.word(), 8);  // points
  EXPECT_EQ(rd.sz(), "MS Shell Dlg");

  struct item {
    uint16_t id, atom;
    uint32_t style;
    int16_t x, y, w, h;
    const char* text;
  } items[] = {
    {12, 0x82, 0x50020000, 7, 9, 320, 10, ""},
    {13, 0x81, 0x50810080, 7, 20, 320, 12, ""},
    {1, 0x80, 0x50010001, 7, 34, 50, 14, "OK"},
    {2, 0x80, 0x50010000, 78, 34, 50, 14, "Anuluj"},
  };
  for (const item& it : items) {
    SCOPED_TRACE(it.id);
    rd.align();
    EXPECT_EQ(rd.dword(), it.style);
    EXPECT_EQ(rd.dword(), 0u);
    EXPECT_EQ((int16_t)rd.word(), it.x);
    EXPECT_EQ((int16_t)rd.word(), it.y);
    EXPECT_EQ((int16_t)rd.word(), it.w);
    EXPECT_EQ((int16_t)rd.word(), it.h);
    EXPECT_EQ(rd.word(), it.id);
    EXPECT_EQ(rd.word(), 0xFFFF);  // the class as a predefined atom
    EXPECT_EQ(rd.word(), it.atom);
    EXPECT_EQ(rd.sz(), it.text);
    EXPECT_EQ(rd.word(), 0);  // no creation data
  }
  EXPECT_LE((DWORD)(rd.p - data), size);
}

// ---- one main window for the process, as a client makes it

bool up = false;
void gui() {
  if (!up) {
    ASSERT_TRUE(initgui());
    up = true;
  }
  apphook = nullptr;
  quitting = false;
}

HWND mainhwnd() { return wndof(mainwnd); }
std::string wintext(HWND w) {
  char buf[1024] = {};
  GetWindowTextA(w, buf, sizeof buf);
  return buf;
}

TEST(okvero, default_title) {
  gui();
  EXPECT_EQ(wintext(mainhwnd()), "aplikacja modułu okvero");
  EXPECT_EQ(FindWindowA("vermo", nullptr), mainhwnd());
}

TEST(okvero, newcontrol_styles_ids_nextstyle) {
  gui();
  ctlcount = 0;
  struct {
    uint8_t kind;
    uint32_t next;
    ctlid want;
    uint32_t set, clear;  // style bits that must be set, and clear
  } cases[] = {
    {1, 0x402, 1, 0x402 | WS_CHILD | LBS_NOTIFY, WS_VISIBLE},
    {3, 0x402, 0, 0, 0},
    {2, 0x44, 2, 0x44 | WS_CHILD, WS_VISIBLE | 1},
    {2, 0, 3, WS_CHILD, WS_VISIBLE | ES_MULTILINE},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.kind);
    nextstyle = c.next;
    ctlid id = newcontrol(c.kind);
    EXPECT_EQ(id, c.want);
    EXPECT_EQ(nextstyle, 0u);
    if (id == 0) continue;
    EXPECT_EQ(controls[id].kind, c.kind);
    HWND w = wndof(controls[id].wnd);
    EXPECT_EQ(GetParent(w), mainhwnd());
    uint32_t style = (uint32_t)GetWindowLongA(w, GWL_STYLE);
    EXPECT_EQ(style & c.set, c.set);
    EXPECT_EQ(style & c.clear, 0u);
  }
  EXPECT_EQ(ctlcount, 3);
}

TEST(okvero, addline_and_settext) {
  gui();
  ctlcount = 0;
  ctlid list = newcontrol(1);
  ctlid edit = newcontrol(2);
  EXPECT_EQ(addline(0, mkstr("x")), -10);
  EXPECT_EQ(addline(3, mkstr("x")), -10);
  EXPECT_EQ(addline(edit, mkstr("x")), -10);
  EXPECT_EQ(addline(list, mkstr("x")), 0);
  shortstr longtext = mkstr(std::string(255, 'q').c_str());
  EXPECT_EQ(addline(list, longtext), 1);
  EXPECT_EQ(SendMessageA(ctlwnd(list), LB_GETTEXTLEN, 1, 0), 255);
  clearlist(edit);  // refused: no effect and no crash
  clearlist(list);
  EXPECT_EQ(SendMessageA(ctlwnd(list), LB_GETCOUNT, 0, 0), 0);

  EXPECT_FALSE(setctltext(0, "x"));
  std::string big(30000, 'z');
  EXPECT_TRUE(setctltext(edit, big.c_str()));
  EXPECT_EQ(GetWindowTextLengthA(ctlwnd(edit)), 30000);
  EXPECT_TRUE(settext(ctlwnd(edit), longtext));
  EXPECT_EQ(wintext(ctlwnd(edit)), std::string(255, 'q'));
}

TEST(okvero, movecontrol_stores_and_moves) {
  gui();
  ctlcount = 0;
  ctlid id = newcontrol(1);
  movecontrol(0, 1, 2, 3, 4);
  EXPECT_EQ(controls[id].w, 0);
  movecontrol(id, 0, 200, 600, 200);
  EXPECT_EQ(controls[id].y, 200);
  EXPECT_EQ(controls[id].w, 600);
  RECT r = {};
  GetWindowRect(ctlwnd(id), &r);
  EXPECT_EQ(r.right - r.left, 600);  // the height the list box rounds to whole lines itself
}

// ---- the focus ring

struct seen {
  int calls;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
} hookseen;

LRESULT CALLBACK recorder(HWND, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND) hookseen = {hookseen.calls + 1, msg, wp, lp};
  return 0;
}

struct ringfix {
  ctlid edit, list;
  ringfix() {
    gui();
    ringfree();
    ctlcount = 0;
    nextstyle = ES_MULTILINE;
    edit = newcontrol(2);
    nextstyle = LBS_WANTKEYBOARDINPUT;
    list = newcontrol(1);
    showcontrol(edit);
    showcontrol(list);
  }
  ~ringfix() { ringfree(); }
};

TEST(okvero, ring_tab_and_focuscontrol) {
  ringfix f;
  WNDPROC before = (WNDPROC)GetWindowLongA(ctlwnd(f.list), GWL_WNDPROC);
  EXPECT_TRUE(ringadd(f.edit));
  EXPECT_EQ(ringpos, 1);
  EXPECT_TRUE(ringadd(f.list));
  EXPECT_FALSE(ringadd(0));
  EXPECT_FALSE(ringaddwnd(nullptr));
  EXPECT_EQ(ringindex(ctlwnd(f.list)), 2);
  EXPECT_EQ(ringindex(mainhwnd()), 0);

  focuscontrol(f.list);
  EXPECT_EQ(ringpos, 2);
  EXPECT_EQ(GetFocus(), ctlwnd(f.list));
  // Tab from entry 2 wraps to entry 1; the key never reaches the list itself.
  EXPECT_EQ(SendMessageA(ctlwnd(f.list), WM_KEYDOWN, VK_TAB, 0), 0);
  EXPECT_EQ(ringpos, 1);
  EXPECT_EQ(GetFocus(), ctlwnd(f.edit));
  // The main window passes its focus on to the ring's current entry.
  SetFocus(mainhwnd());
  EXPECT_EQ(GetFocus(), ctlwnd(f.edit));
  focuscontrol(0);
  EXPECT_EQ(ringpos, 1);

  ringfree();
  EXPECT_EQ(ringcount, 0);
  EXPECT_EQ(ringpos, 0);
  EXPECT_EQ((WNDPROC)GetWindowLongA(ctlwnd(f.list), GWL_WNDPROC), before);
}

// The tab character that TranslateMessage makes of a Tab key comes to the window that had the key
// after the focus moved on: the ring's windows never type it. Other characters reach the window.
TEST(okvero, ring_windows_take_no_tab_character) {
  ringfix f;
  ringadd(f.edit);
  ringadd(f.list);
  SetWindowTextA(ctlwnd(f.edit), "");
  for (char c : std::string("\ta\t b\t")) SendMessageA(ctlwnd(f.edit), WM_CHAR, (WPARAM)c, 0);
  EXPECT_EQ(wintext(ctlwnd(f.edit)), "a b");
  // Out of the ring the edit is an edit again and types the tab.
  ringfree();
  SendMessageA(ctlwnd(f.edit), WM_CHAR, '\t', 0);
  EXPECT_EQ(wintext(ctlwnd(f.edit)), "a b\t");
}

TEST(okvero, ring_of_one_and_full_ring) {
  ringfix f;
  EXPECT_TRUE(ringadd(f.edit));
  SendMessageA(ctlwnd(f.edit), WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(ringpos, 1);
  EXPECT_EQ(GetFocus(), ctlwnd(f.edit));
  uint8_t saved = ringcount;
  ringcount = maxring;
  EXPECT_FALSE(ringadd(f.list));
  EXPECT_EQ(ringcount, maxring);
  ringcount = saved;
}

void sendkey(WORD vk, bool release) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof in);
}

// Tab as the keyboard gives it, with Shift held or not, dispatched until its last key-up has been
// taken from the queue; false when that does not come within 20 s.
bool tabkey(bool shift) {
  if (shift) sendkey(VK_SHIFT, false);
  sendkey(VK_TAB, false);
  sendkey(VK_TAB, true);
  if (shift) sendkey(VK_SHIFT, true);
  WPARAM last = shift ? VK_SHIFT : VK_TAB;
  DWORD start = GetTickCount();
  while (GetTickCount() - start < 20000) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
      if (m.message == WM_KEYUP && m.wParam == last) return true;
    }
    Sleep(5);
  }
  return false;
}

// Tab and Shift+Tab from the keyboard, where GetKeyState says whether Shift is held: in a ring of
// three, forward and back go different ways round. Shift's toggle, which flips at each of its
// presses, says nothing of it: each way comes after an odd and after an even number of them.
TEST(okvero, ring_of_three_tab_and_shift_tab) {
  ringfix f;
  nextstyle = ES_MULTILINE;
  ctlid third = newcontrol(2);
  showcontrol(third);
  ringadd(f.edit);
  ringadd(f.list);
  ringadd(third);
  focuscontrol(f.edit);
  struct {
    bool shift;
    ctlid then;
  } steps[] = {{true, third}, {false, f.edit}, {false, f.list}, {true, f.edit},
               {true, third}, {true, f.list},  {false, third},  {false, f.edit}};
  int n = 0;
  for (auto& s : steps) {
    n++;
    ASSERT_TRUE(tabkey(s.shift)) << "step " << n << ": the keys never came";
    EXPECT_EQ(GetFocus(), ctlwnd(s.then)) << "step " << n << (s.shift ? ": Shift+Tab" : ": Tab");
    EXPECT_EQ(ringpos, ringindex(ctlwnd(s.then))) << "step " << n;
  }
}

TEST(okvero, ring_enter_in_list_is_a_pick) {
  ringfix f;
  ringadd(f.edit);
  ringadd(f.list);
  apphook = recorder;
  hookseen = {};
  EXPECT_EQ(SendMessageA(ctlwnd(f.list), WM_KEYDOWN, VK_RETURN, 0), 0);
  EXPECT_EQ(hookseen.calls, 1);
  EXPECT_EQ(hookseen.wp, (WPARAM)MAKELONG(1, 2));
  EXPECT_EQ(hookseen.lp, (LPARAM)ctlwnd(f.list));
  // In the edit (bit 0 clear) Enter is the edit's own key: no pick.
  hookseen = {};
  SendMessageA(ctlwnd(f.edit), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(hookseen.calls, 0);
  apphook = nullptr;
}

// ---- the main window procedure and the pump

LRESULT CALLBACK five(HWND, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_USER + 7 && wp == 1) passdefault = false;
  return msg == WM_USER + 7 ? 5 : 0;
}

TEST(okvero, mainproc_hook_rules) {
  gui();
  apphook = five;
  // Left to the default processing, the hook's 5 is dropped for DefWindowProcA's 0.
  EXPECT_EQ(SendMessageA(mainhwnd(), WM_USER + 7, 0, 0), 0);
  EXPECT_EQ(SendMessageA(mainhwnd(), WM_USER + 7, 1, 0), 5);
  apphook = nullptr;
}

int hookdestroys = 0;
LRESULT CALLBACK countdestroy(HWND, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_DESTROY) hookdestroys++;
  return 0;
}

TEST(okvero, destroy_posts_quit_and_pump_sets_quitting) {
  gui();
  apphook = countdestroy;
  EXPECT_EQ(mainproc(mainhwnd(), WM_DESTROY, 0, 0), 0);
  EXPECT_EQ(hookdestroys, 0);
  PostMessageA(mainhwnd(), WM_USER + 1, 0, 0);
  pumpone();
  EXPECT_FALSE(quitting);  // an ordinary message first
  for (int i = 0; i < 1000 && !quitting; i++) pumpone();
  EXPECT_TRUE(quitting);
  quitting = false;
  apphook = nullptr;
}

TEST(okvero, measure_client_area) {
  gui();
  measure();
  RECT r = {};
  GetClientRect(mainhwnd(), &r);
  EXPECT_EQ(clientw, r.right);
  EXPECT_EQ(clienth, r.bottom);
  EXPECT_GT(baseunitx, 0);
  EXPECT_GT(baseunity, 0);
}

// ---- boxes and the dialog, answered from a thread timer inside their modal loops

void (*answer)(HWND);
std::string seencaption, seentext;

void CALLBACK answertick(HWND, UINT, UINT_PTR id, DWORD) {
  HWND a = GetActiveWindow();
  if (a == nullptr || a == mainhwnd() || answer == nullptr) return;
  KillTimer(nullptr, id);
  seencaption = wintext(a);
  seentext = wintext(GetDlgItem(a, 0xFFFF));
  void (*f)(HWND) = answer;
  answer = nullptr;
  f(a);
}

void answered(void (*f)(HWND)) {
  answer = f;
  seencaption = seentext = "";
  SetTimer(nullptr, 0, 30, answertick);
}

TEST(okvero, boxes) {
  gui();
  answered([](HWND b) { PostMessageA(b, WM_COMMAND, IDOK, 0); });
  infobox(mkstr("tekst"));
  EXPECT_EQ(seencaption, "info - aplikacja modułu okvero");
  EXPECT_EQ(seentext, "tekst");
  answered([](HWND b) { PostMessageA(b, WM_COMMAND, IDYES, 0); });
  EXPECT_TRUE(askyesno(mkstr("pytanie")));
  EXPECT_EQ(seencaption, "aplikacja modułu okvero");
  EXPECT_EQ(seentext, "pytanie");
  answered([](HWND b) { PostMessageA(b, WM_COMMAND, IDNO, 0); });
  EXPECT_FALSE(askyesno(mkstr("")));
  EXPECT_EQ(seentext, "");
}

std::string typed;
std::string prompt;
int passchar;

void confirm(HWND d) {
  prompt = wintext(GetDlgItem(d, 12));
  passchar = (int)SendMessageA(GetDlgItem(d, 13), EM_GETPASSWORDCHAR, 0, 0);
  SetWindowTextA(GetDlgItem(d, 13), typed.c_str());
  PostMessageA(d, WM_COMMAND, IDOK, 0);
}

TEST(okvero, readstr_outcomes) {
  gui();
  dlgtitle = mkstr("Tytuł");
  dlgprompt = mkstr("&Nowa nazwa:");
  struct {
    std::string type;
    bool ok;
    std::string want;
  } cases[] = {
    {"abc", true, "abc"},
    {"", true, ""},
    {"dłuższy tekst", true, "dłuższy tekst"},
    {"kr", true, "kr"},
    {std::string(300, 'm'), true, std::string(254, 'm')},
    {"niepotrzebny", false, std::string(254, 'm')},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.type);
    typed = c.type;
    if (c.ok)
      answered(confirm);
    else
      answered([](HWND d) { PostMessageA(d, WM_COMMAND, IDCANCEL, 0); });
    readstr();
    EXPECT_EQ(dlgcancel, c.ok ? 0 : 1);
    EXPECT_EQ(std::string((const char*)dlginput.ch, dlginput.len), c.want);
    EXPECT_EQ(seencaption, "Tytuł");
  }
  EXPECT_EQ(prompt, "&Nowa nazwa:");
}

TEST(okvero, readstr_password_style_is_used_once) {
  gui();
  typed = "tajne";
  nextstyle = ES_PASSWORD;
  answered(confirm);
  readstr();
  EXPECT_EQ(passchar, '*');
  EXPECT_EQ(nextstyle, 0u);
  answered(confirm);
  readstr();
  EXPECT_EQ(passchar, 0);
  EXPECT_EQ(std::string((const char*)dlginput.ch, dlginput.len), "tajne");
}

}  // namespace
