#!/usr/bin/env bash
# The keys and mouse reports tmux sends, as the terminal front-end decodes them, typed as a person
# would; and the terminal restored when the program ends.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"

prog=$BIN/tests/keyecho_prog
[ -x "$prog" ] || { echo "keyecho_prog is not built"; echo "[  FAILED  ] 1 tests"; exit 1; }

tcase keys.tmux_keys_decoded
tm_start 80 40 "$work" "$prog"
tm_wait "keyecho ready" || fail "never started"
seq=0
# tmux key name, what the front-end must make of it (vk mods ch)
while read -r name want; do
  seq=$((seq + 1))
  case $name in
    bytes:*) tm_bytes "$(printf "${name#bytes:}")" ;;
    *) tm_keys "$name" ;;
  esac
  tm_wait "$seq: $want" 20 || fail "$name: expected '$seq: $want'"
done <<'KEYS'
Enter key 13 0 13
Tab key 9 0 9
BTab key 9 1 9
BSpace key 8 0 8
DC key 46 0 0
F2 key 113 0 0
F6 key 117 0 0
F8 key 119 0 0
Escape key 27 0 27
Up key 38 0 0
Down key 40 0 0
Left key 37 0 0
Right key 39 0 0
Home key 36 0 0
End key 35 0 0
PPage key 33 0 0
NPage key 34 0 0
a char 65 0 97
Z char 90 1 90
Space char 32 0 32
. char 190 0 46
[ char 219 0 91
ą char 65 0 185
Ł char 76 1 163
ż char 90 0 191
ф refused
bytes:\xc1\x81 refused
bytes:\xc0\x80 refused
bytes:\e[<0;11;4M mouse 0 0 10 3
bytes:\e[<0;11;4m mouse 1 0 10 3
KEYS
tm_keys M-F4
tm_ended 20 || fail "Alt+F4 did not end it"
[ "$(cat "$work/rc" 2>/dev/null)" = 0 ] || fail "exit code $(cat "$work/rc" 2>/dev/null)"
tm_restored || fail "terminal not restored"
tm_wait "keyecho ended" 5 || fail "the text printed after the end is not on the normal screen"
tend

# The terminal as the program found it, in settings of the person's own that no default has, by
# each way of ending on a signal: SIGTERM closes (exit 0, the program's own end, which prints
# after it), any other ending signal gives the terminal back from its handler.
tcase keys.sigterm_restores_terminal
while read -r sig rc; do
  TM_STTY='intr ^G -ixon -echoctl' tm_start 80 24 "$work" "$prog"
  tm_wait "keyecho ready" || { fail "$sig: never started"; continue; }
  [ "$(cut -d: -f5 "$work/stty.before")" = 7 ] || fail "$sig: the settings were not the person's own"
  pid=$(tm_child)
  [ -n "$pid" ] && kill -s "$sig" "$pid" || { fail "$sig: no process"; continue; }
  tm_ended 20 || { fail "$sig: did not end it"; continue; }
  [ "$(cat "$work/rc")" = "$rc" ] || fail "$sig: exit code $(cat "$work/rc"), expected $rc"
  tm_restored || fail "$sig: terminal not restored"
  [ "$rc" = 0 ] && { tm_wait "keyecho ended" 5 || fail "$sig: nothing printed after the end"; }
done <<SIGS
TERM 0
USR1 138
SIGS
tend

tsummary
