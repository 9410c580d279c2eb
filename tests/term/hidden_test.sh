#!/usr/bin/env bash
# Alt+. in a terminal, through tmux: the entries whose names begin with '.' hidden and shown
# again, [..] kept, the status row saying so, and the filter's counts leaving them out.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"
. "$TOP/tests/term/cmdlib.sh"

tm_browser

hides_and_shows_again() {
  mkdir -p "$work/fix/.git" "$work/fix/src"
  : >"$work/fix/.profil"
  : >"$work/fix/profil.txt"
  tm_start 160 30 "$work/fix" "$prog"
  tm_wait "[src]" || fail "not started"
  tm_keys Tab
  tm_until 10 rowsare ".profil profil.txt [..] [.git] [src] [-z-] " || fail "not all shown at start"
  tm_keys M-.
  tm_until 10 rowsare "profil.txt [..] [src] [-z-] " || fail "Alt+. did not hide them"
  tm_until 10 statushas "ukryte .*" || fail "the status row does not say so"
  tm_keys /
  tm_bytes prof
  tm_until 10 typedcounts prof "1 z 2" || fail "the counts hold the hidden entries: $(status)"
  # A lone Escape waits for a key after it, which would make the two Alt+.: Alt+. once it acted.
  tm_keys Escape
  tm_until 10 rowsare "profil.txt [..] [src] [-z-] " || fail "Esc did not drop the filter"
  tm_keys M-.
  tm_until 10 rowsare ".profil profil.txt [..] [.git] [src] [-z-] " || fail "Alt+. did not show them"
  statushas "ukryte" && fail "the status row still says hidden"
  quit
}

for t in hides_and_shows_again; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "hidden.$t"
  rm -rf "$work/fix"  # each case makes its own fixture
  $t
  tend
done
tsummary
