#!/usr/bin/env bash
# The soak, briefly, as one test: random keys through the real program in a terminal must leave
# it answering and every file of its fixture unharmed (scripts/soak; SOAK_SECONDS, default 30).
TOP=$(cd "$(dirname "$0")/../.." && pwd)
echo "[ RUN      ] soak.randomkeys"
if SOAK_SEED=${SOAK_SEED:-1} SOAK_PROG=${TREL_BIN:-$TOP/build/host}/trelmowa "$TOP/scripts/soak" "${SOAK_SECONDS:-30}"; then
  echo "[       OK ] soak.randomkeys"
  echo "[  PASSED  ] 1 test."
  exit 0
fi
echo "[  FAILED  ] soak.randomkeys"
echo "[  PASSED  ] 0 tests."
echo "[  FAILED  ] 1 test, listed below:"
echo "[  FAILED  ] soak.randomkeys"
exit 1
