#!/usr/bin/env bash
# --last-dir FILE, through tmux: an end by the user or by SIGTERM writes the folder shown into
# FILE, byte for byte with no newline, in place of what it held; another end writes nothing.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"
. "$TOP/tests/term/cmdlib.sh"

tm_browser

# FILE holds exactly the text given.
holds() { [ -f "$1" ] && [ "$(od -An -c "$1")" = "$(printf '%s' "$2" | od -An -c)" ]; }

ends_by_the_user() {
  local key
  for key in F10 C-q C-c M-F4; do
    rm -rf "$work/fix" && mkdir -p "$work/fix/Łódź sub"
    printf 'stare' >"$work/last"
    tm_start 100 30 "$work/fix" "$prog" --last-dir "$work/last"
    tm_wait "[Łódź sub]" || { fail "$key: not started"; continue; }
    tm_keys M-c
    tm_bytes "Łódź sub"
    tm_keys Enter
    tm_until 10 wherest "$work/fix/Łódź sub" || fail "$key: not in the folder"
    tm_keys "$key"
    ended0
    holds "$work/last" "$work/fix/Łódź sub" || fail "$key: FILE holds $(od -c "$work/last" | head -2)"
    ls "$work" | grep -q '\.new$' && fail "$key: a new file left beside it"
  done
}

a_relative_file_and_sigterm() {
  mkdir -p "$work/fix/sub" "$work/shell"
  tm_start 100 30 "$work/shell" "$prog" --last-dir out "$work/fix/sub"
  tm_wait "[..]" || fail "not started"
  tm_until 10 wherest "$work/fix/sub" || fail "not in sub"
  local pid
  pid=$(tm_child)
  [ -n "$pid" ] && kill -TERM "$pid"
  tm_ended || fail "SIGTERM did not end it"
  holds "$work/shell/out" "$work/fix/sub" || fail "FILE is not beside the shell: $(ls -R "$work")"
}

# A FILE that cannot be written: the end is the user's all the same, and once the terminal is
# given back the program says why the shell will find no folder.
a_file_that_cannot_be_written() {
  mkdir -p "$work/fix"
  tm_start 100 30 "$work/fix" "$prog" --last-dir "$work/none/last"
  tm_wait "[..]" || fail "not started"
  tm_keys F10
  ended0
  tm_wait "last-dir $work/none/last: nie zapisano folderu" 10 || fail "not said: $(tm_screen | grep -v '^$')"
}

for t in ends_by_the_user a_relative_file_and_sigterm a_file_that_cannot_be_written; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "lastdir.$t"
  rm -rf "$work/fix"  # each case makes its own fixture
  $t
  tend
done
tsummary
