// Fixtures shared by the end-to-end tests that write them and the scripted user that expects to
// see them: file contents, the host names Windows could misread, and reading a file beside it.
#pragma once
#include <windows.h>
#include <string>

// A file's bytes as a reader beside the browser gets them (sharing it with any other); false
// when it cannot be opened.
inline bool readbytes(const char* path, std::string* s) {
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  s->clear();
  char buf[4096];
  DWORD n = 0;
  while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0) s->append(buf, n);
  CloseHandle(h);
  return true;
}

// 100 bytes of text with CR LF line ends and Polish letters.
inline std::string text100() {
  std::string s;
  for (int i = 0; i < 5; i++) s += "Zażółć gęślą jaźń.\r\n";
  return s;
}

// 30,000 bytes of numbered lines: the pane shows only the first 20,480.
inline std::string text30000() {
  std::string s;
  for (int i = 0; s.size() < 30000; i++) {
    s += "wiersz " + std::to_string(i) + " ";
    s += std::string(20 + i % 17, (char)('a' + i % 26));
    s += "\r\n";
  }
  s.resize(30000);
  return s;
}

inline std::string withnuls() { return std::string("ab\0cd\0\0ef\r\nkoniec", 17); }
inline std::string withnulsshown() { return "ab cd  ef\r\nkoniec"; }

inline std::string header(const std::string& name, long long size) {
  return "Nazwa pliku: " + name + "\r\nRozmiar w bajtach: " + std::to_string(size) + "\r\n\r\n";
}

// The text a file shows in the pane: each NUL as a blank.
inline std::string blanked(std::string s) {
  for (char& c : s)
    if (c == 0) c = ' ';
  return s;
}

// The files of 3 and 5 GiB: their first bytes, then a hole (read as NULs) to the last byte.
inline std::string bighead() { return "Początek dużego pliku.\r\n"; }
inline long long bigsize(int gib) { return (long long)gib << 30; }
inline std::string bigshown() { return bighead() + std::string(20480 - bighead().size(), ' '); }

// A file name of 255 characters: its list entry has no NUL among the first 255 characters,
// so the browser reads it as no selection.
inline std::string longname() { return std::string(251, 'w') + ".txt"; }

// The help text as the view pane shows it at start.
inline std::string helptext() {
  return "To pole edycji zawierać będzie pierwsze 20 kb pliku wskazanego przez naciśnięcie "
         "Entera lub dwuklik myszą na liście.Gdy wybrany zostanie w ten sposób folder lub dysk "
         "- nastąpi przejście do wskazanego miejsca i wyświetlenie zawartości.\r\n\r\n"
         "Klawisz Backspaceprzenosi o jeden poziom w górę.\r\n"
         "Na liście najpierw umieszczane są pliki, później foldery w nawiasach kwadratowych, a "
         "następnie dyski w nawiasach \"[- -]\".\r\n"
         "Aby na liście przejść na koniec listy plików, do pierwszego folderu, naciśnij kropkę "
         "lub lewy nawias kwadratowy.\r\n\r\n"
         "Na liście klawisze f2 lub f6 - zmiana nazwy pliku\r\n"
         "f8 lub delete - usuwają zaznaczony plik (nie dotyczy folderów)\r\n";
}

// Host names Windows could misread, each with the one text the host's listing shows for it
// (both as escapes: narrow literals are CP1250 here, host names UTF-8), and decoys with the names
// a lossy reading would give. Host-only: Windows has no such names.
struct oddname {
  const char* host;
  const char* win;
};
// Laid out by hand: a name and its escapes a line.
// clang-format off
inline constexpr oddname oddnames[] = {
  {"..\xc0\xafvictim\xc0\xafprecious.txt", "\x81..\x83" "C0\x83" "AFvictim\x83" "C0\x83" "AFprecious.txt"},
  {"z:victim.txt", "\x81z\x88" "003Avictim.txt"},
  {"a\\b:c*d", "\x81" "a\x88" "005Cb\x88" "003Ac\x88" "002Ad"},
  {"e?f\"g", "\x81" "e\x88" "003Ff\x88" "0022g"},
  {"h<i>j|k", "\x81h\x88" "003Ci\x88" "003Ej\x88" "007Ck"},
  {"bell\x07.txt", "\x81" "bell\x88" "0007.txt"},
  {"dot.", "\x81" "dot\x88" "002E"},
  {"blank ", "\x81" "blank\x88" "0020"},
  {"\xe6\x97\xa5\xe6\x9c\xac.txt", "\x81\x88" "65E5\x88" "672C.txt"},
  {"\xf0\x9f\x99\x82.txt", "\x81\x90" "01F642.txt"},
  {"\xe2\x98\x83" "a.txt", "\x81\x88" "2603a.txt"},
  {"bad\xff.txt", "\x81" "bad\x83" "FF.txt"},
  {"[x]", "\x81[x]"},
  {"[..]", "\x81[..]"},
  {"[-z-]", "\x81[-z-]"},
  {"A.txt", "A.txt"},
  {"a.txt", "a.txt"},
  {"?.txt", "\x81\x88" "003F.txt"},
  {"??.txt", "\x81\x88" "003F\x88" "003F.txt"},
  {"_.txt", "_.txt"},
  {"victim.txt", "victim.txt"},
};
// clang-format on
inline constexpr int oddcount = (int)(sizeof oddnames / sizeof oddnames[0]);
inline std::string oddcontent(int i) { return "plik nr " + std::to_string(i) + "\r\n"; }
// Beside them: the folder x (listed [x], as the file [x] would read unescaped), and a name whose
// escaped form is too long for Windows to act on: 85 characters CP1250 lacks, 255 bytes.
inline std::string longhost() {
  std::string s;
  for (int i = 0; i < 85; i++) s += "\xe6\x97\xa5";
  return s;
}
inline std::string longwin() {
  std::string s = "\x81";
  for (int i = 0; i < 85; i++)
    s +=
      "\x88"
      "65E5";
  return s;
}
// The folders of names CP1250 lacks that the browser starts in and goes into.
inline const char* const japanhost = "\xe6\x97\xa5\xe6\x9c\xac";
inline const char* const japanwin =
  "\x81\x88"
  "65E5\x88"
  "672C";
inline const char* const smileyhost = "\xf0\x9f\x99\x82";
inline const char* const smileywin =
  "\x81\x90"
  "01F642";
