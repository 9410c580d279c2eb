#!/usr/bin/env bash
# Page Down and Page Up in a terminal, through tmux: each page the list shows follows on from the
# one before, so that paging down and up through a folder brings every entry on screen.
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

# The numbers of the files the list shows on that screen, top to bottom: the rows inside its
# frame, from the one below the title bar's to the frame's bottom.
shown() { printf '%s\n' "$screen" | sed -n '3,/^└/s/^│f\([0-9][0-9]*\).*/\1/p' | awk '{ print $1 + 0 }'; }

# pages KEY COUNT: KEY pressed until the list shows the files' far end (the last file for Page
# Down, the first for Page Up); each page must take up from the one before, leaving out nothing
# between them, and every file must have come on screen.
pages() {
  local key=$1 count=$2 before first last prevfirst prevlast seen=() n=0 i rows
  screen=$(tm_screen)
  mapfile -t rows < <(shown)
  [ ${#rows[@]} -gt 1 ] || { fail "no files shown"; return; }
  prevfirst=${rows[0]} prevlast=${rows[-1]}
  for i in "${rows[@]}"; do seen[i]=1; done
  while true; do
    if [ "$key" = NPage ]; then [ "$prevlast" = $((count - 1)) ] && break; else [ "$prevfirst" = 0 ] && break; fi
    n=$((n + 1))
    [ $n -le $((count + 2)) ] || { fail "$key never reached the end"; return; }
    before=$(place)
    tm_keys "$key"
    tm_until 30 moved "$before" || { fail "$key $n did not move the selection from $before"; return; }
    mapfile -t rows < <(shown)
    [ ${#rows[@]} -gt 1 ] || { fail "$key $n: no files shown"; return; }
    first=${rows[0]} last=${rows[-1]}
    if [ "$key" = NPage ]; then
      [ "$first" -le $((prevlast + 1)) ] && [ "$last" -ge "$prevlast" ] ||
        { fail "$key $n: f$first-f$last after f$prevfirst-f$prevlast"; return; }
    else
      [ "$last" -ge $((prevfirst - 1)) ] && [ "$first" -le "$prevfirst" ] ||
        { fail "$key $n: f$first-f$last after f$prevfirst-f$prevlast"; return; }
    fi
    for i in "${rows[@]}"; do seen[i]=1; done
    prevfirst=$first prevlast=$last
  done
  [ ${#seen[@]} = "$count" ] || fail "$key: ${#seen[@]} of $count files came on screen"
}

# through COLS ROWS COUNT DIGITS: in a folder of COUNT files, from the list's first entry down
# to its end by Page Down, then from its end up to the first by Page Up.
through() {
  files "$3" "$4"
  local name
  name=$(printf 'f%0*d' "$4" 0)
  tm_start "$1" "$2" "$work/fix" "$prog"
  tm_wait "$name" 60 || { fail "no list"; return; }
  tm_keys Tab Home
  tm_until 30 placeis "1/$(($3 + 2))" || fail "not at the first entry: $(place)"
  pages NPage "$3"
  tm_keys End
  tm_until 30 placeis "$(($3 + 2))/$(($3 + 2))" || fail "not at the last entry: $(place)"
  # The files' end from the list's end ([..] and the drive below them).
  tm_keys Up Up
  tm_until 30 placeis "$3/$(($3 + 2))" || fail "not at the last file: $(place)"
  pages PPage "$3"
  tm_keys F10
  ended0
}

# Where the list's page was counted a row larger than the rows shown, Page Down passed over an
# entry on every page: f010, f019, f028... at 80x24; f00013, f00025... at 100x30.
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
