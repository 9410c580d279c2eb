#!/usr/bin/env bash
# The filter in a terminal, through tmux: '/' narrows the list as the text is typed, case and
# Polish letters folded; the field's keys, the counts on the status row, and what acts on it.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"
. "$TOP/tests/term/cmdlib.sh"

tm_browser

fixture() {
  mkdir -p "$work/fix/Żółw" "$work/fix/sub"
  for f in Łódź.txt lodówka.txt inny.txt; do printf '%s\r\n' "$f" >"$work/fix/$f"; done
  for i in 00 01 02 03 04 05 06 07 08 09; do printf 'to plik %s\r\n' $i >"$work/fix/plik_$i.txt"; done
  tm_start 160 40 "$work/fix" "$prog"
  tm_wait "plik_09.txt" || fail "not started"
  tm_keys Tab
}

narrows_folding_case_and_letters() {
  fixture
  tm_keys /
  tm_bytes lodz
  tm_until 10 rowsare "Łódź.txt [..] " || fail "lodz does not find Łódź.txt alone"
  tm_until 10 typedcounts lodz "1 z 15" || fail "no counts of lodz: $(status)"
  tm_keys Escape  # in the field: the filter dropped
  tm_wait "plik_00.txt" 10 || fail "Esc in the field left the filter"
  tm_keys /
  tm_bytes lodz
  tm_until 10 rowsare "Łódź.txt [..] " || fail "lodz again does not narrow"
  tm_keys Enter Escape  # in the list: the filter dropped
  tm_wait "plik_00.txt" 10 || fail "Esc in the list left the filter"
  tm_keys /
  tm_bytes ZOLW
  tm_until 10 rowsare "[..] [Żółw] " || fail "ZOLW does not find [Żółw] alone"
  tm_keys Enter
  quit
}

field_keys() {
  fixture
  tm_keys /
  tm_bytes xyz
  tm_until 10 rowsare "[..] " || fail "no match does not leave [..] alone"
  tm_until 10 statushas "brak pasujących" || fail "no match not said"
  tm_keys BSpace BSpace BSpace
  tm_wait "plik_00.txt" 10 || fail "an empty filter does not show all"
  tm_keys BSpace  # on the empty field: closed, the folder as it was, never up
  tm_until 10 wherest "$work/fix" || fail "Backspace on the empty field went up"
  tm_keys /
  tm_bytes plik
  tm_until 10 typedcounts plik "10 z 15" || fail "no counts of plik: $(status)"
  # Up and Down move in the narrowed list; Enter gives the keys back and keeps the filter.
  tm_keys Down Down
  tm_until 10 placeis "3/11" || fail "Down does not move in the narrowed list"
  tm_keys Enter Enter
  tm_wait "to plik 02" 10 || fail "Enter does not open the entry selected in the filtered list"
  tm_until 10 statushas "/plik  10 z 15" || fail "the filter not kept"
  quit
}

acts_on_the_shown_entry() {
  fixture
  tm_keys /
  tm_bytes 07
  tm_until 10 rowsare "plik_07.txt [..] " || fail "07 does not narrow"
  tm_keys Enter Enter
  tm_wait "to plik 07" 10 || fail "Enter does not open plik_07.txt"
  tm_keys Tab  # a file opened, the pane has the keys
  tm_keys F8
  tm_wait "Czy na pewno skasować plik plik_07.txt" 10 || fail "F8 does not ask of plik_07.txt"
  tm_keys Escape
  tm_gone "Czy na pewno" 10 || fail "the question stayed"
  [ -e "$work/fix/plik_07.txt" ] || fail "the file went though the question was not answered"
  quit
}

leaving_the_folder_drops_it() {
  fixture
  tm_keys /
  tm_bytes sub
  tm_until 10 rowsare "[..] [sub] " || fail "sub does not narrow"
  tm_keys Enter Enter
  tm_until 10 wherest "$work/fix/sub" || fail "not in sub"
  tm_keys BSpace
  tm_until 10 wherest "$work/fix" || fail "not back"
  tm_wait "plik_00.txt" 10 || fail "the filter kept in another folder"
  statushas "/sub" && fail "the filter still on the status row"
  quit
}

# A character the list's code page lacks, and one Windows refuses in names: the filter finds the
# names that hold them, however the list holds such a name.
finds_what_the_code_page_lacks() {
  mkdir -p "$work/fix"
  for f in 日記.txt 'a?b.txt' inny.txt; do printf 'x\r\n' >"$work/fix/$f"; done
  tm_start 160 40 "$work/fix" "$prog"
  tm_wait "inny.txt" || fail "not started"
  tm_keys Tab /  # in one read: the / waits until Tab has given the list the keys
  tm_bytes 日
  tm_until 10 rowsare "日記.txt [..] " || fail "日 does not find 日記.txt alone: $(rows | tr '\n' ' ')"
  tm_keys Escape
  tm_wait "inny.txt" 10 || fail "Esc left the filter"
  tm_keys /
  tm_bytes '?'
  tm_until 10 rowsare "a?b.txt [..] " || fail "? does not find a?b.txt alone: $(rows | tr '\n' ' ')"
  tm_keys Enter
  quit
}

for t in narrows_folding_case_and_letters field_keys acts_on_the_shown_entry \
  leaving_the_folder_drops_it finds_what_the_code_page_lacks; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "filter.$t"
  rm -rf "$work/fix"  # each case makes its own fixture
  $t
  tend
done
tsummary
