// The host layer's hooks for its front-ends: terminal restore at exit and before a report.
// Not part of the Win32 surface: front-ends (and the layer's own tests) include it.
#pragma once

// Run by ExitProcess (and by exit(), as a return from main), last registered first, before the
// process ends.
void hostonexit(void (*fn)());
// Run once before the first WriteFile to a standard handle that is a terminal.
void hostonconsole(void (*fn)());
