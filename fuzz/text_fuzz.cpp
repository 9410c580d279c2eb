// Fuzz target: the short strings and the text unit over any texts, positions and counts.
// Beyond no crash: the cutting rules keep what they promise and the comparisons agree both ways.
#include "fuzz/fuzz.h"
#include "text/iomsg.h"
#include "text/textunit.h"

namespace {

// A text as the input gives it: a length byte, then as many of its bytes as there are.
shortstr takestr(fuzzin& in) {
  shortstr s = {};
  s.len = (unsigned char)in.bytes(s.ch, in.byte());
  return s;
}

// Only the first len bytes count, so bytes left over past the end never make two equal texts
// differ.
bool same(const shortstr& a, const shortstr& b) {
  return a.len == b.len && !memcmp(a.ch, b.ch, a.len);
}

// An n beyond either length gives false, so this checks the lengths as well as the bytes; n must
// not be negative, as memcmp takes it as a size.
bool startsas(const shortstr& s, const shortstr& prefix, int n) {
  return n <= s.len && n <= prefix.len && !memcmp(s.ch, prefix.ch, n);
}

// Bounds a count to what a length byte can hold: -5 becomes 0 and 300 becomes 255.
int32_t clip(int32_t n) { return n < 0 ? 0 : n > 255 ? 255 : n; }
int sign(int32_t v) { return (v > 0) - (v < 0); }

void primitives(const shortstr& s, const shortstr& t, int32_t a, int32_t b, unsigned char c) {
  shortstr r = copymax(s, a);
  need(r.len == (s.len < clip(a) ? s.len : clip(a)) && startsas(s, r, r.len), "copymax");
  r = concat(s, t);
  need(r.len == (s.len + t.len > 255 ? 255 : s.len + t.len) && startsas(r, s, s.len), "concat");
  r = s;
  appendmax(r, t, a);
  need(r.len >= s.len && startsas(r, s, s.len), "appendmax");
  r = s;
  delchars(r, a, b);
  need(r.len <= s.len, "delchars");
  // The second pass hands r over as both source and target, so the insertion is also tried on a
  // text put into itself.
  for (int self = 0; self < 2; self++) {
    r = s;
    insertstr(self ? r : t, r, a, b);
    // How many characters stand before the 1-based index b: with s.len 10, b 4 keeps 3, b 0 keeps
    // none and b 50 keeps all 10. Testing b < 1 first keeps b - 1 from overflowing at the lowest
    // int32_t.
    int32_t keep = b < 1 ? 0 : b - 1 < s.len ? b - 1 : s.len;
    need(r.len <= (s.len > clip(a) ? s.len : clip(a)), "insertstr grows past its maximum");
    need(startsas(r, s, keep < r.len ? keep : r.len),
         "insertstr changes the text before its index");
  }
  int32_t p = poschar(c, s);
  // Positions are 1-based and 0 means absent; a hit must also be the first, so c may not occur in
  // the p - 1 characters before it.
  need(p >= 0 && p <= s.len &&
         (p ? s.ch[p - 1] == c && !memchr(s.ch, c, p - 1) : !memchr(s.ch, c, s.len)),
       "poschar");
  p = posstr(t, s);
  need(p == 0 || (p >= 1 && p + t.len - 1 <= s.len && !memcmp(s.ch + p - 1, t.ch, t.len)),
       "posstr");
  need(sign(comparestr(s, t)) == -sign(comparestr(t, s)), "comparestr one way and the other");
  need((comparestr(s, t) == 0) == same(s, t), "comparestr 0 for other texts");
  int32_t err;
  need(parsenum(dectext(a), err) == a && err == 0, "dectext read back");
  int32_t v = parsenum(s, err);
  // A failed parse must give 0 as its value, and its error position may lie at most one past the
  // last character.
  need(err >= 0 && err <= s.len + 1 && (err == 0 || v == 0), "parsenum's error position");
  cstrbuf z = cstr(s);
  need(z.c[s.len] == 0 && !memcmp(z.c, s.ch, s.len), "cstr");
}

void textunit(const shortstr& s, const shortstr& t, int32_t a, unsigned char c, bool mode) {
  shortstr r = trimleft(s);
  need(r.len <= s.len && (!r.len || (r.ch[0] != ' ' && r.ch[0] != '\t')), "trimleft");
  r = trimright(s);
  need(startsas(s, r, r.len) && (!r.len || (r.ch[r.len - 1] != ' ' && r.ch[r.len - 1] != '\t')),
       "trimright");
  r = squeezeblanks(s);
  need(r.len <= s.len && posstr(mkstr("  "), r) == 0, "squeezeblanks");
  need(firstword(s, mode).len <= s.len && lastword(s, mode).len <= s.len, "firstword, lastword");
  r = s;
  shortstr w = cutfirstword(r, mode);
  need(r.len + w.len <= s.len, "cutfirstword");
  r = s;
  w = cutlastword(r, mode);
  need(r.len + w.len <= s.len, "cutlastword");
  // The results are dropped: these two calls are here only for the crash or sanitizer report they
  // might cause.
  strtoint(s);
  tailnumber(s);
  r = zeropad(a, c);
  need(a < 0 || r.len >= c, "zeropad");
  r = s;
  replaceall(r, t, copymax(s, c));
  r = s;
  reversestr(r);
  reversestr(r);
  need(same(r, s), "reversestr twice");
  shortstr sub = t, text = s;
  int32_t p = lastpos(sub, text);
  need(same(sub, t) && same(text, s), "lastpos leaves its arguments");
  need(p == 0 || (p + t.len - 1 <= s.len && !memcmp(s.ch + p - 1, t.ch, t.len)), "lastpos");
  need(lastchar(s) == (s.len ? s.ch[s.len - 1] : 0), "lastchar");
  r = s;
  droplast(r);
  need(r.len == (s.len ? s.len - 1 : 0), "droplast");
  need(startswith(s, t) == (posstr(t, s) == 1), "startswith");
  shortstr up = toupperpl(s);
  // The round trip starts from the uppercase text, as s may mix cases and would then not come
  // back.
  need(up.len == s.len && same(toupperpl(tolowerpl(up)), up), "tolowerpl, toupperpl");
  isalnumpl(c);
  unsigned char ab = cmppolish(s, t), ba = cmppolish(t, s);
  // 0 is for equal texts only, and 1 and 2 are the two directions, so a swapped pair must add up
  // to 3.
  need(ab <= 2 && (ab == 0) == same(s, t) && (ab == 0 ? ba == 0 : ab + ba == 3),
       "cmppolish both ways");
  need(cmpbytes(s, t) == (comparestr(s, t) < 0 ? 1 : comparestr(s, t) > 0 ? 2 : 0), "cmpbytes");
  need(iomessage(c).len <= 64, "iomessage");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzin in = {data, size};
  int32_t a = in.int32(), b = in.int32();
  unsigned char c = in.byte();
  bool mode = in.byte() & 1;
  shortstr s = takestr(in);
  shortstr t = takestr(in);
  primitives(s, t, a, b, c);
  textunit(s, t, a, c, mode);
  return 0;
}
