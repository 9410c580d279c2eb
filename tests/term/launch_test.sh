#!/usr/bin/env bash
# F3 and F4 through tmux: the selected file handed to $PAGER or $EDITOR (and the programs taken
# when they are not set) as its exact path, with no shell on the way; the terminal theirs while
# they run and the program's again after; the file shown as it now is after the editor; nothing
# on a folder; a program that cannot be started named in the status row; the signals meanwhile.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"

tm_browser

# The programs F3 and F4 start, as small scripts: rec writes its name and its words, each ended
# by a NUL, to $work/argv (whole once it is there; mv by its path, as the tests may give the
# programs a PATH of their own); edit adds a line to the file, ask waits for a line typed into
# the terminal, and then each records as rec.
mkprogs() {
  mkdir -p "$work/bin"
  cat >"$work/bin/rec" <<REC
#!/bin/sh
printf '%s\0' "\${0##*/}" "\$@" >"$work/argv.part"
$(command -v mv) "$work/argv.part" "$work/argv"
REC
  cat >"$work/bin/edit" <<EDIT
#!/bin/sh
for last; do :; done
printf 'po edycji\r\n' >>"\$last"
exec "$work/bin/rec" "\$@"
EDIT
  cat >"$work/bin/ask" <<ASK
#!/bin/sh
printf 'edytor> '
read line
exec "$work/bin/rec" "\$line" "\$@"
ASK
  chmod +x "$work/bin/rec" "$work/bin/edit" "$work/bin/ask"
  rm -f "$work/argv"
}

# binwith DIR NAME...: a folder DIR holding rec under each NAME, to stand in for the programs
# taken when no variable names one.
binwith() {
  local dir=$1 n
  shift
  mkdir -p "$dir"
  for n in "$@"; do ln -sf "$work/bin/rec" "$dir/$n"; done
}

fixture() {
  rm -rf "$work/fix"
  mkdir -p "$work/fix/docs"
  printf 'alfa\r\n' >"$work/fix/alpha.txt"
  printf 'beta\r\n' >"$work/fix/beta.txt"
  mkprogs
}

status() { tm_screen | tail -1; }
statusshows() { status | grep -qF -- "$1"; }
tm_status() { tm_until "${2:-30}" statusshows "$1"; }

# The keys are the list's: its hints, without the pane's.
listkeys() { statusshows "Enter otwórz" && ! statusshows "Tab lista"; }

# start [NAME=VALUE...]: the program in the fixture at 120 by 36, with no PAGER, VISUAL or EDITOR
# but those given; the list then has the keys.
start() {
  tm_start 120 36 "$work/fix" env -u PAGER -u VISUAL -u EDITOR "$@" "$prog"
  tm_wait "alpha.txt" || fail "no list"
  tm_keys Tab
  tm_until 30 listkeys || fail "the list did not take the keys: $(status)"
}

# The program has no program of its own running, and its screen is up.
nochild() {
  local pid
  pid=$(tm_child)
  [ -n "$pid" ] && [ -z "$(cat /proc/"$pid"/task/*/children 2>/dev/null)" ] &&
    [ "$(tmx display-message -p -t t '#{alternate_on}')" = 1 ]
}
back() { tm_until 30 nochild || fail "the screen did not come back"; }

# recorded WORD...: what the last program started recorded is exactly WORD..., byte for byte.
recorded() {
  tm_until 30 test -e "$work/argv" || { fail "nothing was started"; return 1; }
  printf '%s\0' "$@" >"$work/want"
  cmp -s "$work/argv" "$work/want" ||
    { fail "recorded $(tr '\0' '|' <"$work/argv"), expected $(tr '\0' '|' <"$work/want")"; return 1; }
  rm -f "$work/argv"
}

# Names of each kind a shell would take apart, each file in turn from the top of the list: each
# reaches the editor whole, as the one last word after the variable's own words, which are split
# at blanks and nothing else.
f4_hands_over_the_exact_path() {
  fixture
  local names=("spacja w nazwie.txt" 'dollar$HOME`id`.txt' "quote'\"s.txt" $'nl\nline.txt'
               $'raw\xff.txt' 'back\slash.txt' '日本.txt' alpha.txt beta.txt)
  local -A left=()
  local n i words
  # Empty, so that picking one again after the editor leaves the keys with the list.
  for n in "${names[@]}"; do
    : >"$work/fix/$n"
    left["$work/fix/$n"]=1
  done
  start EDITOR="$work/bin/rec  --flag '\$x' \"y z\""
  tm_keys Home
  for ((i = 1; i <= ${#names[@]}; i++)); do
    tm_status "$i/12" || fail "entry $i not selected: $(status)"
    tm_keys F4
    tm_until 30 test -e "$work/argv" || { fail "nothing was started on entry $i"; break; }
    mapfile -d '' -t words <"$work/argv"
    rm -f "$work/argv"
    [ "${#words[@]}" = 6 ] && [ "${words[0]}" = rec ] && [ "${words[1]}" = --flag ] &&
      [ "${words[2]}" = "'\$x'" ] && [ "${words[3]}" = '"y' ] && [ "${words[4]}" = 'z"' ] ||
      fail "entry $i: the words are $(printf '%s|' "${words[@]}")"
    [ -n "${left[${words[5]}]:-}" ] || fail "entry $i: no such file is '${words[5]}'"
    unset 'left[${words[5]}]'
    back
    tm_keys Down
  done
  [ ${#left[@]} = 0 ] || fail "never handed over: ${!left[*]}"
  tm_keys F10
  ended0
}

# After the editor the pane shows the file as it is now, and the list the same entry; VISUAL
# comes before EDITOR.
f4_shows_the_file_as_it_now_is() {
  fixture
  start VISUAL="$work/bin/edit" EDITOR=/nonexistent
  # In one go: F4 waits for the list to have moved.
  tm_keys Down F4
  recorded rec "$work/fix/beta.txt"
  tm_wait "Nazwa pliku: beta.txt" || fail "the file was not shown"
  tm_wait "po edycji" || fail "the pane does not show the file as it is now"
  tm_wait "Rozmiar w bajtach: 17" || fail "the size line is not the new one"
  tm_status "2/5  17 B" || fail "another entry selected, or its facts old: $(status)"
  tm_keys F10
  ended0
}

# F3 in the pane too, with the pager's own words; the programs taken when no variable is set:
# less before more, nano before vi, each when it is there.
f3_and_the_programs_taken_by_default() {
  fixture
  start PAGER="$work/bin/rec -R"
  tm_keys BTab
  tm_status "Tab lista" || fail "the pane did not take the keys"
  tm_keys F3
  recorded rec -R "$work/fix/alpha.txt"
  back
  tm_keys F10
  ended0
  binwith "$work/b1" less more vi
  binwith "$work/b2" more nano vi
  start PATH="$work/b1"
  tm_keys F3
  recorded less "$work/fix/alpha.txt"
  back
  tm_keys F4
  recorded vi "$work/fix/alpha.txt"
  back
  tm_keys F10
  ended0
  start PATH="$work/b2"
  tm_keys F3
  recorded more "$work/fix/alpha.txt"
  back
  tm_keys F4
  recorded nano "$work/fix/alpha.txt"
  back
  tm_keys F10
  ended0
}

# On a folder, [..] and the drive, F3 and F4 start nothing: the key after them is taken with
# nothing recorded before it.
nothing_on_a_folder() {
  fixture
  start EDITOR="$work/bin/rec" PAGER="$work/bin/rec"
  local place
  for place in 3 4 5; do
    tm_keys End
    [ "$place" -lt 5 ] && tm_keys Up
    [ "$place" -lt 4 ] && tm_keys Up
    tm_status "$place/5" || fail "entry $place not selected: $(status)"
    tm_keys F4 F3 Home
    tm_status "1/5" || fail "the key after them was not taken: $(status)"
    [ -e "$work/argv" ] && fail "something was started on entry $place"
  done
  tm_keys F10
  ended0
}

# A program that cannot be started: the status row names it and says why until the next key,
# and the program goes on in its screen.
a_program_that_cannot_start_is_named() {
  fixture
  : >"$work/bin/plain"
  mkdir -p "$work/empty"
  local key env want
  while IFS='|' read -r key env want; do
    start "$env" PATH="$work/empty"
    tm_keys "$key"
    tm_status "$want" || fail "$env: the row says '$(status)'"
    [ "$(tmx display-message -p -t t '#{alternate_on}#{mouse_any_flag}')" = 11 ] ||
      fail "$env: the terminal is not the program's again"
    tm_keys Down
    tm_status "2/5" || fail "$env: the next key was not taken: $(status)"
    statusshows "Nie można" && fail "$env: the message stayed"
    tm_keys F10
    ended0
  done <<CASES
F4|EDITOR=$work/nothere -w|Nie można uruchomić „$work/nothere”: nie ma takiego programu
F4|EDITOR=$work/bin/plain|Nie można uruchomić „$work/bin/plain”: brak uprawnień do jego uruchomienia
F4|EDITOR=zażółć|Nie można uruchomić „zażółć”: nie ma takiego programu
F4|VISUAL= |Nie można uruchomić „nano” ani „vi”: nie ma takiego programu
F3|PAGER=|Nie można uruchomić „less” ani „more”: nie ma takiego programu
F4|EDITOR=$(printf 'x %.0s' {1..70})|Nie można uruchomić „\$EDITOR”: polecenie jest za długie
CASES
}

# An interactive shell in the pane, with job control, to start the program from.
shell() {
  tm_session 120 36 "cd $work/fix && env TERM=screen-256color PS1='ready> ' EDITOR=$work/bin/ask bash --norc --noprofile -i"
  tm_wait "ready>" || fail "no shell"
}
run() {
  tm_bytes "$1"
  tm_keys Enter
}
# The state of the program (R, S, T...) and of the editor it started.
progstate() { awk '{print $3}' "/proc/$(tm_child)/stat" 2>/dev/null; }
editorstate() {
  local kid
  kid=$(cat /proc/"$(tm_child)"/task/*/children 2>/dev/null | awk '{print $1}')
  [ -n "$kid" ] && awk '{print $3}' "/proc/$kid/stat" 2>/dev/null
}
bothstopped() { [ "$(progstate)$(editorstate)" = TT ]; }

# While the editor runs, Ctrl+C is the editor's and SIGTERM waits for it; Ctrl+Z stops both,
# as a job, and fg goes on with both.
signals_while_the_editor_runs() {
  fixture
  start EDITOR="$work/bin/ask"
  tm_keys F4
  tm_wait "edytor>" || fail "the editor did not start"
  tm_keys C-c
  back
  [ -e "$work/argv" ] && fail "the editor was not ended by Ctrl+C"
  [ -z "$(cat "$work/rc" 2>/dev/null)" ] || fail "the program ended with the editor"
  tm_keys F4
  tm_wait "edytor>" || fail "the editor did not start again"
  kill -TERM "$(tm_child)"
  tm_bytes "raz"
  tm_keys Enter
  recorded rec raz "$work/fix/alpha.txt"
  ended0
  shell
  run "$(printf '%q' "$prog")"
  tm_wait "alpha.txt" || fail "not started from the shell"
  tm_keys Tab F4
  tm_wait "edytor>" || fail "the editor did not start from the shell"
  tm_keys C-z
  tm_until 30 bothstopped || fail "not both stopped: $(progstate) $(editorstate)"
  tm_wait "Stopped" || fail "the shell did not see the job stop"
  run fg
  tm_until 30 test "$(progstate)" != T || fail "fg did not go on"
  tm_bytes "dwa"
  tm_keys Enter
  recorded rec dwa "$work/fix/alpha.txt"
  tm_wait "alpha.txt" || fail "the program's screen did not come back"
  tm_keys F10
  tm_wait "ready>" || fail "no prompt after the end"
  run "echo rc=\$?"
  tm_wait "rc=0" || fail "exit code not 0"
}

# An editor as a full-screen one leaves the terminal while it runs: raw modes, no echo, its own
# screen with the mouse reported; it starts a program of its own and waits, both their pids in
# $work/pids once it is ready. With NOHUP set it ignores SIGHUP, and so does what it started.
mkhold() {
  cat >"$work/bin/hold" <<HOLD
#!/bin/sh
[ -n "\$NOHUP" ] && trap '' HUP
stty raw -echo
printf '\033[?1049h\033[?1000hedytor trzyma'
sleep 600 &
echo "\$\$ \$!" >"$work/pids.part"
$(command -v mv) "$work/pids.part" "$work/pids"
wait
HOLD
  chmod +x "$work/bin/hold"
  rm -f "$work/pids"
}

gone() { ! kill -0 "$1" 2>/dev/null; }
# The terminal's foreground is the process group of the pane's shell, which started the program.
shellhasterminal() {
  local pid
  pid=$(tm_pid)
  [ -n "$pid" ] && [ "$(ps -o tpgid= -p "$pid" | tr -d ' ')" = "$(ps -o pgid= -p "$pid" | tr -d ' ')" ]
}

# A signal that ends the program while the editor runs ends the editor too, with what it started,
# also where they ignore SIGHUP; the shell gets the terminal back in the modes it had, on its own
# screen, and sees the signal. A fault signal sent by another process is one of them.
an_ending_signal_ends_the_editor_too() {
  fixture
  mkhold
  local sig nohup want pids p
  while read -r sig nohup; do
    rm -f "$work/pids"
    tm_start 120 36 "$work/fix" bash -c 'ulimit -c 0; exec "$@"' - \
      env -u PAGER -u VISUAL EDITOR="$work/bin/hold" NOHUP="${nohup#-}" "$prog"
    tm_wait "alpha.txt" || { fail "$sig: no list"; continue; }
    tm_keys Tab
    tm_until 30 listkeys || { fail "$sig: the list did not take the keys"; continue; }
    tm_keys F4
    tm_until 30 test -s "$work/pids" || { fail "$sig: the editor did not start"; continue; }
    tm_wait "edytor trzyma" || fail "$sig: the editor's screen is not up"
    read -ra pids <"$work/pids"
    kill -s "$sig" "$(tm_child)" || { fail "$sig: no program"; continue; }
    tm_ended || { fail "$sig: the program did not end"; continue; }
    want=$((128 + $(kill -l "$sig")))
    [ "$(cat "$work/rc")" = "$want" ] || fail "$sig: exit code $(cat "$work/rc"), expected $want"
    for p in "${pids[@]}"; do
      tm_until 30 gone "$p" || fail "$sig${nohup#-}: $p still runs: $(ps -o pid=,stat=,args= -p "$p")"
    done
    shellhasterminal || fail "$sig: the terminal's foreground is not the shell's"
    tm_restored || fail "$sig: terminal not restored"
  done <<CASES
USR1 -
ABRT -
PIPE -
RTMIN+3 -
SEGV -
USR2 1
CASES
}

# TEST_FILTER (a pattern) runs only the cases whose names match it.
for t in f4_hands_over_the_exact_path f4_shows_the_file_as_it_now_is \
         f3_and_the_programs_taken_by_default nothing_on_a_folder \
         a_program_that_cannot_start_is_named signals_while_the_editor_runs \
         an_ending_signal_ends_the_editor_too; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "launch.$t"
  $t
  tend
done

tsummary
