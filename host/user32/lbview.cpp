// The list box's views (a filter, the hidden entries left out), its counts, a folder read
// again and changes in place.
#include "host/user32/lbview.h"
#include "host/user32/listbox.h"

bool lbview(HWND, const lbviewspec*) { return false; }

bool lbcount(HWND, lbcounts*) { return false; }

bool lbreread(HWND) { return false; }

bool lbchanges(HWND, const lbchange*, int) { return false; }
