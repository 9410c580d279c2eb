#!/usr/bin/env bash
# The layout follows the terminal, through tmux: made smaller or larger, the list and the pane take
# the places a program started at that size gives them, open dialogs are centred again, and
# nothing typed and no selection is lost.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"

tm_browser

# A folder of 120 files, f000 to f119: more than a page of entries at every size here.
fixture() {
  rm -rf "$work/fix"
  mkdir -p "$work/fix"
  for i in $(seq -w 0 119); do printf 'plik %s\r\n' "$i" >"$work/fix/f$i"; done
}

start() {
  tm_start "$1" "$2" "$work/fix" "$prog"
  tm_wait "f000" || fail "no list at $1x$2"
  tm_wait "1/122" || fail "no status row at $1x$2"
}

# What a program started at COLS x ROWS shows, before any key, into $work/at.COLSxROWS.
screenat() {
  start "$1" "$2"
  tm_wait "To pole edycji" || fail "no help text at $1x$2"
  tm_screen >"$work/at.$1x$2"
  tm_keys F10
  ended0
}

screenis() { [ "$(tm_screen)" = "$(cat "$1")" ]; }
row() { tm_screen | sed -n "$(($1 + 1))p"; }
# The screen's rows, 0-based, that begin with TEXT.
rowswith() { tm_screen | grep -n -- "^$1" | cut -d: -f1 | awk '{ print $1 - 1 }'; }

# Made smaller and larger and back, the screen is the one a program started at that size shows:
# at 40x12 the pane still shows, at 200x60 the list and the pane fill the terminal.
follows_the_terminal() {
  fixture
  local size
  for size in "40 12" "200 60" "80 24"; do screenat $size; done
  start 80 24
  for size in "40 12" "200 60" "80 24" "40 12" "80 24"; do
    set -- $size
    tm_resize "$1" "$2"
    tm_until 30 screenis "$work/at.$1x$2" ||
      { fail "at $1x$2 the screen is not the one started at that size"; diff <(tm_screen) "$work/at.$1x$2"; }
    if [ "$1" = 40 ]; then
      tm_screen | grep -qF "To pole edycji" || fail "no pane at 40x12"
    fi
    if [ "$1" = 200 ]; then
      # The frames end at the right edge; the pane's bottom is the row above the status row.
      [ "$(rowswith "┌" | tr '\n' ' ')" = "1 30 " ] || fail "frames' tops on rows $(rowswith "┌")"
      [[ $(row 58) == └*┘ ]] || fail "the pane's bottom is not above the status row: $(row 58)"
      [ "$(row 1 | wc -L)" = 200 ] && [ "$(row 58 | wc -L)" = 200 ] || fail "the frames are not the terminal's width"
      [[ $(row 0) == *"[X]" ]] && [ "$(row 0 | wc -L)" = 200 ] || fail "the close box is not at the right edge: $(row 0)"
      [[ $(row 59) == *"F10 koniec" ]] && [ "$(row 59 | wc -L)" = 200 ] || fail "the hints do not end at the right edge"
    fi
  done
  tm_keys F10
  ended0
}

# The selection stays and stays in sight, through a size that shows one entry and back; Enter
# then opens it, and a click on an entry at the new size selects that one.
keeps_the_selection() {
  fixture
  start 80 24
  tm_keys Tab
  for _ in $(seq 7); do tm_keys Down; done
  tm_wait "8/122" || fail "f007 not selected"
  local before
  before=$(tm_screen)
  tm_resize 40 9
  tm_until 30 drawnwide 40 || fail "not drawn at 40x9"
  tm_until 30 listshows f007 || fail "the selection is out of sight at 40x9"
  tm_wait "8/122" || fail "the selection moved at 40x9"
  tm_resize 80 24
  tm_until 30 screenwas "$before" || fail "back at 80x24, not the screen it had"
  tm_resize 200 60
  tm_until 30 drawnwide 200 || fail "not drawn at 200x60"
  tm_wait "8/122" || fail "the selection moved at 200x60"
  local at
  at=$(tm_find "f012")
  [ -n "$at" ] && tm_click $at
  tm_wait "13/122" || fail "a click on f012 at 200x60 did not select it"
  tm_keys Enter
  tm_wait "Nazwa pliku: f012" || fail "Enter did not open f012"
  tm_keys F10
  ended0
}
# The title bar drawn across COLS columns.
drawnwide() { [ "$(row 0 | wc -L)" = "$1" ]; }
screenwas() { [ "$(tm_screen)" = "$1" ]; }
# The list's rows, between the title bar and its frame's bottom, show NAME.
listshows() { tm_screen | sed -n '2,/^└/p' | grep -q "^│$1 "; }
# A left click (press and release) on cell x y, as an SGR mouse report.
tm_click() {
  tm_bytes "$(printf '\033[<0;%d;%dM' $(($1 + 1)) $(($2 + 1)))"
  tm_bytes "$(printf '\033[<0;%d;%dm' $(($1 + 1)) $(($2 + 1)))"
}

# The dialog's frame is centred: as many columns left of it as right, give or take one, and as
# many rows between it and the title bar as between it and the status row.
centred() {
  local lines cols rows top=-1 bottom=-1 left right i
  mapfile -t lines < <(tm_screen)
  cols=$(tmx display-message -p -t t '#{pane_width}')
  rows=$(tmx display-message -p -t t '#{pane_height}')
  for i in "${!lines[@]}"; do
    if [ "$top" -lt 0 ] && [[ ${lines[i]} == *"┌ Zmiana nazwy"* ]]; then
      top=$i
      left=${lines[i]%%"┌ Zmiana nazwy"*}
      left=${#left}
      right=${lines[i]:left}
      right=${right%%┐*}
      right=$((cols - left - ${#right} - 1))
    elif [ "$top" -ge 0 ] && [ "${lines[i]:left:1}" = "└" ]; then
      bottom=$i
      break
    fi
  done
  [ "$bottom" -ge 0 ] || return 1
  # Rows between the title bar (row 0) and the frame, and between the frame and the status row.
  local above=$((top - 1)) below=$((rows - 2 - bottom))
  [ $((left - right)) -ge -1 ] && [ $((left - right)) -le 1 ] &&
    [ $((above - below)) -ge -1 ] && [ $((above - below)) -le 1 ]
}

# The rename dialog open with a name typed in and the caret inside it: resized larger and
# smaller, it is centred again over the main window laid out anew, and the name and the caret
# are as they were: what is typed next goes in at the caret, and OK renames with all of it.
rename_dialog_survives_a_resize() {
  fixture
  start 80 24
  tm_keys Tab Down Down
  tm_wait "3/122" || fail "f002 not selected"
  tm_keys F2
  tm_wait "Zmiana nazwy pliku" || fail "no rename dialog"
  tm_keys -l "nowa"
  tm_keys Left Left
  tm_wait "[nowa" || fail "the name typed does not show"
  tm_resize 200 60
  tm_until 30 drawnwide 200 || fail "not drawn at 200x60"
  tm_until 30 centred || fail "the dialog is not centred at 200x60"
  [[ $(row 58) == └*┘ ]] && [ "$(row 58 | wc -L)" = 200 ] ||
    fail "the pane behind the dialog is not laid out at 200x60: $(row 58)"
  tm_wait "[nowa" || fail "the name typed was lost at 200x60"
  tm_resize 60 16
  tm_until 30 drawnwide 60 || fail "not drawn at 60x16"
  tm_until 30 centred || fail "the dialog is not centred at 60x16"
  tm_keys -l "X"
  tm_wait "[noXwa" || fail "the caret did not stay where it was"
  tm_keys Enter
  tm_gone "Zmiana nazwy pliku" || fail "the dialog stayed"
  tm_until 30 test -f "$work/fix/noXwa" || fail "not renamed to noXwa"
  [ ! -e "$work/fix/f002" ] || fail "f002 is still there"
  tm_keys F10
  ended0
}

# TEST_FILTER (a pattern) runs only the cases whose names match it.
for t in follows_the_terminal keeps_the_selection rename_dialog_survives_a_resize; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "resize.$t"
  $t
  tend
done
tsummary
