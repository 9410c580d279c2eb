#!/usr/bin/env bash
# The packages a user installs, made by CPack from the builds the other tests ran: the .deb against
# Debian's rules, its contents, its program and manual page; the Windows zip with its read-me.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=$TOP/build/host
WINBIN=$TOP/build/win32
. "$TOP/tests/term/tmux.sh"

deb=$work/deb/trelmowa_1.1-1_amd64.deb
zip=$work/zip/trelmowa-1.1-win32.zip
root=$work/root
# Only what a user is meant to get; folders aside.
debfiles="./usr/bin/trelmowa
./usr/share/doc/trelmowa/LICENSE
./usr/share/doc/trelmowa/README.md
./usr/share/doc/trelmowa/changelog.Debian.gz
./usr/share/doc/trelmowa/copyright
./usr/share/locale/pl/LC_MESSAGES/trelmowa.mo
./usr/share/man/man1/trelmowa.1.gz"

# CPack writes into a folder of the test's, so the build folders get no packages left in them.
makepackages() {
  cpack --config "$BIN/CPackConfig.cmake" -B "$work/deb" >"$work/cpack-deb.log" 2>&1 ||
    { cat "$work/cpack-deb.log"; return 1; }
  [ -f "$deb" ] || { echo "no $deb: $(ls "$work/deb")"; return 1; }
  dpkg-deb -x "$deb" "$root" || return 1
  cpack --config "$WINBIN/CPackConfig.cmake" -B "$work/zip" >"$work/cpack-zip.log" 2>&1 ||
    { cat "$work/cpack-zip.log"; return 1; }
  [ -f "$zip" ] || { echo "no $zip: $(ls "$work/zip")"; return 1; }
  mkdir -p "$work/unzip" && (cd "$work/unzip" && cmake -E tar xf "$zip")
}

field() { dpkg-deb -f "$deb" "$1"; }

deb_passes_lintian() {
  # Lintian warns about running as root; its findings go to standard output.
  lintian --fail-on error "$deb" >"$work/lintian.log" 2>/dev/null || fail "lintian failed"
  ! grep '^E:' "$work/lintian.log" || fail "lintian errors"
  cat "$work/lintian.log"
}

deb_holds_what_it_should() {
  [ "$(field Package)" = trelmowa ] || fail "package $(field Package)"
  [ "$(field Version)" = "$(dpkg-parsechangelog -l "$TOP/packaging/changelog" -S Version)" ] ||
    fail "version $(field Version) is not the changelog's"
  [ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture $(field Architecture)"
  # The program's title carries its version: the package's must be the same.
  grep -qaF "Trelmowa wersja $(field Version | sed 's/-[^-]*$//')" "$root/usr/bin/trelmowa" ||
    fail "version $(field Version) is not the program's"
  local files
  files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
  [ "$files" = "$debfiles" ] || fail "files differ from the expected:"$'\n'"$files"
  dpkg-deb -c "$deb" | awk '$2 != "root/root" {print "owner: " $0}
    $6 == "./usr/bin/trelmowa" && $1 != "-rwxr-xr-x" {print "mode: " $0}
    $6 != "./usr/bin/trelmowa" && $1 !~ /^(d|-)rw[x-]r-[x-]r-[x-]$/ {print "mode: " $0}' >"$work/bad"
  [ ! -s "$work/bad" ] || fail "$(cat "$work/bad")"
}

# Every library the program loads belongs to a package the .deb depends on.
deb_depends_on_what_the_program_loads() {
  local deps lib path pkg
  deps=$(field Depends)
  while read -r lib path; do
    pkg=$(dpkg -S "$path" 2>/dev/null | head -1 | cut -d: -f1)
    [ -n "$pkg" ] || { fail "$lib ($path) belongs to no package"; continue; }
    [[ ", $deps" == *", $pkg "* || ", $deps," == *", $pkg,"* ]] || fail "$lib is in $pkg, not among: $deps"
  done < <(ldd "$root/usr/bin/trelmowa" | awk '$2 == "=>" && $3 ~ /^\// {print $1, $3}')
  [ -n "$deps" ] || fail "no Depends"
}

deb_holds_the_build_and_the_papers() {
  local strip
  strip=$(sed -n 's/^CMAKE_STRIP:FILEPATH=//p' "$BIN/CMakeCache.txt")
  cp "$BIN/trelmowa" "$work/stripped"
  "$strip" "$work/stripped"
  cmp -s "$work/stripped" "$root/usr/bin/trelmowa" || fail "the packaged program is not build/host/trelmowa stripped"
  zcat "$root/usr/share/man/man1/trelmowa.1.gz" | cmp -s - "$TOP/docs/trelmowa.1" || fail "man page differs"
  cmp -s "$root/usr/share/doc/trelmowa/README.md" "$TOP/README.md" || fail "README differs"
  cmp -s "$root/usr/share/doc/trelmowa/LICENSE" "$TOP/LICENSE" || fail "LICENSE differs"
  zcat "$root/usr/share/doc/trelmowa/changelog.Debian.gz" | cmp -s - "$TOP/packaging/changelog" ||
    fail "changelog differs"
  # The copyright file's terms, indentation and gap dots taken off, are LICENSE's from the notice on.
  sed -n '/^License: Expat$/,$p' "$root/usr/share/doc/trelmowa/copyright" | tail -n +2 |
    sed 's/^ //; s/^\.$//' >"$work/terms"
  sed -n '/^Permission is hereby granted/,$p' "$TOP/LICENSE" | cmp -s - "$work/terms" ||
    fail "copyright terms are not LICENSE's"
  grep -qx 'Copyright: 2026 The Trelmowa developers' "$root/usr/share/doc/trelmowa/copyright" ||
    fail "copyright holder line"
}

# In a UTF-8 locale and in one without Unicode, where the Polish letters lose their marks.
man_renders_without_warnings() {
  local loc
  for loc in C.UTF-8 C; do
    LC_ALL=$loc MANWIDTH=80 man --warnings -M "$root/usr/share/man" trelmowa \
      >"$work/man.txt" 2>"$work/man.err" || fail "man failed in $loc"
    [ ! -s "$work/man.err" ] || fail "warnings in $loc: $(cat "$work/man.err")"
  done
  grep -q 'Blad' "$work/man.txt" || fail "Polish letters not made plain without Unicode"
  local s
  for s in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS "EXIT STATUS" DIAGNOSTICS LIMITS; do
    grep -qx "$s" "$work/man.txt" || fail "no section $s"
  done
  grep -q 'Runtime error N at \$XXXXXXXX' "$work/man.txt" || fail "no runtime error report"
}

# The program from the package, in a terminal: it lists a folder, enters a subfolder and ends with 0.
deb_program_runs() {
  mkdir -p "$work/fix/docs"
  printf 'alfa\r\n' >"$work/fix/alpha.txt"
  printf 'w środku\r\n' >"$work/fix/docs/inner.txt"
  tm_start 100 36 "$work/fix" "$root/usr/bin/trelmowa"
  tm_wait "alpha.txt" || fail "no list"
  tm_keys Tab
  tm_keys d
  tm_keys Enter
  tm_wait "inner.txt" || fail "folder not entered"
  tm_keys M-F4
  tm_ended 30 || { fail "did not end"; return; }
  [ "$(cat "$work/rc")" = 0 ] || fail "exit code $(cat "$work/rc"), expected 0"
  "$root/usr/bin/trelmowa" </dev/null >/dev/null 2>&1
  local rc=$?
  [ "$rc" = 1 ] || fail "without a terminal: exit code $rc, expected 1"
}

deb_program_tells_its_version() {
  local v rc
  v=$("$root/usr/bin/trelmowa" --version </dev/null 2>&1)
  rc=$?
  [ "$rc" = 0 ] || fail "--version ended with $rc"
  [ "$(printf '%s\n' "$v" | head -1)" = "Trelmowa wersja 1.1" ] || fail "--version says: $v"
}

# The installed program finds its Polish messages where the package put them, from its own place
# (here the unpacked root's usr/bin): its help and a refusal in Polish, in English under C.
deb_program_speaks_polish() {
  local out
  out=$(env -u LANGUAGE LC_ALL=pl_PL.UTF-8 "$root/usr/bin/trelmowa" --help </dev/null 2>&1)
  [ "$(printf '%s\n' "$out" | head -1)" = "Użycie: trelmowa [FOLDER]" ] || fail "--help in Polish says: $out"
  out=$(env -u LANGUAGE LC_ALL=pl_PL.UTF-8 "$root/usr/bin/trelmowa" -x </dev/null 2>&1)
  [[ $out == "trelmowa: nieznana opcja: -x"* ]] || fail "-x in Polish: $out"
  out=$(env -u LANGUAGE LC_ALL=C "$root/usr/bin/trelmowa" -x </dev/null 2>&1)
  [[ $out == "trelmowa: unknown option: -x"* ]] || fail "-x under C: $out"
  cmp -s "$root/usr/share/locale/pl/LC_MESSAGES/trelmowa.mo" "$BIN/locale/pl/LC_MESSAGES/trelmowa.mo" ||
    fail "the packaged trelmowa.mo is not the build's"
}

zip_holds_the_exe_and_readme() {
  local files
  files=$(cmake -E tar tf "$zip" | sort)
  [ "$files" = $'trelmowa-1.1-win32/CZYTAJ.txt\ntrelmowa-1.1-win32/trelmowa.exe' ] || fail "zip holds: $files"
  cmp -s "$work/unzip/trelmowa-1.1-win32/trelmowa.exe" "$WINBIN/trelmowa.exe" ||
    fail "the zip's exe is not build/win32/trelmowa.exe"
  file -b "$work/unzip/trelmowa-1.1-win32/trelmowa.exe" | grep -q '^PE32 executable (console) Intel 80386' ||
    fail "not a 32-bit console exe: $(file -b "$work/unzip/trelmowa-1.1-win32/trelmowa.exe")"
}

czytaj_is_cp1250_with_crlf() {
  local f=$work/unzip/trelmowa-1.1-win32/CZYTAJ.txt lines crlf
  lines=$(tr -cd '\n' <"$f" | wc -c)
  crlf=$(grep -c $'\r$' "$f")
  [ "$lines" -gt 0 ] && [ "$lines" = "$crlf" ] || fail "$crlf of $lines lines end in CR LF"
  # "Błąd" in Windows-1250: B3 for ł, B9 for ą.
  grep -q $'B\xb3\xb9d' "$f" || fail "no Windows-1250 Polish letters"
  iconv -f CP1250 -t UTF-8 "$f" | tr -d '\r' | cmp -s - <(cat "$TOP/docs/CZYTAJ.txt" "$TOP/LICENSE") ||
    fail "not the tree's CZYTAJ.txt and LICENSE"
}

if ! makepackages >"$work/make.log" 2>&1; then
  tcase package.made
  fail "packages not made: $(cat "$work/make.log")"
  tend
  tsummary
fi
for t in deb_passes_lintian deb_holds_what_it_should deb_depends_on_what_the_program_loads \
         deb_holds_the_build_and_the_papers man_renders_without_warnings deb_program_runs \
         deb_program_tells_its_version deb_program_speaks_polish \
         zip_holds_the_exe_and_readme czytaj_is_cp1250_with_crlf; do
  tcase "package.$t"
  $t
  tend
done
tsummary
