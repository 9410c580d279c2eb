#!/usr/bin/env bash
# A terminal program in the runtime's frame, through tmux: a fault is a runtime error reported on
# the terminal given back; a fault signal another process sends ends it as that signal.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"

prog=$BIN/tests/faulter_prog
[ -x "$prog" ] || { echo "faulter_prog is not built"; echo "[  FAILED  ] 1 tests"; exit 1; }

# What is done to it (a key, or kill -SIGNAL), its exit code, and what the screen then shows
# (- for no report). A stack that runs out is met on the handler's own stack. Cores are not made.
faults_and_sent_signals() {
  local how rc report
  while read -r how rc report; do
    tm_start 80 24 "$work" bash -c 'ulimit -c 0; exec "$0"' "$prog"
    tm_wait "faulter ready" || { fail "$how: not started"; continue; }
    case $how in
      -*) kill "$how" "$(tm_child)" || { fail "$how: no process"; continue; } ;;
      *) tm_bytes "$how" ;;
    esac
    tm_ended || { fail "$how: did not end"; continue; }
    [ "$(cat "$work/rc")" = "$rc" ] || fail "$how: exit code $(cat "$work/rc"), expected $rc"
    if [ "$report" = - ]; then
      tm_shows "Runtime error" && fail "$how: a runtime error was reported"
    else
      tm_wait "$report" 5 || fail "$how: no '$report' on the screen"
    fi
    tm_restored || fail "$how: terminal not restored"
  done <<CASES
w 216 Runtime error 216 at \$
s 202 Runtime error 202 at \$
-SEGV 139 -
-FPE 136 -
CASES
}

for t in faults_and_sent_signals; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "fault.$t"
  $t
  tend
done
tsummary
