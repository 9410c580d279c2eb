#!/usr/bin/env bash
# Trelmowa in a terminal, used as a person would through tmux: the start screen with the help
# text, Tab, opening a file and a folder, Backspace, renaming with Polish letters, deleting with
# "Tak", the mouse, resizing, and every way out leaving the terminal as it was.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"

tm_browser

# A folder with a few files (one with CP1250 text and CR LF lines) and a subfolder.
fixture() {
  rm -rf "$work/fix"
  mkdir -p "$work/fix/docs"
  printf 'Zażółć gęślą jaźń\r\ndruga linia\r\n' | iconv -f UTF-8 -t CP1250 >"$work/fix/alpha.txt"
  printf 'beta\r\n' >"$work/fix/beta.txt"
  printf 'stara zawartość\r\n' >"$work/fix/stary.txt"
  printf 'do usunięcia\r\n' >"$work/fix/usun.txt"
  printf 'w środku\r\n' >"$work/fix/docs/inner.txt"
}

# Whether the first row that shows TEXT draws it underlined (the last look set before it says so).
tm_underlined() {
  local line looks
  line=$(tmx capture-pane -p -e -t t | grep -m1 -F -- "$1")
  looks=${line%%"$1"*}
  looks=${looks##*$'\e[0m'}
  [[ $looks == *$'\e[4m'* || $looks == *$'\e[4;'* ]]
}

# A left click (press and release) on cell x y, as an SGR mouse report.
tm_click() {
  tm_bytes "$(printf '\033[<0;%d;%dM' $(($1 + 1)) $(($2 + 1)))"
  tm_bytes "$(printf '\033[<0;%d;%dm' $(($1 + 1)) $(($2 + 1)))"
}

# The screen reads exactly TEXT.
screenis() { [ "$(tm_screen)" = "$1" ]; }
panewidth() { [ "$(tmx display-message -p -t t '#{pane_width}')" = "$1" ]; }
# The title bar ends with its close box and spans at least CELLS.
titlespans() { tm_screen | head -1 | grep -q '\[X\] *$' && [ "$(tm_screen | head -1 | wc -L)" -ge "$1" ]; }

start() {
  fixture
  tm_start "${1:-100}" "${2:-36}" "$work/fix" "$prog"
  tm_wait "Trelmowa wersja 1.1" || fail "no title bar"
  tm_wait "alpha.txt" || fail "no list"
}

start_shows_help_list_and_title() {
  start
  tm_wait "To pole edycji zawierać" || fail "help text missing"
  tm_wait "f8 lub delete - usuwają zaznaczony plik (nie dotyczy folderów)" || fail "help text's last line missing"
  tm_wait "[docs]" || fail "folder missing"
  tm_wait "[X]" || fail "close box missing"
  [ "$(tm_title)" = "Trelmowa wersja 1.1 - $work/fix" ] || fail "terminal title is '$(tm_title)'"
  tm_keys M-F4
  ended0
}

tab_then_enter_shows_file_header() {
  start
  tm_keys Tab
  tm_keys Enter
  tm_wait "Nazwa pliku: alpha.txt" || fail "no name line"
  tm_wait "Rozmiar w bajtach: 32" || fail "no size line"
  tm_wait "Zażółć gęślą jaźń" || fail "CP1250 text not shown as UTF-8"
  tm_gone "To pole edycji" || fail "help text still shown"
  tm_keys M-F4
  ended0
}

# Tab and Shift+Tab out of the pane, and back into it, leave its text as it was: the Q typed after
# them comes first in the pane, and once it is taken back the screen reads as before.
tab_out_of_the_pane_types_nothing() {
  start
  tm_wait "To pole edycji" || fail "help text missing"
  before=$(tm_screen)
  tm_keys Tab BTab BTab Tab Q
  tm_wait "│QTo pole edycji" || fail "the pane's text changed before the Q"
  tm_keys BSpace
  tm_until 20 screenis "$before"
  [ "$(tm_screen)" = "$before" ] || fail "the screen differs from the one before the keys"
  tm_keys M-F4
  ended0
}

folder_and_backspace() {
  start
  tm_keys Tab
  tm_keys d
  tm_keys Enter
  tm_wait "inner.txt" || fail "folder not entered"
  tm_gone "alpha.txt" || fail "old list still shown"
  tm_keys BSpace
  tm_wait "alpha.txt" || fail "Backspace did not go up"
  tm_gone "inner.txt" || fail "subfolder list still shown"
  # The folder just left is selected again: Enter opens it once more.
  tm_keys Enter
  tm_wait "inner.txt" || fail "the folder left was not selected"
  tm_keys M-F4
  ended0
}

f2_renames_with_polish_letters() {
  start
  tm_keys Tab
  tm_keys s
  tm_keys F2
  tm_wait "Zmiana nazwy pliku" || fail "no rename dialog"
  tm_wait "stary.txt" || fail "caption without the name"
  tm_wait "Nowa nazwa:" || fail "no prompt"
  tm_wait "OK" || fail "no OK button"
  tm_wait "Anuluj" || fail "no cancel button"
  tm_keys -l "żółć-ŁĄ.txt"
  tm_wait "żółć-ŁĄ.txt" || fail "typed Polish letters not shown in the edit"
  tm_keys Enter
  tm_gone "Zmiana nazwy pliku" || fail "dialog stayed"
  tm_until 10 test -f "$work/fix/żółć-ŁĄ.txt"
  [ -f "$work/fix/żółć-ŁĄ.txt" ] || fail "file not renamed: $(ls "$work/fix")"
  [ ! -e "$work/fix/stary.txt" ] || fail "old name still there"
  tm_wait "żółć-ŁĄ.txt" || fail "new name not in the list"
  tm_keys M-F4
  ended0
}

refused_character_and_cancel() {
  start
  tm_keys Tab
  tm_keys s
  tm_keys F2
  tm_wait "Zmiana nazwy pliku" || fail "no rename dialog"
  tm_keys -l "aфb"
  tm_wait "ab" || fail "typed text not shown"
  tm_screen | grep -q "ф" && fail "a character CP1250 lacks was entered"
  tm_keys Escape
  tm_gone "Zmiana nazwy pliku" || fail "Escape did not cancel"
  # The dialog's close box cancels too.
  tm_keys F2
  tm_wait "Zmiana nazwy pliku" || fail "no rename dialog the second time"
  tm_keys -l "xyz"
  tm_wait "xyz" || fail "typed text not shown"
  # The close box on the caption's line: the last "[X]" there.
  pos=$(tm_find "Zmiana nazwy pliku")
  line=$(tm_screen | sed -n "$(( ${pos#* } + 1 ))p")
  before=${line%"[X]"*}
  pos="$(( ${#before} + 1 )) ${pos#* }"
  [ -n "$pos" ] && tm_click $pos
  tm_gone "Zmiana nazwy pliku" || fail "the close box did not cancel"
  [ -f "$work/fix/stary.txt" ] || fail "cancelled rename changed the file"
  tm_keys M-F4
  ended0
}

delete_with_tak_by_mouse() {
  start
  tm_keys Tab
  tm_keys u
  tm_keys DC
  tm_wait "Czy na pewno skasować plik usun.txt" || fail "no question"
  tm_wait "Tak" || fail "no Tak button"
  tm_wait "Nie" || fail "no Nie button"
  pos=$(tm_find "Tak")
  [ -n "$pos" ] && tm_click $pos
  tm_gone "Czy na pewno" || fail "box stayed"
  tm_until 10 test ! -e "$work/fix/usun.txt"
  [ ! -e "$work/fix/usun.txt" ] || fail "file not deleted"
  tm_gone "usun.txt" || fail "deleted file still listed"
  tm_keys M-F4
  ended0
}

click_selects_focuses_and_places_caret() {
  start
  # A click on an entry selects it and gives the list the focus: F2 then renames that entry.
  pos=$(tm_find "stary.txt")
  [ -n "$pos" ] && tm_click $pos
  tm_keys F2
  tm_wait "Zmiana nazwy plikustary.txt" || fail "the clicked entry was not selected and focused"
  tm_keys Escape
  tm_gone "Zmiana nazwy" || fail "dialog stayed"
  # A click into the pane's wrapped text puts the caret on the character clicked.
  pos=$(tm_find "Klawisz Backspace")
  [ -n "$pos" ] && tm_click $pos
  tm_keys Q
  tm_wait "QKlawisz Backspace" || fail "caret not where the click was"
  tm_keys M-F4
  ended0
}

# A click past the end of a wrapped row puts the caret where Windows puts it: at the row's end,
# after its last blank, which is where the next row begins; what is typed goes before that row's
# first word.
click_past_a_wrapped_rows_end() {
  start
  pos=$(tm_find "Entera lub")
  [ -n "$pos" ] && tm_click $((${pos% *} + 14)) "${pos#* }"
  tm_keys Q
  tm_wait "Qdwuklik" || fail "the caret is not at the next row's start: $(tm_screen | grep -F Entera)"
  tm_keys M-F4
  ended0
}

double_click_opens_and_close_box_ends() {
  start
  pos=$(tm_find "beta.txt")
  [ -n "$pos" ] && { tm_click $pos; tm_click $pos; }
  tm_wait "Nazwa pliku: beta.txt" || fail "double-click did not open"
  pos=$(tm_find "[X]")
  [ -n "$pos" ] && tm_click $(( ${pos% *} + 1 )) ${pos#* }
  ended0
}

resize_redraws_and_keeps_controls() {
  start 100 36
  tm_keys Tab
  before=$(tm_find "alpha.txt")
  tm_resize 120 40
  tm_until 20 panewidth 120
  tm_wait "Trelmowa wersja 1.1" || fail "no title after resize"
  tm_until 20 titlespans 119
  [ "$(tm_screen | head -1 | wc -L)" -ge 119 ] || fail "title bar does not span the new width"
  [ "$(tm_find "alpha.txt")" = "$before" ] || fail "list moved: $before -> $(tm_find "alpha.txt")"
  tm_keys Enter
  tm_wait "Nazwa pliku: alpha.txt" || fail "keys do not work after resize"
  tm_keys M-F4
  ended0
}

sigterm_and_sighup_close_with_exit_0() {
  start
  pid=$(tm_child)
  [ -n "$pid" ] && kill -TERM "$pid" || fail "no process"
  ended0
  # With the question of a delete open: the window closes, nothing is deleted.
  start
  tm_keys Tab
  tm_keys u
  tm_keys DC
  tm_wait "Czy na pewno" || fail "no question"
  pid=$(tm_child)
  [ -n "$pid" ] && kill -HUP "$pid" || fail "no process"
  ended0
  [ -f "$work/fix/usun.txt" ] || fail "closing deleted the file"
}

# Any other signal that ends a program ends this one too, but with the terminal given back first
# (its modes, the normal screen, the cursor, no mouse reports); the shell sees the signal, as 128
# and its number. So do the fault signals when another process sends them: no fault of the
# program's, no runtime error. Cores are not made: the test wants the status, not a file.
ending_signals_give_the_terminal_back() {
  local sig want
  fixture
  for sig in PIPE QUIT USR1 USR2 ALRM VTALRM PROF XCPU XFSZ ABRT SYS IO PWR STKFLT RTMIN RTMIN+5 \
             RTMAX SEGV BUS ILL FPE TRAP; do
    tm_start 100 36 "$work/fix" bash -c 'ulimit -c 0; exec "$0"' "$prog"
    tm_wait "alpha.txt" || { fail "$sig: not started"; continue; }
    pid=$(tm_child)
    [ -n "$pid" ] && kill -s "$sig" "$pid" || { fail "$sig: no process"; continue; }
    tm_ended 30 || { fail "$sig: did not end"; continue; }
    want=$((128 + $(kill -l "$sig")))
    [ "$(cat "$work/rc")" = "$want" ] || fail "$sig: exit code $(cat "$work/rc"), expected $want"
    tm_restored || fail "$sig: terminal not restored"
  done
}

terminal_closed_ends_with_exit_0() {
  # The terminal itself goes away (its tmux server is killed): SIGHUP and end of input.
  fixture
  rm -f "$work/hup.rc"
  tm_session 100 36 "trap '' HUP; cd $work/fix && TERM=screen-256color $prog; echo \$? >$work/hup.rc"
  tm_wait "alpha.txt" || fail "not started"
  tmx kill-server
  tm_until 30 test -s "$work/hup.rc"
  [ "$(cat "$work/hup.rc" 2>/dev/null)" = 0 ] || fail "exit code '$(cat "$work/hup.rc" 2>/dev/null)', expected 0"
}

runtime_error_report_on_restored_terminal() {
  fixture
  mkdir -p "$work/fix/gone"
  tm_start 100 36 "$work/fix/gone" "$prog"
  tm_wait "[..]" || fail "not started"
  tm_keys Tab
  tm_keys .
  tm_keys Enter
  tm_wait "alpha.txt" || fail "parent folder not entered"
  rmdir "$work/fix/gone"
  tm_keys M-F4
  tm_ended 30 || fail "did not end"
  [ "$(cat "$work/rc" 2>/dev/null)" = 3 ] || fail "exit code $(cat "$work/rc" 2>/dev/null), expected 3"
  tm_restored || fail "terminal not restored"
  tm_wait "Runtime error 3 at \$" 5 || fail "report not readable on the restored screen"
}

# Host names CP1250 cannot spell show as their own characters, wide ones in two cells, and an
# escaped entry (here also the file [x] beside the folder x) in a look of its own: underlined.
odd_names_shown_as_their_characters() {
  fixture
  printf 'nihon\r\n' >"$work/fix/日本.txt"
  printf 'bad' >"$work/fix/"$'bad\xff.txt'
  : >"$work/fix/[x]"
  mkdir "$work/fix/x"
  tm_start 100 36 "$work/fix" "$prog"
  tm_wait "日本.txt" || fail "日本.txt not shown as its characters"
  tm_wait "bad�.txt" || fail "a byte that is not UTF-8 not shown as a replacement mark"
  [ "$(tm_screen | grep -c '│\[x\] ')" = 2 ] || fail "the file [x] and the folder x do not both show as [x]"
  # Each row of the list keeps its frame where it belongs: wide characters take two cells.
  row=$(tm_screen | grep '日本.txt')
  [ "$(printf '%s' "$row" | wc -L)" = 100 ] || fail "the row of 日本.txt is $(printf '%s' "$row" | wc -L) cells wide"
  for name in 日本.txt bad�.txt; do
    tm_underlined "$name" || fail "$name not marked as escaped"
  done
  tm_underlined alpha.txt && fail "an ordinary entry is marked"
  [ "$(tmx capture-pane -p -e -t t | grep -cE $'\e\\[4(;[0-9]+)*m(\e\\[[0-9;]*m)*\\[x\\]')" = 1 ] ||
    fail "not exactly one of the two [x] marked"
  tm_keys Tab
  pos=$(tm_find "日本.txt")
  [ -n "$pos" ] && { tm_click $pos; tm_click $pos; }
  tm_wait "Nazwa pliku: 日本.txt" || fail "the pane's header does not show the name"
  tm_wait "nihon" || fail "the file's own bytes not shown"
  # A click after the two wide characters puts the caret there: the cells, not the bytes, count.
  y=$(tm_screen | grep -n "Nazwa pliku: 日本" | cut -d: -f1)
  line=$(tm_screen | sed -n "${y}p")
  before=${line%%".txt"*}
  [ -n "$y" ] && tm_click "$(printf '%s' "$before" | wc -L)" $((y - 1))
  tm_keys Q
  tm_wait "Nazwa pliku: 日本Q.txt" || fail "the caret not where the click was"
  tm_keys M-F4
  ended0
}

input_not_a_terminal() {
  fixture
  out=$(cd "$work/fix" && "$prog" </dev/null 2>"$work/err")
  rc=$?
  [ "$rc" != 0 ] || fail "exit code 0 without a terminal"
  grep -q "terminal" "$work/err" || fail "no clear message: $(cat "$work/err")"
  [ -z "$out" ] || fail "something was drawn on standard output: $(printf %q "$out" | head -c 200)"
}

# A terminal that cannot place the cursor is refused as no terminal is: a message, exit 1, the
# terminal untouched. TERM=dumb, and an entry like the tests' own terminal's without cup.
no_cursor_addressing_is_refused() {
  local term
  fixture
  mkdir "$work/terminfo"
  infocmp -x screen-256color |
    sed -e 's/^screen-256color|/nocup|/' -e 's/\([[:space:],]\)cup=[^,]*,/\1/' >"$work/nocup.src"
  tic -x -o "$work/terminfo" "$work/nocup.src" || fail "no terminfo entry made"
  for term in dumb nocup; do
    tm_start 100 36 "$work/fix" env TERM=$term TERMINFO="$work/terminfo" "$prog"
    tm_ended 30 || { fail "$term: did not end"; continue; }
    [ "$(cat "$work/rc")" = 1 ] || fail "$term: exit code $(cat "$work/rc"), expected 1"
    tm_restored || fail "$term: terminal changed"
    tm_wait "(TERM=$term) cannot place the cursor" 5 || fail "$term: no message"
    tm_screen | grep -qF "Trelmowa wersja" && fail "$term: something was drawn"
  done
}

# TEST_FILTER (a pattern) runs only the cases whose names match it.
for t in start_shows_help_list_and_title tab_then_enter_shows_file_header tab_out_of_the_pane_types_nothing folder_and_backspace f2_renames_with_polish_letters refused_character_and_cancel delete_with_tak_by_mouse click_selects_focuses_and_places_caret click_past_a_wrapped_rows_end double_click_opens_and_close_box_ends resize_redraws_and_keeps_controls sigterm_and_sighup_close_with_exit_0 ending_signals_give_the_terminal_back terminal_closed_ends_with_exit_0 runtime_error_report_on_restored_terminal odd_names_shown_as_their_characters input_not_a_terminal no_cursor_addressing_is_refused ; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "browser.$t"
  $t
  tend
done

tsummary
