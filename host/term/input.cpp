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

// The input's state. Bytes read and not yet decoded are buf[at..len). While the queue is full
// they wait there, and while the buffer is full they wait in the terminal: input is held back,
// never lost.
static struct {
  unsigned char buf[bufsize];
  int at, len;
  bool cut;     // what is left begins a sequence that may go on
  long cutdue;  // when such a start is taken as it stands
  termev queue[queuesize];
  int head, count;  // the queue's first event, and how many it holds
  bool gone;        // end of input or a read error: only signals are waited for
} in;

static long nowms() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

static void push(const termev* ev) {
  if (ev->kind == evnone) return;
  in.queue[(in.head + in.count) % queuesize] = *ev;
  in.count++;
}

// Turns the buffered bytes into events while the queue has room. final: a start of a sequence
// left at the end is taken as it stands. A start that fills the whole buffer cannot go on.
static void decode(bool final) {
  in.cut = false;
  while (in.at < in.len && in.count < queuesize) {
    termev ev;
    bool whole = final || (in.at == 0 && in.len == bufsize);
    int n = keydecode(in.buf + in.at, in.len - in.at, whole, &ev);
    if (n == 0) {
      in.cut = true;
      break;
    }
    push(&ev);
    in.at += n;
  }
  if (in.at == in.len) in.at = in.len = 0;
}

// One poll over the terminal and the signal pipe, reading what came: 1 bytes read, 0 none,
// -1 the input has ended. Signals that came are added to *sigs.
static int waitonce(int ms, int* sigs) {
  if (in.at > 0) {
    memmove(in.buf, in.buf + in.at, (size_t)(in.len - in.at));
    in.len -= in.at;
    in.at = 0;
  }
  bool room = !in.gone && in.len < bufsize;
  struct pollfd fds[2] = {{room ? 0 : -1, POLLIN, 0}, {sigfd(), POLLIN, 0}};
  int n = poll(fds, 2, ms);
  if (n < 0 && errno != EINTR) {
    in.gone = true;
    return -1;
  }
  if (sigfd() >= 0 && (n < 0 || (fds[1].revents & POLLIN))) *sigs |= sigtake();
  if (n <= 0 || !(fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) return 0;
  ssize_t got = read(0, in.buf + in.len, (size_t)(bufsize - in.len));
  if (got > 0) {
    in.len += (int)got;
    return 1;
  }
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
  in.gone = true;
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
    if (in.count > 0 || sigs) return sigs;
    // Nothing to hand over: the buffer is empty or holds the start of a sequence.
    long now = nowms();
    int wait = due < 0 ? -1 : sooner(-1, due - now);
    if (in.cut) wait = sooner(wait, in.cutdue - now);
    int r = waitonce(wait, &sigs);
    if (r < 0) {
      decode(true);
      return sigs | sigclose;
    }
    now = nowms();
    if (r > 0) {
      in.cutdue = now + escwait;
      continue;
    }
    if (in.cut && now >= in.cutdue) decode(true);
    if (in.count > 0 || sigs || (due >= 0 && now >= due)) return sigs;
  }
}

bool innext(termev* ev) {
  if (in.count == 0) return false;
  *ev = in.queue[in.head];
  in.head = (in.head + 1) % queuesize;
  in.count--;
  return true;
}
