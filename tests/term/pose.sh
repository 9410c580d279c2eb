# The pose of the README's pictures in a terminal, as the Windows screenshot has it: a file shown in
# the view pane, the delete question open. Sourced after tmux.sh (tests/term/capture.sh, scripts/screenshot).

# pose_start COLS ROWS PROGRAM: the fixture made and PROGRAM started in it, in a fresh pane.
pose_start() {
  mkdir -p "$work/pose/dokumenty" "$work/pose/zdjęcia"
  printf 'Czytaj mnie.\r\n' >"$work/pose/readme.txt"
  printf 'chleb\r\nmleko\r\n' >"$work/pose/zakupy.txt"
  printf 'Zażółć gęślą jaźń.\r\nPchnąć w tę łódź jeża lub ośm skrzyń fig.\r\nKoniec.\r\n' |
    iconv -f UTF-8 -t CP1250 >"$work/pose/zażółć.txt"
  tm_start "$1" "$2" "$work/pose" "$3"
}

# pose_take: from the start screen to the pose; false, with what went wrong, when it is not reached.
pose_take() {
  tm_wait "zdjęcia" >/dev/null || { echo "pose: the browser did not start" >&2; return 1; }
  tm_keys Tab End Up Up Up Up
  tm_keys Enter
  tm_wait "Rozmiar w bajtach: 72" >/dev/null || { echo "pose: the file was not shown" >&2; return 1; }
  tm_keys Tab Delete
  tm_wait "Czy na pewno" >/dev/null || { echo "pose: no question" >&2; return 1; }
}
