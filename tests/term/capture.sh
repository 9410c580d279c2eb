#!/usr/bin/env bash
# Prints the README's text capture of the terminal front-end: the pose of the Windows screenshot
# (a file shown in the view pane, the delete question open), taken from tmux at 80 by 24.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=$TOP/build/host
. "$TOP/tests/term/tmux.sh"
. "$TOP/tests/term/pose.sh"
[ -x "$BIN/trelmowa" ] || "$TOP/scripts/build" host >&2

pose_start 80 24 "$BIN/trelmowa"
pose_take || exit 1
tm_screen
