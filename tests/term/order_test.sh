#!/usr/bin/env bash
# The list's order, used through tmux: names Windows cannot hold (listed escaped) stand among the
# others by their characters, and type-ahead reaches them by the first.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"

tm_browser

# Files with names of each kind Windows cannot hold: a refused character, one outside CP1250
# (after the last Polish letter), two outside it from the start, one that would read as a
# folder's row; a folder after the files.
fixture() {
  rm -rf "$work/fix"
  mkdir -p "$work/fix/docs"
  for n in zebra.txt 日本.txt bravo.txt 'back\slash.txt' año.txt ażur.txt alpha.txt '[x]'; do
    : >"$work/fix/$n"
  done
  printf 'ukośnik\r\n' >"$work/fix/back\slash.txt"  # an empty file shows nothing in the pane
}

status() { tm_screen | tail -1; }
statusshows() { status | grep -qF -- "$1"; }
tm_status() { tm_until "${2:-30}" statusshows "$1"; }

# The list's rows as the screen shows them, one a line, "|" between them.
rows() {
  tm_screen | awk 'NR > 2 && /^└/ { exit } NR > 2 { sub(/^│/, ""); sub(/ *│$/, ""); print }' |
    grep -v '^$' | paste -sd '|'
}
want='[x]|alpha.txt|ażur.txt|año.txt|back\slash.txt|bravo.txt|zebra.txt|日本.txt|[..]|[docs]|[-z-]'
rowsare() { [ "$(rows)" = "$want" ]; }

start() {
  fixture
  tm_start 100 36 "$work/fix" "$prog"
  tm_wait "alpha.txt" || fail "no list"
}

escaped_names_among_the_others() {
  start
  tm_until 30 rowsare || fail "the list reads $(rows)"
  tm_keys F10
  ended0
}

# Each letter selects the next entry that begins with it, an escaped name as any other; "[" the
# first folder, not the file [x].
type_ahead_reaches_escaped_names() {
  start
  tm_keys Tab
  tm_keys Home
  tm_status "fix  1/11" || fail "Home: $(status)"
  tm_bytes a
  tm_status "fix  2/11" || fail "a from [x]: $(status)"
  tm_bytes a
  tm_status "fix  3/11" || fail "a from alpha.txt: $(status)"
  tm_bytes a
  tm_status "fix  4/11" || fail "a from ażur.txt did not reach año.txt: $(status)"
  tm_bytes b
  tm_status "fix  5/11" || fail "b did not reach back\\slash.txt: $(status)"
  tm_bytes [
  tm_status "fix  9/11" || fail "[ did not reach the first folder: $(status)"
  tm_keys Home
  tm_bytes b
  tm_status "fix  5/11" || fail "b from the top did not reach back\\slash.txt: $(status)"
  tm_keys Enter
  tm_wait "Nazwa pliku: back\\slash.txt" || fail "Enter did not show back\\slash.txt"
  tm_keys F10
  ended0
}

# TEST_FILTER (a pattern) runs only the cases whose names match it.
for t in escaped_names_among_the_others type_ahead_reaches_escaped_names; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "order.$t"
  $t
  tend
done

tsummary
