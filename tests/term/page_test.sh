#!/usr/bin/env bash
# Page Down and Page Up in a terminal, through tmux: each selects the entry a page of the rows
# shown away, on the page it brings, so that paging down and up through a folder shows every entry.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"

tm_browser

# files COUNT DIGITS: a folder of COUNT empty files named f and a number of DIGITS digits.
files() {
  rm -rf "$work/fix"
  mkdir -p "$work/fix"
  python3 -c 'import os, sys
for i in range(int(sys.argv[2])): os.close(os.open(os.path.join(sys.argv[1], "f%0*d" % (int(sys.argv[3]), i)), os.O_CREAT, 0o644))' \
    "$work/fix" "$1" "$2"
}

# The place of the selection in the status row of the screen read last, as "N/COUNT".
screen=""
place() { printf '%s\n' "$screen" | tail -1 | grep -o '  [0-9]*/[0-9]*' | tr -d ' '; }
# The screen read anew, and whether its place is, or is no longer, the one given.
placeis() { screen=$(tm_screen); [ "$(place)" = "$1" ]; }
moved() { screen=$(tm_screen); local p; p=$(place); [ -n "$p" ] && [ "$p" != "$1" ]; }

# The entries the list shows on that screen, top to bottom, by their index in the list: the rows
# inside its frame, from the one below the title bar's to the frame's bottom. The files come
# first, by their numbers; then [..] and the drive. ENTRIES: how many the list has.
shown() {
  printf '%s\n' "$screen" | sed -n '3,/^└/{/^└/d;p}' |
    awk -v files=$((ENTRIES - 2)) '/^│f[0-9]/ { sub(/^│f/, "", $1); print $1 + 0; next }
                                   /^│\[\.\.\]/ { print files; next }
                                   /^│\[-.-\]/ { print files + 1; next }
                                   { print "?" }'
}

# pages KEY: KEY pressed until the selection is at the list's far end (its last entry for Page
# Down, its first for Page Up). Each press selects the entry a page of the rows shown from the
# one before, less the row they share: from a selection not yet on the page's last row (first,
# for Page Up), that row; the page then ends (begins) with it, the rows shown being the list's in
# order; and every entry must have come on screen.
pages() {
  local key=$1 end sel want before n=0 i rows nrows seen=()
  [ "$key" = NPage ] && end=$((ENTRIES - 1)) || end=0
  screen=$(tm_screen)
  mapfile -t rows < <(shown)
  nrows=${#rows[@]}
  [ "$nrows" -gt 2 ] || { fail "no entries shown"; return; }
  for i in "${rows[@]}"; do seen[i]=1; done
  sel=$(($(place | cut -d/ -f1) - 1))
  while [ "$sel" != "$end" ]; do
    n=$((n + 1))
    [ $n -le $((ENTRIES + 2)) ] || { fail "$key never reached the end"; return; }
    if [ "$key" = NPage ]; then
      want=$((sel < rows[-1] ? rows[-1] : sel + nrows - 1))
      want=$((want > end ? end : want))
    else
      want=$((sel > rows[0] ? rows[0] : sel - nrows + 1))
      want=$((want < 0 ? 0 : want))
    fi
    before=$(place)
    tm_keys "$key"
    tm_until 30 moved "$before" || { fail "$key $n did not move the selection from $before"; return; }
    sel=$(($(place | cut -d/ -f1) - 1))
    mapfile -t rows < <(shown)
    [ "$sel" = "$want" ] || { fail "$key $n: selected entry $sel, expected $want"; return; }
    [ ${#rows[@]} = "$nrows" ] || { fail "$key $n: ${#rows[@]} rows shown, before $nrows"; return; }
    for ((i = 1; i < nrows; i++)); do
      [ "${rows[i]}" = $((rows[i - 1] + 1)) ] || { fail "$key $n: rows ${rows[*]}"; return; }
    done
    if [ "$key" = NPage ]; then i=${rows[-1]}; else i=${rows[0]}; fi
    [ "$sel" = "$i" ] ||
      { fail "$key $n: entry $sel selected, the page shows ${rows[0]}-${rows[-1]}"; return; }
    for i in "${rows[@]}"; do seen[i]=1; done
  done
  [ ${#seen[@]} = "$ENTRIES" ] || fail "$key: ${#seen[@]} of $ENTRIES entries came on screen"
}

# through COLS ROWS COUNT DIGITS: in a folder of COUNT files, from the list's first entry down
# to its end by Page Down, then from its end up to the first by Page Up.
through() {
  files "$3" "$4"
  ENTRIES=$(($3 + 2))
  local name
  name=$(printf 'f%0*d' "$4" 0)
  tm_start "$1" "$2" "$work/fix" "$prog"
  tm_wait "$name" 60 || { fail "no list"; return; }
  tm_keys Tab Home
  tm_until 30 placeis "1/$ENTRIES" || fail "not at the first entry: $(place)"
  pages NPage
  [ "$casefailed" = 0 ] || return
  pages PPage
  tm_keys F10
  ended0
}

# Where the list's page was counted a row larger than the rows shown, Page Down passed over an
# entry on every page (f010, f019, f028... at 80x24; f00013, f00025... at 100x30), or selected
# one below the rows shown; and where Page Down went a row further, the page shared none.
pages_through_120_files_at_80x24() { through 80 24 120 3; }
pages_through_10000_files_at_100x30() { through 100 30 10000 5; }

# TEST_FILTER (a pattern) runs only the cases whose names match it.
for t in pages_through_120_files_at_80x24 pages_through_10000_files_at_100x30; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "page.$t"
  $t
  tend
done
tsummary
