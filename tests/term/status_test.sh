#!/usr/bin/env bash
# The status row through tmux: where it is too narrow its parts give way in one order, the hints
# offer only what their keys do on the selected row, and a folder that could not be read whole
# says so and why.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"

tm_browser

status() { tm_screen | tail -1; }
statusshows() { [[ $(status) == *"$1"* ]]; }
statuslacks() { ! statusshows "$1"; }
# The terminal has been drawn at COLS: its title row spans it, ending with the close box.
drawnat() { [ "$(tm_screen | head -1 | wc -L)" = "$1" ] && tm_screen | head -1 | grep -q '\[X\]$'; }

# A folder whose path is 38 characters long, holding a file and a folder.
longpath() {
  local dir=$work/d
  while [ ${#dir} -lt 37 ]; do dir=$dir/d; done
  dir=$dir$(printf 'x%.0s' $(seq $((38 - ${#dir}))))
  mkdir -p "$dir/sub"
  printf 'x\r\n' >"$dir/plik.txt"
  echo "$dir"
}

# The parts that give way, in the order they do, each as what the row shows of it.
parts=("F8 usuń" "F2 nazwa" "⌫ w górę" "Enter otwórz" "-rw-r--r--" PATH "F10 koniec" "Tab lista")

# At every width, whatever shows of a part means that every part after it shows whole: the path
# is whole where the facts or a hint before it show, and gives way from its beginning behind "…"
# before F10's hint goes. At 100 columns and a path of 38 characters, Tab's and F10's hints and
# the whole path show. The place never gives way.
parts_give_way_in_one_order() {
  local dir cols row i shown path
  dir=$(longpath)
  [ ${#dir} = 38 ] || { fail "the fixture's path is ${#dir} long"; return; }
  tm_start 100 20 "$dir" "$prog"
  tm_wait "1/4" || { fail "not started"; return; }
  row=$(status)
  for i in "Tab lista" "F10 koniec" "$dir "; do
    [[ $row == *"$i"* ]] || fail "100 columns: '$i' is not shown: $row"
  done
  for cols in 140 120 100 90 80 70 64 58 52 46 40 34 28 22 18 14 10; do
    tm_resize "$cols" 20
    tm_until 20 drawnat "$cols" || { fail "$cols: not drawn at that width"; continue; }
    row=$(status)
    [[ $row == *"1/4"* ]] || fail "$cols: the place gave way: $row"
    # shown[i]: 2 whole, 1 in part (the path behind its mark), 0 not at all.
    shown=()
    for i in "${parts[@]}"; do
      if [ "$i" = PATH ]; then
        path=${row%%  1/4*}
        [[ $row == " 1/4"* ]] && path=""
        path=${path# }
        if [ "$path" = "$dir" ]; then
          shown+=(2)
        elif [[ $path == …* && $dir == *"${path#…}" && ${#path} -gt 1 ]]; then
          shown+=(1)
        elif [ -z "$path" ]; then
          shown+=(0)
        else
          fail "$cols: the path shows as '$path'"
          shown+=(0)
        fi
      else
        [[ $row == *"$i"* ]] && shown+=(2) || shown+=(0)
      fi
    done
    for ((i = 0; i < ${#parts[@]} - 1; i++)); do
      [ "${shown[i]}" = 0 ] && continue
      for ((k = i + 1; k < ${#parts[@]}; k++)); do
        [ "${shown[k]}" = 2 ] || fail "$cols: '${parts[i]}' shows, '${parts[k]}' not whole: $row"
      done
    done
  done
  tm_keys F10
  ended0
}

# F2 and F8 act on a file: on a folder, [..] and a drive their hints are not offered, on a file
# they are.
rename_and_delete_offered_on_files_alone() {
  local keys entry
  rm -rf "$work/fix"
  mkdir -p "$work/fix/sub"
  printf 'x\r\n' >"$work/fix/plik.txt"
  tm_start 160 20 "$work/fix" "$prog"
  tm_wait "1/4" || { fail "not started"; return; }
  tm_keys Tab
  for keys in "p plik.txt 1/4" "[ [..] 2/4" "s [sub] 3/4" "End [-z-] 4/4" "Home plik.txt 1/4"; do
    read -r key entry place <<<"$keys"
    tm_keys "$key"
    tm_until 10 statusshows "  $place" || { fail "$entry: not selected: $(status)"; continue; }
    tm_until 10 statusshows "Enter otwórz" || fail "$entry: no hints: $(status)"
    if [ "$entry" = plik.txt ]; then
      statusshows "F2 nazwa" && statusshows "F8 usuń" || fail "$entry: F2 or F8 not offered: $(status)"
    else
      statusshows "F2 nazwa" && fail "$entry: F2 offered: $(status)"
      statusshows "F8 usuń" && fail "$entry: F8 offered: $(status)"
    fi
  done
  tm_keys F10
  ended0
}

# With no descriptor to open a folder by, the list holds what LB_DIR puts in (the drive alone) and
# the status row says the folder could not be read whole, and why; it says so after each fill
# that fails, and no more once a fill of the same folder reads it whole. The limit is the soft
# one, so that it can be raised from outside.
descriptor_limit_is_said() {
  local said="nie wczytano całego folderu: za dużo otwartych plików" pid hard
  rm -rf "$work/fix"
  mkdir -p "$work/fix"
  printf 'x\r\n' >"$work/fix/plik.txt"
  tm_start 120 20 "$work/fix" bash -c "ulimit -Sn 5 && exec $(printf %q "$prog")"
  tm_until 30 statusshows "1/1  $said" || { fail "not said: $(status)"; return; }
  tm_shows "[-z-]" || fail "the drive is not listed"
  # Into the drive's root: filled again, and again not whole.
  tm_keys Tab Enter
  tm_until 30 statusshows "/  1/1  $said" || fail "not said after the root's fill: $(status)"
  pid=$(tm_child)
  hard=$(ulimit -Hn)
  [ "$hard" = unlimited ] || [ "$hard" -gt 1024 ] && hard=1024
  prlimit --pid "$pid" --nofile="$hard:" || { fail "the limit was not raised"; return; }
  tm_keys Enter
  tm_until 30 statuslacks "$said" || fail "still said after a whole fill: $(status)"
  tm_until 30 tm_shows "[bin]" || tm_shows "[usr]" || fail "the root was not listed"
  tm_keys F10
  ended0
}

# An address space too small for a folder's entries: the list is empty, as LB_DIR leaves it, and
# the status row says why. The limit is what the program took in a small folder, measured, and
# a little more, far less than the large folder's entries take.
memory_limit_is_said() {
  local pid base said="nie wczytano całego folderu: za mało pamięci"
  rm -rf "$work/small" "$work/big"
  mkdir -p "$work/small" "$work/big"
  printf 'x\r\n' >"$work/small/plik.txt"
  python3 -c 'import os, sys
for i in range(150000): os.close(os.open(os.path.join(sys.argv[1], "plik_o_dosyc_dlugiej_nazwie_%06d" % i), os.O_CREAT, 0o644))' "$work/big"
  tm_start 120 20 "$work/small" "$prog"
  tm_until 30 statusshows "1/3" || { fail "not started in the small folder"; return; }
  pid=$(tm_child)
  base=$(awk '/^VmPeak:/ {print $2}' "/proc/$pid/status")
  tm_keys F10
  ended0
  [ -n "$base" ] || { fail "no measure"; return; }
  tm_start 120 20 "$work/big" bash -c "ulimit -v $((base + 2048)) && exec $(printf %q "$prog")"
  tm_until 60 statusshows "0/0  $said" || fail "not said: $(status)"
  tm_keys F10
  ended0
}

# TEST_FILTER (a pattern) runs only the cases whose names match it.
# An address-space limit stops a program under AddressSanitizer before it starts: the memory case
# runs on the plain build alone.
cases="parts_give_way_in_one_order rename_and_delete_offered_on_files_alone descriptor_limit_is_said"
ldd "$prog" | grep -q libasan || cases="$cases memory_limit_is_said"
for t in $cases; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "status.$t"
  $t
  tend
done
tsummary
