// Reading the terminal: bytes from standard input, decoded into events; a sequence cut off by a
// pause (a lone Escape) is decided after a short wait, as terminals send sequences in one go.
#include <errno.h>
#include <poll.h>
#include <string.h>
#include <unistd.h>
#include "host/term/term.h"

static unsigned char inbuf[256];
static int inlen;
static termev queue[64];
static int qhead, qcount;
static bool gone;                // the terminal hung up: only signals are waited for
static const int escwait = 25;   // ms: the rest of a sequence comes at once or not at all

static void push(const termev* ev) {
  if (ev->kind == evnone || qcount == 64) return;
  queue[(qhead + qcount) % 64] = *ev;
  qcount++;
}

// Turns the buffered bytes into events; true when an incomplete sequence is left.
static bool decode(bool final) {
  int at = 0;
  while (at < inlen && qcount < 64) {
    termev ev;
    int n = keydecode(inbuf + at, inlen - at, final, &ev);
    if (n == 0) break;
    push(&ev);
    at += n;
  }
  memmove(inbuf, inbuf + at, (size_t)(inlen - at));
  inlen -= at;
  return inlen > 0;
}

// One poll over the terminal and the signal pipe: 1 input read, 0 time out, signals as -bits.
static int waitonce(int ms, int* sigs) {
  struct pollfd fds[2] = {{gone ? -1 : 0, POLLIN, 0}, {sigfd(), POLLIN, 0}};
  if (inlen == (int)sizeof inbuf) decode(true);
  int n = poll(fds, 2, ms);
  if (n < 0 && errno != EINTR) return -1;
  if (sigfd() >= 0 && (n < 0 || (fds[1].revents & POLLIN))) *sigs |= sigtake();
  if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
    ssize_t got = read(0, inbuf + inlen, sizeof inbuf - (size_t)inlen);
    if (got > 0) {
      inlen += (int)got;
      return 1;
    }
    if (got == 0 || (errno != EINTR && errno != EAGAIN)) {   // the terminal is gone
      gone = true;
      return -1;
    }
  }
  return 0;
}

int inwait(int ms) {
  int sigs = 0;
  if (qcount > 0) return 0;
  for (;;) {
    int r = waitonce(qcount > 0 ? 0 : ms, &sigs);
    if (r < 0) return sigs | sigclose;
    if (r > 0) {
      while (decode(false)) {
        // the start of a sequence: the rest comes in a moment, or it was a key of its own
        if (waitonce(escwait, &sigs) <= 0) {
          decode(true);
          break;
        }
      }
    }
    if (qcount > 0 || sigs || r == 0) return sigs;
  }
}

bool innext(termev* ev) {
  if (qcount == 0) return false;
  *ev = queue[qhead];
  qhead = (qhead + 1) % 64;
  qcount--;
  return true;
}
