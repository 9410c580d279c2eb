#!/usr/bin/env bash
# The terminal front-end's figures beside nnn's and mc's, on the same folders and terminal size:
# first full screen after the command (10,000 and 100,000 entries), time to answer a key in a
# list of 100,000, resident memory there. Installs nnn and mc (and python3, which drives the
# pseudo-terminal) when they are missing.
#   bench/term/run.sh [rounds]
set -eu
TOP=$(cd "$(dirname "$0")/../.." && pwd)
rounds=${1:-5}
fix=${TREL_BENCH_DIR:-/tmp/trelbench}
export LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

missing=()
for p in nnn mc python3; do command -v "$p" >/dev/null || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "bench: installing ${missing[*]}" >&2
  as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null 2>&1 ||
    { as_root apt-get update -qq && as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; } ||
    echo "bench: could not install ${missing[*]}; their columns stay empty" >&2
fi
exe=${TREL_EXE:-$TOP/build/host/trelmowa}
[ -x "$exe" ] || "$TOP/scripts/build" host >&2

# Folders of 10,000 files, and of 100,000 files with 200 folders.
mkfix() {
  local dir=$1 files=$2 dirs=$3
  [ -f "$dir/.done" ] && return
  rm -rf "$dir"
  mkdir -p "$dir"
  python3 - "$dir" "$files" "$dirs" <<'PY'
import os, sys
d, n, m = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
for i in range(n):
    os.close(os.open(os.path.join(d, "f%06d.dat" % i), os.O_CREAT | os.O_WRONLY, 0o644))
for i in range(m):
    os.mkdir(os.path.join(d, "katalog%03d" % i))
PY
  touch "$dir/.done"
}
mkfix "$fix/n10k" 10000 0
mkfix "$fix/n100k" 100000 200

# The keys as a terminal sends them in its normal mode, and in the application mode that nnn
# and mc switch it to.
normal='\x1b[B,\x1b[A,\x1b[6~,\x1b[4~,\x1b[1~'
appmode='\x1bOB,\x1bOA,\x1b[6~,\x1bOF,\x1bOH'
# name: command, marker of its first full screen per folder, keys to get to the list first
run() {
  local dir=$1 marker=$2 setup=$3 keys=$4
  shift 4
  HOME=$home python3 "$TOP/bench/term/ptyrun.py" --dir "$dir" --marker "$marker" --setup "$setup" --keys "$keys" \
    --rounds 4 --cols 120 --rows 40 "$@"
}
median() { sort -n | awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]; else print "-"}'; }
field() { tr ' ' '\n' | sed -n "s/^$1=//p"; }

measure() {
  local name=$1 marker10=$2 marker100=$3 prep=$4 keys=$5
  shift 5
  command -v "$1" >/dev/null || [ -x "$1" ] || { printf '%-10s %12s\n' "$name" "not installed"; return; }
  local f10=() f100=() lat="" mem="" line
  for _ in $(seq "$rounds"); do
    line=$(run "$fix/n10k" "$marker10" "" "" "$@")
    f10+=("$(echo "$line" | field first_ms)")
    line=$(run "$fix/n100k" "$marker100" "" "" "$@")
    f100+=("$(echo "$line" | field first_ms)")
  done
  line=$(run "$fix/n100k" "$marker100" "$prep" "$keys" "$@")
  printf '%-10s %12s %12s %12s %12s %10s %10s\n' "$name" \
    "$(printf '%s\n' "${f10[@]}" | median)" "$(printf '%s\n' "${f100[@]}" | median)" \
    "$(echo "$line" | field key_median_ms)" "$(echo "$line" | field key_max_ms)" \
    "$(echo "$line" | field rss_kb | awk '{printf "%.1f", $1 / 1024}')" \
    "$(echo "$line" | field hwm_kb | awk '{printf "%.1f", $1 / 1024}')"
}

echo "terminal 120x40, $rounds rounds (medians); folders in $fix"
printf '%-10s %12s %12s %12s %12s %10s %10s\n' program "first 10k ms" "first 100k ms" "key med ms" \
  "key max ms" "RSS MB" "peak MB"
# Trelmowa starts with the focus in the view pane: Tab takes it to the list before the keys.
measure trelmowa "f000000.dat" "f000000.dat" '\t' "$normal" "$exe"
measure nnn "f000000.dat" "katalog000" "" "$appmode" nnn
measure mc "f000000.dat" "katalog000" "" "$appmode" mc -u
