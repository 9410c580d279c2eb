// The list box's search by prefix (LB_FINDSTRING, type-ahead) and for a whole text
// (LB_FINDSTRINGEXACT); in a sorted list it reads only the runs of entries that can match.
#include "host/user32/listbox.h"
#include <string.h>
#include <algorithm>

namespace {

const char* textof(lbox* b, int i) { return b->text + b->entries[i].off; }

bool matches(const char* t, size_t len, const char* prefix, size_t n) {
  if (plprefix(t, len, prefix, n)) return true;
  // As Windows does: also the text after a leading "[" and after a leading "[-".
  if (len >= 1 && t[0] == '[' && plprefix(t + 1, len - 1, prefix, n)) return true;
  if (len >= 2 && t[0] == '[' && t[1] == '-' && plprefix(t + 2, len - 2, prefix, n)) return true;
  return false;
}

// Entries lo to hi (not included).
struct run {
  int lo, hi;
};

// Whether a view holds and leaves out record i: the search takes only entries shown.
bool hidden(lbox* b, int i) {
  if (!b->show.on) return false;
  const int32_t* s = b->show.shown;
  const int32_t* at = std::lower_bound(s, s + b->show.nshown, i);
  return at == s + b->show.nshown || *at != i;
}

// The first entry of a run that the search takes, or -1.
int firstin(lbox* b, run r, const char* s, size_t sl, bool exact) {
  for (int i = r.lo; i < r.hi; i++) {
    if (hidden(b, i)) continue;
    const char* t = textof(b, i);
    size_t tl = b->entries[i].len;
    if (exact ? plcomparen(t, tl, s, sl) == 0 : matches(t, tl, s, sl)) return i;
  }
  return -1;
}

// The first entry of a run, sorted by the comparison, from which on where plprimary says of the
// entry's text holds at least (or more than) want.
int bound(lbox* b, run r, const char* s, size_t sl, bool bracketed, int want) {
  int lo = r.lo, hi = r.hi;
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    if (plprimary(textof(b, mid), b->entries[mid].len, s, sl, bracketed) < want)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// The first entry from lo on whose directory group is at least g, in the directory order.
int groupfrom(lbox* b, int lo, BYTE g) {
  int hi = (int)b->n;
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    if (lbgroup(textof(b, mid), b->entries[mid].len, false) < g)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// The runs that hold every entry the search can take, at most five. A text that begins with s
// has primary weights that begin with those of s; one taken after its "[" or "[-" has those of
// "[" and then of s ("-" weighs nothing there). In a run sorted by the comparison the texts
// whose weights begin so stand together, so only they are read, each still tested. A list in
// the directory order is two such runs, the texts without "[" and those with "[" but not "[-",
// then those with "[-" (drives, and folders whose names begin with "-"), which are few and read
// whole. A list in no known order is read whole.
int runsof(lbox* b, const char* s, size_t sl, bool exact, run* out) {
  int n = (int)b->n, k = 0;
  run sorted[2];
  int nsorted = 0;
  if (b->order == lbsorted) {
    sorted[nsorted++] = {0, n};
  } else if (b->order == lbdirorder) {
    int plain = groupfrom(b, 0, 1), dashed = groupfrom(b, plain, 2);
    sorted[nsorted++] = {0, plain};
    sorted[nsorted++] = {plain, dashed};
    out[k++] = {dashed, n};
  } else {
    out[k++] = {0, n};
  }
  for (int g = 0; g < nsorted; g++)
    for (bool bracketed : {false, true}) {
      if (bracketed && exact) continue;
      int lo = bound(b, sorted[g], s, sl, bracketed, 0);
      out[k++] = {lo, bound(b, {lo, sorted[g].hi}, s, sl, bracketed, 1)};
    }
  return k;
}

}  // namespace

// Records' indexes within, the view's at both ends.
int lbfind(lbox* b, int start, const char* s, bool exact) {
  int n = (int)b->n;
  int shown = b->show.on ? (int)b->show.nshown : n;
  if (shown == 0 || !s || (!exact && !*s)) return LB_ERR;
  if (start < -1 || start >= shown) start = -1;
  if (start >= 0) start = lbrealat(b, start);
  size_t sl = strlen(s);
  run runs[5];
  int k = runsof(b, s, sl, exact, runs);
  // The nearest after start, else the first from the top: going round.
  for (bool round : {false, true}) {
    int found = -1;
    for (int j = 0; j < k; j++) {
      run r = runs[j];
      if (round) {
        if (r.hi > start + 1) r.hi = start + 1;
      } else if (r.lo < start + 1) {
        r.lo = start + 1;
      }
      if (found >= 0 && r.hi > found) r.hi = found;
      int i = firstin(b, r, s, sl, exact);
      if (i >= 0) found = i;
    }
    if (found >= 0) return b->show.on ? lbshownat(b, found) : found;
  }
  return LB_ERR;
}
