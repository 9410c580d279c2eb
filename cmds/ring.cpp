// The history of this run: the folders left, each with the entry selected there, on two sides,
// back and forward, the newest last, the oldest dropped when a side is full.
#include <string.h>
#include "cmds/cmds.h"

static struct {
  place side[2][ringmax];
  int n[2];
} ring;

void ringpush(int side, const place* p) {
  place* s = ring.side[side];
  if (ring.n[side] == ringmax) {
    memmove(s, s + 1, sizeof(place) * (ringmax - 1));
    ring.n[side]--;
  }
  s[ring.n[side]++] = *p;
}

bool ringpop(int side, place* p) {
  if (ring.n[side] == 0) return false;
  *p = ring.side[side][--ring.n[side]];
  return true;
}

void ringclear(int side) { ring.n[side] = 0; }

int ringcount(int side) { return ring.n[side]; }
