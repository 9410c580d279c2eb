#!/usr/bin/env bash
# The command line in the user's language: --help and every message on standard error in Polish
# under a Polish locale, in English otherwise, as UTF-8 a terminal shows; po/pl.po has them all.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${TREL_BIN:-$TOP/build/host}  # build/asan when the suite runs under sanitizers
. "$TOP/tests/term/tmux.sh"

tm_browser
unset LANGUAGE  # would choose the language in place of the locale

# The Polish locale is there (scripts/setup makes it); without it everything would be English.
havepolish() {
  locale -a 2>/dev/null | grep -qix 'pl_PL\.utf-\?8' && return
  fail "no pl_PL.UTF-8 locale on this machine (scripts/setup generates it)"
  return 1
}

# inlocale ENV... -- ARGS...: the program run with that environment, no terminal; its standard
# output in $work/out, its standard error in $work/err, its exit code in $rc.
inlocale() {
  local envs=()
  while [ "$1" != -- ]; do envs+=("$1"); shift; done
  shift
  (cd "$work/fix" && env -u LC_ALL -u LANG -u LC_MESSAGES -u LC_CTYPE "${envs[@]}" "$prog" "$@" \
    </dev/null >"$work/out" 2>"$work/err")
  rc=$?
}

# Well-formed UTF-8, or in ASCII alone.
isutf8() { iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1; }
isascii() { ! LC_ALL=C grep -q '[^[:print:][:space:]]' "$1"; }

fixture() {
  rm -rf "$work/fix"
  mkdir -p "$work/fix/docs"
  : >"$work/fix/plik"
}

# The help in each locale: the language LC_MESSAGES takes from the environment, every paragraph
# of it, and the text in the locale's charset.
help_in_the_users_language() {
  havepolish || return
  fixture
  local english="Usage:|A small keyboard|Options:|Keys in the list:|Finding and following|[$]PAGER, [$]VISUAL and|The status row|Exit status:"
  while IFS='|' read -r how lang first; do
    read -ra envs <<<"$how"
    inlocale "${envs[@]}" -- --help
    [ "$rc" = 0 ] || fail "$how: exit code $rc"
    [ -s "$work/err" ] && fail "$how: wrote to stderr: $(cat "$work/err")"
    [ "$(head -1 "$work/out")" = "$first" ] || fail "$how: begins '$(head -1 "$work/out")'"
    if [ "$lang" = pl ]; then
      isutf8 "$work/out" || fail "$how: not UTF-8"
      grep -qF "Klawisze na liście:" "$work/out" || fail "$how: no Polish keys"
      grep -qE "^($english)" "$work/out" && fail "$how: English left: $(grep -E "^($english)" "$work/out")"
    else
      isascii "$work/out" || fail "$how: not ASCII"
      [ "$(grep -cE "^($english)" "$work/out")" = 8 ] || fail "$how: a paragraph missing"
    fi
  done <<'CASES'
LANG=pl_PL.UTF-8|pl|Użycie: trelmowa [FOLDER]
LC_ALL=pl_PL.UTF-8|pl|Użycie: trelmowa [FOLDER]
LANG=C.UTF-8 LC_MESSAGES=pl_PL.UTF-8|pl|Użycie: trelmowa [FOLDER]
LC_ALL=C|en|Usage: trelmowa [FOLDER]
LANG=C.UTF-8|en|Usage: trelmowa [FOLDER]
LANG=pl_PL.UTF-8 LC_MESSAGES=C|en|Usage: trelmowa [FOLDER]
|en|Usage: trelmowa [FOLDER]
CASES
}

# A bad command line is refused in the user's language: the same exit code, the message on
# stderr, nothing on stdout; the folder named is quoted as it was given.
refusals_in_the_users_language() {
  havepolish || return
  fixture
  while IFS='|' read -r args code polish english; do
    read -ra argv <<<"$args"
    for loc in pl_PL.UTF-8 C; do
      want=$english
      [ $loc = C ] || want=$polish
      inlocale LANG=$loc -- "${argv[@]}"
      [ "$rc" = "$code" ] || fail "$loc $args: exit code $rc, expected $code"
      [ -s "$work/out" ] && fail "$loc $args: wrote to stdout: $(cat "$work/out")"
      grep -qF -- "$want" "$work/err" || fail "$loc $args: stderr says '$(cat "$work/err")'"
      if [ $loc = C ]; then isascii "$work/err"; else isutf8 "$work/err"; fi ||
        fail "$loc $args: not in the locale's charset"
    done
  done <<'CASES'
-x|2|trelmowa: nieznana opcja: -x|trelmowa: unknown option: -x
--bogus|2|Więcej informacji poda polecenie „trelmowa --help”.|Try 'trelmowa --help' for more.
brak|2|trelmowa: nie można zacząć w „brak”: nie ma takiego folderu|trelmowa: cannot start in 'brak': no such folder
plik|2|nie można zacząć w „plik”: to nie jest folder|cannot start in 'plik': not a folder
docs docs|2|trelmowa: najwyżej jeden folder; podano także: docs|trelmowa: one folder at most; also given: docs
|1|wyjście muszą być terminalem; uruchom program w terminalu|output must be a terminal; start it in a terminal
CASES
}

# In a UTF-8 terminal the Polish letters show as letters: a terminal that cannot be used, told
# so in Polish before anything is drawn, the terminal as it was.
refusal_shows_in_a_utf8_terminal() {
  havepolish || return
  fixture
  tm_start 100 30 "$work/fix" env LC_ALL=pl_PL.UTF-8 TERM=dumb "$prog"
  tm_ended 30 || { fail "did not end"; return; }
  [ "$(cat "$work/rc")" = 1 ] || fail "exit code $(cat "$work/rc"), expected 1"
  tm_wait "trelmowa: ten terminal (TERM=dumb) nie umie ustawiać kursora" 5 || fail "no Polish message"
  tm_restored || fail "terminal changed"
}

# Every message the sources give gettext, and every option line a room gives --help (helptext),
# has its Polish text in po/pl.po, none fuzzy or left
# empty, and pl.po keeps none the sources no longer have. The messages' ids are ASCII: the
# sources' literals are CP1250 at run time, the catalogue's UTF-8, and only ASCII reads the same.
every_message_has_its_translation() {
  local pot=$work/trelmowa.pot
  (cd "$TOP" && xgettext --from-code=ASCII --language=C++ --keyword=gettext --keyword=helptext \
    -o "$pot" host/*/*.cpp cmds/*.cpp) 2>"$work/xgettext.err" || { fail "xgettext: $(cat "$work/xgettext.err")"; return; }
  msgfmt --check -o /dev/null "$TOP/po/pl.po" 2>"$work/msgfmt.err" || fail "msgfmt: $(cat "$work/msgfmt.err")"
  msgcmp "$TOP/po/pl.po" "$pot" 2>"$work/cmp.err" || fail "untranslated: $(cat "$work/cmp.err")"
  msgcmp --use-untranslated "$pot" "$TOP/po/pl.po" 2>"$work/cmp.err" ||
    fail "in pl.po, not in the sources: $(cat "$work/cmp.err")"
  grep -q '^#, fuzzy' "$TOP/po/pl.po" && fail "fuzzy translations in pl.po"
  [ -s "$BIN/locale/pl/LC_MESSAGES/trelmowa.mo" ] || fail "the build has no trelmowa.mo beside the program"
}

# TEST_FILTER (a pattern) runs only the cases whose names match it.
for t in help_in_the_users_language refusals_in_the_users_language \
         refusal_shows_in_a_utf8_terminal every_message_has_its_translation; do
  [[ $t =~ ${TEST_FILTER:-.} ]] || continue
  tcase "lang.$t"
  $t
  tend
done
tsummary
