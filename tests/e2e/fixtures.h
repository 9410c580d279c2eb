// File contents shared by the end-to-end test that writes the fixtures and the scripted user
// that expects to see them in the view pane.
#pragma once
#include <string>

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

inline std::string header(const std::string& name, int size) {
  return "Nazwa pliku: " + name + "\r\nRozmiar w bajtach: " + std::to_string(size) + "\r\n\r\n";
}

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
