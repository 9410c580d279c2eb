// Polish letters and collation: the Mazovia tables, plorder built from them, and the routines.
// 0xFF has no place in plorder (a shortstr holds 255 bytes), so it ranks 0, before everything.
#include "text/polish.h"

// Defined as constants, so that plorder below is built from these very tables.
constexpr shortstr pllower = {
  35,
  {'a',  0x86, 'b',  'c', 0x8D, 'd', 'e', 0x91, 'f', 'g', 'h', 'i', 'j', 'k', 'l', 0x92, 'm', 'n',
   0xA4, 'o',  0xA2, 'p', 'q',  'r', 's', 0x9E, 't', 'u', 'v', 'w', 'x', 'y', 'z', 0xA6, 0xA7}};

constexpr shortstr plupper = {
  35,
  {'A',  0x8F, 'B',  'C', 0x95, 'D', 'E', 0x90, 'F', 'G', 'H', 'I', 'J', 'K', 'L', 0x9C, 'M', 'N',
   0xA5, 'O',  0xA3, 'P', 'Q',  'R', 'S', 0x98, 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', 0xA0, 0xA1}};

static constexpr bool inletters(unsigned b) {
  for (int i = 0; i < pllower.len; i++)
    if (pllower.ch[i] == b || plupper.ch[i] == b) return true;
  return false;
}

// Punctuation up to 0x40, the capitals, 0x5B-0x60, the small letters, then every other byte.
static constexpr shortstr buildorder() {
  shortstr r = {};
  int n = 0;
  for (unsigned b = 0x00; b <= 0x40; b++) r.ch[n++] = (unsigned char)b;
  for (int i = 0; i < plupper.len; i++) r.ch[n++] = plupper.ch[i];
  for (unsigned b = 0x5B; b <= 0x60; b++) r.ch[n++] = (unsigned char)b;
  for (int i = 0; i < pllower.len; i++) r.ch[n++] = pllower.ch[i];
  for (unsigned b = 0x7B; b <= 0xFE; b++)
    if (!inletters(b)) r.ch[n++] = (unsigned char)b;
  r.len = (unsigned char)n;
  return r;
}

static constexpr shortstr builtorder = buildorder();
static_assert(builtorder.len == 255, "plorder holds every byte but 0xFF once");
const shortstr plorder = builtorder;

static shortstr mapletters(const shortstr& s, const shortstr& from, const shortstr& to) {
  shortstr r = s;
  for (int i = 0; i < r.len; i++) {
    int32_t k = poschar(r.ch[i], from);
    if (k > 0) r.ch[i] = to.ch[k - 1];
  }
  return r;
}

shortstr tolowerpl(const shortstr& s) { return mapletters(s, plupper, pllower); }

shortstr toupperpl(const shortstr& s) { return mapletters(s, pllower, plupper); }

bool isalnumpl(unsigned char c) {
  return poschar(c, pllower) > 0 || poschar(c, plupper) > 0 || (c >= '0' && c <= '9');
}

unsigned char cmppolish(const shortstr& a, const shortstr& b) {
  if (comparestr(a, b) == 0) return 0;
  if (a.len == 0) return 1;
  if (b.len == 0) return 2;
  int n = a.len < b.len ? a.len : b.len;
  for (int i = 0; i < n; i++) {
    int32_t ra = poschar(a.ch[i], plorder);
    int32_t rb = poschar(b.ch[i], plorder);
    if (ra != rb) return ra < rb ? 1 : 2;
  }
  if (a.len == b.len) return 0;  // cannot happen: equal ranks mean equal bytes
  return a.len < b.len ? 1 : 2;
}
