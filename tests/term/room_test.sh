#!/usr/bin/env bash
# A room above the layer adds its keys to the terminal's table at start, through tmux: the browser
# with a room of the tests' own (keyroom.cpp), whose b in the list names itself in the title.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"

prog=$BIN/tests/keyroom_prog
if [ ! -x "$prog" ]; then
  echo "no $prog: it did not build"
  echo "[  PASSED  ] 0 tests."
  echo "[  FAILED  ] 1 test, listed below:"
  echo "[  FAILED  ] room.built"
  exit 1
fi

taken="Pokój testowy: klawisz b"

# The list at its first entry, the pane focused, as the browser starts.
start() {
  rm -rf "$work/fix"
  mkdir -p "$work/fix"
  printf 'alfa\r\n' >"$work/fix/alpha.txt"
  printf 'beta\r\n' >"$work/fix/beta.txt"
  tm_start 100 30 "$work/fix" "$prog"
  tm_wait "alpha.txt" || fail "no list"
  tm_wait "Tab lista" || fail "the pane is not focused"
}

status() { tm_screen | tail -1; }
statusshows() { status | grep -qF -- "$1"; }

# In the list the room's key is the room's: the layer never sees it (b would select beta.txt).
# The terminal's own keys stay its own: the room could not add F10 in the list (the title would
# say so), and F10 still ends the program.
the_room_takes_its_key_in_the_list() {
  start
  tm_keys Tab
  tm_wait "Enter otwórz" || fail "the list did not take the keys"
  tm_keys b
  tm_wait "$taken" || fail "the room's key did not reach the room"
  statusshows " 1/4 " || fail "the key reached the list too: $(status)"
  tm_keys F10
  ended0
}

# Where its row does not apply, the key goes on to what has the keys: the pane, a dialog's field.
elsewhere_the_key_goes_on() {
  start
  tm_keys b
  tm_keys Tab
  tm_wait "Enter otwórz" || fail "the list did not take the keys"
  tm_lacks "Pokój testowy" || fail "the room's key was taken in the pane"
  tm_keys F2
  tm_wait "Zmiana nazwy pliku" || fail "no rename dialog"
  tm_keys b
  tm_wait "[b " || fail "b did not reach the dialog's field"
  tm_lacks "Pokój testowy" || fail "the room's key was taken in the dialog"
  tm_keys Escape
  tm_gone "Zmiana nazwy pliku" || fail "the dialog stayed open"
  tm_keys b
  tm_wait "$taken" || fail "the room's key did not reach the room after the dialog"
  tm_keys F10
  ended0
}

for t in the_room_takes_its_key_in_the_list elsewhere_the_key_goes_on; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "room.$t"
  $t
  tend
done
tsummary
