#!/usr/bin/env bash
# Prints the README's text capture of the terminal front-end: the pose of the Windows screenshot
# (a file shown in the view pane, the delete question open), taken from tmux at 80 by 24.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=$TOP/build/host
. "$TOP/tests/term/tmux.sh"
[ -x "$BIN/trelmowa" ] || "$TOP/scripts/build" host >&2

mkdir -p "$work/pose/dokumenty" "$work/pose/zdjęcia"
printf 'Czytaj mnie.\r\n' >"$work/pose/readme.txt"
printf 'chleb\r\nmleko\r\n' >"$work/pose/zakupy.txt"
printf 'Zażółć gęślą jaźń.\r\nPchnąć w tę łódź jeża lub ośm skrzyń fig.\r\nKoniec.\r\n' |
  iconv -f UTF-8 -t CP1250 >"$work/pose/zażółć.txt"
tm_start 80 24 "$work/pose" "$BIN/trelmowa"
tm_wait "zdjęcia" >/dev/null || { echo "capture: the browser did not start" >&2; exit 1; }
tm_keys Tab End Up Up Up Up
tm_keys Enter
tm_wait "Rozmiar w bajtach: 72" >/dev/null || { echo "capture: the file was not shown" >&2; exit 1; }
tm_keys Tab Delete
tm_wait "Czy na pewno" >/dev/null || { echo "capture: no question" >&2; exit 1; }
tm_screen
