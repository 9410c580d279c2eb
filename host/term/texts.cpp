// The terminal program's own Polish texts, in one place: the status row's key hints, its words
// while a folder is read and when it could not be read whole, and why F3 or F4 could not start a
// program.
#include "host/term/term.h"

// Drawn in this order; where the row is too narrow they give way in the order of their numbers
// (term.h): F8's and F2's first, Tab's, the one the pane's focus needs, last. F2 and F8 act on a
// file: on a folder, [..] or a drive they only report an error.
constexpr hint hints[] = {
  {L"Tab", L"lista", givespath + 2, false},
  {L"Enter", L"otwórz", 4, false},
  {L"⌫", L"w górę", 3, false},
  {L"F2", L"nazwa", 2, true},
  {L"F8", L"usuń", 1, true},
  {L"F10", L"koniec", givespath + 1, false},
};
static_assert(hints[nhints - 1].key, "a hint for each of nhints");

const char txlisting[] = "wczytywanie folderu, pozycji: ";

const char txunread[] = "nie wczytano całego folderu: ";
const char txtoomany[] = "za dużo otwartych plików";
const char txnomemory[] = "za mało pamięci";
const char txnoaccess[] = "brak dostępu";
const char txioerror[] = "błąd we/wy nr ";

const char txcannotrun[] = "Nie można uruchomić ";
const char txnorquote[] = " ani „";
const char txquote[] = "„";
const char txunquote[] = "”";
const char txnoprogram[] = "nie ma takiego programu";
const char txnoright[] = "brak uprawnień do jego uruchomienia";
const char txnotprogram[] = "to nie jest program";
const char txtoolong[] = "polecenie jest za długie";
const char txsyserror[] = "błąd systemu nr ";
