#!/usr/bin/env bash
# Finding and following at a million entries, Trelmowa beside nnn: the keys of a filter in the
# mixed million of Polish names, on every core and on two; the keys of the list while another
# program adds and removes a thousand files a second in the folder, with the peak memory after a
# minute of it; and a full re-read (Ctrl+R) beside the first screen. Each figure says how many
# rounds it comes from.
#   bench/term/find.sh [ROUNDS]   (5 by default; installs nnn and python3 when missing;
#   TREL_EXE=PROGRAM measures another build; CHURN_S=SECONDS the minute of churn, shorter)
set -eu
TOP=$(cd "$(dirname "$0")/../.." && pwd)
. "$TOP/bench/lib/bench.sh"
rounds=${1:-5}
case $rounds in *[!0-9]* | "" | 0) echo "usage: bench/term/find.sh [ROUNDS]" >&2; exit 2 ;; esac
export LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color
work=$(mktemp -d)
churner=
trap '[ -z "$churner" ] || kill "$churner" 2>/dev/null; wait; rm -rf "$work"' EXIT
home=$work/home
samples=$work/samples
mkdir "$home"

needs nnn python3 || echo "bench: could not install nnn or python3; what is missing stays empty" >&2
if [ -n "${TREL_EXE:-}" ]; then
  exe=$TREL_EXE
else
  "$TOP/scripts/build" host >&2
  exe=$TOP/build/host/trelmowa
fi
folders=200
plain=$(benchdir 1000000 "$folders")
mixed=$(benchmixed 1000000 "$folders")
churns=${CHURN_S:-60}
cols=120
rows=40
keyrounds=4
firstlimit=300
two=0,1  # the two cores of a laptop

# The filter: / opens it (untimed), then l, o, d, z, each timed, the first included; Esc drops it
# after each round. nnn's / is its filter too.
filter='l,o,d,z'
esc='\x1b'
# The list's keys as run.sh sends them: Down, Up, Page Down, End, Home.
normal='\x1b[B,\x1b[A,\x1b[6~,\x1b[4~,\x1b[1~'
appmode='\x1bOB,\x1bOA,\x1b[6~,\x1bOF,\x1bOH'
# Ctrl+R with Down behind it in the same write: a re-read of the same folder changes nothing on
# the screen, so the Down that waits for it is what shows it done (Up, untimed, after each).
ctrlr='\x12\x1b[B'

pty() { HOME=$home python3 "$TOP/bench/term/ptyrun.py" --rounds "$keyrounds" --limit "$firstlimit" \
  --cols "$cols" --rows "$rows" "$@"; }

# Adds and removes a thousand files a second in the folder, each file living about a second, so
# that the folder keeps its size; what is left is removed at the end, and what a run broken off
# left is removed first.
churn() {
  find "$1" -maxdepth 1 -name 'zmiana_*.tmp' -delete
  python3 - "$1" <<'PY' &
import os, signal, sys, time
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
d = sys.argv[1]
made = []
i = 0
try:
    while True:
        t = time.perf_counter()
        for _ in range(100):
            p = os.path.join(d, "zmiana_%07d.tmp" % i)
            os.close(os.open(p, os.O_CREAT | os.O_WRONLY, 0o644))
            made.append(p)
            i += 1
        while len(made) > 1000:
            os.unlink(made.pop(0))
        time.sleep(max(0, 0.1 - (time.perf_counter() - t)))
finally:
    for p in made:
        try:
            os.unlink(p)
        except OSError:
            pass
PY
  churner=$!
}
unchurn() { kill -TERM "$churner" 2>/dev/null || true; wait "$churner" 2>/dev/null || true; churner=; }

load0=$(cut -d' ' -f1-3 /proc/loadavg)
for r in $(seq "$rounds"); do
  for cores in all two; do
    cpus=; [ "$cores" = all ] || cpus=$two
    line=$(pty --dir "$mixed" --marker agrest_0000000.txt --setup '\t,/' --keys "$filter" --after "$esc,/" \
      --cpus "$cpus" "$exe") || { echo "bench: round $r: the filter could not be measured" >&2; exit 1; }
    echo "filter-$cores trelmowa $r $line" >>"$samples"
    if command -v nnn >/dev/null; then
      line=$(pty --dir "$mixed" --marker folder000 --setup '/' --keys "$filter" --after "$esc,/" --cpus "$cpus" nnn) ||
        { echo "bench: round $r: nnn's filter could not be measured" >&2; exit 1; }
      echo "filter-$cores nnn $r $line" >>"$samples"
    fi
  done
  line=$(pty --dir "$plain" --marker plik000000.txt --setup '\t' --keys "$ctrlr" --between '\x1b[A' "$exe") ||
    { echo "bench: round $r: the re-read could not be measured" >&2; exit 1; }
  echo "reread trelmowa $r $line" >>"$samples"
  churn "$plain"
  line=$(pty --dir "$plain" --marker plik000000.txt --setup '\t' --settle "$churns" --keys "$normal" "$exe") ||
    { unchurn; echo "bench: round $r: the keys under churn could not be measured" >&2; exit 1; }
  echo "churn trelmowa $r $line" >>"$samples"
  if command -v nnn >/dev/null; then
    line=$(pty --dir "$plain" --marker folder000 --keys "$appmode" nnn) ||
      { unchurn; echo "bench: round $r: nnn's keys under churn could not be measured" >&2; exit 1; }
    echo "churn nnn $r $line" >>"$samples"
  fi
  unchurn
done
load1=$(cut -d' ' -f1-3 /proc/loadavg)

of() {
  awk -v n="$1" -v p="$2" -v k="$3" -v div="${4:-1}" '$1 == n && $2 == p {
      for (i = 4; i <= NF; i++) if (index($i, k "=") == 1) print substr($i, length(k) + 2) / div }' "$samples" |
    spread
}
# The peak after the churn against the first screen's resident memory, round by round.
grown() {
  awk '$1 == "churn" && $2 == "trelmowa" { for (i = 4; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
      if (v["hwm0_kb"] > 0) print v["hwm_kb"] / v["hwm0_kb"] }' "$samples" | spread
}
cpu=$(lscpu | sed -n 's/^Model name: *//p' | head -1)
echo "bench/term/find.sh: terminal ${cols}x$rows, $rounds round$([ "$rounds" = 1 ] || echo s); $cpu, $(nproc) cores;" \
  "load average $load0 at the start, $load1 at the end"
echo "each figure: median [lowest-highest] n=COUNT; each key $keyrounds times a run, a new process each run"
echo
echo "The filter in $mixed: / then l, o, d, z, each timed (the first key included), Esc after each round"
printf '  %-9s %-6s %-22s %-22s %-22s %s\n' program cores "first key ms" "key median ms" "key max ms" "peak MB"
for cores in all two; do
  for p in trelmowa nnn; do
    [ "$p" = trelmowa ] || command -v nnn >/dev/null || continue
    printf '  %-9s %-6s %-22s %-22s %-22s %s\n' "$p" "$([ "$cores" = all ] && nproc || echo 2)" \
      "$(shown "$(of "filter-$cores" "$p" key_first_ms)" 1)" "$(shown "$(of "filter-$cores" "$p" key_median_ms)" 1)" \
      "$(shown "$(of "filter-$cores" "$p" key_max_ms)" 1)" "$(shown "$(of "filter-$cores" "$p" hwm_kb 1024)" 1)"
  done
done
echo
echo "A full re-read in $plain: Ctrl+R (with a Down behind it), beside the first screen of the same run"
printf '  %-22s %s\n' "first screen ms" "Ctrl+R and Down ms"
printf '  %-22s %s\n' "$(shown "$(of reread trelmowa first_ms)" 1)" "$(shown "$(of reread trelmowa key_median_ms)" 1)"
echo
echo "The keys Down, Up, Page Down, End, Home in $plain while 1,000 files a second come and go"
echo "(Trelmowa after ${churns} s of it; nnn does not follow the disk, and is timed beside it)"
printf '  %-9s %-22s %-22s %-22s %s\n' program "key median ms" "key max ms" "peak MB" "peak / first screen's peak"
printf '  %-9s %-22s %-22s %-22s %s\n' trelmowa "$(shown "$(of churn trelmowa key_median_ms)" 1)" \
  "$(shown "$(of churn trelmowa key_max_ms)" 1)" "$(shown "$(of churn trelmowa hwm_kb 1024)" 1)" "$(shown "$(grown)" 2)"
command -v nnn >/dev/null && printf '  %-9s %-22s %-22s %s\n' nnn "$(shown "$(of churn nnn key_median_ms)" 1)" \
  "$(shown "$(of churn nnn key_max_ms)" 1)" "$(shown "$(of churn nnn hwm_kb 1024)" 1)"
echo
echo "goals: every filter key at most 10 ms on every core and on two; every key under churn at most 5 ms;" \
  "the peak after the churn within 10 % of the first screen's"
