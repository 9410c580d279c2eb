// The terminal's input decoded as the keys and characters Windows gives: escape sequences of
// common terminals, Polish letters in UTF-8, refused characters, mouse reports.
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include "host/term/term.h"

namespace {

// Hands raw byte sequences to keydecode and checks both the event it fills in and the number of
// bytes it takes. Table rows pair the bytes with the wanted kind, Windows virtual key code,
// modifiers and CP1250 character. decodeall marks its input as final, so a lone escape byte
// becomes the Escape key, while the waiting cases call keydecode directly with final false. The
// charset cases check the conversions between Unicode, CP1250 and UTF-8.
struct keycase {
  const char* name;
  const char* bytes;
  int kind, vk, mods, ch;
};

// Decodes all of bytes as one event (final: nothing more is coming).
termev decodeall(const char* bytes, int* taken) {
  termev ev;
  *taken = keydecode((const unsigned char*)bytes, (int)strlen(bytes), true, &ev);
  return ev;
}

TEST(keys, sequences_of_common_terminals) {
  // A modifier parameter is one more than its bits: the 3 in 1;3S leaves 2, Alt, and the 2 in 1;2B
  // leaves 1, Shift. A Polish letter carries the code of the key that types it, so z acute gives X
  // while z with a dot gives Z.
  const keycase cases[] = {
    {"enter", "\r", evkey, 13, 0, 13},
    {"enter lf", "\n", evkey, 13, 0, 13},
    {"tab", "\t", evkey, 9, 0, 9},
    {"shift tab", "\x1b[Z", evkey, 9, modshift, 9},
    {"backspace del", "\x7f", evkey, 8, 0, 8},
    {"backspace bs", "\b", evkey, 8, 0, 8},
    {"escape", "\x1b", evkey, 27, 0, 27},
    {"delete", "\x1b[3~", evkey, 46, 0, 0},
    {"f2 xterm", "\x1bOQ", evkey, 113, 0, 0},
    {"f2 vt220", "\x1b[12~", evkey, 113, 0, 0},
    {"f2 linux", "\x1b[[B", evkey, 113, 0, 0},
    {"f6", "\x1b[17~", evkey, 117, 0, 0},
    {"f8", "\x1b[19~", evkey, 119, 0, 0},
    {"alt f4 xterm", "\x1b[1;3S", evkey, 115, modalt, 0},
    {"alt f4 vt220", "\x1b[14;3~", evkey, 115, modalt, 0},
    {"alt f4 esc prefix", "\x1b\x1bOS", evkey, 115, modalt, 0},
    {"up", "\x1b[A", evkey, 38, 0, 0},
    {"up application", "\x1bOA", evkey, 38, 0, 0},
    {"shift down", "\x1b[1;2B", evkey, 40, modshift, 0},
    {"home xterm", "\x1b[H", evkey, 36, 0, 0},
    {"home application", "\x1bOH", evkey, 36, 0, 0},
    {"home vt220", "\x1b[1~", evkey, 36, 0, 0},
    {"home rxvt", "\x1b[7~", evkey, 36, 0, 0},
    {"end xterm", "\x1b[F", evkey, 35, 0, 0},
    {"end vt220", "\x1b[4~", evkey, 35, 0, 0},
    {"page up", "\x1b[5~", evkey, 33, 0, 0},
    {"page down", "\x1b[6~", evkey, 34, 0, 0},
    {"ctrl a", "\x01", evkey, 'A', modctrl, 1},
    {"letter", "q", evchar, 'Q', 0, 'q'},
    {"capital", "Q", evchar, 'Q', modshift, 'Q'},
    {"dot is not delete", ".", evchar, 0xBE, 0, '.'},
    {"bracket", "[", evchar, 0xDB, 0, '['},
    {"space", " ", evchar, 32, 0, ' '},
    {"alt letter", "\x1bx", evchar, 'X', modalt, 'x'},
    {"a ogonek", "\xc4\x85", evchar, 'A', 0, 0xB9},
    {"capital l stroke", "\xc5\x81", evchar, 'L', modshift, 0xA3},
    {"z dot", "\xc5\xbc", evchar, 'Z', 0, 0xBF},
    {"z acute", "\xc5\xba", evchar, 'X', 0, 0x9F},
    {"o acute", "\xc3\xb3", evchar, 'O', 0, 0xF3},
    {"euro", "\xe2\x82\xac", evchar, 0, 0, 0x80},
    {"csi u tab", "\x1b[9;2u", evkey, 9, modshift, 9},
  };
  for (const keycase& c : cases) {
    int taken;
    termev ev = decodeall(c.bytes, &taken);
    // The count matters as much as the event: bytes left over from a sequence would be decoded
    // next as typed characters.
    EXPECT_EQ((int)strlen(c.bytes), taken) << c.name;
    EXPECT_EQ(c.kind, ev.kind) << c.name;
    EXPECT_EQ(c.vk, ev.vk) << c.name;
    EXPECT_EQ(c.mods, ev.mods) << c.name;
    EXPECT_EQ(c.ch, ev.ch) << c.name;
  }
}

// The fourth case is U+00E6. Its code point equals the CP1250 byte of c acute, so passing code
// points below 256 straight through would yield a wrong letter instead of a refusal.
TEST(keys, characters_cp1250_lacks_are_refused) {
  const char* cases[] = {"\xe4\xb8\xad", "\xf0\x9f\x98\x80", "\xd1\x8f", "\xc3\xa6", "\xff"};
  for (const char* c : cases) {
    int taken;
    termev ev = decodeall(c, &taken);
    EXPECT_EQ(evrefused, ev.kind) << c;
    EXPECT_EQ((int)strlen(c), taken) << c;
  }
}

// UTF-8 as the layer reads it: a form that spells no character (an overlong one, which would
// type NUL or a slash or a letter past every check of what is typed; a surrogate; one past
// U+10FFFF) is refused whole, and the byte after it is a key of its own. A byte that cannot go
// on a form ends it there. While more may come, a form waits for its bytes.
TEST(keys, forms_that_spell_no_character_are_refused_whole) {
  const struct {
    const char* bytes;
    int taken;
  } cases[] = {
    {"\xc0\x80", 2},         {"\xc1\x81", 2},     {"\xe0\x80\xaf", 3}, {"\xe0\x9f\xbf", 3},
    {"\xf0\x8f\xbf\xbf", 4}, {"\xed\xa0\x80", 3}, {"\xed\xbf\xbf", 3}, {"\xf4\x90\x80\x80", 4},
    {"\xf7\xbf\xbf\xbf", 4}, {"\x80", 1},         {"\xf8", 1},         {"\xc5", 1},
    {"\xe0\x80", 2},
  };
  for (const auto& c : cases) {
    std::string bytes = std::string(c.bytes) + "x";
    const unsigned char* b = (const unsigned char*)bytes.data();
    int len = (int)bytes.size();
    termev ev;
    EXPECT_EQ(c.taken, keydecode(b, len, false, &ev)) << c.bytes + 0;
    EXPECT_EQ(evrefused, ev.kind) << c.bytes + 0;
    EXPECT_EQ(1, keydecode(b + c.taken, len - c.taken, false, &ev)) << c.bytes + 0;
    EXPECT_EQ(evchar, ev.kind) << c.bytes + 0;
    EXPECT_EQ('x', ev.ch) << c.bytes + 0;
    // Cut by the read's end, the same form waits; and nothing comes of it after.
    if (c.taken > 1) {
      EXPECT_EQ(0, keydecode(b, c.taken - 1, false, &ev)) << c.bytes + 0;
      EXPECT_EQ(c.taken - 1, keydecode(b, c.taken - 1, true, &ev)) << c.bytes + 0;
      EXPECT_EQ(evrefused, ev.kind) << c.bytes + 0;
    }
  }
}

// A result of 0 means that nothing was taken, so the caller has to keep the bytes and offer them
// again with what follows.
TEST(keys, incomplete_sequences_wait_for_more) {
  const char* cases[] = {"\x1b", "\x1b[", "\x1b[1;3", "\x1bO", "\xc5", "\xe2\x82", "\x1b[<0;5"};
  for (const char* c : cases) {
    termev ev;
    EXPECT_EQ(0, keydecode((const unsigned char*)c, (int)strlen(c), false, &ev)) << c;
  }
  // Two keys in one read: the first is taken alone.
  termev ev;
  const char* two = "\x1b[A\x1b[B";
  EXPECT_EQ(3, keydecode((const unsigned char*)two, 6, false, &ev));
  EXPECT_EQ(38, ev.vk);
}

// Parameters no terminal sends: their digits stop counting instead of overflowing, and the
// sequence is taken whole as no key. Each of these would wrap around to a real key or mouse
// report (4294967299 is 3 modulo 2 to the power 32: Delete, or Alt as a modifier).
TEST(keys, parameters_too_large_are_no_key) {
  const char* cases[] = {
    "\x1b[4294967299~",      "\x1b[5555555555~",
    "\x1b[1;4294967299A",    "\x1b[4294967299;3~",
    "\x1b[<0;4294967307;4M", "\x1b[4294967305;2u",
    "\x1bO4294967299P",      "\x1b[12345678901234567890123456789012345678901234567890~",
  };
  for (const char* c : cases) {
    int taken;
    termev ev = decodeall(c, &taken);
    // The message starts at c + 1 to keep the escape byte out of the printed text.
    EXPECT_EQ((int)strlen(c), taken) << c + 1;
    EXPECT_EQ(evnone, ev.kind) << c + 1;
  }
  // The largest a terminal may send still counts: a mouse report far to the right.
  int taken;
  termev ev = decodeall("\x1b[<0;99999;4M", &taken);
  EXPECT_EQ(evmouse, ev.kind);
  EXPECT_EQ(99998, ev.x);
}

TEST(keys, mouse_reports) {
  int taken;
  termev ev = decodeall("\x1b[<0;11;4M", &taken);
  EXPECT_EQ(evmouse, ev.kind);
  EXPECT_EQ(mousedown, ev.action);
  EXPECT_EQ(0, ev.button);
  EXPECT_EQ(10, ev.x);
  EXPECT_EQ(3, ev.y);
  // In this form the final letter alone tells release from press: m here, M above. Columns and
  // rows count from 1 in the report and from 0 in the event, so 11;4 becomes 10, 3.
  ev = decodeall("\x1b[<0;11;4m", &taken);
  EXPECT_EQ(mouseup, ev.action);
  ev = decodeall("\x1b[<65;1;1M", &taken);
  EXPECT_EQ(mousewheeldown, ev.action);
  // The older report has three bytes after the M, each raised by 32: the space is button 0, and
  // each exclamation mark, 33, is position 1, hence 0 in the event.
  ev = decodeall("\x1b[M !!", &taken);
  EXPECT_EQ(6, taken);
  EXPECT_EQ(mousedown, ev.action);
  EXPECT_EQ(0, ev.x);
  EXPECT_EQ(0, ev.y);
}

TEST(charset, polish_letters_both_ways) {
  const struct {
    uint32_t uni;
    int byte;
  } cases[] = {
    {0x0105, 0xB9}, {0x0107, 0xE6}, {0x0119, 0xEA}, {0x0142, 0xB3}, {0x0144, 0xF1},
    {0x00F3, 0xF3}, {0x015B, 0x9C}, {0x017A, 0x9F}, {0x017C, 0xBF}, {0x0104, 0xA5},
    {0x0106, 0xC6}, {0x0118, 0xCA}, {0x0141, 0xA3}, {0x0143, 0xD1}, {0x00D3, 0xD3},
    {0x015A, 0x8C}, {0x0179, 0x8F}, {0x017B, 0xAF}, {'a', 'a'},     {0x20AC, 0x80},
  };
  for (auto& c : cases) {
    EXPECT_EQ(c.byte, cpbyte(c.uni)) << c.byte;
    EXPECT_EQ(c.uni, cpuni((unsigned char)c.byte)) << c.byte;
  }
  // Failure is -1 in this direction, since 0 is a valid byte; cpuni below answers 0 for a byte
  // with no character.
  EXPECT_EQ(-1, cpbyte(0x0444));
  EXPECT_EQ(-1, cpbyte(0x00E6));
  EXPECT_EQ(0u, cpuni(0x81));
  char out[4];
  // U+0142 splits into 5 and 2, giving C5 and 82. The length is asserted first because the
  // comparison reads two bytes of out.
  ASSERT_EQ(2, utf8put(0x0142, out));
  EXPECT_EQ(0, memcmp(out, "\xc5\x82", 2));
}

}  // namespace
