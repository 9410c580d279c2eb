#!/usr/bin/env bash
# Trelmowa in a terminal under input that comes faster than it is read, through tmux: a long paste
# into the rename field, a thousand keys in one write, a burst of 100,000 keys, a lone Escape with
# keys right behind it, a click behind a key. Every key is taken, in order, and nothing waits for
# a later one.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"

tm_browser

# A folder of 1,500 empty files f0000.txt to f1499.txt; the list is focused on the first.
start() {
  rm -rf "$work/fix"
  mkdir -p "$work/fix"
  (cd "$work/fix" && seq -f 'f%04g.txt' 0 1499 | xargs touch)
  tm_start 100 36 "$work/fix" "$prog"
  tm_wait "f0000.txt" || fail "no list"
  tm_keys Tab
}

# repeat N BYTES: BYTES (printf escapes) N times.
repeat() { awk -v n="$1" -v s="$2" 'BEGIN { for (i = 0; i < n; i++) printf "%s", s }'; }

paste_of_10000_characters_renamed_to_what_the_field_holds() {
  start
  tm_keys F2
  tm_wait "Zmiana nazwy plikuf0000.txt" || fail "no rename dialog"
  # Numbered pieces, so that a lost or misplaced character changes the text.
  awk 'BEGIN { for (i = 0; i < 1667; i++) printf "n%05d", i }' | head -c 10000 >"$work/keys"
  tm_paste "$work/keys"
  # The field scrolls with the caret: its end shows once the last character is in.
  tm_wait "$(tail -c 24 "$work/keys")" 60 || fail "the end of the paste never reached the field"
  tm_keys Enter
  tm_gone "Zmiana nazwy pliku" || fail "the dialog stayed open"
  # The field keeps 254 characters of it for the name.
  name=$(head -c 254 "$work/keys")
  tm_until 20 test -e "$work/fix/$name"
  [ -e "$work/fix/$name" ] || fail "not renamed to the field's text: $(ls "$work/fix" | grep -v '^f' | head -c 300)"
  [ ! -e "$work/fix/f0000.txt" ] || fail "the old name is still there"
  tm_keys M-F4
  ended0
}

thousand_down_keys_in_one_write_end_on_entry_1000() {
  start
  repeat 1000 '\033[B' >"$work/keys"
  tm_paste "$work/keys"
  tm_keys F2
  tm_wait "Zmiana nazwy plikuf1000.txt" 60 || fail "the selection did not end on f1000.txt"
  tm_keys Escape
  tm_gone "Zmiana nazwy pliku" || fail "Escape did not close the dialog"
  tm_keys M-F4
  ended0
}

alt_f4_after_100000_keys_ends_with_0() {
  start
  # Keys that move, type ahead and switch between the list and the pane; none that opens, renames,
  # deletes or leaves the folder. Picked by a fixed sequence, so every run sends the same bytes.
  awk 'BEGIN {
    n = split("\033[B,\033[A,\033[6~,\033[5~,\033[H,\033[F,\033[C,\033[D,\t,\033[Z", keys, ",")
    srand(7)
    for (i = 0; i < 100000; i++) {
      r = int(rand() * (n + 26))
      if (r < n) printf "%s", keys[r + 1]; else printf "%c", 97 + r - n
    }
  }' >"$work/keys"
  tm_paste "$work/keys"
  tm_keys M-F4
  ended0 300
  [ "$(ls "$work/fix" | wc -l)" = 1500 ] || fail "the folder changed"
}

lone_escape_with_keys_behind_it_keeps_the_program_listening() {
  start
  # Escape and then 300 Down keys in one write: the first comes with Alt (the terminal's way
  # of sending it), which moves nothing; the other 299 move the selection.
  { printf '\033'; repeat 300 '\033[B'; } >"$work/keys"
  tm_paste "$work/keys"
  tm_keys F2
  tm_wait "Zmiana nazwy plikuf0299.txt" 60 || fail "keys after the Escape were lost"
  tm_keys Escape
  tm_gone "Zmiana nazwy pliku" || fail "the program no longer reads the terminal"
  tm_keys M-F4
  ended0
}

close_box_click_behind_keys_waits_its_turn() {
  start
  # F2 and then a click on the main window's close box, in one write: the dialog the key opens
  # disables the window before the click comes to it, so the click closes nothing.
  pos=$(tm_find "[X]")
  x=$(( ${pos% *} + 2 )) y=$(( ${pos#* } + 1 ))
  printf '\033OQ\033[<0;%d;%dM\033[<0;%d;%dm' $x $y $x $y >"$work/keys"
  tm_paste "$work/keys"
  tm_wait "Zmiana nazwy plikuf0000.txt" || fail "the click was taken before the key in front of it"
  tm_keys Escape
  tm_gone "Zmiana nazwy pliku" || fail "Escape did not close the dialog"
  # A close held back while the window was disabled and let through once it is enabled again
  # would come before any key sent after the Escape: a key answered means it never came.
  tm_keys Down
  tm_keys F2
  tm_wait "Zmiana nazwy plikuf0001.txt" || fail "no answer to keys after the dialog"
  [ ! -s "$work/rc" ] || fail "the click closed the window (exit code $(cat "$work/rc"))"
  tm_keys Escape
  tm_gone "Zmiana nazwy pliku" || fail "Escape did not close the second dialog"
  tm_keys M-F4
  ended0
}

# TEST_FILTER (a pattern) runs only the cases whose names match it.
for t in paste_of_10000_characters_renamed_to_what_the_field_holds thousand_down_keys_in_one_write_end_on_entry_1000 alt_f4_after_100000_keys_ends_with_0 lone_escape_with_keys_behind_it_keeps_the_program_listening close_box_click_behind_keys_waits_its_turn; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "burst.$t"
  $t
  tend
done

tsummary
