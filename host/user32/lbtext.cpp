// The list box's text arena and record arrays: pages mapped for them alone, so that a refill
// never holds an old copy beside the new one and a list let go gives its memory back at once.
#include "host/user32/listbox.h"
#include <string.h>
#include <sys/mman.h>

namespace {

const size_t pagesize = 4096;
// Deleted texts are copied out once they are this many bytes and half the arena.
const size_t compactat = 4096;

size_t pagebytes(size_t bytes) { return (bytes + pagesize - 1) / pagesize * pagesize; }

}  // namespace

// Nothing wanted, the pages go; none yet, they are mapped; as many as now, they stay.
bool ltresize(void** p, size_t* cap, size_t want, size_t size) {
  size_t now = pagebytes(*cap * size), bytes = pagebytes(want * size);
  void* q;
  if (want == 0)
    q = !*p || munmap(*p, now) == 0 ? 0 : MAP_FAILED;
  else if (!*p)
    q = mmap(0, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  else if (bytes == now)
    q = *p;
  else
    q = mremap(*p, now, bytes, MREMAP_MAYMOVE);
  if (q == MAP_FAILED) return false;
  *p = q;
  *cap = bytes / size;
  return true;
}

// By half again each time.
bool ltgrow(void** p, size_t* cap, size_t need, size_t size) {
  if (need <= *cap) return true;
  size_t c = *cap + *cap / 2;
  return ltresize(p, cap, c < need ? need : c, size);
}

void ltfree(void** p, size_t* cap, size_t size) {
  ltresize(p, cap, 0, size);
  *p = 0;
  *cap = 0;
}

bool ltput(lbox* b, const char* t, size_t len, uint32_t* off) {
  if (b->textn + len + 1 > UINT32_MAX) return false;
  if (!ltgrow((void**)&b->text, &b->textcap, b->textn + len + 1, 1)) return false;
  *off = (uint32_t)b->textn;
  memcpy(b->text + b->textn, t, len);
  b->text[b->textn + len] = 0;
  b->textn += len + 1;
  return true;
}

void ltcompact(lbox* b) {
  if (b->dead < compactat || b->dead < b->textn / 2) return;
  lbixreset(b);
  size_t live = b->textn - b->dead;
  char* t = 0;
  size_t cap = 0;
  if (live == 0) {
    ltfree((void**)&b->text, &b->textcap, 1);
    b->textn = b->dead = 0;
    return;
  }
  if (!ltresize((void**)&t, &cap, live, 1)) return;
  size_t at = 0;
  for (size_t i = 0; i < b->n; i++) {
    lbentry& r = b->entries[i];
    memcpy(t + at, b->text + r.off, r.len + 1);
    r.off = (uint32_t)at;
    at += r.len + 1;
  }
  ltfree((void**)&b->text, &b->textcap, 1);
  b->text = t;
  b->textcap = cap;
  b->textn = at;
  b->dead = 0;
}

void ltempty(lbox* b) {
  lbixreset(b);
  ltfree((void**)&b->text, &b->textcap, 1);
  ltfree((void**)&b->entries, &b->entrycap, sizeof(lbentry));
  b->textn = b->dead = b->n = 0;
}
