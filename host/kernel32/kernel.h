// The kernel side's calls for the rest of the layer beyond Win32: the listing of a folder that
// the list box fills from and a look at one of its entries, the trace, the write of a whole
// buffer, the hooks a front-end sets for the end of the process, child programs, and threads
// for the layer's own work.
#pragma once
#include <pthread.h>
#include <signal.h>
#include <sys/types.h>
#include <windows.h>

// Each entry of the current folder as a directory listing shows it: its one Windows name (also
// one too long for Windows to act on: a person sees it) and whether it is a folder, a link
// counting as what it points to; "." never, ".." but at the host's root, as FindFirstFileA has
// them. fn gets ".." first, then the rest in the folder's own order, and returns false to stop.
// False when the folder cannot be opened, GetLastError saying why; else GetLastError is 0 when
// the listing ended at the folder's end or where fn stopped it, or why a read failed before.
typedef bool (*dirnamefn)(void* ctx, const char* win, int len, bool folder);
bool dirnames(dirnamefn fn, void* ctx);

// An entry of the current folder by the text the listing gave it (a file by its name, a folder
// as [name]), found through its one Windows name as the list box shows it, for the terminal's
// status row and for handing the file to another program: the host path, and the size,
// modification time and mode of the entry itself (a link's own, as ls -l shows it). False for
// [..], a drive, and an entry that is no longer there.
struct dirfacts {
  char host[4096];  // its absolute host path
  long long size;   // in bytes
  long long mtime;  // seconds since 1970
  unsigned mode;    // the type and permission bits, as stat gives them
  bool folder;      // listed as a folder: it has no size to show
};
bool dirlook(const char* text, dirfacts* f);

// What the rows of the folder list show after each name and in which colour (kinds.cpp): the
// kinds of entries of the current folder by the texts the listing gave them, found as dirlook
// finds an entry. Read by a thread of the layer's own, so that a slow file system never holds
// the caller past the deadline a disk read has; what came in by then is given.
struct dirkind {
  unsigned mode;    // the entry's own type and permission bits (a link's own); 0: none
  unsigned target;  // a link's: its target's, as stat gives them; 0 when the target is gone
  bool came;        // read in time; else mode and target are 0
};
enum { kindsmax = 256 };  // the entries asked at once: more rows than a terminal has
// Fills out[0..n) for texts[0..n) (n at most kindsmax): mode 0 for [..], a drive and an entry
// that is not there. With wait, waits for them up to the deadline (less what the thread has
// already spent on an entry it is still held by); without, gives what came at once (a caller
// that still shows what it was given before). True when all came; false when some did not, or n
// is out of range: asked again with the same texts, what came meanwhile is given.
bool dirkinds(const char* const* texts, int n, dirkind* out, bool wait);

// The folder the process starts in, as SetCurrentDirectoryA sets it but also one whose path
// passes MAX_PATH, as the host may start a process in one: the program can then go up from it.
BOOL dirstart(LPCSTR name);

// An absolute host path in its Windows form (Z:\..., each name by its one Windows name; paths.cpp);
// its length, -1 when it does not fit. The terminal's command line and status row use it too.
int pathwin(const char* host, char* win, int cap);
// The current folder's host path (paths.cpp), also where getcwd has none though the folder is
// there; false when it has none that fits cap. The terminal's status row shows it.
bool curdirhost(char* host, int cap);

// The trace (trace.cpp): TRELMOWA_TRACE names its channels, msg and file, a comma between two;
// the lines go to the file TRELMOWA_TRACEFILE names, else to trelmowa-PID.trace in TMPDIR (or
// /tmp), never to the current folder. Off, a traced call costs one test of traceflags.
enum : unsigned { tracemsg = 1, tracefile = 2 };
extern unsigned traceflags;
inline bool tracing(unsigned channel) { return traceflags & channel; }
// Whether a channel is on, the switch read at the first call.
bool traceready(unsigned channel);
// One line of a channel: its name, then the text.
void traceline(unsigned channel, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// A file call: its name, the names it was given (other may be null) or its handle, its result
// and the last error after it.
void tracecall(const char* call, const char* name, const char* other, DWORD result);
void tracehandle(const char* call, HANDLE h, DWORD result);

// Writes all of count bytes to a host descriptor (fileio.cpp), on through an interrupted write
// and a descriptor someone made non-blocking, as WriteFile does; a pipe with no reader fails with
// EPIPE and does not end the process. The bytes written, fewer only when a write failed (errno
// says why), or -1 when none were. System calls alone: a signal handler may call it too.
ssize_t writeall(int fd, const char* p, size_t count);

// Run by ExitProcess (and by exit(), as a return from main), last registered first, before the
// process ends.
void hostonexit(void (*fn)());
// Run once before the first WriteFile to a standard handle that is a terminal.
void hostonconsole(void (*fn)());

// Child programs (spawn.cpp). How one starts: its environment (null: this process's), its
// standard input, output and error (three descriptors, -1 for /dev/null; null: this process's),
// the folder it starts in (a host path; null: this one), and the signals this process ignores
// that it gets at their own action (null: none; those this process catches it gets so anyway).
struct spawnhow {
  char* const* envp;
  const int* fds;
  const char* dir;
  const sigset_t* dflt;
};
// Starts prog (a host path, or a name looked for in PATH) with argv as it stands and no signal
// held back: 0 and its pid, or why it could not be started (an errno).
int spawn(const char* prog, char* const* argv, const spawnhow& how, pid_t* pid);
// Runs argv[0] (looked for in PATH) as a shell runs a job in the foreground, and waits for its
// end: in a process group of its own with the terminal's foreground where this process has it,
// the terminal's keys its own while it runs (SIGINT and SIGQUIT are ignored here meanwhile), a
// stop of it stopping this process too, and the foreground taken back after. 0, or why it could
// not be started (an errno).
int spawnjob(char* const* argv);
// The job that runs, if one does, ended with all its group as a shell ends a job when its
// terminal hangs up, and the terminal's foreground given back to this process: for a handler of
// a signal that ends the process, where it may be called.
void spawnhangup();

// Following a folder (watch.cpp, inotify): what changed in it, by the host names of its entries,
// for a list that is to show what another program did there. A rename inside the folder is a
// removal and an addition; watchoverflow says the kernel's queue of changes overflowed and some
// were lost (read the folder again); watchgone that the folder was removed, watchmoved that it
// now has another path (watchwhere).
enum { watchadded = 1, watchremoved, watchoverflow, watchgone, watchmoved };
struct watchev {
  int kind;
  char name[256];  // watchadded, watchremoved: the entry's host name
};
bool watchstart(const char* hostfolder);  // the one watched before is let go
void watchstop();
int watchread(watchev* evs, int max);  // what came since the last read; never waits
bool watchwhere(char* host, int cap);  // where the folder watched is now (after watchmoved)

// A thread for the layer's own work (reading a large folder, sorting its entries) that takes no
// signal, so that the program's handlers run where they always did; false when none starts.
bool hostthread(pthread_t* t, void* (*fn)(void*), void* arg);
