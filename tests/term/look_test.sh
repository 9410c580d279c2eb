#!/usr/bin/env bash
# What each entry of the folder list is, at a glance: ls -F's mark after its name, its colour by
# LS_COLORS or dircolors' defaults, none with NO_COLOR; a file system that does not answer holds no key.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"

tm_browser

status() { tm_screen | tail -1; }
statusshows() { status | grep -qF -- "$1"; }
tm_status() { tm_until "${2:-30}" statusshows "$1"; }
# The screen with its looks, as SGR sequences.
looks() { tmx capture-pane -p -e -t t 2>/dev/null; }
# The row that shows TEXT (as tm_screen has it) with its looks, and whether it shows PATTERN (a
# grep -E of its bytes).
rowof() {
  local n
  n=$(tm_screen | grep -nF -- "$1" | head -1 | cut -d: -f1)
  [ -n "$n" ] && looks | sed -n "${n}p"
}
rowhas() { rowof "$1" | grep -qE -- "$2"; }

long=$(printf 'x%.0s' {1..120}).sh

fixture() {
  rm -rf "$work/fix"
  mkdir -p "$work/fix/dir"
  cd "$work/fix" || return
  printf 'hello\r\n' >plain.txt
  printf '#!/bin/sh\n' >run.sh
  : >"$long"
  chmod +x run.sh "$long"
  ln -s plain.txt link
  ln -s nothere orphan
  ln -s dir dirlink
  ln -s run.sh runlink
  mkfifo fifo
  python3 -c 'import socket; socket.socket(socket.AF_UNIX).bind("sock")'
  cd - >/dev/null || return
}

# start [NAME=VALUE...]: the program at 100 by 40 in the fixture, LS_COLORS and NO_COLOR unset
# but as given.
start() {
  tm_start 100 40 "$work/fix" env -u LS_COLORS -u NO_COLOR "$@" "$prog"
  tm_wait "plain.txt" || fail "not started"
}

# Each kind's mark, a folder's brackets alone; an orphan told apart without colours; a name cut
# by the width keeps its mark after the "…".
marks_follow_the_names() {
  fixture
  start NO_COLOR=1
  tm_wait "│link@ " || fail "no link mark"
  local row
  for row in "│fifo| " "│sock= " "│run.sh* " "│[dirlink]@ " "│orphan@! " "│[dir] " "│plain.txt "; do
    tm_shows "$row" || fail "no row '$row'"
  done
  tm_shows "xxx…*│" || fail "the cut name does not end with … and its mark"
  tm_keys F10
  ended0
}

# dircolors' defaults without LS_COLORS; LS_COLORS' own keys, a link as its target; none with
# NO_COLOR; an orphan marked apart where no look of its own tells it.
colours_by_kind() {
  fixture
  start
  tm_wait "│link@" || fail "no list"
  rowhas "link@" $'\e\\[1m\e\\[36mlink' || fail "link not bold cyan: $(rowof link@ | cat -v)"
  rowhas "orphan@" $'\e\\[31m\e\\[40morphan' || fail "orphan not red on black: $(rowof orphan | cat -v)"
  rowhas "orphan@" 'orphan.*@!' && fail "an orphan marked apart where colours tell it"
  rowhas "[dir]" $'\e\\[34m\\[dir\\]' || fail "folder not blue: $(rowof '[dir]' | cat -v)"
  rowhas "run.sh*" $'\e\\[32mrun\\.sh' || fail "executable not green"
  rowhas "plain.txt" $'\e\\[[0-9;]*mplain' && fail "a plain file coloured: $(rowof plain.txt | cat -v)"
  tm_keys F10
  ended0 || return
  start LS_COLORS='di=35:ln=target:ex=33:*.txt=4'
  tm_wait "│link@" || fail "no list"
  rowhas "[dirlink]@" $'\e\\[35m\\[dirlink\\]' || fail "folder link not as its target: $(rowof dirlink | cat -v)"
  rowhas "run.sh*" $'\e\\[33mrun\\.sh' || fail "ex not taken"
  rowhas "runlink@" $'\e\\[33mrunlink' || fail "link not as its target: $(rowof runlink@ | cat -v)"
  rowhas "plain.txt" $'\e\\[4mplain' || fail "*.txt not taken"
  tm_shows "│orphan@! " || fail "orphan not marked apart where LS_COLORS gives it no look"
  tm_keys F10
  ended0 || return
  start LS_COLORS='di=35' NO_COLOR=1
  tm_wait "│link@" || fail "no list"
  rowhas "[dir]" $'\e\\[35m' && fail "a colour with NO_COLOR"
  rowhas "link@" $'\e\\[36m' && fail "a default colour with NO_COLOR"
  tm_shows "│orphan@! " || fail "orphan not marked apart without colours"
  tm_keys F10
  ended0
}

# The marks are drawn only: type-ahead finds the name, and Enter hands the program the name alone.
the_entry_is_its_name() {
  fixture
  start NO_COLOR=1
  tm_keys Tab
  tm_status "Enter" || fail "the list has no keys"
  tm_bytes "r"
  tm_keys Enter
  tm_wait "Nazwa pliku: run.sh" || fail "run.sh not shown by its name"
  tm_lacks "Nazwa pliku: run.sh*" || fail "the mark went with the name"
  tm_keys F10
  ended0
}

# A change of mode on the disk shows on the rows it stands in, at a key a while after.
keyshows() {
  tm_keys Down
  tm_shows "$1"
}
marks_follow_a_change_on_disk() {
  fixture
  start NO_COLOR=1
  tm_keys Tab
  tm_status "Enter" || fail "the list has no keys"
  tm_shows "│plain.txt " || fail "plain.txt marked before"
  chmod +x "$work/fix/plain.txt"
  tm_until 30 keyshows "│plain.txt* " || fail "the new mode never showed"
  tm_keys F10
  ended0
}

# An entry whose facts do not come (a file system that holds a look for ten minutes) is drawn
# without its mark, and the keys answer meanwhile.
a_slow_file_system_holds_no_key() {
  mkdir -p "$work/slow/sub"
  : >"$work/slow/a.sh"
  : >"$work/slow/slow.sh"
  chmod +x "$work/slow/a.sh" "$work/slow/slow.sh"
  cc -shared -fPIC -o "$work/slowstat.so" "$TOP/tests/term/slowstat.c" -ldl || { fail "shim not built"; return; }
  tm_start 100 30 "$work/slow" env -u LS_COLORS NO_COLOR=1 LD_PRELOAD="$work/slowstat.so" \
    SLOWSTAT_NAME=slow.sh SLOWSTAT_S=600 ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" "$prog"
  tm_wait "│a.sh* " || fail "no mark where the facts came"
  tm_shows "│slow.sh " || fail "slow.sh not drawn without its mark"
  tm_keys Tab
  tm_status "Enter" || fail "the list has no keys"
  tm_keys End
  tm_status "5/5" || fail "End did not answer"
  tm_keys Home
  tm_status "1/5" || fail "Home did not answer"
  tm_keys F10
  ended0
}

# TEST_FILTER (a pattern) runs only the cases whose names match it.
for t in marks_follow_the_names colours_by_kind the_entry_is_its_name marks_follow_a_change_on_disk \
         a_slow_file_system_holds_no_key; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "look.$t"
  $t
  tend
done
tsummary
