#!/usr/bin/env bash
# The terminal's calls for a room above the layer, through tmux: the browser with a room of the
# tests' own (callroom.cpp) that opens fields on the status row, puts its part and its notes
# there, follows the folder when the thread waits, takes an option and writes where it ended.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"

prog=$BIN/tests/callroom_prog
if [ ! -x "$prog" ]; then
  echo "no $prog: it did not build"
  echo "[  PASSED  ] 0 tests."
  echo "[  FAILED  ] 1 test, listed below:"
  echo "[  FAILED  ] roomcalls.built"
  exit 1
fi

out=$work/out

# The list focused at its first entry: alpha.txt, beta.txt, gamma.txt, [..], [sub], the drive.
start() {
  rm -rf "$work/fix" "$out" "$out.end"
  mkdir -p "$work/fix/sub"
  for n in alpha beta gamma; do printf '%s\r\n' $n >"$work/fix/$n.txt"; done
  tm_start "${cols:-100}" 30 "$work/fix" env ${envs:-} "$prog" --out "$out"
  tm_wait "alpha.txt" || fail "no list"
  tm_keys Tab
  tm_wait "Enter otwórz" || fail "the list did not take the keys"
}

status() { tm_screen | tail -1; }
statusshows() { status | grep -qF -- "$1"; }
waitstatus() { tm_until 30 statusshows "$1"; }
place() { status | grep -oE ' [0-9]+/[0-9]+ ' | head -1 | tr -d ' '; }
# The room's file as it was written, or nothing.
written() { cat "$1" 2>/dev/null; }
iswritten() { [ "$(written "$1")" = "$2" ]; }

# Keys typed in the field edit its text where the caret is, and none reaches the list: the
# selection stays where it was while letters that begin its entries are typed. Enter hands the
# room the text, UTF-8 as typed (a character CP1250 lacks too), having closed the field first.
# The search field lets Home and End pass to the list; the name field's move its caret.
the_field_is_edited_and_entered() {
  start
  local at
  at=$(place)
  tm_keys f
  waitstatus "szukaj: " || { fail "no field"; return; }
  tm_bytes "abg"
  waitstatus "szukaj: abg" || fail "typed text not in the field: $(status)"
  [ "$(place)" = "$at" ] || fail "typing reached the list: $(place), not $at"
  tm_keys Left Left X
  waitstatus "szukaj: aXbg" || fail "not inserted at the caret: $(status)"
  tm_keys Left BSpace Right Right Delete
  waitstatus "szukaj: Xb " || fail "Backspace and Delete at the caret: $(status)"
  tm_bytes "żñ日"
  tm_keys Left Left Left BSpace Right
  tm_bytes "ó"
  waitstatus "szukaj: Xżóñ日 " || fail "characters not edited whole: $(status)"
  tm_keys Enter
  tm_wait "wprowadzone" || fail "Enter did not reach the room, or the field was open then"
  iswritten "$out" "Xżóñ日" || fail "entered '$(written "$out")'"
  statusshows "szukaj:" && fail "the field stayed on the status row"
  [ "$(place)" = "$at" ] || fail "the list moved: $(place), not $at"
  tm_keys g Home
  waitstatus "nazwa: stary" || fail "no name field: $(status)"
  tm_keys Delete End
  tm_bytes "ś"
  tm_keys Enter
  tm_wait "wprowadzone" || fail "Enter in the name field did not reach the room"
  iswritten "$out" "taryś" || fail "Home, Delete, End in the name field gave '$(written "$out")'"
  [ "$(place)" = "$at" ] || fail "the name field let a key through: $(place), not $at"
  tm_keys F10
  ended0
}

# How a field is left or changed, each case from a fresh one: the room's key that opens it (f: an
# empty search field; g: a name field with "stary" selected), the keys then typed, what the title
# then says the room was told, what Enter handed it (- for nothing) and whether the field is still
# open. Tab's text is the room's; Backspace on an empty text closes the field only where the room
# asks for it; the terminal's quit keys leave the field as Escape does, and do not end.
fieldshown() { status | grep -qE 'szukaj:|nazwa:'; }
fieldgone() { ! fieldshown; }
titlesays() { tm_title | grep -qF -- "$1 - "; }

the_field_closes_and_tabs() {
  while IFS='|' read -r key keys title entered open; do
    start
    tm_keys "$key"
    tm_until 30 fieldshown || { fail "$key: no field"; continue; }
    # shellcheck disable=SC2086
    tm_keys $keys
    tm_until 30 titlesays "$title" || fail "$key $keys: the title says '$(tm_title)', not '$title'"
    if [ "$open" = open ]; then
      fieldshown || fail "$key $keys: the field closed"
    else
      tm_until 30 fieldgone || fail "$key $keys: the field stayed open: $(status)"
    fi
    [ "$entered" = - ] || iswritten "$out" "$entered" || fail "$key $keys: entered '$(written "$out")'"
    [ "$open" = open ] && tm_keys Escape && tm_until 30 fieldgone
    tm_keys F10
    ended0
  done <<'CASES'
f|x Escape|anulowane|-|closed
f|BSpace|puste|-|closed
f|a BSpace|edytowane: []|-|open
f|a BSpace BSpace|puste|-|closed
f|a Tab|edytowane: [a-tab]|-|open
f|F10|anulowane|-|closed
f|C-c|anulowane|-|closed
f|C-q|anulowane|-|closed
g|n o Enter|wprowadzone|no|closed
g|Right x Enter|wprowadzone|staryx|closed
g|Delete Enter|wprowadzone||closed
g|BSpace BSpace|edytowane: []|-|open
CASES
}

# Up, Down, Page Up, Page Down, Home and End go to the list from a field that lets them pass, the
# field staying open with its text; in another field they do not reach the list.
moves_pass_to_the_list() {
  start
  local first last
  first=$(place)
  tm_keys End
  tm_until 30 sh -c '[ "$0" != "$1" ]' "$first" "$(place)"
  last=$(place)
  tm_keys Home
  tm_until 30 test "$(place)" = "$first" || fail "Home: $(place)"
  tm_keys f
  tm_until 30 fieldshown || { fail "no field"; return; }
  tm_keys a Down
  tm_until 30 test "$(place)" = "2/${first#*/}" || fail "Down did not reach the list: $(place)"
  tm_keys End
  tm_until 30 test "$(place)" = "$last" || fail "End did not reach the list: $(place)"
  tm_keys PPage
  tm_until 30 test "$(place)" = "$first" || fail "Page Up did not reach the list: $(place)"
  statusshows "szukaj: a" || fail "the field lost its text: $(status)"
  tm_keys Escape
  tm_until 30 fieldgone || fail "the field stayed open"
  tm_keys g Down NPage Up PPage x
  tm_until 30 titlesays "edytowane: [x]" || fail "the name field: $(tm_title)"
  [ "$(place)" = "$first" ] || fail "the name field let a move through: $(place)"
  tm_keys Escape
  tm_until 30 fieldgone || fail "the name field stayed open"
  tm_keys F10
  ended0
}

# The status row ends in its last cell: it was drawn at the width w.
rowfills() { [ "$(status | sed 's/ *$//' | wc -m)" -eq $(($1 + 1)) ]; }

# The room's part of the status row keeps its place while the hints give way and gives way before
# the entry's facts, at every width: where it is gone no hint that gives way before it shows,
# where the facts show it shows too; and there are widths where each of those is so.
the_room_part_gives_way_in_order() {
  start
  tm_keys r
  waitstatus "POKOJ-CZESC" || { fail "no room part"; return; }
  local w sawroomonly=0 sawfactsonly=0 row
  for ((w = 120; w >= 40; w -= 2)); do
    tm_resize "$w" 30
    # The row is drawn anew at the width: F10's hint ends it at the last cell.
    tm_until 30 rowfills "$w" || { fail "$w: the row was not drawn anew"; continue; }
    row=$(status)
    local room=0 low=0 facts=0
    [[ $row == *POKOJ-CZESC* ]] && room=1
    [[ $row == *"Enter otwórz"* || $row == *"w górę"* || $row == *"F2 nazwa"* || $row == *"F8 usuń"* ]] && low=1
    [[ $row == *-rw-* ]] && facts=1
    [ $room = 0 ] && [ $low = 1 ] && fail "$w: a hint stayed where the room's part went: $row"
    [ $room = 1 ] && [ $facts = 0 ] && fail "$w: the facts went before the room's part: $row"
    [ $room = 0 ] && [ $facts = 1 ] && sawfactsonly=1
    [ $room = 1 ] && [ $low = 0 ] && sawroomonly=1
  done
  [ $sawroomonly = 1 ] || fail "no width where the hints gave way and the room's part stayed"
  [ $sawfactsonly = 1 ] || fail "no width where the room's part gave way and the facts stayed"
  tm_keys F10
  ended0
}

# A note of the room's stands in the status row in place of the place until the next key; the
# room's part stays.
the_note_lasts_until_the_next_key() {
  start
  local at
  at=$(place)
  tm_keys r n
  waitstatus "notka pokoju" || fail "no note"
  statusshows "POKOJ-CZESC" || fail "the note took the room's part: $(status)"
  tm_keys Down
  tm_until 30 test "$(place)" = "2/${at#*/}" || fail "Down did not move: $(place)"
  statusshows "notka pokoju" && fail "the note stayed after a key"
  statusshows "POKOJ-CZESC" || fail "the room's part went with the note: $(status)"
  tm_keys F10
  ended0
}

# The room's option is taken before the program starts, as "--out FILE" and "--out=FILE", and
# --help lists it with the others; without its value it is refused as a bad command line is.
the_rooms_option() {
  mkdir -p "$work/opt"
  (cd "$work/opt" && "$prog" --help >"$work/help" 2>&1) || fail "--help failed"
  grep -q '^  --out FILE ' "$work/help" || fail "--help lacks the room's option"
  grep -qF 'Alt+Left, Alt+Right' "$work/help" || fail "--help lacks the keys of the rooms"
  (cd "$work/opt" && "$prog" --out </dev/null >"$work/optout" 2>"$work/opterr")
  [ $? = 2 ] || fail "--out without a value was not refused with 2"
  grep -qF -- "--out" "$work/opterr" || fail "the refusal does not name the option: $(cat "$work/opterr")"
  rm -rf "$work/fix" && mkdir -p "$work/fix"
  tm_start 100 30 "$work/fix" "$prog" --out="$work/eq"
  tm_wait "Enter" || fail "did not start with --out=FILE"
  tm_keys F10
  ended0
  [ -s "$work/eq.end" ] || fail "--out=FILE was not taken"
}

# The room's call each time the thread waits sees a change of folder the program made by itself,
# without a key of the room's.
the_idle_call_follows_the_folder() {
  start
  tm_keys Down Down Down Down
  tm_until 30 statusshows " 5/" || fail "not at [sub]: $(status)"
  tm_keys Enter
  tm_wait "folder: sub" || fail "the idle call did not see the new folder"
  tm_keys BSpace
  tm_wait "folder: fix" || fail "the idle call did not see the folder above"
  tm_keys F10
  ended0
}

# A left click (press and release) on cell x y, as an SGR mouse report.
tm_click() {
  tm_bytes "$(printf '\033[<0;%d;%dM' $(($1 + 1)) $(($2 + 1)))"
  tm_bytes "$(printf '\033[<0;%d;%dm' $(($1 + 1)) $(($2 + 1)))"
}

# The main window's close box, on its caption's row at the top.
closebox() {
  local line before
  line=$(tm_screen | head -1)
  before=${line%"[X]"*}
  tm_click $((${#before} + 1)) 0
}

# The room's end call runs once the program is ended by the user or by SIGTERM, while it still
# stands in the folder the user left it in (here [sub], not the one it started in); never at an
# end by another signal, nor by SIGHUP or SIGINT, which end the program as closing it does. HOW:
# keys, a click on the close box, or kill and a signal; then the exit code, and whether the end
# call ran.
the_end_call_runs_at_the_users_end() {
  while read -r how what rc ran; do
    start
    tm_keys Down Down Down Down
    tm_until 30 statusshows " 5/" || { fail "$how $what: not at [sub]"; continue; }
    tm_keys Enter
    tm_wait "folder: sub" || { fail "$how $what: not in sub"; continue; }
    if [ "$how" = keys ]; then
      tm_keys "$what"
    elif [ "$how" = click ]; then
      closebox
    else
      pid=$(tm_child)
      [ -n "$pid" ] && kill -s "$what" "$pid" || { fail "$what: no process"; continue; }
    fi
    tm_ended || { fail "$how $what: did not end"; continue; }
    [ "$(cat "$work/rc")" = "$rc" ] || fail "$how $what: exit code $(cat "$work/rc"), expected $rc"
    if [ "$ran" = yes ]; then
      [[ $(written "$out.end") == *\\fix\\sub ]] || fail "$how $what: the end call wrote '$(written "$out.end")'"
    else
      [ -e "$out.end" ] && fail "$how $what: the end call ran: $(written "$out.end")"
    fi
    tm_restored || fail "$how $what: terminal not restored"
  done <<'CASES'
keys F10 0 yes
keys C-q 0 yes
keys C-c 0 yes
keys M-F4 0 yes
click box 0 yes
kill TERM 0 yes
kill HUP 0 no
kill INT 0 no
kill USR1 138 no
CASES
}

# Escape, then a key, is Alt with the key where a row takes that key with Alt, for a terminal that
# swallows Alt; a lone Escape, and Escape before a key no row takes with Alt, stay Escape (the
# room's Escape says so in the title) and the key goes on. ESCDELAY is long here, so that the
# pause between the two keys, a person's, is well within it.
escape_then_a_key_is_alt() {
  while read -r second title place; do
    envs=ESCDELAY=5000 start
    tm_keys Escape
    sleep 0.3  # the person's pause between the two keys: input, not a wait for a state
    [ "$second" = - ] || tm_keys "$second"
    tm_until 30 titlesays "$title" || fail "Escape $second: the title says '$(tm_title)'"
    tm_until 30 statusshows " $place/" || fail "Escape $second: at $(place), not $place"
    tm_keys F10
    ended0
  done <<'CASES'
Left Alt+Left 1
. Alt+. 1
- Esc 1
Down Esc 2
CASES
}

# TEST_FILTER (a pattern) runs only the cases whose names match it.
for t in the_field_is_edited_and_entered the_field_closes_and_tabs moves_pass_to_the_list \
         the_room_part_gives_way_in_order the_note_lasts_until_the_next_key the_rooms_option \
         the_idle_call_follows_the_folder the_end_call_runs_at_the_users_end \
         escape_then_a_key_is_alt; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "roomcalls.$t"
  $t
  tend
done
tsummary
