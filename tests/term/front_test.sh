#!/usr/bin/env bash
# What a terminal user reaches for, through tmux: the quit keys (and the same keys in a box),
# Ctrl+Z and the shell's fg, the status row (where one is, the selected entry's facts, the hints)
# and the title, and the command line (a folder to start in, --help and -h, --version and -V,
# and what is refused before anything is drawn).
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"

tm_browser

fixture() {
  rm -rf "$work/fix"
  mkdir -p "$work/fix/docs"
  printf 'alfa\r\n' >"$work/fix/alpha.txt"
  printf 'beta\r\n' >"$work/fix/beta.txt"
  printf 'do usunięcia\r\n' >"$work/fix/usun.txt"
  printf 'w środku\r\n' >"$work/fix/docs/inner.txt"
}

# The terminal's last row: the status row.
status() { tm_screen | tail -1; }
statusshows() { status | grep -qF -- "$1"; }
# tm_status TEXT [SECONDS]: polls until the status row shows TEXT.
tm_status() { tm_until "${2:-30}" statusshows "$1"; }
# tm_statusre PATTERN: the same for an extended regular expression.
statusmatches() { status | grep -qE -- "$1"; }
tm_statusre() { tm_until 30 statusmatches "$1"; }

start() {
  fixture
  tm_start "${1:-100}" "${2:-36}" "$work/fix" "$prog"
  tm_wait "alpha.txt" || fail "no list"
}

# Each quit key of a terminal program ends it with 0 and the terminal as it was.
quit_keys_end_with_0() {
  for key in F10 C-q C-c; do
    start
    tm_keys "$key"
    ended0
    [ "$casefailed" = 0 ] || { fail "with $key"; return; }
  done
  # From the list too, where a typed character would be type-ahead.
  start
  tm_keys Tab
  tm_keys C-q
  ended0
}

# In the question of a delete and in the rename dialog the same keys are Escape: the box goes,
# the file stays, the program goes on.
quit_keys_in_a_box_act_as_escape() {
  start
  tm_keys Tab
  for key in F10 C-q C-c; do
    tm_keys u
    tm_keys F8
    tm_wait "Czy na pewno skasować plik usun.txt" || fail "no question"
    tm_keys "$key"
    tm_gone "Czy na pewno" || fail "$key did not close the question"
    tm_keys F2
    tm_wait "Zmiana nazwy pliku" || fail "no rename dialog"
    tm_keys -l "nowa"
    tm_wait "nowa" || fail "typed name not shown"
    tm_keys "$key"
    tm_gone "Zmiana nazwy pliku" || fail "$key did not close the rename dialog"
  done
  [ -z "$(cat "$work/rc" 2>/dev/null)" ] || fail "the program ended"
  [ -f "$work/fix/usun.txt" ] || fail "the file was deleted"
  [ ! -e "$work/fix/nowa" ] || fail "the file was renamed"
  tm_wait "usun.txt" || fail "the list is gone"
  tm_keys F10
  ended0
}

# A quit key that comes in the same read as the key that opens a box is that box's Escape too:
# it waits for the box to be open. The key after it then reaches the list.
a_quit_key_right_behind_a_box_leaves_the_box() {
  start
  tm_keys Tab
  tm_keys u
  tm_status " 3/6 " || fail "usun.txt not selected: $(status)"
  tm_bytes "$(printf '\033[19~\033[21~')"  # F8 and F10 in one write
  tm_keys Home
  tm_status " 1/6 " || fail "the question stayed open: $(tm_screen | grep -F 'Czy na pewno')"
  tm_lacks "Czy na pewno" || fail "the question is open"
  [ -z "$(cat "$work/rc" 2>/dev/null)" ] || fail "the program ended"
  [ -f "$work/fix/usun.txt" ] || fail "the file was deleted"
  tm_keys F10
  ended0
}

# An interactive shell in the pane, with job control, to start the program from and bring it back.
shell() {
  fixture
  tm_session 100 36 "cd $work/fix && env TERM=screen-256color PS1='ready> ' bash --norc --noprofile -i"
  tm_wait "ready>" || fail "no shell"
}
# run COMMAND: typed at the prompt.
run() {
  tm_bytes "$1"
  tm_keys Enter
}
# The state of the program started from the shell (R, S, T...), from /proc.
progstate() {
  local pid
  pid=$(tm_child)
  [ -n "$pid" ] && awk '{print $3}' "/proc/$pid/stat" 2>/dev/null
}
isstopped() { [ "$(progstate)" = T ]; }
stopped() { tm_until 30 isstopped; }

# Ctrl+Z stops the program with the terminal as it was; fg draws it again; SIGTSTP from outside
# does the same.
ctrl_z_suspends_and_fg_redraws() {
  shell
  run "stty -g >$work/stty.before; clear"
  run "$(printf '%q' "$prog")"
  tm_wait "alpha.txt" || fail "not started"
  tm_keys C-z
  tm_gone "alpha.txt" || fail "the screen was not given back"
  stopped || fail "not stopped: state $(progstate)"
  tm_wait "Stopped" || fail "the shell did not see a stop"
  run "stty -g >$work/stty.after; clear"
  tm_wait "ready>" || fail "no prompt"
  cmp -s "$work/stty.before" "$work/stty.after" || fail "terminal modes not restored while stopped"
  [ "$(tmx display-message -p -t t '#{alternate_on}#{mouse_any_flag}')" = 00 ] ||
    fail "alternate screen or mouse left on while stopped"
  run fg
  tm_wait "alpha.txt" || fail "fg did not draw the window again"
  tm_status "1/" || fail "fg did not draw the status row"
  tm_keys Tab
  tm_keys b
  tm_status "2/" || fail "keys do not work after fg"
  # From outside, with the delete question open: it stays open after fg, nothing is deleted.
  tm_keys u
  tm_keys F8
  tm_wait "Czy na pewno" || fail "no question"
  pid=$(tm_child)
  [ -n "$pid" ] && kill -TSTP "$pid"
  tm_gone "Czy na pewno" || fail "SIGTSTP did not give the screen back"
  stopped || fail "SIGTSTP did not stop it: state $(progstate)"
  run fg
  tm_wait "Czy na pewno" || fail "fg did not draw the question again"
  tm_keys Escape
  tm_gone "Czy na pewno" || fail "the question stayed"
  [ -f "$work/fix/usun.txt" ] || fail "the file was deleted"
  tm_keys F10
  tm_wait "ready>" || fail "no prompt after the end"
  run "echo rc=\$?"
  tm_wait "rc=0" || fail "exit code not 0"
}

# Where one is: the path and the place in the list, following moves, Enter, Backspace and a delete.
status_row_follows_the_list() {
  start
  tm_status "$work/fix  1/6" || fail "no path and place: $(status)"
  tm_status "Tab lista" || fail "no key hints"
  tm_status "F10 koniec" || fail "no quit hint"
  [ "$(tm_title)" = "Trelmowa wersja 1.1 - $work/fix" ] || fail "title is '$(tm_title)'"
  tm_keys Tab
  tm_keys Down
  tm_status "$work/fix  2/6" || fail "the place did not follow a move: $(status)"
  tm_keys d
  tm_keys Enter
  tm_wait "inner.txt" || fail "folder not entered"
  tm_status "$work/fix/docs  1/3" || fail "the path did not follow Enter: $(status)"
  [ "$(tm_title)" = "Trelmowa wersja 1.1 - $work/fix/docs" ] || fail "title is '$(tm_title)'"
  tm_keys BSpace
  tm_wait "alpha.txt" || fail "Backspace did not go up"
  # The folder left is selected again: files, [..], then [docs].
  tm_status "$work/fix  5/6" || fail "the status did not follow Backspace: $(status)"
  tm_keys u
  tm_keys F8
  tm_wait "Czy na pewno" || fail "no question"
  tm_keys Enter
  tm_gone "usun.txt" || fail "not deleted"
  tm_status "/5" || fail "the count did not follow the delete: $(status)"
  tm_keys F10
  ended0
}

# A narrow terminal: the hints go first, then the path loses its beginning, never its end.
narrow_terminal_cuts_the_path_from_the_left() {
  fixture
  deep="$work/fix/a-rather-long-folder-name/and-another-long-one/koniec"
  mkdir -p "$deep"
  : >"$deep/plik.txt"
  tm_start 40 20 "$deep" "$prog"
  tm_wait "plik.txt" || fail "no list"
  tm_status "…" || fail "no cut mark: $(status)"
  row=$(status)
  [[ $row == " …"*"/koniec  1/3"* ]] || fail "the path's end and the place not kept: '$row'"
  [ "$(printf '%s' "$row" | wc -L)" -le 40 ] || fail "the row is wider than the terminal"
  [[ $row == *koniec\ \ 1/3 || $row == *"koniec  1/3 "* ]] || fail "hints kept over the path: '$row'"
  tm_keys F10
  ended0
  # Wide enough for the path and the selected file's facts, not for every hint: the way out
  # stays.
  tm_start 80 20 "$work/fix" "$prog"
  tm_wait "alpha.txt" || fail "no list"
  tm_status "$work/fix" || fail "path cut although it fits: $(status)"
  tm_status "F10 koniec" || fail "the quit hint was dropped: $(status)"
  tm_keys F10
  ended0
}

# Names the code page escapes, and bytes that are not UTF-8, as the list shows them.
odd_names_in_the_path() {
  fixture
  odd="$work/fix/日本"$'\xff'
  mkdir "$odd"
  tm_start 100 36 "$work/fix" "$prog" "$odd"
  tm_wait "[..]" || fail "not started"
  tm_status "$work/fix/日本�  1/" || fail "odd names not shown as the list shows them: $(status)"
  tm_keys F10
  ended0
}

# While the pane has the keys (at start, after a file is shown) the hints begin with Tab, which
# gives them to the list; while the list has them, they are the list's.
hints_begin_with_tab_in_the_pane() {
  start 140
  tm_status "  Tab lista  Enter otwórz" || fail "no Tab hint at start: $(status)"
  tm_keys Tab
  tm_status "  Enter otwórz" || fail "no hints in the list: $(status)"
  statusshows "Tab lista" && fail "the Tab hint stayed in the list: $(status)"
  tm_keys Enter
  tm_wait "Nazwa pliku: alpha.txt" || fail "the file was not shown"
  tm_status "  Tab lista  Enter otwórz" || fail "no Tab hint after a file was shown: $(status)"
  tm_keys F10
  ended0
}

# The facts fixture: sizes at the edges of each unit (sparse files), modes of each kind, and all
# of them changed at 2020-01-02 03:04 UTC, which the program shows in its local time.
factsfixture() {
  rm -rf "$work/facts"
  mkdir -p "$work/facts/t1" "$work/facts/t2"
  local name size
  while read -r name size; do truncate -s "$size" "$work/facts/$name"; done <<'SIZES'
a00 0
a01 1023
a02 1024
a03 1536
a04 10188
a05 10189
a06 1048063
a07 1048064
a08 5905580032
a09 4398046511104
SIZES
  local mode
  while read -r name mode; do : >"$work/facts/$name" && chmod "$mode" "$work/facts/$name"; done <<'MODES'
m0 4755
m1 4644
m2 2750
m3 2640
m4 0
MODES
  mkfifo -m 600 "$work/facts/m5"
  ln -s a00 "$work/facts/m6"
  chmod 1777 "$work/facts/t1"
  chmod 1776 "$work/facts/t2"
  touch -h -d @1577934240 "$work/facts"/*
}

# The selected entry's size, time and mode after its place: sizes in B, KiB, MiB, GiB with a
# decimal comma below 10, the time in local time (UTC+2 here), the mode as ls -l writes it (a
# link's own), no size for a folder, nothing for [..] and the drive, nor for an entry gone.
status_row_shows_the_entrys_facts() {
  factsfixture
  tm_start 120 40 "$work/facts" env TZ=XYZ-2 "$prog"
  tm_wait "a00" || fail "no list"
  tm_keys Tab Home
  local i=0 want when="2020-01-02 05:04"
  while IFS= read -r want; do
    i=$((i + 1))
    [ "$i" = 1 ] || tm_keys Down
    tm_status "$work/facts  $i/21  $want" || fail "entry $i: $(status)"
  done <<ROWS
0 B  $when  -rw-r--r--
1023 B  $when  -rw-r--r--
1,0 KiB  $when  -rw-r--r--
1,5 KiB  $when  -rw-r--r--
9,9 KiB  $when  -rw-r--r--
10 KiB  $when  -rw-r--r--
1023 KiB  $when  -rw-r--r--
1,0 MiB  $when  -rw-r--r--
5,5 GiB  $when  -rw-r--r--
4096 GiB  $when  -rw-r--r--
0 B  $when  -rwsr-xr-x
0 B  $when  -rwSr--r--
0 B  $when  -rwxr-s---
0 B  $when  -rw-r-S---
0 B  $when  ----------
0 B  $when  prw-------
3 B  $when  lrwxrwxrwx
ROWS
  # [..], then the folders (no size), then the drive: blanks up to the hints.
  for want in "18/21 +Enter" "19/21  $when  drwxrwxrwt +Enter" "20/21  $when  drwxrwxrwT +Enter" \
              "21/21 +Enter"; do
    tm_keys Down
    tm_statusre "^ $work/facts  $want" || fail "$want: $(status)"
  done
  # An entry removed meanwhile shows nothing, and no error, when the row is next drawn.
  tm_keys Home
  tm_status "1/21  0 B" || fail "a00 not selected: $(status)"
  rm "$work/facts/a00"
  tm_keys Tab
  tm_statusre "^ $work/facts  1/21 +Tab lista" || fail "the entry gone still shows: $(status)"
  tm_lacks "Błąd" || fail "an error was shown"
  tm_keys F10
  ended0
}

# On a narrow terminal the hints but F10's give way first, then the facts, then the path's
# beginning, F10's hint after them: at each width the row keeps what it can in that order.
facts_give_way_after_the_hints() {
  factsfixture
  local p=$work/facts facts="1,5 KiB  2020-01-02 05:04  -rw-r--r--" cols row
  # The row with the whole path, the place 4/21, the facts and F10's hint: a blank before the
  # path, two cells between the parts, F10's hint at the right end. With 8 cells more no other
  # hint fits, with one less the facts give way to F10's hint, and in fewer than 8 cells beside
  # the place and F10's hint the path is cut.
  local full=$((1 + ${#p} + 2 + 4 + 2 + ${#facts} + 2 + 10))
  for cols in $((full + 8)) $((full - 1)) $((${#p} + 4)); do
    tm_start "$cols" 20 "$p" env TZ=XYZ-2 "$prog"
    tm_wait "a00" || fail "$cols: no list"
    tm_keys Tab Home Down Down Down
    tm_status "4/21" || fail "$cols: a03 not selected: $(status)"
    row=$(status)
    case $cols in
      $((full + 8))) [[ $row == " $p  4/21  $facts"* && $row == *"  F10 koniec" && $row != *usuń* ]] ;;
      $((full - 1))) [[ $row == " $p  4/21"* && $row != *KiB* && $row == *"  F10 koniec" ]] ;;
      *) [[ $row == " …"*"/facts  4/21"* && $row != *KiB* && $row == *"  F10 koniec" ]] ;;
    esac || fail "$cols columns: '$row'"
    tm_keys F10
    ended0
  done
}

# trelmowa FOLDER, relative to the current folder, and -- before one that begins with a dash.
starts_in_the_folder_given() {
  fixture
  tm_start 100 36 "$work" "$prog" fix/docs
  tm_wait "inner.txt" || fail "not started in fix/docs"
  tm_status "$work/fix/docs  1/3" || fail "status: $(status)"
  tm_keys Tab
  tm_keys BSpace
  tm_wait "alpha.txt" || fail "Backspace from the folder given"
  tm_keys F10
  ended0
  mkdir "$work/fix/-d"
  : >"$work/fix/-d/kreska.txt"
  tm_start 100 36 "$work/fix" "$prog" -- -d
  tm_wait "kreska.txt" || fail "-- did not end the options"
  tm_keys F10
  ended0
}

help_and_version() {
  local out rc title
  out=$("$prog" --help </dev/null 2>"$work/err")
  rc=$?
  [ "$rc" = 0 ] || fail "--help ended with $rc"
  [ -s "$work/err" ] && fail "--help wrote to stderr: $(cat "$work/err")"
  for want in "Usage: trelmowa [FOLDER]" --version -h -V F10 Ctrl+Q Ctrl+C Ctrl+Z Backspace F2 \
              F8 F3 F4 '$PAGER' '$VISUAL' '$EDITOR' less nano "status row" 12/345 "Tab lista" \
              "modification time" mode; do
    [[ $out == *"$want"* ]] || fail "--help does not say $want"
  done
  [ "$("$prog" -h </dev/null 2>&1)" = "$out" ] || fail "-h is not --help"
  out=$("$prog" --version </dev/null 2>"$work/err")
  rc=$?
  [ "$rc" = 0 ] || fail "--version ended with $rc"
  [ "$("$prog" -V </dev/null 2>&1)" = "$out" ] || fail "-V is not --version"
  [ "$(printf '%s\n' "$out" | wc -l)" -ge 2 ] || fail "--version says nothing of the build: $out"
  [[ $(printf '%s\n' "$out" | sed -n 2p) == *GNU* ]] || fail "no compiler in: $out"
  # The version it prints is the one the window's title shows.
  start
  title=$(tm_title)
  tm_keys F10
  ended0
  [ "${title%% - *}" = "$(printf '%s\n' "$out" | head -1)" ] ||
    fail "--version says '$(printf '%s\n' "$out" | head -1)', the title '$title'"
}

# Refused before anything is drawn: exit 2, a message on stderr, nothing on stdout, the terminal
# untouched (in a pane: no mode changed, no alternate screen, no title).
refused_before_anything_is_drawn() {
  fixture
  : >"$work/fix/plik"
  mkdir "$work/fix/closed"
  chmod 000 "$work/fix/closed"
  while IFS='|' read -r args want; do
    read -ra argv <<<"$args"
    out=$(cd "$work/fix" && "$prog" "${argv[@]}" </dev/null 2>"$work/err")
    rc=$?
    [ "$rc" = 2 ] || fail "$args: exit code $rc, expected 2"
    [ -z "$out" ] || fail "$args: wrote to stdout: $out"
    grep -qF -- "$want" "$work/err" || fail "$args: stderr says '$(cat "$work/err")'"
    tm_start 100 36 "$work/fix" "$prog" "${argv[@]}"
    tm_ended 30 || { fail "$args: did not end in a terminal"; continue; }
    [ "$(cat "$work/rc")" = 2 ] || fail "$args: exit code $(cat "$work/rc") in a terminal"
    tm_restored || fail "$args: terminal changed"
    tm_wait "$want" 5 || fail "$args: message not on the screen"
    tm_screen | grep -qF "Trelmowa wersja" && fail "$args: something was drawn"
  done <<'CASES'
--bogus|unknown option: --bogus
-x|unknown option: -x
missing|'missing': no such folder
plik|'plik': not a folder
docs docs|one folder at most
CASES
  # A folder one may not enter; root may enter any.
  if [ "$(id -u)" != 0 ]; then
    "$prog" "$work/fix/closed" </dev/null >/dev/null 2>"$work/err"
    rc=$?
    [ "$rc" = 2 ] && grep -q "permission denied" "$work/err" || fail "closed folder: $rc, $(cat "$work/err")"
  fi
  chmod 755 "$work/fix/closed"
}

# A chain of folders of 40-character names below the fixture, the last one's path past 270
# characters, and a and b below it: each of them deeper than a Windows path reaches (259, the
# drive's Z: included).
deepchain() {
  deep=$work/fix
  while [ ${#deep} -lt 270 ]; do deep=$deep/$(printf 'd%.0s' {1..40}); done
  mkdir -p "$deep/a/b/c"
  : >"$deep/a/b/plik.txt"
}

# A folder deeper than that, as a shell may be in, is listed, and going up from it works, by
# Backspace and by [..], through folders above it that are too deep as well; entering one from
# there is refused, as from any folder. Given as the folder to start in, it is the same.
deep_folder_is_left_upward() {
  fixture
  deepchain
  for how in current argument; do
    if [ $how = current ]; then
      tm_start 100 36 "$deep/a/b" "$prog"
    else
      tm_start 100 36 "$work" "$prog" "$deep/a/b"
    fi
    tm_wait "plik.txt" || { fail "$how: not listed"; continue; }
    tm_status "/a/b  1/4" || fail "$how: status: $(status)"
    tm_keys Tab
    tm_keys BSpace
    tm_status "/a  1/3" || fail "$how: Backspace did not go up: $(status)"
    tm_keys b
    tm_status "/a  2/3" || fail "$how: [b] not selected: $(status)"
    tm_keys Enter
    tm_keys .
    tm_status "/a  1/3" || fail "$how: Enter on [b] left the folder: $(status)"
    tm_keys Enter
    tm_status "/${deep##*/}  1/3" || fail "$how: [..] did not go up: $(status)"
    tm_keys F10
    ended0
  done
}

# mkchain DIR NAME COUNT: COUNT folders named NAME (any bytes), one in another below DIR, each
# made from the one above it, as no path may reach the deepest; its path from DIR is printed.
mkchain() {
  python3 -c 'import os, sys
os.chdir(sys.argv[1])
for i in range(int(sys.argv[3])):
    os.mkdir(os.fsencode(sys.argv[2]))
    os.chdir(os.fsencode(sys.argv[2]))' "$@" || return
  local path=$2 i
  for ((i = 1; i < $3; i++)); do path=$path/$2; done
  printf '%s' "$path"
}

# indeep PATH PROG: runs PROG in the folder PATH (relative to $work, any length), reached by its
# names one by one, standard input not a terminal, stderr in $work/err.
indeep() {
  python3 -c 'import os, sys
os.chdir(sys.argv[1])
for n in os.fsencode(sys.argv[2]).split(b"/"): os.chdir(n)
os.execv(sys.argv[3], sys.argv[3:])' "$work" "$1" "$2" </dev/null 2>"$work/err"
}

# A current folder whose path the layer cannot hold at all (past the host's own limit, or names
# whose escapes make its Windows form as long) is refused at start as a bad folder is: the
# program could not go up from it.
too_deep_to_hold_is_refused_at_start() {
  local chain out rc
  for chain in "$(mkchain "$work" "$(printf 'n%.0s' {1..250})" 17)" \
               "$(mkchain "$work" "$(printf '\xff%.0s' {1..200})" 8)"; do
    [ -n "$chain" ] || { fail "no fixture"; continue; }
    out=$(indeep "$chain" "$prog")
    rc=$?
    [ "$rc" = 2 ] || fail "${#chain} bytes: exit code $rc, expected 2"
    [ -z "$out" ] || fail "${#chain} bytes: wrote to stdout: $out"
    grep -qF "cannot start in the current folder: the path is too long" "$work/err" ||
      fail "${#chain} bytes: stderr says '$(cat "$work/err")'"
  done
}

# A folder that takes long to list: the status row says so and counts, before the list shows;
# the listing is slowed for the program alone by a preloaded shim that waits for each entry read.
long_listing_shows_the_count() {
  mkdir "$work/big"
  python3 -c 'import os, sys
for i in range(20000): os.close(os.open(os.path.join(sys.argv[1], "plik%05d" % i), os.O_CREAT, 0o644))' "$work/big"
  cc -shared -fPIC -o "$work/slowdir.so" "$TOP/tests/term/slowdir.c" -ldl || { fail "shim not built"; return; }
  tm_start 100 36 "$work/big" env LD_PRELOAD="$work/slowdir.so" SLOWDIR_US=100 \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" "$prog"
  local start=$SECONDS seen="" screen
  while [ $((SECONDS - start)) -lt 30 ] && [ -z "$seen" ]; do
    screen=$(tm_screen)
    [[ $(printf '%s\n' "$screen" | tail -1) == *"$work/big  wczytywanie folderu, pozycji: "* ]] && seen=$screen
    sleep 0.05
  done
  [ -n "$seen" ] || fail "no listing message"
  count=$(printf '%s\n' "$seen" | tail -1 | sed -n 's/.*pozycji: \([0-9]*\).*/\1/p')
  [ "${count:-0}" -ge 4096 ] && [ "$count" -le 20000 ] || fail "count '$count'"
  printf '%s\n' "$seen" | grep -q plik0 && fail "the list showed before the message"
  tm_status "$work/big  1/20002" 120 || fail "the list never came: $(status)"
  status | grep -q wczytywanie && fail "the message stayed"
  tm_wait "plik00000" || fail "no entries"
  tm_keys F10
  ended0
}

# TEST_FILTER (a pattern) runs only the cases whose names match it.
for t in quit_keys_end_with_0 quit_keys_in_a_box_act_as_escape \
         a_quit_key_right_behind_a_box_leaves_the_box ctrl_z_suspends_and_fg_redraws \
         status_row_follows_the_list narrow_terminal_cuts_the_path_from_the_left \
         hints_begin_with_tab_in_the_pane status_row_shows_the_entrys_facts \
         facts_give_way_after_the_hints \
         odd_names_in_the_path starts_in_the_folder_given help_and_version \
         refused_before_anything_is_drawn deep_folder_is_left_upward \
         too_deep_to_hold_is_refused_at_start long_listing_shows_the_count; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "front.$t"
  $t
  tend
done

tsummary
