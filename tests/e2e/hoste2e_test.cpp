// End-to-end on the host alone: the browser in a folder of host names Windows could misread, in
// folders named with characters CP1250 lacks, and run as an ordinary user; the fixtures are made
// with POSIX calls and the whole tree compared afterwards.
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "tests/common/hosttree.h"
#include "tests/e2e/fixtures.h"
#include "tests/e2e/harness.h"

namespace {

// The host path of a Windows path of the scratch folder (drive Z:, ASCII names).
std::string hostpath(const std::string& win) {
  std::string h = win.substr(2);
  for (char& c : h)
    if (c == '\\') c = '/';
  if (h.size() > 1 && h.back() == '/') h.pop_back();
  return h;
}

class hoste2e : public e2e {
 protected:
  void SetUp() override {
    e2e::SetUp();
    top = hostpath(scratch);
    f = hostpath(dir) + "/";
  }
  // Names the Windows calls of the harness cannot reach (the long name) go too.
  void TearDown() override { rmtree(top); }
  std::string top;  // the scratch folder, host form
  std::string f;    // the fixture folder, host form, ending in a slash
};

// In f: every odd name, the folder x with a file, the long name; outside it, victim/precious.txt.
class oddfolder : public hoste2e {
 protected:
  void SetUp() override {
    hoste2e::SetUp();
    ASSERT_EQ(mkdir((top + "/victim").c_str(), 0755), 0);
    ASSERT_TRUE(putraw(top + "/victim/precious.txt", "precious"));
    for (int i = 0; i < oddcount; i++)
      ASSERT_TRUE(putraw(f + oddnames[i].host, oddcontent(i))) << i;
    ASSERT_EQ(mkdir((f + "x").c_str(), 0755), 0);
    ASSERT_TRUE(putraw(f + "x/w.txt", "w"));
    ASSERT_TRUE(putraw(f + longhost(), "long"));
    before = treeof(top);
  }
  hosttree before;
};

TEST_F(oddfolder, eachopensitsownbytesandrenamesitselfalone) {
  outcome o = play("oddopen", dir);
  endednormally(o, dir);
  hosttree want = before;
  for (int i = 0; i < oddcount; i++) {
    auto it = want.find(std::string("f/") + oddnames[i].host);
    want["f/r" + std::to_string(i) + ".txt"] = it->second;
    want.erase(it);
  }
  hosttree got = treeof(top);
  got.erase("out.txt");
  got.erase("err.txt");
  got.erase("report.txt");
  EXPECT_EQ(got, want);
}

TEST_F(oddfolder, eachdeletesitselfalone) {
  outcome o = play("odderase", dir);
  endednormally(o, dir);
  hosttree want = before;
  for (int i = 0; i < oddcount; i++) want.erase(std::string("f/") + oddnames[i].host);
  hosttree got = treeof(top);
  got.erase("out.txt");
  got.erase("err.txt");
  got.erase("report.txt");
  EXPECT_EQ(got, want);
}

TEST_F(hoste2e, anotherfilesnameinanothercaseisnotreached) {
  for (const char* n : {"A.txt", "a.txt", "B.txt", "b.txt"}) ASSERT_TRUE(putraw(f + n, n));
  hosttree want = treeof(f);
  endednormally(play("casegone", dir), dir);
  want.erase("A.txt");
  want.erase("B.txt");
  EXPECT_EQ(treeof(f), want);
}

TEST_F(hoste2e, startsinandcomesbackoutoffoldersofsuchnames) {
  std::string japan = f + japanhost;
  ASSERT_EQ(mkdir(japan.c_str(), 0755), 0);
  ASSERT_TRUE(putraw(japan + "/w.txt", "w\r\n"));
  ASSERT_EQ(mkdir((japan + "/" + smileyhost).c_str(), 0755), 0);
  ASSERT_TRUE(putraw(japan + "/" + smileyhost + "/g.txt", "g\r\n"));
  std::string start = at(japanwin);
  endednormally(play("oddstart", start), start);
}

// The browser's test build where an ordinary user may run it and write the report, as a command
// that starts it as nobody (for a test run as root).
std::string asnobody(const std::string& top) {
  std::string prog = top + "/e2e_prog";
  EXPECT_TRUE(putraw(prog, getfile(progpath()), 0755));
  EXPECT_EQ(chmod(prog.c_str(), 0755), 0);
  EXPECT_EQ(chmod(top.c_str(), 0777), 0);
  const char* runuser =
    access("/usr/sbin/runuser", X_OK) == 0 ? "Z:\\usr\\sbin\\runuser" : "Z:\\sbin\\runuser";
  return std::string("\"") + runuser + "\" -u nobody -- " + prog;
}

TEST_F(hoste2e, readablefilesareshowntoanordinaryuser) {
  // Run as root, the browser runs as nobody, and the files are root's; else the user is ordinary
  // already, and the file of another user's is /etc/passwd.
  bool root = geteuid() == 0;
  ASSERT_EQ(mkdir((top + "/ro").c_str(), 0755), 0);
  ASSERT_TRUE(putraw(top + "/ro/ro.txt", "tylko do odczytu\r\n", 0444));
  ASSERT_EQ(chmod((top + "/ro/ro.txt").c_str(), 0444), 0);
  ASSERT_EQ(symlink("../ro/ro.txt", (f + "link.txt").c_str()), 0);
  if (root) {
    ASSERT_TRUE(putraw(f + "czytaj.txt", "cudzy plik\r\n", 0644));
    ASSERT_EQ(chmod((f + "czytaj.txt").c_str(), 0644), 0);
  } else {
    ASSERT_EQ(symlink("/etc/passwd", (f + "czytaj.txt").c_str()), 0);
  }
  ASSERT_TRUE(putraw(f + "zamkniety.txt", "tajne\r\n", 0));
  std::string program = root ? asnobody(top) : "";
  hosttree want = treeof(top);
  outcome o = play("readable", dir, program);
  endednormally(o, dir);
  hosttree got = treeof(top);
  for (const char* n : {"out.txt", "err.txt", "report.txt"}) got.erase(n);
  EXPECT_EQ(got, want);
}

// Showing a file changes nothing of it, not even for a moment: its mode and its change time
// stay (a mode changed and put back would move the change time).
TEST_F(hoste2e, shownfileskeeptheirmodeandchangetime) {
  ASSERT_TRUE(putraw(f + "ro.txt", "tylko do odczytu\r\n", 0444));
  ASSERT_TRUE(putraw(f + "own.txt", "tylko moj\r\n", 0600));
  ASSERT_EQ(chmod((f + "ro.txt").c_str(), 0444), 0);
  ASSERT_EQ(chmod((f + "own.txt").c_str(), 0600), 0);
  struct stat before[2], after[2];
  const std::string names[2] = {f + "ro.txt", f + "own.txt"};
  for (int i = 0; i < 2; i++) ASSERT_EQ(stat(names[i].c_str(), &before[i]), 0);
  endednormally(play("modes", dir), dir);
  for (int i = 0; i < 2; i++) {
    ASSERT_EQ(stat(names[i].c_str(), &after[i]), 0);
    EXPECT_EQ(after[i].st_mode, before[i].st_mode) << names[i];
    EXPECT_EQ(after[i].st_ctim.tv_sec, before[i].st_ctim.tv_sec) << names[i];
    EXPECT_EQ(after[i].st_ctim.tv_nsec, before[i].st_ctim.tv_nsec) << names[i];
  }
}

// Enter on every entry of the system's folders that a walk of the machine meets first, as root
// and as an ordinary user (run by an ordinary user, as that user alone): each pick is answered,
// a read that fails gives its error's box, and the program ends with 0.
TEST_F(hoste2e, walksthesystemsfolders) {
  std::vector<std::string> programs = {""};
  if (geteuid() == 0) programs.push_back(asnobody(top));
  const char* folders[] = {"Z:\\proc\\self", "Z:\\proc\\sys\\kernel", "Z:\\sys\\class\\net\\lo",
                           "Z:\\dev", "Z:\\run"};
  for (const char* folder : folders) {
    if (!exists(folder)) continue;
    for (const std::string& program : programs) {
      SCOPED_TRACE(std::string(folder) + (program.empty() ? "" : " as nobody"));
      DeleteFileA((scratch + "report.txt").c_str());  // the other user's may not be written
      endedclean(play("walk", folder, program));
    }
  }
}

}  // namespace
