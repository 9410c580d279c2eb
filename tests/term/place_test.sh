#!/usr/bin/env bash
# Where one is, through tmux: in the folders of /proc/PID/net whose names the kernel looks up anew
# on every walk (stat, dev_snmp6, netfilter), the status row and the title name the folder shown,
# started there or entered from the parent, and Backspace goes up from it.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"

tm_browser

# This script's own network folders: they stay while it runs.
net=/proc/$$/net

# The status row (the terminal's last row) begins with the path, two cells before what follows.
statusat() { tm_screen | tail -1 | grep -qF -- " $1  "; }
titleis() { [ "$(tm_title)" = "Trelmowa wersja 1.1 - $1" ]; }
shownat() {
  tm_until 30 statusat "$1" || fail "$2: the status row does not name $1: $(tm_screen | tail -1)"
  tm_until 30 titleis "$1" || fail "$2: the title is '$(tm_title)'"
}

# Started in the folder, up to its parent with Backspace, and back in by Enter on the folder left.
folders_that_the_kernel_looks_up_anew() {
  local name seen=0
  for name in stat dev_snmp6 netfilter; do
    [ -d "$net/$name" ] || continue
    seen=1
    tm_start 150 30 "$net/$name" "$prog"
    tm_wait "Trelmowa wersja 1.1" || fail "$name: no title bar"
    shownat "$net/$name" "$name, started there"
    tm_keys Tab
    tm_keys BSpace
    tm_wait "[$name]" || fail "$name: Backspace did not go up"
    shownat "$net" "$name, gone up"
    tm_keys Enter
    tm_gone "[$name]" || fail "$name: the folder left was not selected"
    shownat "$net/$name" "$name, entered from the parent"
    tm_keys M-F4
    ended0
  done
  [ "$seen" = 1 ] || echo "no $net/stat: nothing to check"
}

for t in folders_that_the_kernel_looks_up_anew; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "place.$t"
  $t
  tend
done

tsummary
