// The layer's resources and dialog templates from .res bytes that are cut short or lie about their
// sizes: a lookup or a dialog fails cleanly and nothing past the bytes it was given is read.
#include <gtest/gtest.h>
#include <windows.h>
#include <string.h>
#include <string>

// The layer reads the program's resources from hostresdata; here they are a buffer each case
// fills anew, with bytes behind its end that would complete what is cut off.
extern "C" {
unsigned char resbytes[8192];
unsigned int ressize;
}
extern const unsigned char hostresdata[sizeof resbytes] __attribute__((alias("resbytes")));
extern const unsigned int hostressize __attribute__((alias("ressize")));

namespace {

const WORD dialogid = 7;
const INT_PTR made = 5;  // what the dialog ends with once it is made
int inits;               // WM_INITDIALOG seen

struct bytes {
  std::string b;
  void word(WORD v) { b.append((const char*)&v, 2); }
  void dword(DWORD v) { b.append((const char*)&v, 4); }
  void text(const char* s) {
    while (*s) word((BYTE)*s++);
    word(0);
  }
  void align() {
    while (b.size() & 3) b.push_back(0);
  }
};

// A classic template with a font, a label and a button, as resource compilers write one.
std::string tmpl() {
  bytes t;
  t.dword(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT);
  t.dword(0);
  t.word(2);
  for (int v : {0, 0, 160, 40}) t.word((WORD)v);
  t.word(0);
  t.word(0);
  t.text("Proba");
  t.word(8);
  t.text("MS Shell Dlg");
  const struct {
    DWORD style;
    WORD id, cls;
    const char* text;
  } items[] = {
    {WS_CHILD | WS_VISIBLE, 12, 0x82, "&Nazwa:"},
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, 0x80, "OK"},
  };
  for (auto& i : items) {
    t.align();
    t.dword(i.style);
    t.dword(0);
    for (int v : {7, 9, 60, 14}) t.word((WORD)v);
    t.word(i.id);
    t.word(0xFFFF);
    t.word(i.cls);
    t.text(i.text);
    t.word(0);
  }
  return t.b;
}

// One .res entry of ordinal type and name: the 32 bytes of its header's fields, then data. The
// header and data sizes it states are the ones given, whatever follows.
std::string entry(WORD type, WORD name, const std::string& data, DWORD datasize,
                  DWORD headersize = 32) {
  bytes e;
  e.dword(datasize);
  e.dword(headersize);
  e.word(0xFFFF);
  e.word(type);
  e.word(0xFFFF);
  e.word(name);
  e.dword(0);      // data version
  e.word(0x1030);  // memory flags
  e.word(0x415);   // Polish
  e.dword(0);      // version
  e.dword(0);      // characteristics
  e.b.resize(headersize < 32 ? 32 : headersize, 0);
  e.b += data;
  e.align();
  return e.b;
}

// The first entry of every .res file: empty, as resource compilers begin one.
std::string lead() { return entry(0, 0, "", 0); }

// The buffer holds all of what, the layer is told of its first size bytes.
void load(const std::string& what, size_t size) {
  ASSERT_LE(what.size(), sizeof resbytes);
  memset(resbytes, 0, sizeof resbytes);
  memcpy(resbytes, what.data(), what.size());
  ressize = (unsigned)size;
}

INT_PTR CALLBACK dlgproc(HWND d, UINT m, WPARAM, LPARAM) {
  if (m == WM_INITDIALOG) {
    inits++;
    EndDialog(d, made);
    return 1;
  }
  return 0;
}

INT_PTR rundialog() {
  return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(dialogid), nullptr, dlgproc,
                         0);
}

bool findable() { return FindResourceA(nullptr, MAKEINTRESOURCEA(dialogid), RT_DIALOG) != nullptr; }

TEST(resbounds, a_whole_template_makes_its_dialog) {
  std::string res =
    lead() + entry(6, 1, "xy", 2) + entry(5, dialogid, tmpl(), (DWORD)tmpl().size());
  load(res, res.size());
  inits = 0;
  EXPECT_EQ(made, rundialog());
  EXPECT_EQ(1, inits);
}

TEST(resbounds, every_cut_template_fails_without_reading_past_its_end) {
  const std::string t = tmpl();
  for (size_t cut = 0; cut < t.size(); cut++) {
    // The entry says cut bytes, and so does the file's size; the rest lies right behind them.
    load(lead() + entry(5, dialogid, t, (DWORD)cut), lead().size() + 32 + cut);
    inits = 0;
    EXPECT_EQ(-1, rundialog()) << "cut at " << cut;
    EXPECT_EQ(0, inits) << "cut at " << cut;
  }
}

// Each would be found by a walk that reads past a header or the file, or whose sums wrap.
TEST(resbounds, entries_that_run_past_their_bounds_end_the_walk) {
  const std::string t = tmpl();
  const DWORD n = (DWORD)t.size();
  const std::string whole = entry(5, dialogid, t, n);
  struct {
    const char* what;
    std::string res;
    size_t told;  // the size of the file as the layer is told
  } cases[] = {
    // The header's own fields follow it as data.
    {"a header of 8 bytes, the names after it", lead() + entry(5, dialogid, t, 24 + n, 8), 0},
    {"a header of the names alone", lead() + entry(5, dialogid, t, 16 + n, 16), 0},
    {"a header past the end of the file", lead() + whole, lead().size() + 20},
    {"data past the end of the file", lead() + whole, lead().size() + 32 + n - 1},
    {"sizes whose sum wraps around", lead() + entry(6, 1, "", 0xFFFFFFE0) + whole, 0},
  };
  for (auto& c : cases) {
    load(c.res, c.told ? c.told : c.res.size());
    inits = 0;
    EXPECT_FALSE(findable()) << c.what;
    EXPECT_EQ(-1, rundialog()) << c.what;
    EXPECT_EQ(0, inits) << c.what;
  }
}

}  // namespace
