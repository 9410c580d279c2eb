// Reading the terminal: bytes from standard input, decoded into events; a sequence cut off by a
// pause (a lone Escape) is decided after a short wait, as terminals send sequences in one go.
#include <errno.h>
#include <poll.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include "host/term/term.h"

enum {
  bufsize = 4096,  // bytes read at once: a paste or a burst of keys comes in few reads
  queuesize = 64,  // events decoded ahead of the layer
  escwait = 25,    // ms: the rest of a sequence comes at once or not at all
};

// Bytes read and not yet decoded are inbuf[inat..inlen). While the queue is full they wait
// there, and while the buffer is full they wait in the terminal: input is held back, never lost.
static unsigned char inbuf[bufsize];
static int inat, inlen;
static bool cut;     // what is left begins a sequence that may go on
static long cutdue;  // when such a start is taken as it stands
static termev queue[queuesize];
static int qhead, qcount;
static bool gone;  // end of input or a read error: only signals are waited for

static long nowms() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

static void push(const termev* ev) {
  if (ev->kind == evnone) return;
  queue[(qhead + qcount) % queuesize] = *ev;
  qcount++;
}

// Turns the buffered bytes into events while the queue has room. final: a start of a sequence
// left at the end is taken as it stands. A start that fills the whole buffer cannot go on.
static void decode(bool final) {
  cut = false;
  while (inat < inlen && qcount < queuesize) {
    termev ev;
    bool whole = final || (inat == 0 && inlen == bufsize);
    int n = keydecode(inbuf + inat, inlen - inat, whole, &ev);
    if (n == 0) {
      cut = true;
      break;
    }
    push(&ev);
    inat += n;
  }
  if (inat == inlen) inat = inlen = 0;
}

// One poll over the terminal and the signal pipe, reading what came: 1 bytes read, 0 none,
// -1 the input has ended. Signals that came are added to *sigs.
static int waitonce(int ms, int* sigs) {
  if (inat > 0) {
    memmove(inbuf, inbuf + inat, (size_t)(inlen - inat));
    inlen -= inat;
    inat = 0;
  }
  bool room = !gone && inlen < bufsize;
  struct pollfd fds[2] = {{room ? 0 : -1, POLLIN, 0}, {sigfd(), POLLIN, 0}};
  int n = poll(fds, 2, ms);
  if (n < 0 && errno != EINTR) {
    gone = true;
    return -1;
  }
  if (sigfd() >= 0 && (n < 0 || (fds[1].revents & POLLIN))) *sigs |= sigtake();
  if (n <= 0 || !(fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) return 0;
  ssize_t got = read(0, inbuf + inlen, (size_t)(bufsize - inlen));
  if (got > 0) {
    inlen += (int)got;
    return 1;
  }
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
  gone = true;
  return -1;
}

// A poll's time-out that also ends left ms from now (-1 waits without a limit).
static int sooner(int wait, long left) {
  if (left < 0) left = 0;
  return wait < 0 || left < wait ? (int)left : wait;
}

int inwait(int ms) {
  int sigs = 0;
  long due = ms < 0 ? -1 : nowms() + ms;
  for (;;) {
    decode(false);
    if (qcount > 0 || sigs) return sigs;
    // Nothing to hand over: the buffer is empty or holds the start of a sequence.
    long now = nowms();
    int wait = due < 0 ? -1 : sooner(-1, due - now);
    if (cut) wait = sooner(wait, cutdue - now);
    int r = waitonce(wait, &sigs);
    if (r < 0) {
      decode(true);
      return sigs | sigclose;
    }
    now = nowms();
    if (r > 0) {
      cutdue = now + escwait;
      continue;
    }
    if (cut && now >= cutdue) decode(true);
    if (qcount > 0 || sigs || (due >= 0 && now >= due)) return sigs;
  }
}

bool innext(termev* ev) {
  if (qcount == 0) return false;
  *ev = queue[qhead];
  qhead = (qhead + 1) % queuesize;
  qcount--;
  return true;
}
