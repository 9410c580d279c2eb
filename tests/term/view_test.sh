#!/usr/bin/env bash
# The view pane and the list in a terminal, through tmux: the caret keys move by the rows the
# pane draws, Linux text shows as lines and UTF-8 text as its characters (Windows-1250 text as
# before), and the mouse wheel scrolls the list and the pane.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"

tm_browser

entries=40  # files beside the others: the list has more than a page of them

# A long CR LF line that wraps into several rows, a file of LF lines, and many small files.
fixture() {
  rm -rf "$work/fix"
  mkdir -p "$work/fix"
  {
    printf 'poczatek\r\n'
    for i in $(seq 60); do printf 'slowo '; done
    printf '\r\nkoniec\r\n'
  } >"$work/fix/aa_dlugi.txt"
  for i in $(seq 0 39); do printf 'wiersz %02d\n' "$i"; done >"$work/fix/ab_unix.txt"
  for i in $(seq -w 1 $entries); do printf 'x\r\n' >"$work/fix/plik$i.txt"; done
}

start() {
  fixture
  tm_start 100 36 "$work/fix" "$prog"
  tm_wait "Trelmowa wersja 1.1" || fail "no title bar"
  tm_wait "aa_dlugi.txt" || fail "no list"
}

# Polish text in UTF-8 with LF line ends (under a name with Polish letters, which the pane's
# header holds in Windows-1250) and in Windows-1250, wide and combining characters, and a long
# UTF-8 line that wraps into several rows.
utffixture() {
  rm -rf "$work/utf"
  mkdir -p "$work/utf"
  printf 'Zażółć gęślą jaźń.\nPchnąć w tę łódź jeża lub ośm skrzyń fig.\nPÓŁNOC i WESÓŁY STÓŁ\n' \
    >"$work/utf/a_zażółć.txt"
  printf 'Zażółć gęślą jaźń.\r\nPÓŁNOC i WESÓŁY STÓŁ\r\n' | iconv -f UTF-8 -t CP1250 >"$work/utf/b_cp1250.txt"
  {
    printf 'wąskie\n'
    for _ in $(seq 30); do printf '日本語'; done  # 180 cells: two rows
    printf '\nCafe\xcc\x81 cre\xcc\x80me, Zaz\xcc\x87o\xcc\x81\xc5\x82c\xcc\x81 koniec\n'
  } >"$work/utf/c_szerokie.txt"
  {
    printf 'poczatek\n'
    for _ in $(seq 40); do printf 'żółw '; done
    printf '\nkoniec\n'
  } >"$work/utf/d_dlugi.txt"
}

utfstart() {
  utffixture
  tm_start 100 36 "$work/utf" "$prog"
  tm_wait "Trelmowa wersja 1.1" || fail "no title bar"
  tm_wait "a_zażółć.txt" || fail "no list"
}

# The terminal's cursor, "x y".
tm_cursor() { tmx display-message -p -t t '#{cursor_x} #{cursor_y}'; }

# tm_waitcursor "X Y" [SECONDS]: polls until the cursor stands there.
cursorat() { [ "$(tm_cursor)" = "$1" ]; }
tm_waitcursor() { tm_until "${2:-30}" cursorat "$1"; }

# tm_waitrow N TEXT [SECONDS]: polls until screen row N (0-based) begins with TEXT.
rowbegins() { [[ $(tm_screen | sed -n "$(($1 + 1))p") == "$2"* ]]; }
tm_waitrow() { tm_until "${3:-30}" rowbegins "$1" "$2"; }

# The wheel turned a notch towards the user (down) or away (up) over cell x y: SGR reports.
tm_wheel() {
  local b=65
  [ "$1" = up ] && b=64
  tm_bytes "$(printf '\033[<%d;%d;%dM' "$b" $(($2 + 1)) $(($3 + 1)))"
}

# open_file NAME DOWNS: from the pane (where the focus is at the start and after a file is opened),
# Tab to the list, Home and Down DOWNS times to the entry NAME, Enter.
open_file() {
  tm_keys Tab Home
  for _ in $(seq "$2"); do tm_keys Down; done
  tm_keys Enter
  tm_wait "Nazwa pliku: $1" || fail "$1 not opened"
}

down_moves_one_wrapped_row() {
  start
  open_file aa_dlugi.txt 0
  local at x y
  at=$(tm_find "poczatek")
  x=${at% *} y=${at#* }
  tm_waitcursor "$x $((y - 3))" || fail "caret not at the text's start: $(tm_cursor)"
  tm_keys Down Down Down
  tm_waitcursor "$x $y" || fail "caret not on the line 'poczatek': $(tm_cursor)"
  # The long line's first row, then its second: one row each, not the whole line.
  tm_keys Down
  tm_waitcursor "$x $((y + 1))" || fail "Down did not go to the long line's first row: $(tm_cursor)"
  tm_keys Down
  tm_waitcursor "$x $((y + 2))" || fail "Down did not go one wrapped row: $(tm_cursor)"
  # End stays on the row drawn; Up goes back a row.
  tm_keys End
  tm_waitcursor "$((x + 96)) $((y + 2))" || fail "End not at the row's drawn end: $(tm_cursor)"
  tm_keys Up
  tm_waitcursor "$((x + 96)) $((y + 1))" || fail "Up did not go one wrapped row: $(tm_cursor)"
  tm_keys M-F4
  ended0
}

lf_file_shows_lines() {
  start
  open_file ab_unix.txt 1
  local at x y
  at=$(tm_find "wiersz 00")
  [ -n "$at" ] || fail "no first line"
  x=${at% *} y=${at#* }
  tm_waitrow "$((y + 1))" "│wiersz 01" || fail "the second line is not on a row of its own"
  tm_screen | grep -qF "wiersz 00?" && fail "a line end shows as a mark"
  tm_waitcursor "$x $((y - 3))" || fail "caret not at the text's start: $(tm_cursor)"
  tm_keys Down Down Down Down
  tm_waitcursor "$x $((y + 1))" || fail "Down does not go by the LF lines: $(tm_cursor)"
  tm_keys M-F4
  ended0
}

wheel_scrolls_list_and_pane() {
  start
  local at x y pane
  at=$(tm_find "aa_dlugi.txt")
  x=${at% *} y=${at#* }
  # Three entries a notch, the selection left where it is, and back again.
  tm_wheel down "$x" "$y"
  tm_waitrow "$y" "│plik02.txt" || fail "the list did not scroll three entries"
  tm_wheel down "$x" "$y"
  tm_waitrow "$y" "│plik05.txt" || fail "the list did not scroll a second notch"
  tm_wheel up "$x" "$y"
  tm_waitrow "$y" "│plik02.txt" || fail "the list did not scroll back"
  # As far as the list goes, its last entry in sight.
  for _ in $(seq 20); do tm_wheel down "$x" "$y"; done
  tm_wait "[-z-]" || fail "the list's end not reached"
  open_file ab_unix.txt 1
  at=$(tm_find "Nazwa pliku: ab_unix.txt")
  pane=${at#* }
  tm_wheel down 20 "$((pane + 2))"
  tm_waitrow "$pane" "│wiersz 00" || fail "the pane did not scroll three rows"
  tm_wheel down 20 "$((pane + 2))"
  tm_waitrow "$pane" "│wiersz 03" || fail "the pane did not scroll a second notch"
  tm_wheel up 20 "$((pane + 2))"
  tm_waitrow "$pane" "│wiersz 00" || fail "the pane did not scroll back"
  tm_keys M-F4
  ended0
}

# The screen row N (0-based) and its width in cells.
screenrow() { tm_screen | sed -n "$(($1 + 1))p"; }
cellsof() { printf '%s\n' "$1" | wc -L; }

utf8_file_shows_letters() {
  utfstart
  open_file a_zażółć.txt 0
  local at y
  at=$(tm_find "Zażółć gęślą jaźń.")
  [ -n "$at" ] || fail "the first line does not show as its letters"
  y=${at#* }
  tm_waitrow "$((y + 1))" "│Pchnąć w tę łódź jeża lub ośm skrzyń fig." || fail "the second line is not its letters"
  tm_waitrow "$((y + 2))" "│PÓŁNOC i WESÓŁY STÓŁ" || fail "the third line is not its letters"
  tm_shows "Ĺ" && fail "UTF-8 shows as Windows-1250"
  tm_keys M-F4
  ended0
}

cp1250_file_unchanged() {
  utfstart
  open_file b_cp1250.txt 1
  local at y
  at=$(tm_find "Zażółć gęślą jaźń.")
  [ -n "$at" ] || fail "the Windows-1250 line does not show as before"
  y=${at#* }
  tm_waitrow "$((y + 1))" "│PÓŁNOC i WESÓŁY STÓŁ" || fail "capitals that are well-formed UTF-8 show as UTF-8"
  tm_keys M-F4
  ended0
}

wide_and_combining_keep_border() {
  utfstart
  open_file c_szerokie.txt 2
  tm_wait "│wąskie" || fail "no first line"
  local top bottom r row
  top=$(tm_find "Nazwa pliku: c_szerokie.txt")
  top=${top#* }
  tm_shows "日本語日本語" || fail "the wide characters do not show"
  tm_shows "$(printf 'Cafe\xcc\x81 cre\xcc\x80me')" || fail "the combining marks are not on their letters"
  bottom=$(tm_find "koniec")
  bottom=${bottom#* }
  [ "$bottom" -ge $((top + 6)) ] || fail "the wide line did not take two rows"
  for r in $(seq "$top" "$((bottom + 1))"); do
    row=$(screenrow "$r")
    [ "$(cellsof "$row")" = 100 ] && [[ $row == *"│" ]] || fail "row $r is not 100 cells wide up to its border: $row"
  done
  tm_keys M-F4
  ended0
}

down_through_wrapped_utf8_line() {
  utfstart
  open_file d_dlugi.txt 3
  local at x y
  at=$(tm_find "poczatek")
  x=${at% *} y=${at#* }
  tm_waitcursor "$x $((y - 3))" || fail "caret not at the text's start: $(tm_cursor)"
  tm_keys Down Down Down Down
  tm_waitcursor "$x $((y + 1))" || fail "Down did not go to the long line's first row: $(tm_cursor)"
  tm_keys Right Right Down
  tm_waitcursor "$((x + 2)) $((y + 2))" || fail "Down did not go one wrapped row: $(tm_cursor)"
  tm_keys End
  tm_waitcursor "$((x + 95)) $((y + 2))" || fail "End not at the row's drawn end: $(tm_cursor)"
  tm_keys Up
  tm_waitcursor "$((x + 95)) $((y + 1))" || fail "Up did not go one wrapped row: $(tm_cursor)"
  tm_keys M-F4
  ended0
}

# A Polish letter typed into a UTF-8 line shows as itself, and the line still shows its own; so
# in a Windows-1250 text.
typing_into_utf8_text() {
  utfstart
  local name downs at y
  for name in a_zażółć.txt b_cp1250.txt; do
    downs=0
    [ "$name" = b_cp1250.txt ] && downs=1
    open_file "$name" "$downs"
    at=$(tm_find "Zażółć gęślą jaźń.")
    y=${at#* }
    tm_keys Down Down Down
    tm_bytes "żą"
    tm_waitrow "$y" "│żąZażółć gęślą jaźń." || fail "typing into $name: $(screenrow "$y")"
  done
  tm_keys M-F4
  ended0
}

# A file whose read waits for news after its first bytes, as a file of the kernel's does, made so
# for the program alone by a preloaded shim: the pane shows what came within the read's
# deadline, and the program takes keys again.
a_read_that_waits_comes_back() {
  fixture
  printf 'pierwsze bajty\r\n' >"$work/fix/a_czeka.txt"
  cc -shared -fPIC -o "$work/waitread.so" "$TOP/tests/term/waitread.c" -ldl ||
    { fail "shim not built"; return; }
  tm_start 100 36 "$work/fix" env LD_PRELOAD="$work/waitread.so" WAITREAD="$work/fix/a_czeka.txt" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" "$prog"
  tm_wait "a_czeka.txt" || { fail "no list"; return; }
  local pid
  pid=$(tm_child)
  open_file a_czeka.txt 0
  tm_wait "pierwsze bajty" || fail "the bytes that came are not shown"
  tm_keys F10
  ended0
  # One whose read never came back takes no signal but this.
  [ "$casefailed" = 0 ] || kill -KILL "$pid" 2>/dev/null
}

# TEST_FILTER (a pattern) runs only the cases whose names match it.
for t in down_moves_one_wrapped_row lf_file_shows_lines wheel_scrolls_list_and_pane \
  utf8_file_shows_letters cp1250_file_unchanged wide_and_combining_keep_border \
  down_through_wrapped_utf8_line typing_into_utf8_text a_read_that_waits_comes_back; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "view.$t"
  $t
  tend
done
tsummary
