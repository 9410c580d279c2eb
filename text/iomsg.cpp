// I/O error messages: the table of Polish descriptions keyed by result code.
// Keyed by number alone, so a Windows error number passed on unchanged gets the text at that row.
#include "text/iomsg.h"

// Turns a one-byte result code into a line of text for display: iomessage looks the code up in a
// constant table and puts a fixed prefix and the decimal number before the text found.
struct iomsgrow {
  unsigned char code;
  const char* text;
};

// Rows may stand in any order, since the lookup does not rely on sorting, but a code should appear
// once. Gaps in the numbering are allowed.
static const iomsgrow iomsgtable[] = {
  {1, "Zły numer funkcji systemowej"},
  {2, "Nie odnaleziono pliku"},
  {3, "Nie odnaleziono ścieżki"},
  {4, "za dużo otwartych zbiorów"},
  {5, "dostęp do pliku zabroniony"},
  {6, "nieprawidłowy uchwyt pliku"},
  {12, "nieprawidłowy kod dostępu do pliku"},
  {15, "nieprawidłowy numer napędu"},
  {16, "nie można usunąć bieżącego folderu"},
  {17, "Nie można zmieniać nazwy między napędami"},
  {100, "błąd czytania dysku"},
  {101, "Błąd zapisu na dysk"},
  {102, "plik nie skojarzony"},
  {103, "plik nie otwarty"},
  {104, "plik nie otwarty do odczytu"},
  {105, "plik nie otwarty dla zapisu"},
  {106, "nieprawidłowy format numeryczny"},
  {150, "dysk zabezpieczony przed zapisem"},
  {151, "nieprawidłowa długość struktury polecenia dyskowego"},
  {152, "dysk nie gotowy"},
  {154, "błąd crc danych"},
  {156, "błąd szukania na dysku"},
  {157, "nieznany typ nośnika"},
  {158, "Nie znaleziono sektora"},
  {159, "brak papieru w drukarce"},
  {160, "problem z zapisem do urządzenia"},
  {161, "problem z odczytem z urządzenia"},
  {162, "awaria sprzętu"},
  // The runtime's numbers for program faults.
  {200, "dzielenie przez zero"},
  {201, "błąd sprawdzania zakresu"},
  {202, "przepełnienie stosu"},
  {203, "przepełnienie sterty"},
  {204, "błędna operacja wskaźnikowa"},
  {205, "przepełnienie operacji zmiennoprzecinkowej"},
  {206, "niedomiar operacji zmiennoprzecinkowej"},
  {207, "nieprawidłowa operacja zmiennoprzecinkowa"},
  {210, "obiekt niezainicjowany"},
  {211, "wywołanie abstrakcyjnej metody"},
  {212, "błąd rejestracji strumienia"},
  {213, "indeks kolekcji poza zakresem"},
  {214, "przepełnienie kolekcji"},
  {215, "przekroczenie arytmetyczne"},
  {216, "general protection fault"},
  {217, "Unhandled exception occurred"},
  {219, "Invalid typecast"},
  {227, "Assertion failed error"},
};

shortstr iomessage(unsigned char code) {
  // Stays in place when no row matches: code 7 gives "we/wy nr 7 nieznany problem".
  const char* text = "nieznany problem";
  // The scan does not stop at a match, so if two rows had the same code, the later one would win.
  for (const iomsgrow& r : iomsgtable)
    if (r.code == code) text = r.text;
  shortstr s = concat(mkstr("we/wy nr "), dectext(code));
  s = concat(s, mkstr(" "));
  // Prefix, up to three digits and blank take at most 13 bytes, which leaves 242 for the text;
  // concat would cut a longer one at its end and keep the number.
  return concat(s, mkstr(text));
}
