// The list box's state, shared by the control (listbox.cpp), its listing of a folder (lbdir.cpp),
// its sort and search (lbsort.cpp, lbfind.cpp) and its text arena (lbtext.cpp): the entries'
// texts one after another in pages mapped for them alone, and a record per entry.
#pragma once
#include "host/user32/user.h"
#include <stdint.h>
#include <windows.h>

// An entry: where its text (with its terminating zero) stands in the box's text arena. Item data
// has its own array, made only when LB_SETITEMDATA is used: the browser's lists never need it.
struct lbentry {
  uint32_t off, len;
};

// What is known of the entries' order, which lets a search by prefix read only the runs of
// entries that can begin with it: sorted by the comparison (as LB_ADDSTRING keeps a sorted list,
// and as an empty list is), in the directory order LB_DIR gives an empty list, or neither.
enum { lbsorted, lbdirorder, lbunordered };

// The view's index, laid out as the text arena is: a bit per byte of it set where an entry
// whose name begins with '.' starts, kept up to date lazily, from where it stopped (a compacted
// or emptied arena starts it again); and the last search's bits, where the filter stands.
struct lbindex {
  uint64_t* dots = 0;
  size_t dotn = 0, dotcap = 0;  // bytes looked at so far; words
  uint64_t* hits = 0;
  size_t hitcap = 0;  // words
};

// The bytes of a text that fold to one letter of the filter: the letter, its capital where it
// is one of A to Z, and the CP1250 letters with marks that fold to it.
enum { lbclassmax = 16 };
struct lbclass {
  unsigned char lower = 0;
  bool letter = false;
  char marks[lbclassmax] = {};
  int nmarks = 0;
};

enum { lbfiltermax = 255 };  // a longer filter than a name can be matches nothing

// A view kept: its filter, and where its shown entries stand.
enum { lbbackmost = 16 };
struct lbback {
  char filter[lbfiltermax + 1];
  size_t filtern, at, n;
};

// The view a room above sets (lbview.h): while on, the box's indexes, its count, selection,
// caret and top index are those of the shown entries, shown[i] the record each stands for.
struct lbshow {
  bool on = false;
  bool hidedots = false;
  char filter[lbfiltermax + 1] = {};  // folded; empty: none
  size_t filtern = 0;
  bool toolong = false;
  lbclass first, last;            // of the filter's first and last letters
  char filterdir[MAX_PATH] = {};  // the folder the filter was set in (Windows' full path)
  int32_t* shown = 0;
  size_t nshown = 0, showncap = 0;
  int matched = 0;
  int dotdot = -1;  // the record of [..], or -1
  // What the shown entries were last made for, while the records stay as they were: a longer
  // filter narrows them rather than searching every entry.
  bool shownok = false, shownhide = false;
  char shownfor[lbfiltermax + 1] = {};
  size_t shownn = 0;
  // The views of the shorter filters a longer one narrowed, each filter's shown entries at
  // back[at], for a key taken back.
  lbback backs[lbbackmost];
  int nbacks = 0;
  int32_t* back = 0;
  size_t backn = 0, backcap = 0;
  lbindex ix;
  // The last LB_DIR, for reading its folder again and changing it in place.
  bool dirdone = false;
  UINT dirattrs = 0;
  char dirpattern[MAX_PATH] = {};
  char dirfull[MAX_PATH] = {};  // the folder it listed (Windows' full path)
  char dirhost[4096] = {};      // and its host path, when it listed the current folder whole
};

struct lbox {
  char* text = 0;  // the texts, one after another, each with its zero
  size_t textn = 0, textcap = 0;
  size_t dead = 0;  // bytes of deleted entries' texts still in the arena
  lbentry* entries = 0;
  size_t n = 0, entrycap = 0;
  std::vector<LONG_PTR> data;  // empty, or one per entry
  int sel = -1;
  int caret = 0;
  int top = 0;
  bool tracking = false;
  int wheelrest = 0;  // the part of a wheel notch not scrolled yet
  BYTE order = lbsorted;
  // Why the last LB_DIR did not list its folder whole (a Windows error), for the front-end to
  // say: 0 when it did, or when the list was emptied since.
  DWORD unread = 0;
  lbshow show;  // which entries are shown (lbview.cpp)
};

// The views (lbview.cpp). Around a change of the entries while a view holds: lbreal turns the
// selection, caret and top index into records' indexes (and turns the view off); lbreshow makes
// the view again from the entries as they are and turns them back, keeping the selection as
// lbview.h says (follow: a selected entry the view leaves out gives way to the next one shown). lbrealat and lbshownat turn one index each way (lbshownat: the first shown at
// or after a record, the count when none is).
void lbreal(lbox* b);
void lbreshow(HWND h, lbox* b, bool follow);
int lbrealat(lbox* b, int i);
int lbshownat(lbox* b, int r);
// A message that changes the entries, on the records themselves (listbox.cpp); and the top
// index moved so that the selection is shown, the box drawn again.
LRESULT lbalter(HWND h, lbox* b, UINT m, WPARAM wp, LPARAM lp);
void lbkeepsel(HWND h, lbox* b);
// The last LB_DIR's folder and pattern, kept for lbreread and lbchanges; a filter set in another
// folder is dropped.
void lbdirdone(lbox* b, UINT attrs, const char* pattern);
// The index and the shown entries let go (a box destroyed).
void lbshowfree(lbox* b);
// The index starts again (the arena's texts moved).
void lbixreset(lbox* b);

// The entries' own calls (listbox.cpp) for LB_DIR's listing: where Windows puts a text among
// the entries (by the directory order when dir, a drive's entry when drive, else by the
// comparison alone), room for m more entries, an entry put in at an index.
int lbsortedpos(lbox* b, const char* t, size_t len, bool dir, bool drive);
bool lbroomfor(lbox* b, size_t m);
void lbinsert(lbox* b, int at, lbentry r);

// LB_DIR (lbdir.cpp): the index of the last entry it put in, LB_ERR or LB_ERRSPACE.
int lbdir(HWND h, lbox* b, UINT attrs, const char* pattern);
// The folder a file pattern of LB_DIR lists, in Windows' full form without a last backslash (but
// a drive's root); false when it has none that fits MAX_PATH.
bool lbpatfolder(const char* pattern, char* full);
// The directory order's groups (lbdir.cpp): 0 a text that does not begin with "[", 1 one that
// does but not with "[-", 2 one that begins with "[-"; a drive is 3 when it is added.
BYTE lbgroup(const char* text, size_t len, bool drive);

// The entries LB_DIR finds, before they are sorted (lbsort.cpp): each text's place in the box's
// arena and its head, which decides nearly every pair without looking at the texts.
struct found {
  uint64_t head;
  uint32_t off;
  uint16_t len, more;
};
// The found entries in the directory order, in place: its groups, each by the comparison.
void lbsort(const char* base, found* at, size_t n);

// The first entry after start (from the top when start is -1), going round to the top, that
// begins with s (at least one byte) as LB_FINDSTRING and type-ahead take it, or with exact that
// is s, as LB_FINDSTRINGEXACT does (lbfind.cpp); LB_ERR when there is none.
int lbfind(lbox* b, int start, const char* s, bool exact);

// Arrays in pages of their own (the arena, the records, LB_DIR's finds): cap counts elements of
// size bytes. Growing one remaps its pages without copying them; false when there is no memory.
bool ltresize(void** p, size_t* cap, size_t want, size_t size);
bool ltgrow(void** p, size_t* cap, size_t need, size_t size);
void ltfree(void** p, size_t* cap, size_t size);

// A text into the arena; false when there is no room. The offset is where it went.
bool ltput(lbox* b, const char* t, size_t len, uint32_t* off);
// Once deleted entries' texts are most of the arena, the live ones move into a fresh one.
void ltcompact(lbox* b);
// No texts and no records, their memory given back.
void ltempty(lbox* b);
