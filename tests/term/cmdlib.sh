# What the commands room's terminal tests share: the status row and the list's rows of the
# screen, read anew each time, for tm_until.
status() { tm_screen | tail -1; }
statushas() { status | grep -qF -- "$1"; }
# typedcounts TEXT COUNTS: while the filter is typed, the status row shows its field, /TEXT, once,
# and the counts after it.
typedcounts() { status | grep -qE -- "/$1 +$2" && [ "$(status | grep -oF -- "/$1" | wc -l)" = 1 ]; }
# The list's rows, one entry a line, as drawn between its frame's top and bottom.
rows() { tm_screen | sed -n '3,/^└/{/^└/d;p}' | sed 's/^│//; s/ *│$//' | grep -v '^$'; }
rowsare() { [ "$(rows | tr '\n' ' ')" = "$1" ]; }
# The place in the status row, "N/COUNT", and the folder it shows.
placeis() { status | grep -qE "  $1  "; }
wherest() { status | grep -qF -- " $1  "; }
# A case's end: F10 ends the program with 0 and the terminal as it was.
quit() {
  tm_keys F10
  ended0
}
