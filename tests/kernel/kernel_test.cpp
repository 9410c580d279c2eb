// Kernel32's file and folder calls, direct, on both targets: attributes, read-only and sharing
// refusals, renames that never replace, errors, the current folder, Polish names, the search.
#include <gtest/gtest.h>
#include <set>
#include <string.h>
#include "tests/common/fixture.h"

// Calls kernel32's file, folder, search, path and environment functions and checks each result
// together with the last error. Tests that make files begin with a scratch object and then use
// short relative names, so an object of that kind has to exist before the first name is used.
// openrw and openr open existing files, while openerr and errof turn a handle or a BOOL into an
// error number that a single comparison can check. listing does the same for searches by turning
// one into a set of strings. The tests that read through Z: first ask kernelfiles and skip
// themselves where it finds nothing.
static HANDLE openrw(const char* name, DWORD share = 0) {
  return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, share, NULL, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, NULL);
}

// The share mode has no default here, because a reader opened with 0 shuts out other opens just as
// a writer does. Each caller has to say what it tolerates.
static HANDLE openr(const char* name, DWORD share) {
  return CreateFileA(name, GENERIC_READ, share, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
}

// The Windows error of a call that failed, or 0 when it succeeded.
static DWORD errof(BOOL ok) { return ok ? 0 : GetLastError(); }

// Takes ownership of the handle: a successful open is closed at once, so a probe leaves no sharing
// lock to upset the next check. Success gives 0 without looking at the last error, since an open
// that succeeds may still set ERROR_ALREADY_EXISTS.
static DWORD openerr(HANDLE h) {
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return 0;
  }
  return GetLastError();
}

TEST(kernel, attributesasthesystemshowsthem) {
  scratch s;
  ASSERT_TRUE(putfile("plain.txt", "abc"));
  ASSERT_TRUE(putfile(".dotted", "x"));
  ASSERT_TRUE(CreateDirectoryA("folder", NULL));
  EXPECT_EQ(GetFileAttributesA("plain.txt"), (DWORD)FILE_ATTRIBUTE_ARCHIVE);
  // The leading dot alone adds the hidden bit: 0x20 | 0x02 = 0x22, the value the directory search
  // expects for .hidden too.
  EXPECT_EQ(GetFileAttributesA(".dotted"), (DWORD)(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(GetFileAttributesA("folder"), (DWORD)FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesA("."), (DWORD)FILE_ATTRIBUTE_DIRECTORY);

  ASSERT_TRUE(SetFileAttributesA("plain.txt", FILE_ATTRIBUTE_READONLY));
  // The call named the read-only bit alone, yet archive stays: 0x20 | 0x01 = 0x21.
  EXPECT_EQ(GetFileAttributesA("plain.txt"),
            (DWORD)(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
  // Leaving the read-only bit out of the new value is what clears it.
  ASSERT_TRUE(SetFileAttributesA("plain.txt", FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(GetFileAttributesA("plain.txt"), (DWORD)FILE_ATTRIBUTE_ARCHIVE);
  // Bits beyond read-only are accepted; a folder is not made read-only.
  EXPECT_TRUE(SetFileAttributesA("plain.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  EXPECT_EQ(GetFileAttributesA("plain.txt") & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_TRUE(SetFileAttributesA("folder", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributesA("folder"), (DWORD)FILE_ATTRIBUTE_DIRECTORY);

  // Names as Windows compares them: case and trailing dots do not matter.
  EXPECT_EQ(GetFileAttributesA("PLAIN.TXT") & FILE_ATTRIBUTE_ARCHIVE,
            (DWORD)FILE_ATTRIBUTE_ARCHIVE);
  // The path is folded before the lookup: folder and .. cancel out, then the last dot is trimmed,
  // which leaves plain.txt.
  EXPECT_EQ(GetFileAttributesA("folder\\..\\plain.txt."), GetFileAttributesA("plain.txt"));
  EXPECT_EQ(GetFileAttributesA("folder/../plain.txt"), GetFileAttributesA("plain.txt"));

  // A missing last part gives ERROR_FILE_NOT_FOUND. A missing folder on the way, or a file
  // standing where a folder should, gives ERROR_PATH_NOT_FOUND, as do the empty name and an absent
  // drive. The rows count on Q: not being mapped.
  struct {
    const char* name;
    DWORD err;
  } missing[] = {
    {"absent.txt", ERROR_FILE_NOT_FOUND},
    {"absent\\x.txt", ERROR_PATH_NOT_FOUND},
    {"plain.txt\\x", ERROR_PATH_NOT_FOUND},
    {"a*b", ERROR_INVALID_NAME},
    {"a|b", ERROR_INVALID_NAME},
    {"", ERROR_PATH_NOT_FOUND},
    {"Q:\\", ERROR_PATH_NOT_FOUND},
  };
  for (auto& m : missing) {
    // Without the reset, an error left by the row before could satisfy the check, as several rows
    // expect the same code.
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesA(m.name), INVALID_FILE_ATTRIBUTES) << m.name;
    EXPECT_EQ(GetLastError(), m.err) << m.name;
  }
  SetLastError(0);
  EXPECT_FALSE(SetFileAttributesA("absent.txt", FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
}

TEST(kernel, readonlyrefuseswritingtoeveryone) {
  scratch s;
  ASSERT_TRUE(putfile("ro.txt", "keep"));
  ASSERT_TRUE(SetFileAttributesA("ro.txt", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(openerr(openrw("ro.txt")), (DWORD)ERROR_ACCESS_DENIED);
  // The refusal has to come before CREATE_ALWAYS empties the file; the later comparison with
  // "keep" shows that it did.
  EXPECT_EQ(openerr(CreateFileA("ro.txt", GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL)),
            (DWORD)ERROR_ACCESS_DENIED);
  EXPECT_EQ(openerr(openr("ro.txt", 0)), 0u);
  // On a POSIX system the folder's permissions decide whether a file can be removed. Here the
  // file's own read-only bit has to block it.
  EXPECT_EQ(errof(DeleteFileA("ro.txt")), (DWORD)ERROR_ACCESS_DENIED);
  EXPECT_EQ(readall("ro.txt"), "keep");
  ASSERT_TRUE(SetFileAttributesA("ro.txt", FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(openerr(openrw("ro.txt")), 0u);
  EXPECT_TRUE(DeleteFileA("ro.txt"));
}

TEST(kernel, nosharingrefusesasecondopen) {
  scratch s;
  ASSERT_TRUE(putfile("held.txt", "data"));
  HANDLE h = openrw("held.txt");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(openerr(openrw("held.txt")), (DWORD)ERROR_SHARING_VIOLATION);
  // The generous share mode of the second open does not help, because the first handle was opened
  // with 0 and both sides must agree.
  EXPECT_EQ(openerr(openr("held.txt", FILE_SHARE_READ | FILE_SHARE_WRITE)),
            (DWORD)ERROR_SHARING_VIOLATION);
  // Deleting and renaming count as one more access to the file, which the holder would have to
  // allow with FILE_SHARE_DELETE.
  EXPECT_EQ(errof(DeleteFileA("held.txt")), (DWORD)ERROR_SHARING_VIOLATION);
  EXPECT_EQ(errof(MoveFileA("held.txt", "moved.txt")), (DWORD)ERROR_SHARING_VIOLATION);
  EXPECT_TRUE(exists("held.txt"));
  EXPECT_FALSE(exists("moved.txt"));
  EXPECT_TRUE(CloseHandle(h));
  // The lock ends with the handle that held it. openerr closes this new handle too, so the shared
  // open below starts from an unheld file.
  EXPECT_EQ(openerr(openrw("held.txt")), 0u);

  // Readers that share reading meet; a writer does not get in.
  HANDLE r1 = openr("held.txt", FILE_SHARE_READ);
  ASSERT_NE(r1, INVALID_HANDLE_VALUE);
  EXPECT_EQ(openerr(openr("held.txt", FILE_SHARE_READ)), 0u);
  // The writer shares reading, which suits r1, but r1 does not share writing, so the write access
  // is what fails.
  EXPECT_EQ(
    openerr(CreateFileA("held.txt", GENERIC_WRITE, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL)),
    (DWORD)ERROR_SHARING_VIOLATION);
  CloseHandle(r1);
  // With delete sharing the file may be renamed while open.
  HANDLE d = openr("held.txt", FILE_SHARE_READ | FILE_SHARE_DELETE);
  ASSERT_NE(d, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(MoveFileA("held.txt", "moved.txt"));
  CloseHandle(d);
  EXPECT_EQ(readall("moved.txt"), "data");
}

// A plain POSIX rename would replace an existing file, so the refusals here need a check of the
// target first. The rows use the same few names, and the contents are read afterwards to show that
// no refused move changed a file.
TEST(kernel, movefileneverreplaces) {
  scratch s;
  ASSERT_TRUE(putfile("a.txt", "first"));
  ASSERT_TRUE(putfile("b.txt", "second"));
  ASSERT_TRUE(CreateDirectoryA("d1", NULL));
  ASSERT_TRUE(CreateDirectoryA("d2", NULL));
  struct {
    const char* from;
    const char* to;
    DWORD err;
  } cases[] = {
    {"a.txt", "b.txt", ERROR_ALREADY_EXISTS},
    {"a.txt", "B.TXT", ERROR_ALREADY_EXISTS},
    {"a.txt", "d1", ERROR_ALREADY_EXISTS},
    {"d1", "d2", ERROR_ALREADY_EXISTS},
    {"d1", "b.txt", ERROR_ALREADY_EXISTS},
    {"absent.txt", "c.txt", ERROR_FILE_NOT_FOUND},
    {"a.txt", "absent\\c.txt", ERROR_PATH_NOT_FOUND},
    {"a.txt", "c*.txt", ERROR_INVALID_NAME},
  };
  for (auto& c : cases) {
    SetLastError(0);
    EXPECT_FALSE(MoveFileA(c.from, c.to)) << c.from << " -> " << c.to;
    EXPECT_EQ(GetLastError(), c.err) << c.from << " -> " << c.to;
  }
  EXPECT_EQ(readall("a.txt"), "first");
  EXPECT_EQ(readall("b.txt"), "second");
  EXPECT_EQ(GetFileAttributesA("d1"), (DWORD)FILE_ATTRIBUTE_DIRECTORY);

  // The same name, or another case of it, is the same file: no failure, nothing lost.
  EXPECT_TRUE(MoveFileA("a.txt", "a.txt"));
  EXPECT_TRUE(MoveFileA("a.txt", "A.txt"));
  EXPECT_EQ(readall("a.txt"), "first");
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA("A.TXT", &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The move to A.txt succeeded but the entry keeps its first spelling. The search finds it
  // through A.TXT because matching ignores case, and it reports the name as stored.
  EXPECT_STREQ(fd.cFileName, "a.txt");
  FindClose(h);
  EXPECT_TRUE(MoveFileA("a.txt", "d1\\c.txt"));
  EXPECT_FALSE(exists("a.txt"));
  EXPECT_EQ(readall("d1\\c.txt"), "first");
  // Moving a folder takes its contents along, so c.txt is found under the new name.
  EXPECT_TRUE(MoveFileA("d1", "d3"));
  EXPECT_EQ(readall("d3\\c.txt"), "first");
}

// The folder is given a file first so that removing it fails with ERROR_DIR_NOT_EMPTY; once
// inner.txt is deleted the same call succeeds. Using the wrong call for the kind of entry gives a
// different error each way: ERROR_ACCESS_DENIED for DeleteFileA on a folder, ERROR_DIRECTORY for
// RemoveDirectoryA on a file.
TEST(kernel, deleteandfoldererrors) {
  scratch s;
  ASSERT_TRUE(CreateDirectoryA("folder", NULL));
  ASSERT_TRUE(putfile("folder\\inner.txt", "x"));
  ASSERT_TRUE(putfile("file.txt", "y"));
  EXPECT_EQ(errof(DeleteFileA("folder")), (DWORD)ERROR_ACCESS_DENIED);
  EXPECT_EQ(GetFileAttributesA("folder"), (DWORD)FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(errof(DeleteFileA("absent.txt")), (DWORD)ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(errof(DeleteFileA("absent\\x.txt")), (DWORD)ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(errof(CreateDirectoryA("folder", NULL)), (DWORD)ERROR_ALREADY_EXISTS);
  EXPECT_EQ(errof(CreateDirectoryA("absent\\sub", NULL)), (DWORD)ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(errof(RemoveDirectoryA("folder")), (DWORD)ERROR_DIR_NOT_EMPTY);
  EXPECT_EQ(errof(RemoveDirectoryA("file.txt")), (DWORD)ERROR_DIRECTORY);
  EXPECT_EQ(errof(RemoveDirectoryA("absent")), (DWORD)ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(DeleteFileA("folder\\inner.txt"));
  EXPECT_TRUE(RemoveDirectoryA("folder"));
  EXPECT_TRUE(DeleteFileA("file.txt"));
  EXPECT_FALSE(exists("file.txt"));
}

TEST(kernel, createfiledispositions) {
  scratch s;
  ASSERT_TRUE(putfile("there.txt", "12345"));
  ASSERT_TRUE(CreateDirectoryA("folder", NULL));
  EXPECT_EQ(openerr(CreateFileA("there.txt", GENERIC_WRITE, 0, NULL, CREATE_NEW, 0, NULL)),
            (DWORD)ERROR_FILE_EXISTS);
  EXPECT_EQ(openerr(openrw("absent.txt")), (DWORD)ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(openerr(openrw("absent\\x.txt")), (DWORD)ERROR_PATH_NOT_FOUND);
  // CreateFileA opens a folder only with FILE_FLAG_BACKUP_SEMANTICS, which openrw does not pass.
  EXPECT_EQ(openerr(openrw("folder")), (DWORD)ERROR_ACCESS_DENIED);
  EXPECT_EQ(openerr(openrw("")), (DWORD)ERROR_PATH_NOT_FOUND);

  HANDLE h = CreateFileA("there.txt", GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_ALWAYS, 0, NULL);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // OPEN_ALWAYS reports through the last error of a successful call whether the file was there, so
  // it must be read before another call can change it.
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
  EXPECT_NE(h, (HANDLE)0);
  // The handle has to fit in 32 bits. Two shifts by 16 are used because one shift by 32 is
  // undefined where uintptr_t itself has 32 bits.
  EXPECT_EQ((uintptr_t)h >> 16 >> 16, 0u);
  EXPECT_EQ(GetFileType(h), (DWORD)FILE_TYPE_DISK);
  EXPECT_EQ(SetFilePointer(h, 0, NULL, FILE_END), 5u);
  SetLastError(0);
  // The pointer stands at 5, so moving by -10 would land at -5. The return value alone is
  // ambiguous, since 0xFFFFFFFF can also be the low half of a real offset, and the last error
  // settles it.
  EXPECT_EQ(SetFilePointer(h, -10, NULL, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_NEGATIVE_SEEK);
  EXPECT_EQ(SetFilePointer(h, 2, NULL, FILE_BEGIN), 2u);
  char buf[16];
  DWORD got = 99;
  EXPECT_TRUE(ReadFile(h, buf, sizeof buf, &got, NULL));
  // Five bytes less the offset of 2 leaves 3, although 16 were asked for.
  EXPECT_EQ(got, 3u);
  EXPECT_TRUE(ReadFile(h, buf, sizeof buf, &got, NULL));
  // Reading at the end succeeds with a count of 0; the end of the file is not an error.
  EXPECT_EQ(got, 0u);
  EXPECT_TRUE(CloseHandle(h));
  // No handle is opened between the two closes, so the value cannot have been given out again and
  // the second close must fail.
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);

  h = CreateFileA("there.txt", GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(ReadFile(h, buf, 1, &got, NULL));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
  CloseHandle(h);
  // CREATE_ALWAYS emptied the file when it opened it, without a single write.
  EXPECT_EQ(readall("there.txt"), "");
  h = CreateFileA("new.txt", GENERIC_READ, 0, NULL, OPEN_ALWAYS, 0, NULL);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // A file that OPEN_ALWAYS had to create leaves 0, where one already there leaves
  // ERROR_ALREADY_EXISTS as above.
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(
    openerr(CreateFileA("new.txt", GENERIC_WRITE, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL)),
    (DWORD)ERROR_SHARING_VIOLATION);
  CloseHandle(h);
}

TEST(kernel, currentdirectoryforms) {
  scratch s;
  ASSERT_TRUE(CreateDirectoryA("Sub", NULL));
  ASSERT_TRUE(putfile("file.txt", "x"));
  std::string here = curdir();
  // A letter, a colon, a backslash and at least one more character, so the folder is not the
  // drive's root and the checks for a missing trailing backslash hold.
  ASSERT_GE(here.size(), 4u);
  EXPECT_EQ(here[1], ':');
  EXPECT_NE(here.back(), '\\');

  // A folder reads back without a trailing backslash, in the case it was named with.
  ASSERT_TRUE(SetCurrentDirectoryA("sub\\"));
  // The folder on disk is Sub; the text comes back as it was asked for, sub, less its backslash.
  EXPECT_EQ(curdir(), here + "\\sub");
  ASSERT_TRUE(SetCurrentDirectoryA(".."));
  EXPECT_EQ(curdir(), here);
  ASSERT_TRUE(SetCurrentDirectoryA((here + "/Sub/.").c_str()));
  EXPECT_EQ(curdir(), here + "\\Sub");
  EXPECT_TRUE(exists("..\\file.txt"));

  // The root of the drive is the letter, a colon and a backslash.
  ASSERT_TRUE(SetCurrentDirectoryA("\\"));
  char buf[MAX_PATH];
  EXPECT_EQ(GetCurrentDirectoryA(MAX_PATH, buf), 3u);
  EXPECT_EQ(std::string(buf), here.substr(0, 2) + "\\");
  ASSERT_TRUE(SetCurrentDirectoryA(here.c_str()));
  // Too small a buffer: the size needed, with the NUL, and nothing written.
  strcpy(buf, "untouched");
  // Success returns the length without the NUL, as with the 3 for the root above, while a buffer
  // that is too small returns the size to allocate, one more than the length.
  EXPECT_EQ(GetCurrentDirectoryA(3, buf), (DWORD)here.size() + 1);
  EXPECT_STREQ(buf, "untouched");

  struct {
    const char* name;
    DWORD err;
  } cases[] = {
    {"file.txt", ERROR_DIRECTORY},
    {"absent", ERROR_FILE_NOT_FOUND},
    {"absent\\deeper", ERROR_PATH_NOT_FOUND},
    {"Q:", ERROR_PATH_NOT_FOUND},
    {"q:\\", ERROR_PATH_NOT_FOUND},
  };
  for (auto& c : cases) {
    SetLastError(0);
    EXPECT_FALSE(SetCurrentDirectoryA(c.name)) << c.name;
    EXPECT_EQ(GetLastError(), c.err) << c.name;
  }
  // A refused change leaves the current folder as it was.
  EXPECT_EQ(curdir(), here);

  char full[MAX_PATH];
  char* part = NULL;
  // Neither x nor y exists: the path is worked out as text. After the current folder come
  // "\y\z.txt", 1 + 1 + 1 + 5 = 8 characters, and part points at the last component inside full.
  EXPECT_EQ(GetFullPathNameA("x\\..\\y/z.txt", MAX_PATH, full, &part), (DWORD)here.size() + 8);
  EXPECT_EQ(std::string(full), here + "\\y\\z.txt");
  EXPECT_STREQ(part, "z.txt");
}

TEST(kernel, polishnamesroundtrip) {
  scratch s;
  const char* name = "zażółć gęślą.txt";
  ASSERT_TRUE(putfile(name, "treść"));
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA("*.txt", &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(fd.cFileName, name);
  // The size counts bytes: five letters of one byte each in CP1250. In UTF-8 the same word would
  // take 7.
  EXPECT_EQ(fd.nFileSizeLow, 5u);
  EXPECT_FALSE(FindNextFileA(h, &fd));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_MORE_FILES);
  FindClose(h);
  EXPECT_EQ(readall(name), "treść");
  // Folding case for ASCII letters alone would not find this name.
  EXPECT_TRUE(exists("ZAŻÓŁĆ GĘŚLĄ.TXT"));
  ASSERT_TRUE(CreateDirectoryA("źdźbło", NULL));
  ASSERT_TRUE(SetCurrentDirectoryA("źdźbło"));
  std::string here = curdir();
  // The last 7 bytes are the backslash and the six letters of the folder's name, one byte each.
  EXPECT_EQ(here.substr(here.size() - 7), "\\źdźbło");
  ASSERT_TRUE(SetCurrentDirectoryA(".."));
  EXPECT_TRUE(MoveFileA(name, "źdźbło\\łąka.txt"));
  EXPECT_EQ(readall("źdźbło\\łąka.txt"), "treść");
}

// Every entry a search gives, with its attribute bits.
static std::set<std::string> listing(const char* pattern, DWORD* err = NULL) {
  // A set makes comparisons independent of the order in which the system returns entries.
  std::set<std::string> names;
  WIN32_FIND_DATAA fd;
  SetLastError(0);
  HANDLE h = FindFirstFileA(pattern, &fd);
  if (h == INVALID_HANDLE_VALUE) {
    if (err) *err = GetLastError();
    return names;
  }
  do {
    char attr[16];
    // The bits follow the name in hexadecimal after a blank, so a plain file reads as "one.txt
    // 20".
    snprintf(attr, sizeof attr, " %lx", (unsigned long)fd.dwFileAttributes);
    names.insert(std::string(fd.cFileName) + attr);
  } while (FindNextFileA(h, &fd));
  // Read before FindClose, which could change it. After a full listing this is the error that
  // ended the loop, normally ERROR_NO_MORE_FILES.
  if (err) *err = GetLastError();
  FindClose(h);
  return names;
}

TEST(kernel, directorysearch) {
  scratch s;
  ASSERT_TRUE(putfile("one.txt", "1"));
  ASSERT_TRUE(putfile("two.dat", "22"));
  ASSERT_TRUE(putfile("noext", ""));
  ASSERT_TRUE(putfile(".hidden", ""));
  ASSERT_TRUE(CreateDirectoryA("sub", NULL));
  ASSERT_TRUE(putfile("sub\\inner.txt", "x"));
  ASSERT_TRUE(SetFileAttributesA("two.dat", FILE_ATTRIBUTE_READONLY));
  // Folders carry 0x10 and files 0x20, with 1 added for the read-only two.dat and 2 for the dotted
  // name. The pattern *.* must also give noext, which has no dot.
  std::set<std::string> all = {". 10",     ".. 10",      "one.txt 20", "two.dat 21",
                               "noext 20", ".hidden 22", "sub 10"};
  DWORD err = 0;
  EXPECT_EQ(listing("*.*", &err), all);
  EXPECT_EQ(err, (DWORD)ERROR_NO_MORE_FILES);
  EXPECT_EQ(listing("*"), all);
  EXPECT_EQ(listing((s.dir + "\\*.*").c_str()), all);
  EXPECT_EQ(listing("*.TXT"), (std::set<std::string>{"one.txt 20"}));
  EXPECT_EQ(listing("t?o.*"), (std::set<std::string>{"two.dat 21"}));
  // Without a wildcard the pattern names the folder's own entry, not what is inside it.
  EXPECT_EQ(listing("sub"), (std::set<std::string>{"sub 10"}));
  EXPECT_EQ(listing("sub/*.txt"), (std::set<std::string>{"inner.txt 20"}));

  struct {
    const char* pattern;
    DWORD err;
  } cases[] = {
    {"nothing*", ERROR_FILE_NOT_FOUND},
    {"absent\\*", ERROR_PATH_NOT_FOUND},
    {"sub\\", ERROR_FILE_NOT_FOUND},
  };
  for (auto& c : cases) {
    err = 0;
    EXPECT_TRUE(listing(c.pattern, &err).empty()) << c.pattern;
    EXPECT_EQ(err, c.err) << c.pattern;
  }
  // A drive's root has no "." or "..".
  std::string root = s.dir.substr(0, 3) + "*";
  std::set<std::string> top = listing(root.c_str());
  EXPECT_FALSE(top.empty());
  for (auto& n : top) EXPECT_NE(n.substr(0, 2), ". ") << n;
}

TEST(kernel, drivesandservices) {
  DWORD drives = GetLogicalDrives();
  char cur[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, cur);
  // Clearing bit 0x20 makes the ASCII letter upper case, so c and C both give 2, the bit
  // GetLogicalDrives uses for that drive.
  int letter = (cur[0] & ~0x20) - 'A';
  EXPECT_TRUE(drives & (1u << letter));
  // The error tables of other tests use Q: as a drive that does not exist.
  EXPECT_EQ(drives & (1u << ('Q' - 'A')), 0u);
  char temp[MAX_PATH];
  DWORD n = GetTempPathA(MAX_PATH, temp);
  ASSERT_GT(n, 3u);
  EXPECT_EQ(temp[n - 1], '\\');
  EXPECT_EQ(temp[1], ':');
  EXPECT_EQ(GetACP(), 1250u);
  char self[MAX_PATH];
  n = GetModuleFileNameA(NULL, self, MAX_PATH);
  ASSERT_GT(n, 3u);
  EXPECT_EQ(self[1], ':');
  EXPECT_NE(GetFileAttributesA(self), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetModuleHandleA(NULL), (HMODULE)NULL);
  // A buffer too small gives its own size back, not the size needed as GetCurrentDirectoryA does,
  // so the last error is what tells of the cut.
  EXPECT_EQ(GetModuleFileNameA(NULL, self, 4), 4u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);

  EXPECT_TRUE(SetEnvironmentVariableA("TRELKERNELVAR", "wartość"));
  char buf[64];
  EXPECT_EQ(GetEnvironmentVariableA("TRELKERNELVAR", buf, sizeof buf), 7u);
  EXPECT_STREQ(buf, "wartość");
  // Too small a buffer gives the size needed with the NUL: 7 letters and 1.
  EXPECT_EQ(GetEnvironmentVariableA("TRELKERNELVAR", buf, 3), 8u);
  // A NULL value removes the variable, so the next query fails instead of finding an empty text.
  EXPECT_TRUE(SetEnvironmentVariableA("TRELKERNELVAR", NULL));
  EXPECT_EQ(GetEnvironmentVariableA("TRELKERNELVAR", buf, sizeof buf), 0u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ENVVAR_NOT_FOUND);

  DWORD t0 = GetTickCount();
  Sleep(200);
  // Asking for 100 of the 200 ms leaves room for a coarse tick, and the unsigned difference stays
  // right if the counter wraps.
  EXPECT_GE(GetTickCount() - t0, 100u);
  EXPECT_NE(GetCurrentProcessId(), 0u);
  EXPECT_NE(GetCommandLineA()[0], 0);
}

// The kernel's own files as Windows reaches them through Z: (under Wine; the host layer gives
// the same). Skipped where there are none.
static bool kernelfiles() {
  // One file is from procfs and the other from sysfs; both must be there, since the tests read
  // from each.
  return GetFileAttributesA("Z:\\proc\\version") != INVALID_FILE_ATTRIBUTES &&
         GetFileAttributesA("Z:\\sys\\class\\net\\lo\\mtu") != INVALID_FILE_ATTRIBUTES;
}

// The end of such a file is the size the system reports, 0 in procfs and a page in sysfs, and
// a read gives its text whatever that size says.
TEST(kernel, kernelfileshaveanend) {
  if (!kernelfiles()) GTEST_SKIP() << "no /proc and /sys at Z:";
  struct {
    const char* name;
    DWORD end;
  } cases[] = {{"Z:\\proc\\version", 0}, {"Z:\\sys\\class\\net\\lo\\mtu", 4096}};
  for (auto& c : cases) {
    HANDLE h = openr(c.name, FILE_SHARE_READ);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << c.name;
    LONG high = 0;
    EXPECT_EQ(SetFilePointer(h, 0, &high, FILE_END), c.end) << c.name;
    EXPECT_EQ(high, 0) << c.name;
    // The pointer was just moved to the reported end, 4096 for mtu, which lies past its short
    // text. The read has to start from 0 to get anything.
    EXPECT_EQ(SetFilePointer(h, 0, NULL, FILE_BEGIN), 0u) << c.name;
    char buf[8192];
    DWORD got = 0;
    EXPECT_TRUE(ReadFile(h, buf, sizeof buf, &got, NULL)) << c.name;
    EXPECT_GT(got, 0u) << c.name;
    EXPECT_EQ(std::string(buf, got), readall(c.name)) << c.name;
    CloseHandle(h);
  }
}

// One read gives what was asked for unless the end comes first, as from a file on disk, also
// where the system hands out a page at a time (procfs).
TEST(kernel, areadofakernelfilegivesthewholecount) {
  if (!kernelfiles()) GTEST_SKIP() << "no /proc and /sys at Z:";
  const char* name = "Z:\\proc\\kallsyms";
  HANDLE h = openr(name, FILE_SHARE_READ);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // 20480 bytes are five pages of 4096, so one ReadFile must join several page-sized pieces. Being
  // static keeps the 40 KB off the stack.
  static char whole[20480], step[20480];
  DWORD got = 0;
  ASSERT_TRUE(ReadFile(h, whole, sizeof whole, &got, NULL));
  EXPECT_EQ(got, sizeof whole);
  // The same bytes again in small reads, none lost or given twice.
  SetFilePointer(h, 0, NULL, FILE_BEGIN);
  // n starts at 1 only to let the loop begin; afterwards a read of 0 bytes ends it, so a file that
  // stops early cannot keep it running.
  DWORD total = 0, n = 1;
  while (total < sizeof step && n > 0) {
    // Full reads take 20 steps of 1000 and a last one of 480, which keeps the read within step.
    // The steps do not line up with pages, so bytes lost or repeated at a page's edge show in the
    // comparison.
    DWORD left = (DWORD)(sizeof step - total), ask = left < 1000 ? left : 1000;
    if (!ReadFile(h, step + total, ask, &n, NULL)) break;
    total += n;
  }
  EXPECT_EQ(total, sizeof step);
  EXPECT_EQ(memcmp(whole, step, sizeof whole), 0);
  CloseHandle(h);
}

// A read that the system refuses fails with the error Windows gives for it.
TEST(kernel, areadthesystemrefuses) {
  if (!kernelfiles()) GTEST_SKIP() << "no /proc and /sys at Z:";
  struct {
    const char* name;
    DWORD err;
  } cases[] = {
    {"Z:\\proc\\self\\mem", ERROR_NOT_READY},                     // EIO at offset 0
    {"Z:\\sys\\class\\net\\lo\\speed", ERROR_INVALID_PARAMETER},  // EINVAL: no link speed
  };
  for (auto& c : cases) {
    HANDLE h = openr(c.name, FILE_SHARE_READ);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << c.name;
    char buf[64];
    // A count that is not 0 beforehand shows that the failing call itself sets it to 0.
    DWORD got = 5;
    EXPECT_EQ(errof(ReadFile(h, buf, sizeof buf, &got, NULL)), c.err) << c.name;
    EXPECT_EQ(got, 0u) << c.name;
    CloseHandle(h);
  }
}

// A file's change time moves with its attributes and not with a read; the attribute bits are
// those GetFileAttributesA gives.
TEST(kernel, changetimeofafile) {
  scratch s;
  ASSERT_TRUE(putfile("czas.txt", "abc"));
  // Each query opens and closes its own handle, so none is still open when the file is read or its
  // attributes are changed.
  auto info = [](FILE_BASIC_INFO* b) {
    HANDLE h = openr("czas.txt", FILE_SHARE_READ | FILE_SHARE_WRITE);
    BOOL ok = GetFileInformationByHandleEx(h, FileBasicInfo, b, sizeof *b);
    CloseHandle(h);
    return ok;
  };
  FILE_BASIC_INFO a, b, c;
  ASSERT_TRUE(info(&a));
  EXPECT_EQ(a.FileAttributes, GetFileAttributesA("czas.txt"));
  // Past the file system's clock step, so that a change shows.
  Sleep(50);
  std::string bytes;
  // The read comes after the sleep, so if it moved the change time, b would differ from a.
  ASSERT_TRUE(getfile("czas.txt", bytes));
  ASSERT_TRUE(info(&b));
  EXPECT_EQ(b.ChangeTime.QuadPart, a.ChangeTime.QuadPart);
  EXPECT_EQ(b.LastWriteTime.QuadPart, a.LastWriteTime.QuadPart);
  ASSERT_TRUE(SetFileAttributesA("czas.txt", FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(info(&c));
  EXPECT_GT(c.ChangeTime.QuadPart, a.ChangeTime.QuadPart);
  // Changing attributes leaves the contents alone, so the write time stays while the change time
  // moves on.
  EXPECT_EQ(c.LastWriteTime.QuadPart, a.LastWriteTime.QuadPart);
  EXPECT_EQ(c.FileAttributes, GetFileAttributesA("czas.txt"));
  EXPECT_TRUE(c.FileAttributes & FILE_ATTRIBUTE_READONLY);
  SetFileAttributesA("czas.txt", FILE_ATTRIBUTE_NORMAL);
}
