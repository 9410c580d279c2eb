// The terminal program's own Polish texts, in one place: the status row's key hints and its words
// while a folder is read, and why F3 or F4 could not start a program.
#include "host/term/term.h"

// Drawn in this order; the ranks say which give way first where the row is narrow (the highest),
// so that the way out stays longest. The first shows only while the pane has the focus.
constexpr hint hints[] = {
  {L"Tab", L"lista", 1}, {L"Enter", L"otwórz", 2}, {L"⌫", L"w górę", 3},
  {L"F2", L"nazwa", 4},  {L"F8", L"usuń", 5},      {L"F10", L"koniec", 0},
};
static_assert(hints[nhints - 1].key, "a hint for each of nhints");

const char txlisting[] = "wczytywanie folderu, pozycji: ";

const char txcannotrun[] = "Nie można uruchomić ";
const char txnorquote[] = " ani „";
const char txquote[] = "„";
const char txunquote[] = "”";
const char txnoprogram[] = "nie ma takiego programu";
const char txnoright[] = "brak uprawnień do jego uruchomienia";
const char txnotprogram[] = "to nie jest program";
const char txtoolong[] = "polecenie jest za długie";
const char txsyserror[] = "błąd systemu nr ";
