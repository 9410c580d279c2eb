// Text utilities: the shortstr routines of the text unit, built on the primitive operations.
// Each works on a copy or on the caller's variable in place; none allocates.
#include "text/textunit.h"

static bool iswhite(unsigned char c) { return c == ' ' || c == '\t'; }

bool isdecdigit(unsigned char c) { return c >= '0' && c <= '9'; }

shortstr trimleft(const shortstr& s) {
  shortstr r = s;
  while (r.len > 0 && iswhite(r.ch[0])) delchars(r, 1, 1);
  return r;
}

shortstr trimright(const shortstr& s) {
  shortstr r = s;
  while (r.len > 0 && iswhite(r.ch[r.len - 1])) r.len--;
  return r;
}

shortstr trimboth(const shortstr& s) { return trimright(trimleft(s)); }

// Tabs inside are left alone; only runs of blanks shrink.
shortstr squeezeblanks(const shortstr& s) {
  shortstr r = trimboth(s);
  shortstr pair = mkstr("  ");
  int32_t p;
  while (r.len > 0 && (p = posstr(pair, r)) > 0) delchars(r, p, 1);
  return r;
}

unsigned char cmpbytes(const shortstr& a, const shortstr& b) {
  int32_t c = comparestr(a, b);
  if (c < 0) return 1;
  if (c > 0) return 2;
  return 0;
}

static bool inword(unsigned char c, bool mode) { return mode ? isalnumpl(c) : c != ' '; }

shortstr firstword(const shortstr& s, bool mode) {
  shortstr t = trimleft(s);
  int n = 0;
  while (n < t.len && inword(t.ch[n], mode)) n++;
  return copymax(t, n);
}

shortstr lastword(const shortstr& s, bool mode) {
  shortstr t = trimright(s);
  int n = 0;
  while (n < t.len && inword(t.ch[t.len - 1 - n], mode)) n++;
  return mkstrn(t.ch + t.len - n, n);
}

shortstr cutfirstword(shortstr& s, bool mode) {
  s = trimleft(s);
  shortstr w = firstword(s, mode);
  delchars(s, 1, w.len);
  s = trimleft(s);
  return w;
}

shortstr cutlastword(shortstr& s, bool mode) {
  s = trimright(s);
  shortstr w = lastword(s, mode);
  if (w.len > 0) delchars(s, s.len - w.len + 1, w.len);
  s = trimright(s);
  return w;
}

shortstr inttostr(int32_t v) { return dectext(v); }

// What stands before the first bad character still counts: '12abc' is 12.
int32_t strtoint(const shortstr& s) {
  int32_t err;
  int32_t v = parsenum(s, err);
  if (err == 0) return v;
  v = parsenum(copymax(s, err - 1), err);
  return err == 0 ? v : 0;
}

int32_t tailnumber(const shortstr& s) {
  int n = 0;
  while (n < s.len && isdecdigit(s.ch[s.len - 1 - n])) n++;
  if (n == 0) return 0;
  return strtoint(mkstrn(s.ch + s.len - n, n));
}

shortstr zeropad(int32_t n, unsigned char width) {
  shortstr t = dectext(n);
  if (n >= 0)
    while (t.len < width) insertstr(mkstr("0"), t, 255, 1);
  return t;
}

// Each search starts again at position 1; an occurrence that does not begin after the last
// replacement ends the routine, so a new text that contains the old one cannot loop.
void replaceall(shortstr& s, const shortstr& old, const shortstr& nw) {
  shortstr o = old, n = nw;  // either may be s itself
  int32_t last = 0;
  int32_t p;
  while ((p = posstr(o, s)) > last) {
    delchars(s, p, o.len);
    insertstr(n, s, 255, p);
    last = p + n.len - 1;
  }
}

void reversestr(shortstr& s) {
  for (int i = 0, j = s.len - 1; i < j; i++, j--) {
    unsigned char c = s.ch[i];
    s.ch[i] = s.ch[j];
    s.ch[j] = c;
  }
}

// Searched on reversed copies, so the caller's texts stay as they were.
unsigned char lastpos(const shortstr& sub, const shortstr& s) {
  shortstr rsub = sub, rs = s;
  reversestr(rsub);
  reversestr(rs);
  int32_t p = posstr(rsub, rs);
  if (p == 0) return 0;
  return (unsigned char)(s.len - p - sub.len + 2);
}

unsigned char lastchar(const shortstr& s) { return charat(s, s.len); }

void droplast(shortstr& s) {
  if (s.len > 0) delchars(s, s.len, 1);
}

bool startswith(const shortstr& s, const shortstr& prefix) { return posstr(prefix, s) == 1; }
