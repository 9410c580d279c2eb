// The headless front-end for tests: a 1024 by 768 screen that draws nothing; waiting sleeps
// until the next timer. A program that waits with no timer at all would wait forever: it ends.
#include "host/front.h"
#include <stdio.h>
#include <time.h>
#include <unistd.h>

namespace {
int width = 1024, height = 768;
long idlems;                    // waited without any timer, in a row
const long idlelimit = 120000;  // then nothing can ever arrive: stop instead of hanging a test
}  // namespace

void frontscreen(int* w, int* h) {
  *w = width;
  *h = height;
}

void frontwait(int ms) {
  if (ms >= 0) {
    idlems = 0;
    if (ms == 0) return;
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&t, 0);
    return;
  }
  if (idlems >= idlelimit) {
    fprintf(stderr, "headless: waiting for input that never comes (no timer); ending\n");
    fflush(0);
    _exit(124);
  }
  struct timespec t = {0, 50 * 1000000L};
  nanosleep(&t, 0);
  idlems += 50;
}

void frontdirty(HWND) {}
