// LB_DIR's sort of the entries it found into the directory order: its groups, each by the heads
// and, where two are equal, by the texts; a large folder's across the machine's cores.
#include "host/user32/listbox.h"
#include "host/kernel32/kernel.h"
#include <algorithm>
#include <pthread.h>
#include <sched.h>

namespace {

// Up to this many entries one thread sorts them: a folder of that size starts no thread.
const size_t alone = 1 << 15;
// At most this many threads sort one folder, the caller's own among them.
const int threadsmost = 16;

// The order of two found entries. The texts stand in the arena in the order they were found, so
// equal texts keep that order by their offsets, as a stable sort would; no two entries are
// equal, which is what lets the parts of a split run be sorted apart and give the same order.
struct before {
  const char* base;
  bool operator()(const found& x, const found& y) const {
    if (x.head != y.head) return x.head < y.head;
    if (x.more != y.more) return x.more < y.more;
    int r = plcomparen(base + x.off, x.len, base + y.off, y.len);
    return r != 0 ? r < 0 : x.off < y.off;
  }
};

// A run of entries to sort and the threads it may use, its own included.
struct job {
  const char* base;
  found* at;
  size_t n;
  int threads;
};

void sortrun(job j);

void* sortjob(void* p) {
  sortrun(*(job*)p);
  return 0;
}

// The middle of a sample of a run's entries: a split there leaves about half of the run on each
// side, so that the threads' shares come out alike. The sample's places are drawn from a fixed
// sequence of numbers that look random: a part of a split run is not in a random order, and
// entries at even steps through it would not be a fair sample.
const int samples = 63;
found middle(const before& b, const found* at, size_t n) {
  found s[samples];
  uint64_t x = n;
  for (int i = 0; i < samples; i++) {
    x = x * 6364136223846793005u + 1442695040888963407u;
    s[i] = at[(x >> 33) % n];
  }
  std::nth_element(s, s + samples / 2, s + samples, b);
  return s[samples / 2];
}

// A long run with threads to spare is split around the middle of a sample: the entries before
// it go to a thread of their own with half the threads, the rest stay here.
void sortrun(job j) {
  before b = {j.base};
  if (j.threads < 2 || j.n <= alone) {
    std::sort(j.at, j.at + j.n, b);
    return;
  }
  found* end = j.at + j.n;
  found pivot = middle(b, j.at, j.n);
  found* split = std::partition(j.at, end, [&](const found& e) { return b(e, pivot); });
  job low = {j.base, j.at, (size_t)(split - j.at), j.threads / 2};
  job high = {j.base, split, (size_t)(end - split), j.threads - low.threads};
  pthread_t t;
  bool apart = hostthread(&t, sortjob, &low);
  sortrun(high);
  if (apart)
    pthread_join(t, 0);
  else
    sortrun(low);
}

// The cores this process may run on.
int cores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  int n = CPU_COUNT(&set);
  return n < 1 ? 1 : n > threadsmost ? threadsmost : n;
}

}  // namespace

void lbsort(const char* base, found* at, size_t n) {
  auto group = [base](const found& e) { return lbgroup(base + e.off, e.len, false); };
  found* end = at + n;
  found* dirs = std::partition(at, end, [&](const found& e) { return group(e) == 0; });
  found* dashed = std::partition(dirs, end, [&](const found& e) { return group(e) == 1; });
  int threads = n > alone ? cores() : 1;
  sortrun({base, at, (size_t)(dirs - at), threads});
  sortrun({base, dirs, (size_t)(dashed - dirs), threads});
  sortrun({base, dashed, (size_t)(end - dashed), threads});
}
