#!/usr/bin/env bash
# scripts/run as a user starts it, in tmux: it builds what is missing of the program and starts it
# in the folder it was called from, in UTF-8 even where the locale named is not on the machine.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
. "$TOP/tests/term/tmux.sh"

starts_in_the_callers_folder_in_utf8() {
  mkdir -p "$work/tu"
  printf 'tu\r\n' >"$work/tu/zażółć.txt"
  tm_start 100 30 "$work/tu" env -u LC_ALL -u LC_CTYPE LANG=xx_YY.UTF-8 "$TOP/scripts/run"
  tm_wait "zażółć.txt" 600 || fail "the caller's folder not listed in UTF-8"
  tm_keys M-F4
  ended0
}

for t in starts_in_the_callers_folder_in_utf8; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "run.$t"
  $t
  tend
done
tsummary
