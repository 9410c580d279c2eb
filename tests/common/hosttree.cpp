// Host-only test fixtures over POSIX: files of any host name, trees compared, trees removed.
#include "tests/common/hosttree.h"
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Reads a folder tree into a map, makes single files and removes trees through POSIX calls. treeof
// starts walk with an empty prefix, and walk adds entries under their relative paths, descending
// into folders as it meets them. Links met inside a tree are recorded or unlinked themselves, not
// followed.
static void walk(const std::string& dir, const std::string& rel, hosttree* t) {
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    std::string p = dir + "/" + n;
    struct stat st;
    if (lstat(p.c_str(), &st) != 0) continue;
    std::string content;
    if (S_ISDIR(st.st_mode)) {
      content = "dir";
      walk(p, rel + n + "/", t);
    } else if (S_ISLNK(st.st_mode)) {
      char target[4096];
      ssize_t k = readlink(p.c_str(), target, sizeof target);
      // readlink writes no ending NUL, so the length comes from k; a failure gives an empty
      // target.
      content = "-> " + std::string(target, k > 0 ? k : 0);
    } else {
      // A file that cannot be opened still gets its entry, with empty content and its mode.
      int fd = open(p.c_str(), O_RDONLY);
      char buf[4096];
      ssize_t k;
      while (fd >= 0 && (k = read(fd, buf, sizeof buf)) > 0) content.append(buf, k);
      if (fd >= 0) close(fd);
    }
    (*t)[rel + n] = {content, st.st_mode & 07777};
  }
  closedir(d);
}

hosttree treeof(const std::string& dir) {
  hosttree t;
  walk(dir, "", &t);
  return t;
}

bool putraw(const std::string& path, const std::string& bytes, mode_t mode) {
  int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, mode);
  if (fd < 0) return false;
  bool ok = write(fd, bytes.data(), bytes.size()) == (ssize_t)bytes.size();
  // close stands first so that it runs after a failed write too.
  return close(fd) == 0 && ok;
}

void rmtree(const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  if (d) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n == "." || n == "..") continue;
      std::string p = dir + "/" + n;
      struct stat st;
      if (lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        rmtree(p);
      else
        unlink(p.c_str());
    }
    closedir(d);
  }
  rmdir(dir.c_str());
}
