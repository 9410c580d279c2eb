#!/usr/bin/env bash
# Alt+C, a typed path, through tmux: "~" the home folder, a relative path from the folder shown,
# Tab's completion and its cycling, and a path that cannot be entered, which changes nothing.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"
. "$TOP/tests/term/cmdlib.sh"

tm_browser

fixture() {
  mkdir -p "$work/home/Dokumenty" "$work/fix/proj_a" "$work/fix/proj_b" "$work/fix/sub"
  : >"$work/fix/a.txt"
  tm_start 100 30 "$work/fix" env HOME="$work/home" "$prog"
  tm_wait "[sub]" || fail "not started"
  tm_keys Tab
}

home_and_relative() {
  fixture
  tm_keys M-c
  tm_bytes "~/Dok"
  tm_keys Tab
  tm_until 10 statushas "cd: ~/Dokumenty/" || fail "Tab did not complete the one match"
  tm_keys Enter
  tm_until 10 wherest "$work/home/Dokumenty" || fail "~ is not the home folder"
  tm_keys M-c
  tm_bytes "../../fix/sub"
  tm_keys Enter
  tm_until 10 wherest "$work/fix/sub" || fail "a relative path is not from the folder shown"
  tm_keys Escape c  # Esc then the key, where a terminal swallows Alt
  tm_bytes "~"
  tm_keys Enter
  tm_until 10 wherest "$work/home" || fail "Esc c did not open the field"
  quit
}

tab_completes_then_cycles() {
  fixture
  tm_keys M-c
  tm_bytes "pr"
  tm_keys Tab
  tm_until 10 statushas "cd: proj_ " || fail "Tab did not complete to the common prefix"
  tm_keys Tab
  tm_until 10 statushas "cd: proj_a" || fail "a second Tab did not show the first"
  tm_keys Tab
  tm_until 10 statushas "cd: proj_b" || fail "a third Tab did not show the next"
  tm_keys Enter
  tm_until 10 wherest "$work/fix/proj_b" || fail "Enter did not go to the folder shown"
  quit
}

what_cannot_be_entered() {
  fixture
  local p
  for p in "nie_ma" "a.txt" "~root_not_expanded"; do
    tm_keys M-c
    tm_bytes "$p"
    tm_keys Enter
    tm_until 10 statushas "nie można wejść" || fail "$p: why not is not said"
    tm_until 10 wherest "$work/fix" || fail "$p: the folder changed"
    tm_keys Down  # the message goes with the next key
    tm_until 10 eval '! statushas "nie można wejść"'
  done
  quit
}

for t in home_and_relative tab_completes_then_cycles what_cannot_be_entered; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "cd.$t"
  rm -rf "$work/fix"  # each case makes its own fixture
  $t
  tend
done
tsummary
