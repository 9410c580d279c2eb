#!/usr/bin/env bash
# The terminal front-end beside nnn and mc in folders of 10,000, 100,000 and 1,000,000 files: the
# first full screen, beside reading the folder alone, the answer to keys, resident memory after
# start and at its peak; and Trelmowa's type-ahead in a folder of a million Polish names. Each
# figure says how many rounds it comes from; a run with no first screen, or a key that draws
# nothing, ends the bench.
#   bench/term/run.sh [ROUNDS]   (5 by default; installs nnn, mc and python3 when missing;
#   TREL_EXE=PROGRAM measures another build)
set -eu
TOP=$(cd "$(dirname "$0")/../.." && pwd)
. "$TOP/bench/lib/bench.sh"
rounds=${1:-5}
case $rounds in *[!0-9]* | "" | 0) echo "usage: bench/term/run.sh [ROUNDS]" >&2; exit 2 ;; esac
export LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home=$work/home
samples=$work/samples
mkdir "$home"

needs nnn mc python3 || echo "bench: could not install nnn, mc or python3; what is missing stays empty" >&2
if [ -n "${TREL_EXE:-}" ]; then
  exe=$TREL_EXE
else
  "$TOP/scripts/build" host >&2
  exe=$TOP/build/host/trelmowa
fi
floor=$TOP/build/host/bench/floor/floor
[ -x "$floor" ] || "$TOP/scripts/build" host >&2
sizes=(10000 100000 1000000)
folders=200
declare -A dir
for n in "${sizes[@]}"; do dir[$n]=$(benchdir "$n" "$folders"); done
mixed=$(benchmixed 1000000 "$folders")

# The keys as a terminal sends them in its normal mode, and in the application mode that nnn
# and mc switch it to: Down, Up, Page Down, End, Home.
normal='\x1b[B,\x1b[A,\x1b[6~,\x1b[4~,\x1b[1~'
appmode='\x1bOB,\x1bOA,\x1b[6~,\x1bOF,\x1bOH'
cols=120
rows=40
keyrounds=4     # each key is timed this many times in each run
firstlimit=300  # seconds a program may take for its first screen (mc takes about 20 in a million)

# Each program with the text its first full screen shows (Trelmowa lists the files first, nnn and
# mc the folders), the keys sent before the timed ones, the timed keys and the command.
# Trelmowa starts with the focus in the view pane: Tab takes it to the list.
programs=(trelmowa nnn mc)
declare -A marker=([trelmowa]=plik000000.txt [nnn]=folder000 [mc]=folder000)
declare -A setup=([trelmowa]='\t' [nnn]='' [mc]='')
declare -A keys=([trelmowa]=$normal [nnn]=$appmode [mc]=$appmode)
declare -A command=([trelmowa]=$exe [nnn]=nnn [mc]="mc -u")
# Type-ahead from the top (Home after each letter, untimed): a letter found near the end (ż, as
# the terminal sends it in UTF-8), in the middle (m), nowhere (q, which changes nothing on the
# screen, so Down is sent with it and the two are timed together), "." and "[" (the first
# folder).
typeahead='\xc5\xbc,m,q\x1b[B,.,['
homekey='\x1b[1~'
mixedmarker=agrest_0000000.txt

# One run a line: "ENTRIES PROGRAM ROUND first_ms=... rss_kb=... key_median_ms=... ...". Reading
# the folder alone (getdents64, no sort: bench/floor) is the run "read", its time first_ms.
load0=$(cut -d' ' -f1-3 /proc/loadavg)
# Each round starts with another program, so that none is always the one after the slowest;
# the reading alone runs beside Trelmowa, before it one round and after it the next.
runs=(trelmowa read nnn mc)
for r in $(seq "$rounds"); do
  turn=("${runs[@]:$((r % ${#runs[@]}))}" "${runs[@]:0:$((r % ${#runs[@]}))}")
  for n in "${sizes[@]}"; do
    for p in "${turn[@]}"; do
      if [ "$p" = read ]; then
        t=$("$floor" "${dir[$n]}" read | awk '$1 == "entries" && $3 == "ms" { print $4 }')
        [ -n "$t" ] || { echo "bench: round $r, $n files: reading the folder alone gave no time" >&2; exit 1; }
        echo "$n read $r first_ms=$t" >>"$samples"
        continue
      fi
      read -r -a cmd <<<"${command[$p]}"
      command -v "${cmd[0]}" >/dev/null || continue
      # A run that could not take every figure ends the bench: ptyrun has said which.
      line=$(HOME=$home python3 "$TOP/bench/term/ptyrun.py" --dir "${dir[$n]}" --marker "${marker[$p]}" \
        --setup "${setup[$p]}" --keys "${keys[$p]}" --rounds "$keyrounds" --limit "$firstlimit" \
        --cols "$cols" --rows "$rows" "${cmd[@]}") ||
        { echo "bench: round $r, $n files: $p could not be measured" >&2; exit 1; }
      echo "$n $p $r $line" >>"$samples"
    done
  done
  line=$(HOME=$home python3 "$TOP/bench/term/ptyrun.py" --dir "$mixed" --marker "$mixedmarker" \
    --setup '\t' --keys "$typeahead" --between "$homekey" --rounds "$keyrounds" --limit "$firstlimit" \
    --cols "$cols" --rows "$rows" "$exe") ||
    { echo "bench: round $r, type-ahead in $mixed could not be measured" >&2; exit 1; }
  echo "mixed trelmowa $r $line" >>"$samples"
done
load1=$(cut -d' ' -f1-3 /proc/loadavg)

# The figures: median [lowest-highest] of the rounds and their number; memory in MB; ratios round
# by round.
of() {
  awk -v n="$1" -v p="$2" -v k="$3" -v div="${4:-1}" '$1 == n && $2 == p {
      for (i = 4; i <= NF; i++) if (index($i, k "=") == 1) print substr($i, length(k) + 2) / div }' "$samples" |
    spread
}
ratio() {
  awk -v n="$1" -v a="$2" -v b="$3" '$1 == n && ($2 == a || $2 == b) {
      for (i = 4; i <= NF; i++) if (index($i, "first_ms=") == 1) v[$2, $3] = substr($i, 10) }
    END { for (k in v) { split(k, s, SUBSEP); if (s[1] == a && (b, s[2]) in v && v[b, s[2]] > 0) print v[k] / v[b, s[2]] } }' \
    "$samples" | spread
}
cpu=$(lscpu | sed -n 's/^Model name: *//p' | head -1)
echo "bench/term/run.sh: terminal ${cols}x$rows, $rounds round$([ "$rounds" = 1 ] || echo s), interleaved; $cpu, $(nproc) cores;" \
  "load average $load0 at the start, $load1 at the end"
echo "each figure: median [lowest-highest] n=ROUNDS of the rounds; keys Down, Up, Page Down, End, Home, each $keyrounds times a run"
for n in "${sizes[@]}"; do
  echo
  echo "$n files and $folders folders in ${dir[$n]}"
  printf '  %-9s %-30s %-22s %-22s %-26s %s\n' program "first screen ms" "key median ms" "key max ms" "RSS MB" \
    "peak MB"
  for p in "${programs[@]}"; do
    read -r -a cmd <<<"${command[$p]}"
    command -v "${cmd[0]}" >/dev/null || { printf '  %-9s not installed\n' "$p"; continue; }
    printf '  %-9s %-30s %-22s %-22s %-26s %s\n' "$p" "$(shown "$(of "$n" "$p" first_ms)" 1)" \
      "$(shown "$(of "$n" "$p" key_median_ms)" 1)" "$(shown "$(of "$n" "$p" key_max_ms)" 1)" \
      "$(shown "$(of "$n" "$p" rss_kb 1024)" 1)" "$(shown "$(of "$n" "$p" hwm_kb 1024)" 1)"
  done
  printf '  %-9s %s\n' "read" "$(shown "$(of "$n" read first_ms)" 1) (reading the folder alone: getdents64, no sort)"
  printf '  first screen: trelmowa / read alone %s, nnn / trelmowa %s, mc / trelmowa %s\n' \
    "$(shown "$(ratio "$n" trelmowa read)" 2)" "$(shown "$(ratio "$n" nnn trelmowa)" 1)" \
    "$(shown "$(ratio "$n" mc trelmowa)" 1)"
done
echo
echo "Trelmowa's type-ahead in $mixed: ż, m, q with Down, . and [, each from the top (Home"
echo "after each, untimed), $keyrounds times a run"
printf '  %-30s %-22s %-22s %-22s %s\n' "first screen ms" "first key ms" "key median ms" "key max ms" "peak MB"
printf '  %-30s %-22s %-22s %-22s %s\n' "$(shown "$(of mixed trelmowa first_ms)" 1)" \
  "$(shown "$(of mixed trelmowa key_first_ms)" 1)" "$(shown "$(of mixed trelmowa key_median_ms)" 1)" \
  "$(shown "$(of mixed trelmowa key_max_ms)" 1)" "$(shown "$(of mixed trelmowa hwm_kb 1024)" 1)"
echo
echo "goals in the folders of a million: first screen at most 1.3 times reading alone, every key at most 5 ms," \
  "peak at most 34 MB"
