# The judge of cmake/roomcheck: reads the rooms' table, the include folders of the command line
# (standard input) and the compiler's -H lines, and says which includes their rooms may not make.
#   awk -v rc=RC -v src=SOURCE -v cwd=DIR -v tree=HFILE -v record=OUT -f roomcheck.awk TABLE - HFILE
# RC is the compiler's exit code: with one that is not 0, the lines pass on and nothing is judged.
# Exits with 1 when an include is forbidden; otherwise writes the includes of the tree's files to
# OUT, one a line: the includer's room and path, the included header's room (- for the compiler's
# library) and path (<name> for the library's).
#
# The compiler names a header where it first reads it; one included again behind its include guard
# is not read, and adds nothing the file did not see. The include lines of each file of the tree
# that was read are looked at as well, for what a reader sees in them: a path that climbs (..) or
# starts at /, and a header of the platform in a room of the standard library.

# A path with its . and .. taken out, from /.
function norm(p,   n, a, i, k, s) {
  if (substr(p, 1, 1) != "/") p = cwd "/" p
  n = split(p, a, "/")
  k = 0
  for (i = 1; i <= n; i++) {
    if (a[i] == "" || a[i] == ".") continue
    if (a[i] == "..") { if (k > 0) k--; continue }
    part[++k] = a[i]
  }
  s = ""
  for (i = 1; i <= k; i++) s = s "/" part[i]
  return s == "" ? "/" : s
}

function under(p, dir) { return substr(p, 1, length(dir) + 1) == dir "/" }

# The room whose files hold REL (a path from the tree's root), the nearest one, or "".
function owner(rel,   i, best, n, o) {
  best = ""; n = -1
  for (i = 1; i <= nown; i++) {
    o = ownpath[i]
    if ((rel == o || (substr(o, length(o)) == "/" && substr(rel, 1, length(o)) == o)) &&
        length(o) > n) {
      best = ownroom[i]; n = length(o)
    }
  }
  return best
}

# Level D of the include stack: a file of the tree ("p": its path from the root and its room), a
# header of the compiler's library ("l": its name as included), or neither ("x").
function classify(d, p,   i, n) {
  kind[d] = "x"; rel[d] = p; room[d] = ""
  if (build != "" && under(p, build)) { kind[d] = "p"; rel[d] = substr(p, length(build) + 2) }
  else if (under(p, root)) { kind[d] = "p"; rel[d] = substr(p, length(root) + 2) }
  else {
    n = 0
    for (i = 1; i <= nsys; i++)
      if (under(p, sys[i]) && length(sys[i]) > n) {
        n = length(sys[i]); kind[d] = "l"; rel[d] = substr(p, n + 2)
      }
  }
  if (kind[d] == "p") {
    room[d] = owner(rel[d])
    ondisk[rel[d]] = p; inroom[rel[d]] = room[d]
  }
}

# A forbidden include, said by the file being compiled and, when another file made it, that one.
function bad(what) {
  nbad++
  print "rooms: " (from != rel[0] ? rel[0] ": " : "") what > "/dev/stderr"
}

# Whether the file FILE of room R may include the library's header NAME.
function libok(r, file, name) {
  return !pure[r] || (file in platform) || (name in std) || ((r, name) in library)
}

function platformtext(r,   k, kk, lib) {
  lib = ""
  for (k in library) { split(k, kk, SUBSEP); if (kk[1] == r) lib = lib " and " kk[2] }
  return ", a header of the platform: room " r " includes the C and C++ standard library" lib \
         " alone"
}

# The include of level H by level F: judged by the room of F, and kept. What the include lines
# may say better (a path that climbs, a header of the platform) waits for them.
function judge(f, h, raw,   r, q) {
  r = room[f]; from = rel[f]
  if (kind[h] == "p") {
    q = room[h]
    if (q == "") bad(from " includes " rel[h] ", which is in no room")
    else if (q != r && !((r, rel[h]) in sees))
      bad(from " includes " rel[h] ", which room " r " does not see (it is room " q \
          "'s; cmake/rooms.cmake)")
    else if (index(raw, "/../")) climbed[from] = rel[h]
    edge[r " " from " " q " " rel[h]] = 1
  } else if (kind[h] == "l") {
    if (!libok(r, from, rel[h])) platformread[from, rel[h]] = 1
    edge[r " " from " - <" rel[h] ">"] = 1
  } else bad(from " includes " raw ", which is neither in the tree nor in the compiler's library")
}

# The include lines of the file REL of the tree: one that names a path of its own, which climbs
# out of the file's folder or starts at /, and, in a room of the standard library, one of a
# header of the platform (named so, not a path of the tree). Each is said with its line.
function scan(rel,   r, line, n, name, f) {
  r = inroom[rel]; n = 0
  while ((getline line < ondisk[rel]) > 0) {
    n++
    if (line !~ /^[ \t]*#[ \t]*include[ \t]*["<]/) continue
    from = rel
    if (line ~ /^[ \t]*#[ \t]*include[ \t]*["<](\/|\.\.\/|[^">]*\/\.\.\/)/) {
      scanclimbed[rel] = 1
      bad(rel ":" n ": an include by a path of its own (.. or /): include a header by its " \
          "path from the tree's root, or by its bare name from its own folder")
    } else if (line ~ /^[ \t]*#[ \t]*include[ \t]*</) {
      name = line
      sub(/^[ \t]*#[ \t]*include[ \t]*</, "", name)
      sub(/>.*/, "", name)
      f = root "/" name
      if (!libok(r, rel, name) && (getline line < f) < 0) {
        scanplatform[rel, name] = 1
        bad(rel ":" n ": includes <" name ">" platformtext(r))
      }
      close(f)
    }
  }
  close(ondisk[rel])
}

function start() {
  started = 1
  kind[0] = "p"; classify(0, norm(src))
  from = rel[0]
  if (room[0] == "") { bad(rel[0] " is in no room"); kind[0] = "l"; delete ondisk[rel[0]] }
}

# The table, then the folders of the command line.
FILENAME != tree {
  if ($1 == "root") root = $2
  else if ($1 == "build") build = $2
  else if ($1 == "sysdir" && $2 != "") sys[++nsys] = norm($2)
  else if ($1 == "std") std[$2] = 1
  else if ($1 == "room") pure[$2] = $4
  else if ($1 == "files") { ownroom[++nown] = $2; ownpath[nown] = $3 }
  else if ($1 == "sees") sees[$2, $3] = 1
  else if ($1 == "seelibrary") library[$2, $3] = 1
  else if ($1 == "platform") platform[$3] = 1
  next
}

# The compiler's -H lines, one per header read, its depth in dots; the rest passes on as it came,
# but for the list of headers without include guards that follows them.
rc == 0 && !started { start() }
/^\.+ / {
  if (rc != 0) next
  d = index($0, " ") - 1
  raw = substr($0, d + 2)
  if (kind[d - 1] != "p") { kind[d] = "l"; next }
  classify(d, norm(raw))
  judge(d - 1, d, raw)
  if (kind[d] == "p" && room[d] == "") { kind[d] = "l"; delete ondisk[rel[d]] }
  next
}
/^Multiple include guards may be useful for:$/ { guards = 1; next }
guards && /^[^ :][^:]*$/ { next }
{ guards = 0; print > "/dev/stderr" }

END {
  if (rc != 0) exit rc
  if (!started) start()
  for (f in ondisk) scan(f)
  # What the lines do not show (a path made by a macro, or on a continued line), the compiler read.
  for (k in platformread) {
    split(k, kk, SUBSEP)
    if (!(k in scanplatform)) { from = kk[1]; bad(kk[1] " includes <" kk[2] ">" platformtext(inroom[kk[1]])) }
  }
  for (f in climbed) if (!(f in scanclimbed)) {
    from = f
    bad(f " includes " climbed[f] " by a path that climbs out of its folder (..): include it " \
        "by its path from the tree's root")
  }
  if (nbad) exit 1
  for (e in edge) print e > record
}
