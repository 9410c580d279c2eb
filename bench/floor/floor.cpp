// The floor under the list fill: reads a folder with getdents64 and sorts its names once by the
// list box's weights, as little as any fill must do; prints "entries N ms T" or, with "list", the
// names. With "read" it times reading the folder alone (getdents64, no names kept or sorted),
// which no program that lists the folder can avoid.
#include <dirent.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>

namespace {

// The list box's primary weight of each byte (host/user32/collate.cpp), 0 for a byte it passes over.
// The bench's folders hold ASCII names, the same bytes in UTF-8 and in Windows-1250, that all
// differ in these weights, so the accents, the passed-over bytes and a sharp s (which weighs as
// two letters) never decide a pair: bench/run checks that the order is the list box's.
const uint8_t weight[256] = {
  0,   0,   0,   0,   0,   0,   0,   0,   0,   3,   4,   5,   6,   7,   0,   0,    // 00
  0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,    // 10
  1,   8,   9,   10,  11,  12,  13,  0,   14,  15,  16,  52,  17,  0,   18,  19,   // 20
  75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  20,  21,  53,  54,  55,  22,   // 30
  23,  85,  87,  88,  90,  91,  93,  94,  95,  96,  97,  98,  99,  101, 102, 104,  // 40
  106, 107, 108, 109, 112, 114, 115, 116, 117, 118, 119, 24,  25,  26,  27,  28,   // 50
  29,  85,  87,  88,  90,  91,  93,  94,  95,  96,  97,  98,  99,  101, 102, 104,  // 60
  106, 107, 108, 109, 112, 114, 115, 116, 117, 118, 119, 30,  31,  32,  33,  0,    // 70
  51,  74,  44,  74,  47,  69,  70,  71,  74,  73,  109, 48,  111, 112, 119, 120,  // 80
  74,  42,  43,  45,  46,  72,  0,   0,   74,  113, 109, 49,  111, 112, 119, 120,  // 90
  2,   38,  38,  100, 50,  86,  34,  61,  35,  62,  109, 57,  63,  0,   64,  121,  // A0
  65,  56,  40,  100, 36,  66,  67,  68,  37,  86,  109, 58,  99,  41,  99,  121,  // B0
  108, 85,  85,  85,  85,  99,  89,  88,  88,  91,  92,  91,  91,  96,  96,  90,   // C0
  90,  103, 102, 105, 104, 104, 104, 59,  108, 114, 114, 114, 114, 118, 112, 110,  // D0
  108, 85,  85,  85,  85,  99,  89,  88,  88,  91,  92,  91,  91,  96,  96,  90,   // E0
  90,  103, 102, 105, 104, 104, 104, 60,  108, 114, 114, 114, 114, 118, 112, 39,   // F0
};

// One listed text: its place in the arena and its length, and as one number its group in the
// directory order (0 a file, 1 a text that begins with "[": a folder, 2 one that begins with
// "[-") followed by its first seven weights, which decides most pairs without the texts.
struct entry {
  uint64_t head;
  uint32_t off, len;
};

const size_t headweights = 7;

// The texts one after another, and the entries, both grown by doubling as a list box grows.
struct listing {
  char* text = nullptr;
  size_t textn = 0, textcap = 0;
  entry* at = nullptr;
  size_t n = 0, cap = 0;
};

const size_t readbytes = 256 * 1024;  // one getdents64 call's buffer

void* grown(void* p, size_t* cap, size_t need, size_t size) {
  if (need <= *cap) return p;
  size_t c = *cap ? *cap : 4096;
  while (c < need) c *= 2;
  p = realloc(p, c * size);
  if (!p) {
    perror("floor");
    exit(1);
  }
  *cap = c;
  return p;
}

void add(listing* l, const char* name, size_t len, bool folder) {
  size_t tl = len + (folder ? 2 : 0);
  l->text = (char*)grown(l->text, &l->textcap, l->textn + tl, 1);
  l->at = (entry*)grown(l->at, &l->cap, l->n + 1, sizeof(entry));
  char* t = l->text + l->textn;
  if (folder) t[0] = '[';
  memcpy(t + (folder ? 1 : 0), name, len);
  if (folder) t[tl - 1] = ']';
  entry& e = l->at[l->n++];
  e.off = (uint32_t)l->textn;
  e.len = (uint32_t)tl;
  uint64_t head = tl >= 2 && t[0] == '[' && t[1] == '-' ? 2 : t[0] == '[' ? 1 : 0;
  size_t got = 0;
  for (size_t i = 0; i < tl && got < headweights; i++)
    if (uint8_t w = weight[(uint8_t)t[i]]) {
      head = head << 8 | w;
      got++;
    }
  e.head = head << 8 * (headweights - got);
  l->textn += tl;
}

void listingfree(listing* l) {
  free(l->text);
  free(l->at);
}

// Every name but ".", as the browser lists a folder that is not the root; a folder is what the
// folder's record says is one (the bench's folders hold no links). With no listing to keep them
// in, the names are only counted.
bool readfolder(const char* path, listing* l, size_t* count) {
  int fd = open(path, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  static char buf[readbytes];
  for (;;) {
    long got = syscall(SYS_getdents64, fd, buf, sizeof buf);
    if (got < 0) {
      close(fd);
      return false;
    }
    if (got == 0) break;
    for (long at = 0; at < got;) {
      const dirent64* d = (const dirent64*)(buf + at);
      at += d->d_reclen;
      const char* n = d->d_name;
      if (n[0] == '.' && n[1] == 0) continue;
      ++*count;
      if (l) add(l, n, strlen(n), d->d_type == DT_DIR);
    }
  }
  close(fd);
  return true;
}

// The texts' order by their weights, past the bytes they begin with in common (equal bytes weigh
// the same); names equal in weight keep the order they were read in.
int weigh(const uint8_t* a, size_t la, const uint8_t* b, size_t lb) {
  size_t i = 0;
  while (i < la && i < lb && a[i] == b[i]) i++;
  size_t j = i;
  for (;;) {
    uint8_t wa = 0, wb = 0;
    while (i < la && !(wa = weight[a[i++]])) {}
    while (j < lb && !(wb = weight[b[j++]])) {}
    if (wa != wb) return wa < wb ? -1 : 1;
    if (wa == 0) return 0;
  }
}

void sortlisting(listing* l) {
  const uint8_t* base = (const uint8_t*)l->text;
  std::sort(l->at, l->at + l->n, [base](const entry& x, const entry& y) {
    if (x.head != y.head) return x.head < y.head;
    int r = weigh(base + x.off, x.len, base + y.off, y.len);
    return r != 0 ? r < 0 : x.off < y.off;
  });
}

double now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    printf("usage: floor FOLDER [list | read]\n");
    return 2;
  }
  bool list = argc > 2 && strcmp(argv[2], "list") == 0;
  bool read = argc > 2 && strcmp(argv[2], "read") == 0;
  listing l;
  size_t count = 0;
  double t = now();
  if (!readfolder(argv[1], read ? nullptr : &l, &count)) {
    perror(argv[1]);
    listingfree(&l);
    return 1;
  }
  if (read) {
    printf("entries %zu ms %.1f\n", count, now() - t);
    return 0;
  }
  sortlisting(&l);
  double ms = now() - t;
  if (list) {
    for (size_t i = 0; i < l.n; i++) printf("%.*s\n", (int)l.at[i].len, l.text + l.at[i].off);
  } else {
    printf("entries %zu ms %.1f\n", l.n, ms);
  }
  listingfree(&l);
  return 0;
}
