# Progress of the long steps a user waits on (installing packages, building): one line on the
# terminal that each step overwrites, cleared when done; nothing when standard error is no terminal.
# Sourced by scripts/setup and scripts/build.

progress_cols=$(stty size 0<&2 2>/dev/null | cut -d' ' -f2)
[ -n "$progress_cols" ] && [ "$progress_cols" -gt 1 ] || progress_cols=80

# progress_show TEXT: the line now, cut to the terminal's width so that it never wraps.
progress_show() {
  [ -t 2 ] || return 0
  printf '\r\033[K%s' "${1:0:progress_cols-1}" >&2
}

progress_end() {
  [ -t 2 ] || return 0
  printf '\r\033[K' >&2
}
