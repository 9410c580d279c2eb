#!/usr/bin/env bash
# The list follows the disk, through tmux: what another shell adds, removes or renames shows
# without a key; Ctrl+R reads the folder again; the folder itself removed or renamed is said.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"
. "$TOP/tests/term/cmdlib.sh"

tm_browser

start_in() {
  tm_start 160 30 "$1" "$prog"
  tm_wait "[..]" || fail "not started"
  tm_keys Tab
}

changes_show_without_a_key() {
  mkdir -p "$work/fix"
  printf 'b\r\n' >"$work/fix/b.txt"
  start_in "$work/fix"
  tm_until 10 placeis "1/3" || fail "b.txt not selected"
  : >"$work/fix/nowy.txt"
  tm_until 10 rowsare "b.txt nowy.txt [..] [-z-] " || fail "a new file does not show"
  mv "$work/fix/nowy.txt" "$work/fix/inny.txt"
  tm_until 10 rowsare "b.txt inny.txt [..] [-z-] " || fail "a rename does not show"
  rm "$work/fix/inny.txt"
  tm_until 10 rowsare "b.txt [..] [-z-] " || fail "a removal does not show"
  # The selection stays on its entry when one comes before it.
  : >"$work/fix/a.txt"
  tm_until 10 placeis "2/4" || fail "the selection did not stay on b.txt"
  quit
}

ctrl_r_keeps_the_filter_and_selection() {
  mkdir -p "$work/fix"
  for f in a1 b1 b2 c1; do : >"$work/fix/$f.txt"; done
  start_in "$work/fix"
  tm_keys /
  tm_bytes b
  tm_keys Enter Down
  tm_until 10 placeis "2/3" || fail "b2.txt not selected in the filtered list"
  tm_keys C-r
  tm_until 10 statushas "/b  2 z 4" || fail "Ctrl+R lost the filter"
  tm_until 10 placeis "2/3" || fail "Ctrl+R lost the selection"
  quit
}

# Into sub from the folder the program started in: that one is made current again at the end,
# and a start folder removed meanwhile would end the program with a runtime error, as it should.
start_in_sub() {
  start_in "$work/fix"
  tm_until 10 rowsare "$1" || fail "not started in fix"
  tm_keys Home Down Enter
  tm_until 10 wherest "$work/fix/sub" || fail "not in sub"
}

the_folder_removed() {
  mkdir -p "$work/fix/sub"
  start_in_sub "[..] [sub] [-z-] "
  rmdir "$work/fix/sub"
  tm_until 10 statushas "folder usunięty" || fail "the removal is not said"
  tm_keys BSpace
  tm_until 10 wherest "$work/fix" || fail "Backspace does not lead up"
  quit
}

the_folder_renamed() {
  mkdir -p "$work/fix/sub"
  : >"$work/fix/sub/x.txt"
  start_in_sub "[..] [sub] [-z-] "
  mv "$work/fix/sub" "$work/fix/nowa"
  tm_until 10 statushas "folder przemianowany" || fail "the rename is not said"
  tm_until 10 wherest "$work/fix/nowa" || fail "the new path is not shown"
  : >"$work/fix/nowa/y.txt"
  tm_until 10 rowsare "x.txt y.txt [..] [-z-] " || fail "the new place is not followed"
  quit
}

for t in changes_show_without_a_key ctrl_r_keeps_the_filter_and_selection the_folder_removed \
  the_folder_renamed; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "follow.$t"
  rm -rf "$work/fix"  # each case makes its own fixture
  $t
  tend
done
tsummary
