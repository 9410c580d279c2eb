// A fault signal another process sends (kill, sigqueue) is no fault of the program's: it ends
// the program as that signal does, with no runtime error; one the program raises itself is one.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <string>
#include "tests/common/fixture.h"

extern char** environ;

namespace {

const int patience = 20000;  // ms for the program to get ready, and to end: generous

struct started {
  pid_t pid = -1;
  int out = -1, err = -1;  // its standard output and error
};

// frame_prog's host path: beside this program.
std::string framepath() {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string s(self, n > 0 ? (size_t)n : 0);
  return s.substr(0, s.rfind('/') + 1) + "frame_prog";
}

// frame_prog with its argument, its standard output and error on pipes; no core when it ends.
started start(const char* how) {
  started p;
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return p;
  struct rlimit none = {0, 0};
  setrlimit(RLIMIT_CORE, &none);
  posix_spawn_file_actions_t acts;
  posix_spawn_file_actions_init(&acts);
  posix_spawn_file_actions_adddup2(&acts, out[1], 1);
  posix_spawn_file_actions_adddup2(&acts, err[1], 2);
  std::string path = framepath();
  char* argv[] = {&path[0], (char*)how, nullptr};
  if (posix_spawn(&p.pid, path.c_str(), &acts, nullptr, argv, environ) != 0) p.pid = -1;
  posix_spawn_file_actions_destroy(&acts);
  close(out[1]);
  close(err[1]);
  p.out = out[0];
  p.err = err[0];
  return p;
}

// What comes on fd until its end, or until it holds want; waits up to the patience.
std::string readuntil(int fd, const char* want = nullptr) {
  std::string got;
  char buf[512];
  for (int waited = 0; waited < patience; waited += 10) {
    struct pollfd pf = {fd, POLLIN, 0};
    if (poll(&pf, 1, 10) <= 0) continue;
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, (size_t)n);
    if (want && got.find(want) != std::string::npos) break;
  }
  return got;
}

// Its end as waitpid reports it; -1 when it does not end in time (it is then killed).
int ended(pid_t pid) {
  int status;
  for (int waited = 0; waited < patience; waited += 10) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

TEST(sent, faultsignalsendtheprogramasthemselves) {
  struct {
    int sig;
    bool queued;  // by sigqueue, else by kill
  } cases[] = {{SIGSEGV, false}, {SIGBUS, false},  {SIGILL, false},
               {SIGFPE, false},  {SIGTRAP, false}, {SIGSEGV, true}};
  for (auto& c : cases) {
    scratch s;
    started p = start("wait");
    ASSERT_GT(p.pid, 0);
    EXPECT_NE(readuntil(p.err, "waiting").find("waiting"), std::string::npos) << c.sig;
    union sigval v = {};
    EXPECT_EQ(c.queued ? sigqueue(p.pid, c.sig, v) : kill(p.pid, c.sig), 0);
    std::string out = readuntil(p.out);
    int status = ended(p.pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.sig)
      << c.sig << " ended with status " << status << ": " << out;
    EXPECT_EQ(out, "") << c.sig;
    close(p.out);
    close(p.err);
  }
}

TEST(sent, araisedsignalisaruntimeerror) {
  scratch s;
  runresult r = runprog(besideme("frame_prog"), "raise");
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.exitcode, 216u);
  EXPECT_EQ(r.out.rfind("Runtime error 216 at $", 0), 0u) << r.out;
  EXPECT_EQ(r.err.find("raised"), std::string::npos);
}

}  // namespace
