// The list box's views (a filter, the hidden entries left out), its counts, a folder read
// again and changes in place, for a room above the layer (lbview.h).
#include "host/user32/lbview.h"
#include "host/user32/listbox.h"
#include "host/kernel32/codepage.h"
#include "host/kernel32/kernel.h"
#include <algorithm>
#include <pthread.h>
#include <sched.h>
#include <string.h>
#include <vector>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

// ---- Folding: each letter as its base Latin letter in lower case ----

namespace {

// The CP1250 letters with marks, and the base letter of each, one for one.
const char marked[] =
  "ŠŚŤŽŹšśťžźŁĄŞŻłąşĽľżŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖŘŮÚŰÜÝŢ"
  "ŕáâăäĺćçčéęëěíîďđńňóôőöřůúűüýţ";
const char bases[] =
  "SSTZZsstzzLASZlasLlzRAAAALCCCEEEEIIDDNNOOOORUUUUYT"
  "raaaalccceeeeiiddnnooooruuuuyt";

struct foldtable {
  unsigned char to[256];
};

foldtable makefold() {
  foldtable t = {};
  for (int c = 0; c < 256; c++) t.to[c] = (unsigned char)(c >= 'A' && c <= 'Z' ? c + 32 : c);
  for (size_t i = 0; marked[i] && bases[i]; i++) {
    unsigned char base = (unsigned char)bases[i];
    t.to[(unsigned char)marked[i]] = (unsigned char)(base >= 'A' && base <= 'Z' ? base + 32 : base);
  }
  return t;
}

const foldtable folds = makefold();

unsigned char fold(char c) { return folds.to[(unsigned char)c]; }

// The bytes of a text that fold to c (itself folded): c, its capital, and its marked forms.
void classof(unsigned char c, lbclass* k) {
  k->lower = c;
  k->letter = c >= 'a' && c <= 'z';
  k->nmarks = 0;
  for (int x = 0x80; x < 256; x++)
    if (folds.to[x] == c && x != c && k->nmarks < lbclassmax) k->marks[k->nmarks++] = (char)x;
}

// ---- Work split over the cores: the search of a large list ----

// Below these many bytes of text, or records, one thread does it all; at most this many
// threads share it. A thread's start costs some 50 us: on two cores it pays from about a
// megabyte.
const size_t alonebytes = 1 << 20, alonerecords = 1 << 16;
const int threadsmost = 8;

int cores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  int n = CPU_COUNT(&set);
  return n < 1 ? 1 : n > threadsmost ? threadsmost : n;
}

// A part of the work: fn over lo to hi, which returns what it kept (records, for the view).
typedef size_t (*partfn)(lbox* b, size_t lo, size_t hi);
struct part {
  partfn fn;
  lbox* b;
  size_t lo, hi, got;
};

void* runpart(void* p) {
  part* q = (part*)p;
  q->got = q->fn(q->b, q->lo, q->hi);
  return 0;
}

// The first entry's start at or after byte at of the text, so that no name is split.
size_t entryafter(const lbox* b, size_t at, size_t hi) {
  if (at == 0 || at >= hi || b->text[at - 1] == 0) return at < hi ? at : hi;
  const char* z = (const char*)memchr(b->text + at, 0, hi - at);
  return z ? (size_t)(z - b->text) + 1 : hi;
}

// fn over lo to hi, in parts as many as the cores where it is longer than alone twice; of
// text (bytes) each part from an entry's start. The parts, in order, in ps; their number.
int split(partfn fn, lbox* b, size_t lo, size_t hi, size_t alone, bool text, part* ps) {
  int k = hi - lo >= 2 * alone ? cores() : 1;
  pthread_t t[threadsmost];
  bool started[threadsmost] = {};
  size_t from = lo;
  for (int i = 0; i < k; i++) {
    size_t to = i + 1 == k ? hi : lo + (hi - lo) * (i + 1) / k;
    if (text) to = entryafter(b, to, hi);
    ps[i] = {fn, b, from, to, 0};
    from = to;
  }
  for (int i = 1; i < k; i++) started[i] = hostthread(&t[i], runpart, &ps[i]);
  runpart(&ps[0]);
  for (int i = 1; i < k; i++)
    if (started[i])
      pthread_join(t[i], 0);
    else
      runpart(&ps[i]);
  return k;
}

// The records each part kept, written from its own start, brought together; their number.
size_t gather(int32_t* s, const part* ps, int k) {
  size_t to = ps[0].lo + ps[0].got;
  for (int i = 1; i < k; i++) {
    memmove(s + to, s + ps[i].lo, ps[i].got * sizeof(int32_t));
    to += ps[i].got;
  }
  return to;
}

// ---- The dot entries' index, brought up to the arena ----

bool bit(const uint64_t* w, size_t i) { return (w[i / 64] >> (i % 64)) & 1; }
void setbit(uint64_t* w, size_t i) {
  __atomic_fetch_or(&w[i / 64], uint64_t(1) << (i % 64), __ATOMIC_RELAXED);
}

bool isdotdot(const char* t) { return strcmp(t, "[..]") == 0; }
bool isdrive(const char* t, size_t len) {
  return len == 5 && t[0] == '[' && t[1] == '-' && t[3] == '-' && t[4] == ']';
}

// A name that begins with '.' (a folder's inside its brackets): a bit where its entry starts.
size_t dotspart(lbox* b, size_t lo, size_t hi) {
  const char* t = b->text;
  for (const char* p = t + lo; (p = (const char*)memchr(p, '.', hi - (p - t))) != 0; p++) {
    size_t at = p - t;
    if (at == 0 || t[at - 1] == 0)
      setbit(b->show.ix.dots, at);
    else if (t[at - 1] == '[' && (at == 1 || t[at - 2] == 0) && !isdotdot(p - 1))
      setbit(b->show.ix.dots, at - 1);
  }
  return 0;
}

// The dot entries' bits up to the arena, when they are left out.
bool dotsup(lbox* b) {
  lbindex& x = b->show.ix;
  size_t n = b->textn;
  if (!b->show.hidedots || x.dotn >= n) return true;
  size_t words = n / 64 + 1, had = x.dotcap;
  if (!ltgrow((void**)&x.dots, &x.dotcap, words, sizeof(uint64_t))) return false;
  if (x.dotn == 0) memset(x.dots, 0, had * sizeof(uint64_t));
  part ps[threadsmost];
  // The new texts begin after a zero: a name split between parts is looked at whole.
  split(dotspart, b, x.dotn, n, alonebytes, true, ps);
  x.dotn = n;
  return true;
}

// ---- The filter's search, in the texts as they stand ----

// Whether the m folded bytes of s stand at p, each byte of p folded.
bool foldedat(const char* p, const char* s, size_t m) {
  for (size_t j = 0; j < m; j++)
    if (fold(p[j]) != (unsigned char)s[j]) return false;
  return true;
}

#if defined(__SSE2__)
// A class's bytes, each in all 16 lanes.
struct wideclass {
  __m128i lower, small;
  __m128i marks[lbclassmax];
  int nmarks;
};

wideclass widen(const lbclass& k) {
  wideclass w;
  w.lower = _mm_set1_epi8((char)k.lower);
  // A capital differs from its small letter by the 0x20 bit alone.
  w.small = _mm_set1_epi8(k.letter ? 0x20 : 0);
  w.nmarks = k.nmarks;
  for (int i = 0; i < k.nmarks; i++) w.marks[i] = _mm_set1_epi8(k.marks[i]);
  return w;
}

// A bit for each of 16 bytes at p that folds to the class's letter.
unsigned inclass(const char* p, const wideclass& k) {
  __m128i a = _mm_loadu_si128((const __m128i*)p);
  __m128i in = _mm_cmpeq_epi8(_mm_or_si128(a, k.small), k.lower);
  for (int i = 0; i < k.nmarks; i++) in = _mm_or_si128(in, _mm_cmpeq_epi8(a, k.marks[i]));
  return (unsigned)_mm_movemask_epi8(in);
}
#endif

// Where the filter first stands, folded, in the n bytes at p, or null. Sixteen places at a
// time where the processor can: only those where its first and its last letter both stand
// are compared whole.
const char* findin(const lbshow& v, const char* p, size_t n) {
  const char* s = v.filter;
  size_t m = v.filtern, i = 0;
  if (m == 0 || m > n) return m == 0 ? p : 0;
#if defined(__SSE2__)
  if (n >= m - 1 + 16) {
    wideclass first = widen(v.first), last = widen(v.last);
    for (; i + m - 1 + 16 <= n; i += 16) {
      unsigned both = inclass(p + i, first);
      if (both && m > 1) both &= inclass(p + i + m - 1, last);
      for (; both; both &= both - 1) {
        size_t at = i + (size_t)__builtin_ctz(both);
        if (m <= 2 || foldedat(p + at + 1, s + 1, m - 2)) return p + at;
      }
    }
  }
#endif
  for (; i + m <= n; i++)
    if (fold(p[i]) == (unsigned char)s[0] && foldedat(p + i + 1, s + 1, m - 1)) return p + i;
  return 0;
}

// Where in the arena text of len bytes at off holds the filter as a name shows it: not
// across a folder's brackets, nor in [..] or a drive.
bool namehas(const lbox* b, size_t off, size_t len, size_t at) {
  const char* t = b->text + off;
  size_t m = b->show.filtern;
  if (isdotdot(t) || isdrive(t, len)) return false;
  if (len >= 2 && t[0] == '[' && t[len - 1] == ']') return at > off && at + m < off + len;
  return true;
}

// A bit where the filter stands at byte at of the text, searched in lo to hi: the words a part
// shares with the parts beside it are set in one step.
void mark(uint64_t* w, size_t at, size_t lo, size_t hi) {
  size_t k = at / 64;
  if (k > lo / 64 && k < (hi - 1) / 64)
    w[k] |= uint64_t(1) << (at % 64);
  else
    setbit(w, at);
}

#if defined(__SSE2__)
// As inclass, 32 bytes at once, where the processor has AVX2.
struct wideclass2 {
  __m256i lower, small;
  __m256i marks[lbclassmax];
  int nmarks;
};

__attribute__((target("avx2"))) unsigned inclass2(const char* p, const wideclass2& k) {
  __m256i a = _mm256_loadu_si256((const __m256i*)p);
  __m256i in = _mm256_cmpeq_epi8(_mm256_or_si256(a, k.small), k.lower);
  for (int i = 0; i < k.nmarks; i++) in = _mm256_or_si256(in, _mm256_cmpeq_epi8(a, k.marks[i]));
  return (unsigned)_mm256_movemask_epi8(in);
}

__attribute__((target("avx2"))) wideclass2 widen2(const lbclass& k) {
  wideclass2 w;
  w.lower = _mm256_set1_epi8((char)k.lower);
  w.small = _mm256_set1_epi8(k.letter ? 0x20 : 0);
  w.nmarks = k.nmarks;
  for (int i = 0; i < k.nmarks; i++) w.marks[i] = _mm256_set1_epi8(k.marks[i]);
  return w;
}

// The places searchpart looks at first, 32 at a time: up to where it goes on with 16.
__attribute__((target("avx2"))) size_t search32(lbox* b, size_t lo, size_t hi) {
  const lbshow& v = b->show;
  const char* t = b->text;
  size_t m = v.filtern, i = lo;
  wideclass2 first = widen2(v.first), last = widen2(v.last);
  for (; i + m - 1 + 32 <= hi; i += 32) {
    unsigned both = inclass2(t + i, first);
    if (both && m > 1) both &= inclass2(t + i + m - 1, last);
    for (; both; both &= both - 1) {
      size_t at = i + (size_t)__builtin_ctz(both);
      if (m <= 2 || foldedat(t + at + 1, v.filter + 1, m - 2)) mark(v.ix.hits, at, lo, hi);
    }
  }
  return i;
}

// Asked once, before main: the processor's features are read first.
bool hasavx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}
const bool avx2 = hasavx2();
#endif

// Each place from lo to hi (whole entries) where the filter stands, folded: a bit there. A
// match never crosses a zero, so the whole stretch is searched at once; which entry a match is
// in is the shown list's business.
size_t searchpart(lbox* b, size_t lo, size_t hi) {
  const lbshow& v = b->show;
  const char* t = b->text;
  const char* s = v.filter;
  uint64_t* hits = v.ix.hits;
  size_t m = v.filtern, i = lo;
  if (m == 0 || hi - lo < m) return 0;
#if defined(__SSE2__)
  if (avx2) i = search32(b, lo, hi);
  wideclass first = widen(v.first), last = widen(v.last);
  for (; i + m - 1 + 16 <= hi; i += 16) {
    unsigned both = inclass(t + i, first);
    if (both && m > 1) both &= inclass(t + i + m - 1, last);
    for (; both; both &= both - 1) {
      size_t at = i + (size_t)__builtin_ctz(both);
      if (m <= 2 || foldedat(t + at + 1, s + 1, m - 2)) mark(hits, at, lo, hi);
    }
  }
#endif
  for (; i + m <= hi; i++)
    if (fold(t[i]) == (unsigned char)s[0] && foldedat(t + i + 1, s + 1, m - 1))
      mark(hits, i, lo, hi);
  return 0;
}

// Whether a bit is set from bit from to bit to.
bool anyin(const uint64_t* w, size_t from, size_t to) {
  if (from >= to) return false;
  size_t a = from / 64, z = (to - 1) / 64;
  for (size_t k = a; k <= z; k++) {
    uint64_t x = w[k];
    if (k == a) x &= ~uint64_t(0) << (from % 64);
    if (k == z) x &= ~uint64_t(0) >> (63 - (to - 1) % 64);
    if (x) return true;
  }
  return false;
}

// Whether one entry's text holds the filter (an entry added in place; the view narrowed).
bool entryhas(const lbox* b, const lbentry& e) {
  const char* t = b->text + e.off;
  const char* p = findin(b->show, t, e.len);
  if (!p) return false;
  // Only a folder's brackets can keep a match from counting: its name is looked at alone.
  if (namehas(b, e.off, e.len, e.off + (p - t))) return true;
  if (e.len < 2 || t[0] != '[' || isdotdot(t) || isdrive(t, e.len)) return false;
  return findin(b->show, t + 1, e.len - 2) != 0;
}

bool filtering(const lbox* b) { return b->show.filtern > 0 || b->show.toolong; }

bool dotted(const lbox* b, const lbentry& e) {
  const char* t = b->text + e.off;
  return (t[0] == '.' || (t[0] == '[' && t[1] == '.')) && !isdotdot(t);
}

// Whether record i is shown, its text looked at (an entry added in place).
bool shows(const lbox* b, const lbentry& e) {
  const char* t = b->text + e.off;
  if (isdotdot(t)) return true;
  if (b->show.hidedots && dotted(b, e)) return false;
  if (!filtering(b)) return true;
  return !b->show.toolong && entryhas(b, e);
}

// A shown entry that is not [..] or a drive counts as a match.
bool counts(const lbox* b, const lbentry& e) {
  const char* t = b->text + e.off;
  return !isdotdot(t) && !isdrive(t, e.len);
}

// The record of [..], or -1: where the sort puts it (looked up once per view made).
int dotdotrec(lbox* b);

// ---- The shown entries ----

// The records from lo to hi the view shows, by the index's bits, written from shown[lo].
size_t bitspart(lbox* b, size_t lo, size_t hi) {
  lbshow& v = b->show;
  bool filter = filtering(b), dots = v.hidedots;
  // Only a filter with a bracket can match across a folder's: then its text is looked at.
  bool brackets = memchr(v.filter, '[', v.filtern) || memchr(v.filter, ']', v.filtern);
  int32_t* out = v.shown + lo;
  size_t k = 0;
  const size_t ahead = 16;
  for (size_t i = lo; i < hi; i++) {
    const lbentry& e = b->entries[i];
    // The bits stand in the order of the texts, not of the records: asked for ahead.
    if (i + ahead < hi) __builtin_prefetch(&v.ix.hits[b->entries[i + ahead].off / 64]);
    bool in = !dots || !bit(v.ix.dots, e.off);
    if (in && filter) {
      size_t from = e.off, to = e.off + e.len;
      const char* t = b->text + e.off;
      if (brackets && e.len >= 2 && t[0] == '[' && t[e.len - 1] == ']') {
        from++;
        to = e.len > v.filtern + 1 ? e.off + e.len - v.filtern : from;
      }
      // [..] and the drives never count as a match.
      in = !v.toolong && anyin(v.ix.hits, from, to) && (int)i != v.dotdot && !isdrive(t, e.len);
    }
    // [..] is no match and no dot entry, but always shown.
    if (in || (int)i == v.dotdot) out[k++] = (int32_t)i;
  }
  return k;
}

// Of the shown entries from lo to hi, those that hold a filter that says more than the one
// they were shown for, moved up from shown[lo].
size_t narrowpart(lbox* b, size_t lo, size_t hi) {
  lbshow& v = b->show;
  int32_t* s = v.shown;
  size_t k = lo;
  // The entries stand apart in memory: their records, then their texts, asked for ahead.
  const size_t ahead = 16;
  for (size_t i = lo; i < hi; i++) {
    if (i + ahead < hi) __builtin_prefetch(&b->entries[s[i + ahead]]);
    if (i + ahead / 2 < hi) __builtin_prefetch(b->text + b->entries[s[i + ahead / 2]].off);
    if (s[i] == v.dotdot || entryhas(b, b->entries[s[i]])) s[k++] = s[i];
  }
  return k - lo;
}

// Whether the filter set says more than the one the view shown now was made for, with the
// same dot entries, from the records as they are: it shows some of the entries shown now.
bool saysmore(const lbox* b) {
  const lbshow& v = b->show;
  return v.shownok && v.shownn > 0 && !v.toolong && v.shownhide == v.hidedots &&
         v.filtern > v.shownn && memmem(v.filter, v.filtern, v.shownfor, v.shownn) != 0;
}

// Whether looking at the entries shown now one by one beats a search of the whole arena.
const size_t narrowshare = 2;  // shown at most one record in this many

bool narrows(const lbox* b) { return saysmore(b) && b->show.nshown * narrowshare <= b->n; }

// The view shown now kept before a longer filter narrows it, so that taking a key back shows
// it again at once; kept while the kept views stay within as many records as the list has.
void keepback(lbox* b) {
  lbshow& v = b->show;
  if (v.nbacks == lbbackmost || v.backn + v.nshown > b->n ||
      !ltgrow((void**)&v.back, &v.backcap, v.backn + v.nshown, sizeof(int32_t)))
    return;
  lbback& k = v.backs[v.nbacks++];
  memcpy(k.filter, v.shownfor, v.shownn + 1);
  k.filtern = v.shownn;
  k.at = v.backn;
  k.n = v.nshown;
  memcpy(v.back + k.at, v.shown, k.n * sizeof(int32_t));
  v.backn += k.n;
}

// A view kept for the filter set, shown again, those kept after it let go; false when none is.
bool takeback(lbox* b) {
  lbshow& v = b->show;
  for (int i = v.nbacks - 1; i >= 0; i--) {
    const lbback& k = v.backs[i];
    if (k.filtern != v.filtern || memcmp(k.filter, v.filter, k.filtern) != 0) continue;
    memcpy(v.shown, v.back + k.at, k.n * sizeof(int32_t));
    v.nshown = k.n;
    v.backn = k.at;
    v.nbacks = i;
    return true;
  }
  return false;
}

// The shown entries anew, kept from before, or narrowed: the records in order.
bool showall(lbox* b) {
  lbshow& v = b->show;
  bool filter = filtering(b) && !v.toolong;
  if (!dotsup(b)) return false;
  if (!ltgrow((void**)&v.shown, &v.showncap, b->n + 1, sizeof(int32_t))) return false;
  v.dotdot = dotdotrec(b);
  // The views kept hold while the records and the dot entries stay as they were.
  if (!v.shownok || v.shownhide != v.hidedots) v.nbacks = 0, v.backn = 0;
  part ps[threadsmost];
  bool kept = filter && takeback(b);
  if (!kept && filter && narrows(b)) {
    keepback(b);
    int k = split(narrowpart, b, 0, v.nshown, alonerecords, false, ps);
    v.nshown = gather(v.shown, ps, k);
  } else if (!kept) {
    if (filter && saysmore(b))
      keepback(b);
    else
      v.nbacks = 0, v.backn = 0;
    size_t words = b->textn / 64 + 1;
    if (filter) {
      // Pages mapped anew are zeros already: the first key is spared their faults here.
      bool fresh = v.ix.hitcap == 0;
      if (!ltgrow((void**)&v.ix.hits, &v.ix.hitcap, words, sizeof(uint64_t))) return false;
      if (!fresh) memset(v.ix.hits, 0, words * sizeof(uint64_t));
      split(searchpart, b, 0, b->textn, alonebytes, true, ps);
    }
    int k = split(bitspart, b, 0, b->n, alonerecords, false, ps);
    v.nshown = gather(v.shown, ps, k);
  }
  // Without a filter the drives are shown, and count as no match.
  int special = v.dotdot >= 0 ? 1 : 0;
  for (size_t i = v.nshown; !filtering(b) && i > 0; i--) {
    const lbentry& e = b->entries[v.shown[i - 1]];
    if (!isdrive(b->text + e.off, e.len)) break;
    special++;
  }
  v.matched = (int)v.nshown - special;
  v.shownok = true;
  v.shownhide = v.hidedots;
  v.shownn = v.filtern;
  memcpy(v.shownfor, v.filter, v.filtern + 1);
  return true;
}

// ---- Turning the selection between the records and the view ----

int firstmatch(lbox* b) {
  for (size_t i = 0; i < b->show.nshown; i++)
    if (counts(b, b->entries[b->show.shown[i]])) return (int)i;
  return b->show.nshown ? 0 : -1;
}

}  // namespace

int lbrealat(lbox* b, int i) { return b->show.on ? b->show.shown[i] : i; }

int lbshownat(lbox* b, int r) {
  if (!b->show.on) return r;
  const int32_t* s = b->show.shown;
  return (int)(std::lower_bound(s, s + b->show.nshown, r) - s);
}

void lbreal(lbox* b) {
  if (!b->show.on) return;
  int n = (int)b->show.nshown;
  if (b->sel >= n) b->sel = -1;
  if (b->sel >= 0) b->sel = b->show.shown[b->sel];
  b->caret = b->caret >= 0 && b->caret < n ? b->show.shown[b->caret] : 0;
  b->top = b->top >= 0 && b->top < n ? b->show.shown[b->top] : 0;
  b->show.on = false;
}

void lbreshow(HWND h, lbox* b, bool follow) {
  lbshow& v = b->show;
  if (!filtering(b) && !v.hidedots) {
    // All shown again: the top index kept by its record may leave empty rows below.
    lbkeepsel(h, b);
    return;
  }
  if (!showall(b)) {
    // No memory for the view: the list shows everything rather than a wrong part of it.
    v.filter[0] = 0;
    v.filtern = 0;
    v.toolong = false;
    v.hidedots = false;
    return;
  }
  v.on = true;
  int sel = b->sel, n = (int)v.nshown;
  if (sel >= 0) {
    int at = lbshownat(b, sel);
    if (at < n && v.shown[at] == sel)
      sel = at;
    else if (follow)
      sel = at < n ? at : n - 1;
    else
      sel = firstmatch(b);
  }
  b->sel = sel;
  b->caret = sel >= 0 ? sel : std::min(lbshownat(b, b->caret), n > 0 ? n - 1 : 0);
  b->top = lbshownat(b, b->top);
  lbkeepsel(h, b);
}

void lbshowfree(lbox* b) {
  lbshow& v = b->show;
  lbixreset(b);
  ltfree((void**)&v.ix.dots, &v.ix.dotcap, sizeof(uint64_t));
  ltfree((void**)&v.ix.hits, &v.ix.hitcap, sizeof(uint64_t));
  ltfree((void**)&v.shown, &v.showncap, sizeof(int32_t));
  ltfree((void**)&v.back, &v.backcap, sizeof(int32_t));
  v.nshown = 0;
  v.nbacks = 0;
  v.backn = 0;
}

void lbixreset(lbox* b) { b->show.ix.dotn = 0; }

// ---- The last LB_DIR ----

namespace {

// Every name of the current folder, as the browser lists it: what a change in place can follow.
bool wholefolder(const char* pattern, UINT attrs) {
  return (strcmp(pattern, "*.*") == 0 || strcmp(pattern, "*") == 0) && !(attrs & DDL_EXCLUSIVE) &&
         attrs != DDL_DRIVES;
}

}  // namespace

void lbdirdone(lbox* b, UINT attrs, const char* pattern) {
  lbshow& v = b->show;
  const char* pat = pattern && *pattern ? pattern : "*.*";
  v.dirdone = strlen(pat) < sizeof v.dirpattern && lbpatfolder(pat, v.dirfull);
  if (!v.dirdone) return;
  memcpy(v.dirpattern, pat, strlen(pat) + 1);
  v.dirattrs = attrs;
  if (!wholefolder(pat, attrs) || !curdirhost(v.dirhost, sizeof v.dirhost)) v.dirhost[0] = 0;
  if (filtering(b) && strcmp(v.filterdir, v.dirfull) != 0) {
    v.filter[0] = 0;
    v.filtern = 0;
    v.toolong = false;
  }
}

// ---- The calls ----

namespace {

lbox* boxof(HWND h) {
  wnd* w = wget(h);
  return w && w->kind == klistbox ? (lbox*)w->data : 0;
}

// Where a text stands among the records, by its bytes: its index and true, or where it would go
// and false.
int findtext(lbox* b, const char* t, size_t len, bool* found) {
  *found = false;
  int n = (int)b->n;
  if (b->order == lbunordered) {
    for (int i = 0; i < n; i++)
      if (b->entries[i].len == len && memcmp(b->text + b->entries[i].off, t, len) == 0) {
        *found = true;
        return i;
      }
    return n;
  }
  bool dir = b->order == lbdirorder;
  int at = lbsortedpos(b, t, len, dir, dir && isdrive(t, len));
  // Texts that compare equal stand together around it.
  for (int step : {-1, 1})
    for (int i = step < 0 ? at : at + 1; i >= 0 && i < n; i += step) {
      const lbentry& e = b->entries[i];
      const char* u = b->text + e.off;
      if (e.len == len && memcmp(u, t, len) == 0) {
        *found = true;
        return i;
      }
      if (plcomparen(t, len, u, e.len) != 0) break;
    }
  return at;
}

int dotdotrec(lbox* b) {
  bool found;
  int at = b->n > 0 ? findtext(b, "[..]", 4, &found) : 0;
  return b->n > 0 && found ? at : -1;
}

// The selection and top index a re-read keeps: their texts.
struct kept {
  char sel[cpnamemax + 3];
  char top[cpnamemax + 3];
  bool hassel, hastop;
};

void keep(lbox* b, kept* k) {
  k->hassel = b->sel >= 0 && b->sel < (int)b->n && b->entries[b->sel].len < sizeof k->sel;
  k->hastop = b->top >= 0 && b->top < (int)b->n && b->entries[b->top].len < sizeof k->top;
  if (k->hassel) memcpy(k->sel, b->text + b->entries[b->sel].off, b->entries[b->sel].len + 1);
  if (k->hastop) memcpy(k->top, b->text + b->entries[b->top].off, b->entries[b->top].len + 1);
}

// The index of a kept text again, or of the entry that now follows it; the last if none does.
int again(lbox* b, const char* t) {
  bool found;
  int at = findtext(b, t, strlen(t), &found);
  return at < (int)b->n ? at : (int)b->n - 1;
}

}  // namespace

bool lbview(HWND h, const lbviewspec* v) {
  lbox* b = boxof(h);
  if (!b || !v) return false;
  lbreal(b);
  lbshow& s = b->show;
  const char* f = v->filter ? v->filter : "";
  size_t n = strlen(f);
  s.toolong = n > lbfiltermax;
  s.filtern = s.toolong ? 0 : n;
  for (size_t i = 0; i < s.filtern; i++) s.filter[i] = (char)fold(f[i]);
  s.filter[s.filtern] = 0;
  if (s.filtern > 0) {
    classof((unsigned char)s.filter[0], &s.first);
    classof((unsigned char)s.filter[s.filtern - 1], &s.last);
  }
  // A control character is in no name.
  for (size_t i = 0; i < s.filtern; i++)
    if ((unsigned char)s.filter[i] < 0x20) s.toolong = true;
  s.hidedots = v->hidedots;
  if (s.dirdone)
    memcpy(s.filterdir, s.dirfull, sizeof s.filterdir);
  else if (!lbpatfolder("*.*", s.filterdir))
    s.filterdir[0] = 0;
  lbreshow(h, b, false);
  wchanged(h);
  return true;
}

bool lbcount(HWND h, lbcounts* c) {
  lbox* b = boxof(h);
  if (!b || !c) return false;
  int n = (int)b->n, special = 0;
  bool found;
  if (n > 0) findtext(b, "[..]", 4, &found);
  if (n > 0 && found) special++;
  for (int i = n - 1; i >= 0 && isdrive(b->text + b->entries[i].off, b->entries[i].len); i--)
    special++;
  c->shown = b->show.on ? (int)b->show.nshown : n;
  c->total = n - special;
  // The entries hidden are none of the folder's as the user sees it.
  if (b->show.on && b->show.hidedots)
    for (int i = 0; i < n; i++) {
      const lbentry& e = b->entries[i];
      if (e.off < b->show.ix.dotn ? bit(b->show.ix.dots, e.off) : dotted(b, e)) c->total--;
    }
  c->matched = b->show.on ? b->show.matched : c->total;
  return true;
}

bool lbreread(HWND h) {
  lbox* b = boxof(h);
  if (!b || !b->show.dirdone) return false;
  lbreal(b);
  kept k;
  keep(b, &k);
  lbshow& v = b->show;
  char pattern[MAX_PATH];
  memcpy(pattern, v.dirpattern, sizeof pattern);
  lbalter(h, b, LB_RESETCONTENT, 0, 0);
  lbalter(h, b, LB_DIR, v.dirattrs, (LPARAM)pattern);
  if (b->n > 0) {
    b->sel = k.hassel ? again(b, k.sel) : -1;
    b->top = k.hastop ? again(b, k.top) : 0;
    b->caret = b->sel >= 0 ? b->sel : 0;
  }
  if (v.on || filtering(b) || v.hidedots)
    lbreshow(h, b, true);
  else
    lbkeepsel(h, b);
  return true;
}

// ---- Changes in place ----

namespace {

// An entry to add: its record (its text already in the arena) and where it goes among the old.
struct added {
  lbentry e;
  int at;
};

// The text an entry of the folder has in the list, found by the kernel side as LB_DIR's listing
// has it; false when it is not there, or the listing leaves it out.
bool lookup(const lbshow& v, const char* win, char* text, size_t* len) {
  char path[MAX_PATH];
  int n = pathwin(v.dirhost, path, sizeof path);
  size_t wl = strlen(win);
  if (n < 0 || (size_t)n + 1 + wl >= sizeof path) return false;
  if (n > 3) path[n++] = '\\';
  memcpy(path + n, win, wl + 1);
  // By its attributes alone: a search by name would read the whole folder for it.
  DWORD a = GetFileAttributesA(path);
  if (a == INVALID_FILE_ATTRIBUTES) return false;
  bool folder = (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (folder && !(v.dirattrs & DDL_DIRECTORY)) return false;
  size_t k = 0;
  if (folder) text[k++] = '[';
  memcpy(text + k, win, wl);
  k += wl;
  if (folder) text[k++] = ']';
  text[k] = 0;
  *len = k;
  return true;
}

// The directory order of two texts, as LB_DIR sorts them.
bool dirbefore(const lbox* b, const lbentry& x, const lbentry& y) {
  const char* s = b->text + x.off;
  const char* t = b->text + y.off;
  BYTE g = lbgroup(s, x.len, false), h = lbgroup(t, y.len, false);
  if (g != h) return g < h;
  return plcomparen(s, x.len, t, y.len) < 0;
}

struct batch {
  std::vector<int> gone;      // records removed, in order
  std::vector<added> adds;    // entries added, in order
  std::vector<bool> showadd;  // whether each is shown
};

// The records removed before an old index.
int gonebefore(const batch& w, int r) {
  return (int)(std::lower_bound(w.gone.begin(), w.gone.end(), r) - w.gone.begin());
}

void takechange(lbox* b, batch* w, const lbchange& c) {
  char win[cpnamemax + 1], text[cpnamemax + 3];
  size_t hl = c.host ? strlen(c.host) : 0;
  if (hl == 0 || memchr(c.host, '/', hl) || strcmp(c.host, ".") == 0 || strcmp(c.host, "..") == 0)
    return;
  int wl = cpwinname(c.host, (int)hl, win, sizeof win);
  if (wl < 0) return;
  // The same text as one added before in this batch: that one is let go.
  auto pending = [&](const char* t, size_t len) {
    for (size_t i = 0; i < w->adds.size(); i++) {
      const lbentry& e = w->adds[i].e;
      if (e.len == len && memcmp(b->text + e.off, t, len) == 0) return (int)i;
    }
    return -1;
  };
  if (c.kind == lbremoved) {
    for (bool folder : {false, true}) {
      size_t len = 0;
      if (folder) text[len++] = '[';
      memcpy(text + len, win, wl);
      len += wl;
      if (folder) text[len++] = ']';
      int p = pending(text, len);
      if (p >= 0) {
        b->dead += w->adds[p].e.len + 1;
        w->adds.erase(w->adds.begin() + p);
        continue;
      }
      bool found;
      int at = findtext(b, text, len, &found);
      if (found && std::find(w->gone.begin(), w->gone.end(), at) == w->gone.end())
        w->gone.push_back(at);
    }
    return;
  }
  size_t len;
  if (c.kind != lbadded || !lookup(b->show, win, text, &len) || pending(text, len) >= 0) return;
  bool found;
  int at = findtext(b, text, len, &found);
  if (found) {
    // Removed and made again: it stays.
    w->gone.erase(std::remove(w->gone.begin(), w->gone.end(), at), w->gone.end());
    return;
  }
  added a;
  a.e.len = (uint32_t)len;
  a.at = lbsortedpos(b, text, len, true, false);
  if (lbroomfor(b, w->adds.size() + 1) && ltput(b, text, len, &a.e.off)) w->adds.push_back(a);
}

// The removed records taken out from the front, each run of the rest moved once, then the
// added ones put in from the end, again each run moved once.
void merge(lbox* b, const batch& w) {
  lbentry* e = b->entries;
  size_t to = w.gone.empty() ? b->n : (size_t)w.gone[0];
  for (size_t g = 0; g < w.gone.size(); g++) {
    b->dead += e[w.gone[g]].len + 1;
    size_t from = w.gone[g] + 1, end = g + 1 < w.gone.size() ? (size_t)w.gone[g + 1] : b->n;
    memmove(e + to, e + from, (end - from) * sizeof(lbentry));
    to += end - from;
  }
  b->n = to;
  size_t rend = b->n, wend = b->n + w.adds.size();
  for (size_t a = w.adds.size(); a > 0; a--) {
    const added& x = w.adds[a - 1];
    size_t at = x.at - gonebefore(w, x.at), run = rend - at;
    memmove(e + wend - run, e + at, run * sizeof(lbentry));
    wend -= run;
    e[--wend] = x.e;
    rend = at;
  }
  b->n += w.adds.size();
}

// Where an old record's place is after the merge: its new index, or, removed, the index of the
// entry that follows where it was.
int moved(const batch& w, int r) {
  int adds = (int)(std::upper_bound(w.adds.begin(), w.adds.end(), r,
                                    [](int x, const added& y) { return x < y.at; }) -
                   w.adds.begin());
  return r - gonebefore(w, r) + adds;
}

// The view's shown records after the merge: the old ones moved, the removed ones left out, the
// added ones that it shows put in, in order.
void reshown(lbox* b, const batch& w) {
  lbshow& v = b->show;
  std::vector<int32_t> addat;
  for (size_t i = 0; i < w.adds.size(); i++)
    if (w.showadd[i]) addat.push_back((int32_t)(w.adds[i].at - gonebefore(w, w.adds[i].at) + i));
  size_t out = 0, ai = 0;
  for (size_t i = 0; i < v.nshown; i++) {
    int r = v.shown[i];
    if (std::binary_search(w.gone.begin(), w.gone.end(), r)) continue;
    v.shown[out++] = moved(w, r);
  }
  // The added ones merged in from the end: the array has room for them.
  size_t k = out + addat.size();
  for (size_t i = out; ai < addat.size();) {
    if (i > 0 && v.shown[i - 1] > addat[addat.size() - 1 - ai])
      v.shown[--k] = v.shown[--i];
    else
      v.shown[--k] = addat[addat.size() - 1 - ai++];
  }
  v.nshown = out + addat.size();
}

}  // namespace

bool lbchanges(HWND h, const lbchange* c, int n) {
  lbox* b = boxof(h);
  if (!b || (n > 0 && !c) || n < 0) return false;
  lbshow& v = b->show;
  if (!v.dirdone) return false;
  // What in place cannot follow is read again: a listing of another kind, or a list changed
  // by other messages since.
  if (!v.dirhost[0] || b->order != lbdirorder || !b->data.empty()) return lbreread(h);
  bool viewing = v.on;
  lbreal(b);
  batch w;
  for (int i = 0; i < n; i++) takechange(b, &w, c[i]);
  // The views kept are of the records before.
  if (!viewing) v.shownok = false;
  v.nbacks = 0;
  v.backn = 0;
  std::sort(w.gone.begin(), w.gone.end());
  std::sort(w.adds.begin(), w.adds.end(), [b](const added& x, const added& y) {
    return x.at != y.at ? x.at < y.at : dirbefore(b, x.e, y.e);
  });
  if (w.gone.empty() && w.adds.empty()) {
    if (viewing) v.on = true, lbreshow(h, b, true);
    return true;
  }
  // The view's shown records, and whether it shows each entry added and each one removed.
  int matchedgone = 0;
  if (viewing) {
    if (!dotsup(b) ||
        !ltgrow((void**)&v.shown, &v.showncap, v.nshown + w.adds.size() + 1, sizeof(int32_t)))
      return lbreread(h);
    for (const added& a : w.adds) {
      bool in = shows(b, a.e);
      w.showadd.push_back(in);
      if (in) v.matched++;
    }
    for (int r : w.gone)
      if (counts(b, b->entries[r]) && std::binary_search(v.shown, v.shown + v.nshown, r))
        matchedgone++;
  }
  int sel = b->sel >= 0 ? moved(w, b->sel) : -1;
  int top = moved(w, b->top), caret = moved(w, b->caret);
  if (viewing) reshown(b, w);
  merge(b, w);
  v.matched -= matchedgone;
  int last = (int)b->n - 1;
  b->sel = sel > last ? last : sel;
  b->top = top > last ? (last < 0 ? 0 : last) : top;
  b->caret = caret > last ? (last < 0 ? 0 : last) : caret;
  ltcompact(b);
  if (viewing) {
    v.on = true;
    // The selection and top index, records' indexes, into the view's.
    int r = b->sel;
    int ns = (int)v.nshown;
    if (r >= 0) {
      int at = lbshownat(b, r);
      b->sel = at < ns ? at : ns - 1;
    }
    b->top = lbshownat(b, b->top);
    b->caret = b->sel >= 0 ? b->sel : 0;
  }
  lbkeepsel(h, b);
  return true;
}
