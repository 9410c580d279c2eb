#!/usr/bin/env bash
# What a terminal too small for a box or a row still shows, through tmux: a box's whole text,
# wrapped and grown, its buttons on more rows, clicks landing on what is drawn; a dialog's whole
# caption; a cut list row and title ending with "…"; the pane's frame at six rows.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"

tm_browser

long=raport_kwartalny_2026_wersja_1.odt

fixture() {
  rm -rf "$work/fix"
  mkdir -p "$work/fix/docs"
  for f in "$long" alpha.txt beta.txt; do printf 'x\r\n' >"$work/fix/$f"; done
}

# Starts the browser at COLS x ROWS with the list's focus on the long name, the third entry.
start() {
  fixture
  tm_start "$1" "$2" "$work/fix" "$prog"
  tm_wait "1/6" || fail "not started"
  tm_keys Tab r
  tm_wait "3/6" || fail "the long name not selected"
}

# The terminal's cursor, "x y", and whether it stands there.
tm_cursor() { tmx display-message -p -t t '#{cursor_x} #{cursor_y}'; }
cursorat() { [ "$(tm_cursor)" = "$1" ]; }

# A left click (press and release) on cell x y, as an SGR mouse report.
tm_click() {
  tm_bytes "$(printf '\033[<0;%d;%dM' $(($1 + 1)) $(($2 + 1)))"
  tm_bytes "$(printf '\033[<0;%d;%dm' $(($1 + 1)) $(($2 + 1)))"
}

# The box whose top row begins with "┌ " and CAPTION: its rows as "X0 X1" on the first line
# (the columns of its corners), then the inside of each row, the top row's included, to its
# bottom row.
boxrows() {
  local lines x0=-1 x1 y line before rest
  mapfile -t lines < <(tm_screen)
  for ((y = 0; y < ${#lines[@]}; y++)); do
    line=${lines[y]}
    [[ $line == *"┌ $1"* ]] || continue
    before=${line%%"┌ $1"*}
    x0=${#before}
    rest=${line:x0}
    rest=${rest%%┐*}
    x1=$((x0 + ${#rest}))
    break
  done
  [ "$x0" -ge 0 ] || return 1
  echo "$x0 $x1"
  for (( ; y < ${#lines[@]}; y++)); do
    line=${lines[y]}
    echo "${line:x0+1:x1-x0-1}"
    [ "${line:x0:1}" = "└" ] && break
  done
}

# The box's rows, each without its frame and close box and without the blanks at its ends.
boxtext() { boxrows "$1" | tail -n +2 | sed 's/─//g; s/\[X\]$//; s/^ *//; s/ *$//'; }
# Its width in cells.
boxwidth() { boxrows "$1" | head -1 | awk '{print $2 - $1 + 1}'; }
# Whether the box's rows, blanks taken out, hold TEXT with its blanks taken out.
boxholds() { [[ $(boxtext "$1" | tr -d ' \n') == *"${2// /}"* ]]; }
# The row of the box that holds TEXT, counted from the box's top row.
boxrowof() { boxtext "$1" | grep -nF -- "$2" | head -1 | cut -d: -f1; }
# The box ends in its bottom row, inside the terminal.
boxclosed() { [[ $(boxrows "$1" | tail -1) =~ ^─+$ ]]; }
# Escape closes the box; the program then ends.
closeandend() {
  tm_keys Escape
  tm_until 10 tm_lacks "┌ $1" || fail "the box stayed"
  tm_keys F10
  ended0
}

# The question before a delete shows the whole name at every size: at most the terminal less four
# cells wide, its text wrapped at blanks (the name on a row of its own where it fits, as Windows
# breaks it), a name longer than a row broken inside it, both buttons below.
delete_box_shows_the_whole_name() {
  local size cols rows w
  for size in "100 30" "60 20" "30 14" "24 14"; do
    read -r cols rows <<<"$size"
    start "$cols" "$rows"
    tm_keys F8
    tm_until 10 boxrows Trelmowa >/dev/null || { fail "$size: no box"; continue; }
    tm_until 10 boxholds Trelmowa "Nie" || fail "$size: the buttons did not show"
    w=$(boxwidth Trelmowa)
    [ "$w" -le $((cols - 4)) ] || fail "$size: the box is $w cells wide"
    boxholds Trelmowa "Czy na pewno skasować plik $long" || fail "$size: the text is not whole: $(boxtext Trelmowa)"
    boxtext Trelmowa | grep -qF "…" && fail "$size: the text was cut"
    if [ "$cols" -ge 60 ]; then
      boxtext Trelmowa | grep -qx "Czy na pewno skasować plik" || fail "$size: the words before the name are not a row"
      boxtext Trelmowa | grep -qx "$long" || fail "$size: the name is not a row of its own"
    fi
    [ "$(boxrowof Trelmowa Tak)" -gt "$(boxrowof Trelmowa "${long: -6}")" ] || fail "$size: Tak is not below the text"
    closeandend Trelmowa
    [ -f "$work/fix/$long" ] || fail "$size: the file went"
  done
}

# A terminal too low for the whole text: the box takes the rows it has, its text's last row shown
# ends with "…", and the buttons still show.
text_cut_by_the_height_ends_with_ellipsis() {
  start 30 8
  tm_keys F8
  tm_until 10 boxholds Trelmowa "Tak" || fail "no buttons"
  boxholds Trelmowa "Nie" || fail "no Nie"
  boxtext Trelmowa | grep -q "…$" || fail "no row ends with the mark: $(boxtext Trelmowa)"
  boxclosed Trelmowa || fail "the box has no bottom row"
  closeandend Trelmowa
}

# Buttons that do not fit on one row go on the next; a click lands on what is drawn where it is
# made: beside the buttons on nothing, on Nie on Nie, on Tak on Tak.
buttons_wrap_and_take_clicks_where_drawn() {
  local x0 rest pos
  start 20 16
  tm_keys F8
  tm_until 10 boxholds Trelmowa "Nie" || fail "no Nie"
  [ "$(boxrowof Trelmowa Nie)" -gt "$(boxrowof Trelmowa Tak)" ] || fail "Nie is not below Tak: $(boxtext Trelmowa)"
  [ "$(boxwidth Trelmowa)" -le 16 ] || fail "the box is $(boxwidth Trelmowa) cells wide"
  # Beside Nie, and on the text, where the layer has other controls: nothing happens. Tab after
  # the clicks moves the default to Nie once they have been taken.
  pos=$(tm_find "[ Nie  ]")
  tm_click $((${pos% *} + 10)) "${pos#* }"
  pos=$(tm_find "Czy")
  tm_click ${pos% *} "${pos#* }"
  tm_click $((${pos% *} + 4)) $((${pos#* } + 1))
  tm_keys Tab
  tm_until 10 tm_shows "[<Nie >]" || fail "a click beside the buttons closed the box"
  [ -f "$work/fix/$long" ] || fail "a click beside the buttons deleted the file"
  pos=$(tm_find "[<Nie >]")
  tm_click $((${pos% *} + 2)) "${pos#* }"
  tm_until 10 tm_lacks "Nie >]" || fail "Nie did not close the box"
  [ -f "$work/fix/$long" ] || fail "Nie deleted the file"
  tm_keys F8
  tm_until 10 tm_shows "[<Tak>]" || fail "no box the second time"
  pos=$(tm_find "[<Tak>]")
  tm_click $((${pos% *} + 2)) "${pos#* }"
  tm_until 10 test ! -e "$work/fix/$long" || fail "Tak did not delete the file"
  tm_keys F10
  ended0
}

# The rename dialog names its file in its caption: a caption its top row cannot hold goes on in
# rows under it, whole; its buttons wrap; it still renames.
rename_dialog_shows_its_whole_caption() {
  start 30 14
  tm_keys F2
  tm_until 10 boxrows Zmiana >/dev/null || { fail "no dialog"; return; }
  tm_until 10 boxholds Zmiana "Anuluj" || fail "no Anuluj"
  boxholds Zmiana "Zmiana nazwy pliku$long" || fail "the caption is not whole: $(boxtext Zmiana)"
  [ "$(boxwidth Zmiana)" -le 26 ] || fail "the dialog is $(boxwidth Zmiana) cells wide"
  boxholds Zmiana "Nowa nazwa:" || fail "no prompt"
  boxclosed Zmiana || fail "the dialog has no bottom row"
  tm_keys -l "krotki.odt"
  tm_until 10 boxholds Zmiana "krotki.odt" || fail "the typed name does not show"
  tm_keys Enter
  tm_until 10 test -f "$work/fix/krotki.odt" || fail "not renamed: $(ls "$work/fix")"
  tm_keys F10
  ended0
}

# A list row or a title cut by the width ends with "…"; a whole one has none, and the entry is
# the same entry: F2 names it whole.
cut_rows_end_with_ellipsis() {
  start 20 14
  tm_until 10 tm_shows "│raport_kwartalny_…│" || fail "the cut name has no mark"
  tm_shows "│alpha.txt         │" || fail "a whole name changed"
  tm_screen | head -1 | grep -q "^ Trelmowa wersj… *\[X\]$" || fail "title row: $(tm_screen | head -1)"
  tm_keys F2
  tm_until 10 boxholds Zmiana "$long" || fail "the entry's text changed: $(boxtext Zmiana)"
  closeandend Zmiana
}

# The rename field, cut by the dialog's width, shows the end of a name longer than it with the
# cursor in the cell after its last character, and Home its beginning with the cursor on its first.
rename_field_keeps_the_caret_in_sight() {
  local name at
  for size in "80 24" "50 16"; do
    start $size
    tm_keys F2
    tm_until 10 boxholds Zmiana "Anuluj" || { fail "$size: no dialog"; return; }
    name=$(printf 'n%03d' $(seq 0 24))
    tm_keys -l "$name"
    tm_wait "n023n024" || fail "$size: the name's end does not show: $(tm_screen | grep -F '[n')"
    at=$(tm_find "n024")
    [ -n "$at" ] && { tm_until 10 cursorat "$((${at% *} + 4)) ${at#* }" ||
      fail "$size: the cursor is at $(tm_cursor), not after n024 at $at"; }
    tm_keys Home
    tm_wait "[n000n001" || fail "$size: Home does not show the name's beginning"
    at=$(tm_find "[n000")
    [ -n "$at" ] && { tm_until 10 cursorat "$((${at% *} + 1)) ${at#* }" ||
      fail "$size: the cursor is at $(tm_cursor), not on n000 at $at"; }
    closeandend Zmiana
  done
}

# At six rows and seven the pane shows its top frame, one row of text and its bottom frame, and
# the caret's row is the row shown: Down shows the text's second row.
pane_keeps_its_frame_when_low() {
  local rows
  for rows in 6 7; do
    fixture
    tm_start 40 "$rows" "$work/fix" "$prog"
    tm_until 10 tm_shows "│To pole edycji zawierać będzie        │" || fail "$rows rows: no text row"
    local shown
    shown=$(tm_screen)
    [[ $(sed -n "$((rows - 3))p" <<<"$shown") == ┌* ]] || fail "$rows rows: no top frame"
    [[ $(sed -n "$((rows - 1))p" <<<"$shown") == └* ]] || fail "$rows rows: no bottom frame"
    tm_keys Down
    tm_until 10 tm_shows "│pierwsze 20 kb pliku wskazanego       │" || fail "$rows rows: the caret's row is not shown"
    tm_keys F10
    ended0
  done
}

# TEST_FILTER (a pattern) runs only the cases whose names match it.
for t in delete_box_shows_the_whole_name text_cut_by_the_height_ends_with_ellipsis \
  buttons_wrap_and_take_clicks_where_drawn rename_dialog_shows_its_whole_caption \
  cut_rows_end_with_ellipsis pane_keeps_its_frame_when_low rename_field_keeps_the_caret_in_sight; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "fit.$t"
  $t
  tend
done
tsummary
