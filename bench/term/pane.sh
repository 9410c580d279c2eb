#!/usr/bin/env bash
# The view pane of Trelmowa's terminal program: the time from Enter on a file to the drawn pane,
# for a 24 KB file of ASCII text and one of Polish UTF-8 text with the same lines (the pane holds
# the first 20,480 bytes of each). Each round is a new process, which shows a small file between
# two timed Enters so that each redraws the whole pane; the first Enter of a process stands
# apart, as what a new process pays.
#   bench/term/pane.sh [ROUNDS]   (10 by default; installs python3 when missing;
#   TREL_EXE=PROGRAM measures another build)
set -eu
TOP=$(cd "$(dirname "$0")/../.." && pwd)
. "$TOP/bench/lib/bench.sh"
rounds=${1:-10}
case $rounds in *[!0-9]* | "" | 0) echo "usage: bench/term/pane.sh [ROUNDS]" >&2; exit 2 ;; esac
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
cols=120
rows=40
enters=5  # timed Enters in each process
filebytes=24576

# Each kind in a folder of its own: the small file first in the list, then the measured one.
kinds=(ascii utf8)
declare -A line=(
  [ascii]="Zazolc gesla jazn. Pchnac w te lodz jeza lub osm skrzyn fig, a potem jeszcze raz."
  [utf8]="Zażółć gęślą jaźń. Pchnąć w tę łódź jeża lub ośm skrzyń fig, a potem jeszcze raz."
)
for k in "${kinds[@]}"; do
  mkdir -p "$work/$k"
  printf 'krotki\n' >"$work/$k/a_krotki.txt"
  while :; do printf '%s\n' "${line[$k]}"; done | head -c "$filebytes" >"$work/$k/b_plik.txt" || true
done

# From the pane, where the focus is at the start and after a file is shown: Tab to the list,
# Down to the file; Enter is timed; then the small file is shown and the list is back on the file.
down='\x1b[B' up='\x1b[A'
load0=$(cut -d' ' -f1-3 /proc/loadavg)
for r in $(seq "$rounds"); do
  # Each round starts with another kind, so that a drift of the machine weighs on both alike.
  turn=("${kinds[@]:$((r % 2))}" "${kinds[@]:0:$((r % 2))}")
  for k in "${turn[@]}"; do
    out=$(python3 "$TOP/bench/term/ptyrun.py" --dir "$work/$k" --marker a_krotki.txt \
      --setup "\\t,$down" --keys '\r' --between "\\t,$up,\\r,\\t,$down" --rounds "$enters" \
      --cols "$cols" --rows "$rows" "$exe") ||
      { echo "bench: round $r, $k: could not be measured" >&2; exit 1; }
    echo "$k $r $out" >>"$samples"
  done
done
load1=$(cut -d' ' -f1-3 /proc/loadavg)

of() {
  awk -v k="$1" -v f="$2" '$1 == k { for (i = 3; i <= NF; i++) if (index($i, f "=") == 1)
      print substr($i, length(f) + 2) }' "$samples" | spread
}
cpu=$(lscpu | sed -n 's/^Model name: *//p' | head -1)
echo "bench/term/pane.sh: terminal ${cols}x$rows, $rounds round$([ "$rounds" = 1 ] || echo s), interleaved; $cpu, $(nproc) cores;" \
  "load average $load0 at the start, $load1 at the end"
echo "Enter on a file of $filebytes bytes to the drawn pane, ms: median [lowest-highest] n=ROUNDS of the rounds"
printf '  %-22s %-26s %s\n' file "first Enter of a process" "median of its $enters Enters"
for k in "${kinds[@]}"; do
  printf '  %-22s %-26s %s\n' "$k" "$(shown "$(of "$k" key_first_ms)" 1)" "$(shown "$(of "$k" key_median_ms)" 1)"
done
