#!/usr/bin/env bash
# Back and forward through the folders of a run, through tmux: Alt+Left returns with the entry
# selected there, Alt+Right goes forward, a new change drops the forward part, a gone one is skipped.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"
. "$TOP/tests/term/cmdlib.sh"

tm_browser

fixture() {
  mkdir -p "$work/fix/a" "$work/fix/b"
  : >"$work/fix/f.txt"
  tm_start 160 30 "$work/fix" "$prog"
  tm_wait "[b]" || fail "not started"
  tm_keys Tab
}

back_and_forward() {
  fixture
  tm_keys Down Down Enter  # f.txt, [..], [a]
  tm_until 10 wherest "$work/fix/a" || fail "not in a"
  tm_keys M-Left
  tm_until 10 wherest "$work/fix" || fail "Alt+Left did not go back"
  tm_until 10 placeis "3/5" || fail "[a] not selected again"
  tm_keys M-Right
  tm_until 10 wherest "$work/fix/a" || fail "Alt+Right did not go forward"
  # Esc then the key, where a terminal swallows Alt.
  tm_keys Escape Left
  tm_until 10 wherest "$work/fix" || fail "Esc Left did not go back"
  tm_keys Down Enter  # [b]: the forward part dropped
  tm_until 10 wherest "$work/fix/b" || fail "not in b"
  tm_keys M-Right
  tm_until 10 statushas "nie ma dokąd iść dalej" || fail "the forward part was kept"
  quit
}

a_gone_folder_is_skipped() {
  fixture
  tm_keys Down Down Enter
  tm_until 10 wherest "$work/fix/a" || fail "not in a"
  tm_keys BSpace
  tm_until 10 wherest "$work/fix" || fail "not up"
  tm_keys Down Enter
  tm_until 10 wherest "$work/fix/b" || fail "not in b"
  tm_keys M-Left
  tm_until 10 wherest "$work/fix" || fail "not back"
  rmdir "$work/fix/a"
  tm_keys M-Left
  tm_until 10 statushas "pominięto usunięty folder" || fail "the gone folder is not said"
  tm_until 10 wherest "$work/fix" || fail "not at the folder before it"
  quit
}

for t in back_and_forward a_gone_folder_is_skipped; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "history.$t"
  rm -rf "$work/fix"  # each case makes its own fixture
  $t
  tend
done
tsummary
