// What the entries on the folder list's screen are (a link, a FIFO, an executable...), read by a
// thread of the layer's own so that a file system that does not answer never holds a key.
#include <errno.h>
#include <pthread.h>
#include <string.h>
#include <time.h>
#include "host/kernel32/codepage.h"
#include "host/kernel32/hostwin.h"

enum {
  // A caller waits for the facts at most as long as a read of a disk file waits in all.
  kindswaitms = 1000,
  nsperms = 1000000,
  textcap = cpnamemax + 3,  // a list text: a name in brackets, and its NUL
};

// The batch asked last and what came of it. The caller sets a batch and wakes the thread; the
// thread takes it, reads its entries one by one and gives each as it comes, leaving a batch
// that was replaced at once. progress is when the thread last began a batch or an entry, so that
// a caller does not wait again for an entry that has held it past the deadline already.
static struct {
  pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
  pthread_cond_t asked, came;
  bool started, failed;
  unsigned serial;  // of the batch asked last; the thread's own copy tells it a new one came
  char folder[pathcap];
  char texts[kindsmax][textcap];
  int n;
  dirkind got[kindsmax];
  bool in[kindsmax];
  int ndone;     // of the batch asked last
  bool given;    // read whole and given so to a caller
  bool reading;  // the thread is on an entry
  int64_t progress;
} kinds;

static int64_t nowns() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (int64_t)t.tv_sec * 1000 * nsperms + t.tv_nsec;
}

// ---- One entry, by its text, as the listing gave it ----

// An entry of folder by its one Windows name (len bytes): as a folder when folder is true (a
// link to one counting), else as a file. False when no entry has exactly that Windows name.
static bool lookname(const char* folder, const char* name, int len, bool asfolder, dirkind* k) {
  if (len == 0 || len > cpnamemax || (len == 2 && name[0] == '.' && name[1] == '.')) return false;
  char host[pathcap], again[cpnamemax + 1];
  int flen = (int)strlen(folder);
  int at = flen > 1 ? flen + 1 : flen;
  if (at >= pathcap) return false;
  int m = cphostname(name, len, host + at, pathcap - at);
  if (m < 0) return false;
  // The text names the entry exactly: [x] is not the file whose name is the escaped one.
  if (cpwinname(host + at, m, again, sizeof again) != len || memcmp(again, name, (size_t)len) != 0)
    return false;
  memcpy(host, folder, (size_t)flen);
  if (at > flen) host[flen] = '/';
  struct stat own, target;
  if (lstat(host, &own) != 0) return false;
  bool reaches = stat(host, &target) == 0;
  if (asfolder && (!reaches || !S_ISDIR(target.st_mode))) return false;
  k->mode = (unsigned)own.st_mode;
  k->target = S_ISLNK(own.st_mode) && reaches ? (unsigned)target.st_mode : 0;
  return true;
}

// A text in brackets is a folder's (a file named so is listed escaped).
static dirkind kindof(const char* folder, const char* text) {
  dirkind k = {0, 0, false};
  int n = (int)strlen(text);
  bool bracketed = n >= 2 && text[0] == '[' && text[n - 1] == ']';
  if (!lookname(folder, bracketed ? text + 1 : text, bracketed ? n - 2 : n, bracketed, &k))
    k = {0, 0, false};
  return k;
}

// ---- The thread ----

static void* kindsrun(void*) {
  static char folder[pathcap], text[textcap];
  unsigned taken = 0;
  pthread_mutex_lock(&kinds.lock);
  for (;;) {
    while (kinds.serial == taken || kinds.ndone == kinds.n)
      pthread_cond_wait(&kinds.asked, &kinds.lock);
    taken = kinds.serial;
    memcpy(folder, kinds.folder, sizeof folder);
    for (int i = 0; i < kinds.n && kinds.serial == taken; i++) {
      memcpy(text, kinds.texts[i], sizeof text);
      kinds.reading = true;
      kinds.progress = nowns();
      pthread_mutex_unlock(&kinds.lock);
      dirkind k = kindof(folder, text);
      pthread_mutex_lock(&kinds.lock);
      kinds.reading = false;
      if (kinds.serial != taken) break;
      kinds.got[i] = k;
      kinds.in[i] = true;
      kinds.ndone++;
      pthread_cond_broadcast(&kinds.came);
    }
  }
  return 0;
}

// Started at the first ask; the caller's clock is the monotonic one, as the deadline's.
static bool kindsstart() {
  if (kinds.started || kinds.failed) return kinds.started;
  pthread_condattr_t a;
  pthread_condattr_init(&a);
  pthread_condattr_setclock(&a, CLOCK_MONOTONIC);
  pthread_cond_init(&kinds.came, &a);
  pthread_cond_init(&kinds.asked, 0);
  pthread_condattr_destroy(&a);
  pthread_t t;
  kinds.started = hostthread(&t, kindsrun, 0);
  if (kinds.started) pthread_detach(t);
  kinds.failed = !kinds.started;
  return kinds.started;
}

// ---- The call ----

static bool samebatch(const char* folder, const char* const* texts, int n) {
  if (n != kinds.n || strcmp(folder, kinds.folder) != 0) return false;
  for (int i = 0; i < n; i++)
    if (strncmp(texts[i], kinds.texts[i], textcap) != 0) return false;
  return true;
}

// A batch given whole is read again when asked again: the caller keeps what it was given for as
// long as it holds, and asks again when the entries may have changed. One under way, or read
// whole but not yet given so, is left as it is, and what came is given.
bool dirkinds(const char* const* texts, int n, dirkind* out, bool wait) {
  if (n < 0 || n > kindsmax) return false;
  for (int i = 0; i < n; i++) out[i] = {0, 0, false};
  char folder[pathcap];
  if (n == 0 || !curdirhost(folder, sizeof folder) || !kindsstart()) return n == 0;
  pthread_mutex_lock(&kinds.lock);
  int64_t now = nowns();
  if (!samebatch(folder, texts, n) || kinds.given) {
    memcpy(kinds.folder, folder, sizeof folder);
    for (int i = 0; i < n; i++) {
      strncpy(kinds.texts[i], texts[i], textcap - 1);
      kinds.texts[i][textcap - 1] = 0;
      kinds.in[i] = false;
    }
    kinds.n = n;
    kinds.ndone = 0;
    kinds.given = false;
    kinds.serial++;
    pthread_cond_signal(&kinds.asked);
  }
  // The thread on an entry since before the call has only what is left of the deadline.
  int64_t end =
    !wait ? now : (kinds.reading ? kinds.progress : now) + (int64_t)kindswaitms * nsperms;
  struct timespec until = {(time_t)(end / (1000 * (int64_t)nsperms)),
                           (long)(end % (1000 * (int64_t)nsperms))};
  while (kinds.ndone < kinds.n && nowns() < end)
    if (pthread_cond_timedwait(&kinds.came, &kinds.lock, &until) == ETIMEDOUT) break;
  for (int i = 0; i < n; i++) {
    if (!kinds.in[i]) continue;
    out[i] = kinds.got[i];
    out[i].came = true;
  }
  bool all = kinds.ndone == kinds.n;
  kinds.given = all;
  pthread_mutex_unlock(&kinds.lock);
  if (tracing(tracefile)) tracecall("dirkinds", n > 0 ? texts[0] : "", 0, (DWORD)all);
  return all;
}
