#!/usr/bin/env bash
# The benches' figures in any locale: what bench/lib/bench.sh leaves a bench with reads and writes
# numbers with a decimal point under pl_PL.UTF-8 (whose mark is a comma) as under C, and every
# bench sources it.
TOP=$(cd "$(dirname "$0")/../.." && pwd)

npass=0
failures=()
tcase() { current=$1; casefailed=0; echo "[ RUN      ] $current"; }
fail() { echo "$current: $*"; casefailed=1; }
tend() {
  if [ "$casefailed" = 0 ]; then
    npass=$((npass + 1))
    echo "[       OK ] $current"
  else
    failures+=("$current")
    echo "[  FAILED  ] $current"
  fi
}

# What a bench makes of three times, in the caller's locale LOCALE: the spread of the figures, as
# shown with three decimals, and a figure read and written by awk as the bench's own lines do.
figures() (
  export LC_ALL=$1 LANG=$1
  . "$TOP/bench/lib/bench.sh"
  times=$(printf '0.125\n12.5\n0.5\n')
  echo "$times" | spread
  shown "$(echo "$times" | spread)" 3
  echo "entries 7 ms 0.375" | awk '$3 == "ms" { printf "%.3f %s\n", $4 * 2, ($4 > 0.3) }'
)

tcase bench.figures_in_every_locale
want='0.5 0.125 12.5 3
0.500 [0.125-12.500] n=3
0.750 1'
for loc in C C.UTF-8 pl_PL.UTF-8; do
  locale -a | grep -qix "${loc/UTF-8/utf8}" || { echo "no locale $loc here: not checked"; continue; }
  got=$(figures "$loc")
  [ "$got" = "$want" ] || fail "in $loc: $(echo "$got" | tr '\n' '|')"
done
tend

tcase bench.every_bench_sources_the_shared_part
for b in "$TOP"/bench/run "$TOP"/bench/profile "$TOP"/bench/term/*.sh; do
  grep -q '^\. "\$TOP/bench/lib/bench.sh"$' "$b" || fail "${b#"$TOP"/} does not source bench/lib/bench.sh"
done
tend

echo "[  PASSED  ] $npass tests."
if [ ${#failures[@]} -gt 0 ]; then
  echo "[  FAILED  ] ${#failures[@]} tests, listed below:"
  for f in "${failures[@]}"; do echo "[  FAILED  ] $f"; done
  exit 1
fi
