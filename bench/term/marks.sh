#!/usr/bin/env bash
# The folder list's marks and colours at a million entries: the answer to keys in a folder where
# the entries are of every kind the rows mark (executables, links, orphaned links, FIFOs) beside
# plain files, with the colours of dircolors' defaults on. Each page of rows a key brings reads
# the facts of those rows alone. Each round is a new process.
#   bench/term/marks.sh [ROUNDS]   (5 by default; installs python3 when missing;
#   TREL_EXE=PROGRAM measures another build)
set -eu
TOP=$(cd "$(dirname "$0")/../.." && pwd)
. "$TOP/bench/lib/bench.sh"
rounds=${1:-5}
case $rounds in *[!0-9]* | "" | 0) echo "usage: bench/term/marks.sh [ROUNDS]" >&2; exit 2 ;; esac
export LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
samples=$work/samples

needs python3 || { echo "bench: could not install python3" >&2; exit 1; }
if [ -n "${TREL_EXE:-}" ]; then
  exe=$TREL_EXE
else
  "$TOP/scripts/build" host >&2
  exe=$TOP/build/host/trelmowa
fi

# A million entries plik000000.txt...: of every ten, one executable and one link to a file; of
# every hundred, one orphaned link and one FIFO. Made once, as the other benches' folders are.
files=1000000
dir=$benchroot/kinds-$files
if [ ! -f "$dir.made" ]; then
  echo "bench: making $dir ($files entries of every kind)" >&2
  rm -rf "$dir"
  mkdir -p "$dir"
  python3 - "$dir" "$files" <<'PY'
import os, sys
d, n = sys.argv[1], int(sys.argv[2])
os.chdir(d)
for i in range(n):
    name = "plik%06d.txt" % i
    if i % 100 == 3:
        os.symlink("nothere", name)
    elif i % 100 == 4:
        os.mkfifo(name)
    elif i % 10 == 2:
        os.symlink("plik000000.txt", name)
    else:
        os.close(os.open(name, os.O_CREAT | os.O_WRONLY, 0o755 if i % 10 == 1 else 0o644))
PY
  touch "$dir.made"
fi

# Down, Up (the same rows), Page Down, End, Home (a new page of rows each), from the list.
keys='\x1b[B,\x1b[A,\x1b[6~,\x1b[4~,\x1b[1~'
keyrounds=4
cols=120
rows=40
for r in $(seq "$rounds"); do
  line=$(env -u LS_COLORS -u NO_COLOR python3 "$TOP/bench/term/ptyrun.py" --dir "$dir" \
    --marker plik000000.txt --setup '\t' --keys "$keys" --rounds "$keyrounds" --limit 300 \
    --cols "$cols" --rows "$rows" "$exe") ||
    { echo "bench: round $r could not be measured" >&2; exit 1; }
  echo "$r $line" >>"$samples"
done
of() {
  awk -v k="$1" '{ for (i = 2; i <= NF; i++) if (index($i, k "=") == 1) print substr($i, length(k) + 2) }' \
    "$samples" | spread
}
echo "bench/term/marks.sh: terminal ${cols}x$rows, $rounds round$([ "$rounds" = 1 ] || echo s) in $dir;" \
  "$(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores"
echo "keys Down, Up, Page Down, End, Home, each $keyrounds times a run; median [lowest-highest] n=ROUNDS"
printf '  %-30s %-22s %-22s\n' "first screen ms" "key median ms" "key max ms"
printf '  %-30s %-22s %-22s\n' "$(shown "$(of first_ms)" 1)" "$(shown "$(of key_median_ms)" 2)" \
  "$(shown "$(of key_max_ms)" 2)"
echo "goal: every key under 1 ms"
