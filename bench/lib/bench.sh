# What the benchmarks share: the locale their figures are read and written in, the folders they
# measure in, the tools they install when missing, and the median, range and count of a series
# of figures. Sourced by every bench (bench/run, bench/profile, bench/term/*.sh).

# awk, sort -g and the tools whose output is read take the decimal mark from the locale, and
# LC_ALL outranks LC_NUMERIC: under pl_PL.UTF-8 awk would read 0.125 as 0 and write 0,000. The
# figures are read and written with a point in every locale; a step that needs another locale
# (ls -a in pl_PL.UTF-8) names it itself.
export LC_ALL=C.UTF-8

# The folders live under /var/tmp so that the million-entry one (about a minute to make) is kept
# between runs and reboots; a marker beside each says it was made whole, so a run broken off
# while making one makes it again.
benchroot=${TREL_BENCH_DIR:-/var/tmp/trelbench}

# benchdir FILES FOLDERS: prints the path of a folder of FILES empty files plik000000.txt... and
# FOLDERS folders folder000..., made once. The files are made in a scattered order, so the folder
# does not hand them out sorted.
benchdir() { benchmake plik "$1" "$2"; }

# benchmixed FILES FOLDERS: the same with the files named by Polish words, capitals and letters
# with marks among them, each with a number (`żaba_0000017.txt`). Their first letters spread over
# the alphabet, so that type-ahead finds a letter near the end (ż), in the middle (m) and nowhere
# (q).
benchmixed() { benchmake mixed "$1" "$2"; }

# benchmake plik|mixed FILES FOLDERS: the folder of either kind, made once.
benchmake() {
  local kind=$1 files=$2 folders=$3
  local dir=$benchroot/$files-$folders
  [ "$kind" = plik ] || dir=$benchroot/$kind-$files-$folders
  if [ ! -f "$dir.made" ]; then
    echo "bench: making $dir ($files files, named as $kind, and $folders folders)" >&2
    rm -rf "$dir"
    mkdir -p "$dir"
    python3 - "$dir" "$files" "$folders" "$kind" <<'PY'
import os, sys
d, nf, nd, kind = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
words = ("agrest Anna bałwan Bóbr cebula ćma Ćwierć dąb Dęblin ekran Ełk fala góra gęś herbata "
         "igła jabłko kość Kraków łąka Łódź mama miłość noga Nałęczów oko ósemka Opole pączek "
         "pies rzeka Radom sowa środa Śnieg tata Toruń ul wóz Wrocław zamek źdźbło Zakopane "
         "żaba Żółw żurek").split()
# 7919 is prime and so shares no factor with the counts used: i * 7919 % nf visits every number.
for i in range(nf):
    j = (i * 7919) % nf
    name = "plik%06d.txt" % j if kind == "plik" else "%s_%07d.txt" % (words[j % len(words)], j)
    os.close(os.open(os.path.join(d, name).encode("utf-8"), os.O_CREAT | os.O_WRONLY, 0o644))
for i in range(nd):
    os.mkdir(os.path.join(d, "folder%03d" % i))
PY
    # Wine runs as its own user when the bench runs as root: it must be able to read the folder.
    chmod a+rx "$benchroot" "$dir"
    touch "$dir.made"
  fi
  echo "$dir"
}

# needs PACKAGE...: installs the Debian packages that are missing (through sudo when not root).
needs() {
  local missing=() p
  for p in "$@"; do dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "bench: installing ${missing[*]}" >&2
  as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq \
    --no-install-recommends "${missing[@]}" >/dev/null 2>&1 ||
    { as_root apt-get -o DPkg::Lock::Timeout=300 update -qq &&
      as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq \
        --no-install-recommends "${missing[@]}" >/dev/null; }
}

# spread: reads numbers, one a line, and prints "MEDIAN MIN MAX COUNT" ("- - - 0" for none).
spread() {
  sort -g | awk '{ a[NR] = $1 }
    END { if (!NR) { print "- - - 0"; exit }
          m = NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2
          print m, a[1], a[NR], NR }'
}

# shown "MEDIAN MIN MAX COUNT" [DIGITS]: "median [min-max] n=COUNT" with DIGITS decimals
# (default 0): how many samples a figure comes from stands beside it.
shown() {
  echo "$1" | awk -v d="${2:-0}" '$1 == "-" { print "-"; exit }
    { f = "%." d "f"; printf f " [" f "-" f "] n=%d\n", $1, $2, $3, $4 }'
}
