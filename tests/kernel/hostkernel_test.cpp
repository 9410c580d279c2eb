// The host layer on fixtures only the host can make: FIFOs, devices, links, other programs'
// locks, a second file system, terminals and pipes, the end-of-process hooks.
#include <gtest/gtest.h>
#include <errno.h>
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <thread>
#include "host/kernel32/kernel.h"
#include "tests/common/fixture.h"

static DWORD openerr(const char* name, DWORD access, DWORD share = 0,
                     DWORD disposition = OPEN_EXISTING) {
  HANDLE h = CreateFileA(name, access, share, NULL, disposition, FILE_ATTRIBUTE_NORMAL, NULL);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return 0;
  }
  return GetLastError();
}

static const DWORD rw = GENERIC_READ | GENERIC_WRITE;

static mode_t modeof(const char* path) {
  struct stat st;
  return lstat(path, &st) == 0 ? st.st_mode & 07777 : (mode_t)-1;
}

TEST(hostkernel, nonregularfilesareneveropened) {
  scratch s;
  ASSERT_EQ(mkfifo("fifo", 0666), 0);
  int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr = {};
  addr.sun_family = AF_UNIX;
  strcpy(addr.sun_path, "sock");
  ASSERT_EQ(bind(sock, (sockaddr*)&addr, sizeof addr), 0);
  ASSERT_EQ(symlink("/dev/null", "null"), 0);
  ASSERT_EQ(symlink("fifo", "tofifo"), 0);
  // No reader and no writer: an open that waited would hang here.
  const char* names[] = {"fifo", "sock", "null", "tofifo", "Z:\\dev\\null", "z:/dev/zero"};
  for (const char* n : names) {
    EXPECT_EQ(openerr(n, GENERIC_READ), (DWORD)ERROR_ACCESS_DENIED) << n;
    EXPECT_EQ(openerr(n, rw), (DWORD)ERROR_ACCESS_DENIED) << n;
    EXPECT_EQ(openerr(n, GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS), (DWORD)ERROR_ACCESS_DENIED)
      << n;
  }
  EXPECT_EQ(GetFileAttributesA("fifo"), (DWORD)FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(GetFileAttributesA("sock"), (DWORD)FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_TRUE(DeleteFileA("fifo"));
  EXPECT_TRUE(DeleteFileA("sock"));
  EXPECT_EQ(access("fifo", F_OK), -1);
  close(sock);
}

TEST(hostkernel, linksareactedonthemselves) {
  scratch s;
  ASSERT_TRUE(putfile("target.txt", "inside"));
  ASSERT_EQ(chmod("target.txt", 0644), 0);
  ASSERT_EQ(symlink("target.txt", "lnk"), 0);
  ASSERT_EQ(symlink("nothing", "dangle"), 0);
  ASSERT_EQ(mkdir("realdir", 0755), 0);
  ASSERT_EQ(symlink("realdir", "ldir"), 0);

  // Setting read-only through a link leaves what it points to alone.
  EXPECT_TRUE(SetFileAttributesA("lnk", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(modeof("target.txt"), (mode_t)0644);
  EXPECT_EQ(GetFileAttributesA("lnk"), (DWORD)FILE_ATTRIBUTE_ARCHIVE);
  ASSERT_TRUE(SetFileAttributesA("target.txt", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(modeof("target.txt"), (mode_t)0444);
  EXPECT_TRUE(SetFileAttributesA("lnk", FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(modeof("target.txt"), (mode_t)0444);
  ASSERT_TRUE(SetFileAttributesA("target.txt", FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(modeof("target.txt"), (mode_t)0644);

  // Opening follows the link; a link to nothing fails as the missing file would.
  EXPECT_EQ(readall("lnk"), "inside");
  EXPECT_EQ(openerr("dangle", rw), (DWORD)ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesA("dangle"), (DWORD)FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(GetFileAttributesA("ldir"),
            (DWORD)(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
  EXPECT_EQ(openerr("ldir", GENERIC_READ), (DWORD)ERROR_ACCESS_DENIED);

  // Deleting a link removes the link alone.
  EXPECT_TRUE(DeleteFileA("lnk"));
  EXPECT_TRUE(DeleteFileA("dangle"));
  EXPECT_TRUE(RemoveDirectoryA("ldir"));
  EXPECT_EQ(readall("target.txt"), "inside");
  EXPECT_EQ(GetFileAttributesA("realdir"), (DWORD)FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(access("lnk", F_OK), -1);
}

TEST(hostkernel, readonlyrefusedevenforroot) {
  scratch s;
  ASSERT_TRUE(putfile("ro.txt", "keep"));
  ASSERT_EQ(chmod("ro.txt", 0444), 0);
  EXPECT_EQ(openerr("ro.txt", rw), (DWORD)ERROR_ACCESS_DENIED);
  EXPECT_EQ(openerr("ro.txt", GENERIC_WRITE, 0, CREATE_ALWAYS), (DWORD)ERROR_ACCESS_DENIED);
  EXPECT_EQ(openerr("ro.txt", GENERIC_WRITE, 0, TRUNCATE_EXISTING), (DWORD)ERROR_ACCESS_DENIED);
  EXPECT_EQ(readall("ro.txt"), "keep");
  // Clearing the bit gives the owner write permission back, and only the owner.
  ASSERT_TRUE(SetFileAttributesA("ro.txt", FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(modeof("ro.txt"), (mode_t)0644);
  ASSERT_TRUE(SetFileAttributesA("ro.txt", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(modeof("ro.txt"), (mode_t)0444);
}

TEST(hostkernel, locksofotherprogramsaresharing) {
  scratch s;
  ASSERT_TRUE(putfile("locked.txt", "data"));
  // Another open file description stands for another program.
  int fd = open("locked.txt", O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  EXPECT_EQ(openerr("locked.txt", rw), (DWORD)ERROR_SHARING_VIOLATION);
  EXPECT_EQ(openerr("locked.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE),
            (DWORD)ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(DeleteFileA("locked.txt"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(MoveFileA("locked.txt", "moved.txt"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
  ASSERT_EQ(flock(fd, LOCK_SH), 0);
  EXPECT_EQ(openerr("locked.txt", rw), (DWORD)ERROR_SHARING_VIOLATION);
  EXPECT_EQ(openerr("locked.txt", GENERIC_READ, FILE_SHARE_READ), 0u);
  ASSERT_EQ(flock(fd, LOCK_UN), 0);

  // A no-sharing open holds the exclusive lock that other programs see.
  HANDLE h = CreateFileA("locked.txt", rw, 0, NULL, OPEN_EXISTING, 0, NULL);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(flock(fd, LOCK_SH | LOCK_NB), -1);
  EXPECT_EQ(errno, EWOULDBLOCK);
  CloseHandle(h);
  EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  close(fd);
  EXPECT_TRUE(DeleteFileA("locked.txt"));
}

TEST(hostkernel, movetoanotherfilesystem) {
  scratch s;
  struct stat here, shm;
  if (stat(".", &here) != 0 || stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
    GTEST_SKIP() << "no second file system at /dev/shm";
  char name[64];
  snprintf(name, sizeof name, "/dev/shm/trelmove%d.txt", (int)getpid());
  std::string win = std::string("Z:") + name;
  for (char& c : win)
    if (c == '/') c = '\\';
  int fd = open(name, O_CREAT | O_WRONLY | O_TRUNC, 0640);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "across", 6), 6);
  close(fd);

  ASSERT_TRUE(putfile("taken.txt", "mine"));
  EXPECT_FALSE(MoveFileA(win.c_str(), "taken.txt"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
  EXPECT_EQ(readall("taken.txt"), "mine");
  EXPECT_EQ(readall(win.c_str()), "across");

  // A copy that cannot be made leaves the source as it was (this name is too long on the
  // host: 200 letters of two bytes each in UTF-8).
  std::string longname(200, (char)0xb9);
  EXPECT_FALSE(MoveFileA(win.c_str(), longname.c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILENAME_EXCED_RANGE);
  EXPECT_EQ(readall(win.c_str()), "across");

  EXPECT_TRUE(MoveFileA(win.c_str(), "moved.txt"));
  EXPECT_EQ(readall("moved.txt"), "across");
  EXPECT_EQ(modeof("moved.txt"), (mode_t)0640);
  EXPECT_EQ(access(name, F_OK), -1);

  // A folder does not move across file systems.
  snprintf(name, sizeof name, "/dev/shm/trelmovedir%d", (int)getpid());
  ASSERT_EQ(mkdir(name, 0755), 0);
  win = std::string("Z:") + name;
  EXPECT_FALSE(MoveFileA(win.c_str(), "dir"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_NOT_SAME_DEVICE);
  rmdir(name);
}

static int consolecalls;
static void onconsole() { consolecalls++; }

TEST(hostkernel, standardhandlesandterminals) {
  int saved = dup(0), savederr = dup(2);
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  ASSERT_EQ(dup2(p[0], 0), 0);
  EXPECT_EQ(GetFileType(GetStdHandle(STD_INPUT_HANDLE)), (DWORD)FILE_TYPE_PIPE);
  close(p[1]);
  char c;
  DWORD got = 9;
  EXPECT_FALSE(ReadFile(GetStdHandle(STD_INPUT_HANDLE), &c, 1, &got, NULL));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_BROKEN_PIPE);
  EXPECT_EQ(got, 0u);

  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, NULL, NULL, NULL), 0);
  ASSERT_EQ(dup2(slave, 0), 0);
  EXPECT_EQ(GetFileType(GetStdHandle(STD_INPUT_HANDLE)), (DWORD)FILE_TYPE_CHAR);

  // The console hooks run once, before the first write to a terminal.
  hostonconsole(onconsole);
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  ASSERT_EQ(dup2(p[0], 2), 2);
  DWORD done;
  EXPECT_TRUE(WriteFile(err, "", 0, &done, NULL));
  EXPECT_EQ(consolecalls, 0);
  ASSERT_EQ(dup2(slave, 2), 2);
  EXPECT_TRUE(WriteFile(err, "x", 1, &done, NULL));
  EXPECT_EQ(consolecalls, 1);
  EXPECT_TRUE(WriteFile(err, "y", 1, &done, NULL));
  EXPECT_EQ(consolecalls, 1);
  dup2(saved, 0);
  dup2(savederr, 2);
  close(saved);
  close(savederr);
  close(p[0]);
  close(master);
  close(slave);

  // Writing to a pipe nobody reads fails instead of ending the process.
  ASSERT_EQ(pipe(p), 0);
  close(p[0]);
  int savedout = dup(1);
  ASSERT_EQ(dup2(p[1], 1), 1);
  BOOL ok = WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "z", 1, &done, NULL);
  DWORD e = GetLastError();
  dup2(savedout, 1);
  close(savedout);
  close(p[1]);
  EXPECT_FALSE(ok);
  EXPECT_EQ(e, (DWORD)ERROR_NO_DATA);
}

static int hookpipe = -1;
static void hooka() { (void)!write(hookpipe, "a", 1); }
static void hookb() { (void)!write(hookpipe, "b", 1); }

TEST(hostkernel, exitprocessrunsthehooks) {
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(p[0]);
    hookpipe = p[1];
    hostonexit(hooka);
    hostonexit(hookb);
    ExitProcess(5);
  }
  close(p[1]);
  // Each hook writes on its own: read up to the child's end.
  char buf[8] = {0};
  size_t got = 0;
  ssize_t n;
  while (got < sizeof buf - 1 && (n = read(p[0], buf + got, sizeof buf - 1 - got)) > 0)
    got += (size_t)n;
  close(p[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 5);
  EXPECT_STREQ(buf, "ba");

  // Ending through exit(), as a return from main does, runs them too.
  ASSERT_EQ(pipe(p), 0);
  pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(p[0]);
    hookpipe = p[1];
    hostonexit(hooka);
    exit(6);
  }
  close(p[1]);
  memset(buf, 0, sizeof buf);
  EXPECT_EQ(read(p[0], buf, sizeof buf - 1), 1);
  close(p[0]);
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_EQ(WEXITSTATUS(status), 6);
  EXPECT_STREQ(buf, "a");
}

TEST(hostkernel, windowsformofhostpaths) {
  EXPECT_EQ(GetFileAttributesA("z:\\tmp"), (DWORD)FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesA("Z:/tmp/"), (DWORD)FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesA("\\tmp"), (DWORD)FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetLogicalDrives(), 1u << ('Z' - 'A'));
  EXPECT_EQ(GetFileAttributesA("C:\\"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
  char self[MAX_PATH], host[4096];
  DWORD n = GetModuleFileNameA(NULL, self, MAX_PATH);
  ssize_t h = readlink("/proc/self/exe", host, sizeof host - 1);
  ASSERT_GT(h, 0);
  host[h] = 0;
  std::string want = std::string("Z:") + host;
  for (char& c : want)
    if (c == '/') c = '\\';
  EXPECT_EQ(std::string(self, n), want);

  scratch s;
  ASSERT_TRUE(SetCurrentDirectoryA("z:"));
  EXPECT_EQ(curdir(), s.dir);
  char cwd[4096];
  ASSERT_TRUE(SetCurrentDirectoryA("Z:\\"));
  EXPECT_EQ(curdir(), "Z:\\");
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_STREQ(cwd, "/");
}

// The current folder in Windows form, however long; "" when the layer has none.
static std::string longcurdir() {
  static char buf[8192];
  DWORD n = GetCurrentDirectoryA(sizeof buf, buf);
  return n > 0 && n < sizeof buf ? std::string(buf, n) : "";
}

// Makes a chain of folders below the host's current folder, each entered as it is made.
static void godown(const std::string& name, int count) {
  for (int i = 0; i < count; i++) {
    ASSERT_EQ(mkdir(name.c_str(), 0755), 0) << i;
    ASSERT_EQ(chdir(name.c_str()), 0) << i;
  }
}

// Removes such a chain from its deepest folder up, by relative names, as no path reaches it.
static void goup(const std::string& name, int count) {
  for (int i = 0; i < count; i++) {
    ASSERT_EQ(chdir(".."), 0);
    ASSERT_EQ(rmdir(name.c_str()), 0);
  }
}

// A folder whose Windows path passes MAX_PATH is one only the host can start a program in (a
// shell may be anywhere): the program goes up from it, never deeper, and into none by itself.
TEST(hostkernel, foldersdeeperthanmaxpath) {
  scratch s;
  std::string name(50, 'd');
  std::string fits = s.dir;
  int levels = 0;
  while (fits.size() + 1 + name.size() + 1 <= MAX_PATH) {
    fits += "\\" + name;
    levels++;
  }
  std::string beyond = fits + "\\" + name, deeper = beyond + "\\" + name;
  godown(name, levels + 2);
  ASSERT_EQ(mkdir("sub", 0755), 0);

  char buf[MAX_PATH];
  strcpy(buf, "untouched");
  EXPECT_EQ(GetCurrentDirectoryA(MAX_PATH, buf), (DWORD)deeper.size() + 1);
  EXPECT_STREQ(buf, "untouched");
  EXPECT_EQ(longcurdir(), deeper);
  EXPECT_FALSE(SetCurrentDirectoryA("sub"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILENAME_EXCED_RANGE);
  EXPECT_TRUE(SetCurrentDirectoryA("."));
  EXPECT_EQ(longcurdir(), deeper);
  // Up, to a folder still too deep, and on to one that fits.
  EXPECT_TRUE(SetCurrentDirectoryA(".."));
  EXPECT_EQ(longcurdir(), beyond);
  EXPECT_TRUE(SetCurrentDirectoryA(".."));
  EXPECT_EQ(longcurdir(), fits);
  // From there, as on Windows, not down again; but a start may be made there.
  EXPECT_FALSE(SetCurrentDirectoryA(name.c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILENAME_EXCED_RANGE);
  EXPECT_EQ(longcurdir(), fits);
  EXPECT_TRUE(dirstart(deeper.c_str()));
  EXPECT_EQ(longcurdir(), deeper);
  EXPECT_TRUE(SetCurrentDirectoryA(s.dir.c_str()));
  EXPECT_EQ(curdir(), s.dir);

  for (int i = 0; i < levels + 2; i++) ASSERT_EQ(chdir(name.c_str()), 0);
  ASSERT_EQ(rmdir("sub"), 0);
  goup(name, levels + 2);

  // Past the host's own limit, or past the layer's by escapes (a byte that is not UTF-8 takes
  // three), there is no Windows text at all, rather than a wrong one.
  struct {
    std::string name;
    int count;
  } toolong[] = {{std::string(250, 'n'), 17}, {std::string(200, '\xff'), 8}};
  for (auto& c : toolong) {
    godown(c.name, c.count);
    SetLastError(0);
    EXPECT_EQ(GetCurrentDirectoryA(sizeof buf, buf), 0u) << c.name.size();
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILENAME_EXCED_RANGE) << c.name.size();
    goup(c.name, c.count);
  }
}

static void marked(int) {}

static bool markstill() {
  struct sigaction now;
  sigaction(SIGRTMAX, NULL, &now);
  return now.sa_handler == marked;
}

// A read of a disk file wakes itself with a signal: the signal's handler and the thread's mask
// are as they were after it.
TEST(hostkernel, areadleavesthesignalsasitfoundthem) {
  scratch s;
  ASSERT_TRUE(putfile("a.txt", "abc"));
  struct sigaction mine, old;
  memset(&mine, 0, sizeof mine);
  mine.sa_handler = marked;
  sigemptyset(&mine.sa_mask);
  ASSERT_EQ(sigaction(SIGRTMAX, &mine, &old), 0);
  sigset_t before, after;
  pthread_sigmask(SIG_SETMASK, NULL, &before);
  HANDLE h = CreateFileA("a.txt", GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  char buf[16];
  DWORD got = 0;
  EXPECT_TRUE(ReadFile(h, buf, sizeof buf, &got, NULL));
  EXPECT_EQ(got, 3u);
  CloseHandle(h);
  pthread_sigmask(SIG_SETMASK, NULL, &after);
  EXPECT_TRUE(markstill());
  for (int sig = 1; sig <= SIGRTMAX; sig++)
    EXPECT_EQ(sigismember(&after, sig), sigismember(&before, sig)) << sig;
  sigaction(SIGRTMAX, &old, NULL);
}

// A file that waits for the kernel (/proc/kmsg, root's alone, waits for the next message) is
// read for about a second at most: each read comes back with what came, as a success. Each
// runs in a thread of its own, so that one that never ends fails the test instead of holding it.
TEST(hostkernel, areadthatwaitsforthekernelcomesback) {
  if (geteuid() != 0) GTEST_SKIP() << "/proc/kmsg is root's";
  static HANDLE h = CreateFileA("Z:\\proc\\kmsg", GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  static char buf[20480];
  static DWORD got;
  static BOOL ok;
  static std::atomic<bool> back;
  // The log waiting to be read comes first; once a read comes back short it has waited.
  for (int i = 0; i < 100; i++) {
    back = false;
    std::thread reader([] {
      ok = ReadFile(h, buf, sizeof buf, &got, NULL);
      back = true;
    });
    for (int t = 0; t < 3000 && !back; t++) Sleep(10);
    if (!back) {
      reader.detach();
      FAIL() << "a read of /proc/kmsg did not come back in 30 s";
    }
    reader.join();
    EXPECT_TRUE(ok);
    if (got < sizeof buf) break;
  }
  EXPECT_LT(got, sizeof buf);
  CloseHandle(h);
}

// A host file by its host name (any bytes).
static bool hostfile(const char* name, const char* bytes) {
  int fd = open(name, O_WRONLY | O_CREAT | O_EXCL, 0640);
  if (fd < 0) return false;
  bool ok = write(fd, bytes, strlen(bytes)) == (ssize_t)strlen(bytes);
  return close(fd) == 0 && ok;
}

// Each entry as the listing gives its text, looked at by that text: the entry itself (a link's
// own mode and size, as ls -l shows them), found by its one Windows name alone; [..], a drive
// and a name no entry has give nothing.
TEST(hostkernel, anentrylookedatbyitslistedtext) {
  scratch s;
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_TRUE(putfile("plik.txt", "12345"));
  ASSERT_EQ(chmod("plik.txt", 0640), 0);
  struct timespec when[2] = {{1577934240, 0}, {1577934240, 0}};  // 2020-01-02 03:04 UTC
  ASSERT_EQ(utimensat(AT_FDCWD, "plik.txt", when, 0), 0);
  ASSERT_EQ(mkdir("docs", 0750), 0);
  ASSERT_EQ(symlink("plik.txt", "lnk"), 0);
  ASSERT_EQ(symlink("docs", "ldir"), 0);
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  // A file named as a folder's row, beside the folder it could be taken for; one whose name
  // CP1250 lacks; one that differs from another only in case.
  ASSERT_EQ(mkdir("x", 0700), 0);
  ASSERT_TRUE(hostfile("[x]", "abc"));
  ASSERT_TRUE(hostfile("\xe6\x97\xa5.txt", "1234567"));
  ASSERT_TRUE(hostfile("Abc", ""));
  // clang-format off
  struct { const char* text; const char* host; unsigned type, perms; long long size; bool folder; } cases[] = {
    {"plik.txt", "plik.txt", S_IFREG, 0640, 5, false},
    {"[docs]", "docs", S_IFDIR, 0750, -1, true},
    {"lnk", "lnk", S_IFLNK, 0777, 8, false},
    {"[ldir]", "ldir", S_IFLNK, 0777, 4, true},
    {"fifo", "fifo", S_IFIFO, 0600, 0, false},
    {"[x]", "x", S_IFDIR, 0700, -1, true},
    {"\x81[x]", "[x]", S_IFREG, 0640, 3, false},
    {"\x81\x88" "65E5.txt", "\xe6\x97\xa5.txt", S_IFREG, 0640, 7, false},
  };
  // clang-format on
  for (auto& c : cases) {
    dirfacts f;
    ASSERT_TRUE(dirlook(c.text, &f)) << c.text;
    EXPECT_EQ(std::string(f.host), std::string(here) + "/" + c.host) << c.text;
    EXPECT_EQ(f.mode & S_IFMT, c.type) << c.text;
    EXPECT_EQ(f.mode & 07777, c.perms) << c.text;
    if (c.size >= 0) { EXPECT_EQ(f.size, c.size) << c.text; }
    EXPECT_EQ(f.folder, c.folder) << c.text;
  }
  dirfacts f;
  ASSERT_TRUE(dirlook("plik.txt", &f));
  EXPECT_EQ(f.mtime, 1577934240);
  // clang-format off
  const char* nothing[] = {"[..]", "[-z-]", "gone.txt", "[gone]", "abc", "[plik.txt]", "", "[]",
                           "\x81" "bad\x83" "ff.txt"};
  // clang-format on
  for (const char* t : nothing) EXPECT_FALSE(dirlook(t, &f)) << t;
  // An entry gone meanwhile is as one never there.
  ASSERT_EQ(unlink("plik.txt"), 0);
  EXPECT_FALSE(dirlook("plik.txt", &f));
}

// Another program may remove the folder this one is in, which Windows never allows. Once read,
// the folder keeps its text, whether the process started there (a shell's folder) or entered it,
// and ".." still leads up from it.
TEST(hostkernel, upfromacurrentfolderremoved) {
  scratch s;
  char here[4096], buf[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  std::string parent = curdir();
  for (bool entered : {false, true}) {
    ASSERT_EQ(mkdir("sub", 0755), 0);
    if (entered) {
      ASSERT_TRUE(SetCurrentDirectoryA("sub"));
    } else {
      ASSERT_EQ(chdir("sub"), 0);
      EXPECT_EQ(curdir(), parent + "\\sub");
    }
    ASSERT_EQ(rmdir((std::string(here) + "/sub").c_str()), 0);
    const char* how = entered ? "entered" : "started there";
    EXPECT_EQ(curdir(), parent + "\\sub") << how;
    ASSERT_TRUE(curdirhost(buf, sizeof buf)) << how;
    EXPECT_EQ(std::string(buf), std::string(here) + "/sub") << how;
    EXPECT_TRUE(SetCurrentDirectoryA("..")) << how << ": " << GetLastError();
    EXPECT_EQ(curdir(), parent) << how;
    ASSERT_TRUE(curdirhost(buf, sizeof buf)) << how;
    EXPECT_EQ(std::string(buf), here) << how;
    ASSERT_EQ(chdir(here), 0);
  }
}

// The kernel looks the names of /proc/PID/net/stat (dev_snmp6, netfilter) up anew on every walk
// through them, and drops the entry the process's current folder holds: getcwd then fails, though
// the folder is there. The layer still knows where it is, started there (a shell's folder) or
// entered from the parent; a folder removed indeed, or put back anew, is no longer the current
// one.
TEST(hostkernel, thecurrentfolderwheregetcwdhasnone) {
  {
    scratch s;
    char here[4096], buf[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    for (bool anew : {false, true}) {
      ASSERT_EQ(mkdir("sub", 0755), 0);
      ASSERT_EQ(chdir("sub"), 0);
      ASSERT_EQ(rmdir("../sub"), 0);
      if (anew) { ASSERT_EQ(mkdir("../sub", 0755), 0); }
      EXPECT_FALSE(curdirhost(buf, sizeof buf)) << (anew ? "put back anew: " : "removed: ") << buf;
      ASSERT_EQ(chdir(here), 0);
      if (anew) { ASSERT_EQ(rmdir("sub"), 0); }
    }
  }
  char home[4096];
  ASSERT_NE(getcwd(home, sizeof home), nullptr);
  std::string net = "/proc/" + std::to_string(getpid()) + "/net";
  std::string netwin = "Z:\\proc\\" + std::to_string(getpid()) + "\\net";
  int seen = 0;
  for (const char* name : {"stat", "dev_snmp6", "netfilter"}) {
    std::string host = net + "/" + name, win = netwin + "\\" + name;
    struct stat st;
    if (stat(host.c_str(), &st) != 0) continue;
    seen++;
    char buf[4096];
    for (bool entered : {false, true}) {
      if (entered) {
        ASSERT_TRUE(SetCurrentDirectoryA(netwin.c_str())) << name;
        ASSERT_TRUE(SetCurrentDirectoryA(name)) << name;
      } else {
        ASSERT_EQ(chdir(host.c_str()), 0) << name;
      }
      // A walk through the name: getcwd has none from here on (Linux 7.3).
      ASSERT_EQ(stat(host.c_str(), &st), 0) << name;
      EXPECT_EQ(curdir(), win) << name << (entered ? ", entered" : ", started there");
      ASSERT_TRUE(curdirhost(buf, sizeof buf)) << name;
      EXPECT_EQ(std::string(buf), host) << name;
      // Going up works from there, and names the parent.
      EXPECT_TRUE(SetCurrentDirectoryA("..")) << name;
      EXPECT_EQ(curdir(), netwin) << name;
    }
  }
  ASSERT_EQ(chdir(home), 0);
  if (seen == 0) GTEST_SKIP() << "no " << net << "/stat";
}
