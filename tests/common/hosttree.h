// Host-only test fixtures made and read with POSIX calls: files by their host names (any bytes),
// and a folder's whole tree, contents and modes, to show that nothing else changed.
#pragma once
#include <sys/types.h>
#include <map>
#include <string>

// Every entry under a host folder by its path relative to it: content (a folder: "dir", a
// link: "-> " and its target) and mode.
typedef std::map<std::string, std::pair<std::string, mode_t>> hosttree;
hosttree treeof(const std::string& dir);
// A new file with these bytes and this mode (the umask aside); false when it cannot be made.
bool putraw(const std::string& path, const std::string& bytes, mode_t mode = 0640);
// Removes a host folder and everything in it, whatever the names.
void rmtree(const std::string& dir);
