# Shared by the terminal tests: a private tmux server, a program started in a pane of a given size,
# keys typed into it, the screen read back, polling for what is expected, gtest-style counting.
# Sourced; needs BIN (build/host) set by the test.

export LANG=C.UTF-8 LC_ALL=C.UTF-8
nstart=0
sock="trelterm$$-0"
tmx() { tmux -L "$sock" -f /dev/null "$@"; }
work=$(mktemp -d)
trap 'tmx kill-server 2>/dev/null; rm -rf "$work"' EXIT

# tm_browser: the browser of the build in $prog; a test script without it fails.
tm_browser() {
  prog=$BIN/trelmowa
  [ -x "$prog" ] && return
  echo "no browser at $prog: it did not build"
  echo "[  PASSED  ] 0 tests."
  echo "[  FAILED  ] 1 test, listed below:"
  echo "[  FAILED  ] browser.built"
  exit 1
}

# tm_start COLS ROWS DIR CMD...: runs CMD in DIR inside a fresh pane; afterwards its exit code and
# the terminal settings before and after are in $work (rc, stty.before, stty.after). TM_STTY, if
# set, are stty's words for the settings the pane has before.
tm_start() {
  local cols=$1 rows=$2 dir=$3
  shift 3
  rm -f "$work/rc" "$work/stty.before" "$work/stty.after"
  printf '%q ' "$@" >"$work/cmd"
  cat >"$work/run.sh" <<RUN
${TM_STTY:+stty $TM_STTY}
stty -g >"$work/stty.before"
cd "$dir" && $(cat "$work/cmd")
rc=\$?
stty -g >"$work/stty.after"
echo "ended with \$rc"
echo \$rc >"$work/rc"
sleep 600
RUN
  tm_session "$cols" "$rows" "env TERM=screen-256color bash $work/run.sh"
}

# tm_session COLS ROWS COMMAND: a fresh tmux server of its own with one pane of that size running
# COMMAND (a shell command line), and no status line of tmux's in it.
tm_session() {
  tmx kill-server 2>/dev/null
  nstart=$((nstart + 1))
  sock="trelterm$$-$nstart"
  tmx -u new-session -d -s t -x "$1" -y "$2" "$3"
  tmx set-option -t t status off >/dev/null
}

tm_keys() { tmx send-keys -t t "$@"; }
tm_bytes() { tmx send-keys -t t -l "$1"; }
# tm_paste FILE: the file's bytes typed into the pane as they are, in one go.
tm_paste() { tmx load-buffer -b in "$1" && tmx paste-buffer -d -r -b in -t t; }
tm_screen() { tmx capture-pane -p -t t 2>/dev/null; }
tm_title() { tmx display-message -p -t t '#{pane_title}'; }
tm_pid() { tmx display-message -p -t t '#{pane_pid}' 2>/dev/null; }
tm_resize() { tmx resize-window -t t -x "$1" -y "$2"; }

# tm_until SECONDS COMMAND...: polls until COMMAND succeeds; 1 when it never does in SECONDS.
tm_until() {
  local limit=$1 start=$SECONDS
  shift
  while [ $((SECONDS - start)) -lt "$limit" ]; do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

tm_shows() { tm_screen | grep -qF -- "$1"; }
tm_lacks() { ! tm_shows "$1"; }

# tm_wait TEXT [SECONDS]: polls the screen until TEXT shows (fixed string); 1 when it never does.
tm_wait() { tm_until "${2:-30}" tm_shows "$1"; }

# tm_gone TEXT [SECONDS]: polls until TEXT is no longer on the screen.
tm_gone() { tm_until "${2:-30}" tm_lacks "$1"; }

# tm_ended [SECONDS]: waits for the program's end; its exit code is then in $(cat $work/rc).
tm_ended() { tm_until "${1:-30}" test -s "$work/rc"; }

# The terminal is restored: same stty settings as before and the normal screen back.
tm_restored() {
  cmp -s "$work/stty.before" "$work/stty.after" || { echo "stty differs: $(cat "$work/stty.before") / $(cat "$work/stty.after")"; return 1; }
  [ "$(tmx display-message -p -t t '#{alternate_on}')" = 0 ] || { echo "still on the alternate screen"; return 1; }
  [ "$(tmx display-message -p -t t '#{cursor_flag}')" = 1 ] || { echo "cursor hidden"; return 1; }
  [ "$(tmx display-message -p -t t '#{mouse_any_flag}#{mouse_sgr_flag}')" = 00 ] || { echo "mouse reporting left on"; return 1; }
}

# The cell where TEXT first shows: "x y", 0-based; columns are characters (the locale is UTF-8).
tm_find() {
  local y=0 line before
  while IFS= read -r line; do
    if [[ $line == *"$1"* ]]; then
      before=${line%%"$1"*}
      echo "${#before} $y"
      return
    fi
    y=$((y + 1))
  done < <(tm_screen)
}

# The pid of the program started in the pane (the child of its shell).
tm_child() {
  local p
  p=$(tm_pid)
  [ -n "$p" ] && cat /proc/"$p"/task/*/children 2>/dev/null | awk '{print $1; exit}'
}

# ended0 [SECONDS]: the program ends, with exit code 0 and the terminal as it was.
ended0() {
  tm_ended "${1:-30}" || { fail "did not end"; return; }
  [ "$(cat "$work/rc")" = 0 ] || fail "exit code $(cat "$work/rc"), expected 0"
  tm_restored || fail "terminal not restored"
}

# Counting as gtest does, so scripts/test reads it the same way.
npass=0
failures=()
tcase() { current=$1; casefailed=0; echo "[ RUN      ] $current"; }
fail() {
  echo "$current: $*"
  casefailed=1
}
tend() {
  if [ "$casefailed" = 0 ]; then
    npass=$((npass + 1))
    echo "[       OK ] $current"
  else
    failures+=("$current")
    echo "[  FAILED  ] $current"
    echo "--- screen:"
    tm_screen
    echo "---"
  fi
}
tsummary() {
  echo "[  PASSED  ] $npass tests."
  if [ ${#failures[@]} -gt 0 ]; then
    echo "[  FAILED  ] ${#failures[@]} tests, listed below:"
    for f in "${failures[@]}"; do echo "[  FAILED  ] $f"; done
    exit 1
  fi
  exit 0
}
