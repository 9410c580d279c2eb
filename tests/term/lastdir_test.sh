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

for t in ends_by_the_user a_relative_file_and_sigterm; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "lastdir.$t"
  rm -rf "$work/fix"  # each case makes its own fixture
  $t
  tend
done
tsummary
