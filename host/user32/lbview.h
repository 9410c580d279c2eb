// The host list box's views and changes in place, for a room above the layer: which entries it
// shows (a filter, the hidden entries left out), the counts, a folder read again, and changes.
#pragma once
#include <windows.h>

// Which entries a list box shows. While a view holds, every LB_* index and count of h counts
// the entries shown; an LB_DIR refill keeps the view, but one in another folder than the one
// the filter was set in drops the filter (the hidden entries stay left out).
struct lbviewspec {
  const char* filter;  // shown: the entries whose name (a folder's without its brackets)
                       // contains it, case and diacritics folded (each CP1250 letter as its
                       // base Latin letter: "lodz" finds "Łódź.txt"); null or "": no filter
  bool hidedots;       // leave out the entries whose name begins with '.'
};
// "[..]" is always shown and never counts as a match; with a filter the drives are not shown.
// The selected entry stays selected while it is shown; otherwise the first shown entry that
// matches (in list order), else "[..]". The top index is kept where the selection stays
// on screen. False when h is no list box.
bool lbview(HWND h, const lbviewspec* v);
struct lbcounts {
  int shown;    // the entries shown, [..] and drives included (LB_GETCOUNT)
  int matched;  // the entries that match the view, [..] and drives left out
  int total;    // the folder's entries, [..] and drives left out, and the dot entries while
                // they are hidden
};
bool lbcount(HWND h, lbcounts* c);
// Reads the folder of h's last LB_DIR again, with the same file pattern and attributes, keeping
// the view, the selected entry by its text, or else the entry that followed it in list order
// (the last, if it was the last), and the top index unless the selection would leave the
// screen. A full re-read costs what a first fill costs. False when h had no LB_DIR.
bool lbreread(HWND h);
// Changes in place, by an entry's host name (the bytes of the name on the disk), as another
// program made them: the entry is looked up by the kernel side (kernel.h) and added where the
// sort puts it, with the text and the attributes test of h's last LB_DIR (a name LB_DIR would
// leave out is left out); removed by its host name. The selection and top index are kept as
// lbreread keeps them. Many changes may come at once: lbchanges applies n of them in one pass
// (gathered by the caller for up to 100 ms), so that a million-entry list does not move its
// entries n times. Dead text in the arena is reclaimed once it passes half the arena.
enum { lbadded = 1, lbremoved = 2 };
struct lbchange {
  int kind;          // lbadded or lbremoved
  const char* host;  // the host name, NUL-terminated
};
bool lbchanges(HWND h, const lbchange* c, int n);
