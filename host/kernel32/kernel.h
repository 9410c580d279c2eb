// The kernel side's calls for the rest of the layer beyond Win32: the listing of a folder that
// the list box fills from, and the hooks a front-end sets for the end of the process.
#pragma once

// Each entry of the current folder as a directory listing shows it: its one Windows name (also
// one too long for Windows to act on: a person sees it) and whether it is a folder, a link
// counting as what it points to; "." never, ".." but at the host's root, as FindFirstFileA has
// them. fn gets them in the folder's own order and returns false to stop. False when the folder
// cannot be read (FindFirstFileA then says why).
typedef bool (*dirnamefn)(void* ctx, const char* win, int len, bool folder);
bool dirnames(dirnamefn fn, void* ctx);

// Run by ExitProcess (and by exit(), as a return from main), last registered first, before the
// process ends.
void hostonexit(void (*fn)());
// Run once before the first WriteFile to a standard handle that is a terminal.
void hostonconsole(void (*fn)());
