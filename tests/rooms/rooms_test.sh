#!/usr/bin/env bash
# The rooms as the build holds them (cmake/includes.cmake, cmake/roomcheck), in a small tree of
# three rooms built for both targets: each kind of forbidden include fails the program's build, and
# again on the next build; what a room may include builds; scripts/rooms reads what was included.
TOP=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

npass=0
failures=()
tcase() { current=$1; casefailed=0; echo "[ RUN      ] $current"; }
fail() { echo "$current: $*"; casefailed=1; }
tend() {
  if [ "$casefailed" = 0 ]; then
    npass=$((npass + 1))
    echo "[       OK ] $current"
  else
    failures+=("$current")
    echo "[  FAILED  ] $current"
  fi
}

# The tree: text (the standard library alone), rt (text; a private header that its exported one
# includes, and a file of the platform), app (rt and text), and the program.
tree=$work/tree
mkdir -p "$tree"/{text,rt,app,other}
cat >"$tree/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(rooms CXX)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
include($TOP/cmake/includes.cmake)
trel_room(text FILES text EXPORTS text/text.h PURE)
trel_room(rt FILES rt EXPORTS rt/files.h SEES text PURE PLATFORM rt/fault.cpp)
trel_room(app FILES app SEES rt text PURE)
trel_roomtable()
add_library(text STATIC text/text.cpp)
trel_inroom(text text)
add_library(rt STATIC rt/files.cpp rt/fault.cpp)
trel_inroom(rt rt)
add_executable(prog app/main.cpp)
trel_inroom(prog app)
target_link_libraries(prog rt text)
EOF
printf '#pragma once\nint textlen(const char* s);\n' >"$tree/text/text.h"
printf '#include "text/text.h"\n#include <string.h>\n#include <string>\n%s\n' \
  'int textlen(const char* s) { return (int)std::string(s).size() + (int)strlen(""); }' \
  >"$tree/text/text.cpp"
printf '#pragma once\nint rtprivate();\n' >"$tree/rt/rtpriv.h"
printf '#pragma once\n#include "text/text.h"\n#include "rtpriv.h"\nint rtfiles();\n' >"$tree/rt/files.h"
printf '#include "rt/files.h"\nint rtfiles() { return rtprivate() + textlen("a"); }\n' >"$tree/rt/files.cpp"
printf '#include "rt/rtpriv.h"\n#include <unistd.h>\nint rtprivate() { return 0; }\n' >"$tree/rt/fault.cpp"
printf '#pragma once\n#include "rt/files.h"\n' >"$tree/app/app.h"
printf '#include "app/app.h"\n#include <cstdio>\nint main() { return rtfiles(); }\n' >"$tree/app/main.cpp"
printf '#pragma once\n' >"$tree/other/other.h"
cp -r "$tree" "$work/clean"

# The targets: the host's compiler and, where it is installed, MinGW's.
targets=(host)
command -v i686-w64-mingw32-g++-posix >/dev/null && targets+=(win32)
configure() {
  local t extra
  for t in "${targets[@]}"; do
    extra=()
    [ "$t" = win32 ] && extra=(-DCMAKE_TOOLCHAIN_FILE="$TOP/cmake/mingw-i686.cmake")
    cmake -S "$tree" -B "$work/$t" "${extra[@]}" >"$work/$t.log" 2>&1 || return 1
  done
}
# build TARGET: the program as scripts/run builds it; its output in $out.
build() { out=$(cmake --build "$work/$1" --target prog 2>&1); }

# The clean tree builds on each target, the exported header's include of the private one, the
# library's own includes and the fault file's platform header with it.
tcase rooms.what_a_room_may_include_builds
if ! configure; then
  fail "the tree does not configure: $(cat "$work"/*.log | tail -5)"
else
  for t in "${targets[@]}"; do build "$t" || fail "$t: $out"; done
fi
tend

# plant FILE TEXT: puts TEXT (printf's escapes) at the top of FILE in the tree.
plant() { { printf "$2\n"; cat "$work/clean/$1"; } >"$tree/$1"; }
unplant() { cp "$work/clean/$1" "$tree/$1"; }

# Each kind of forbidden include, where it goes, and what the build says of it.
plants=(
  'private|app/main.cpp|#include "rt/rtpriv.h"|app/main.cpp includes rt/rtpriv.h, which room app does not see'
  'through_a_header|app/app.h|#include "rt/rtpriv.h"|app/main.cpp: app/app.h includes rt/rtpriv.h, which room app does not see'
  'dirent|text/text.cpp|#include <dirent.h>|text/text.cpp:1: includes <dirent.h>, a header of the platform'
  'unistd|text/text.cpp|#include <string.h>\n#include <unistd.h>|text/text.cpp:2: includes <unistd.h>, a header of the platform'
  'computed|text/text.cpp|#define TRELP "../rt/files.h"\n#include TRELP|text/text.cpp includes rt/files.h, which room text does not see'
  'continued|text/text.cpp|#include \\\n"../rt/files.h"|text/text.cpp includes rt/files.h, which room text does not see'
  'computed_platform|text/text.cpp|#define TRELP <unistd.h>\n#include TRELP|text/text.cpp includes <unistd.h>, a header of the platform'
  'climbing|app/main.cpp|#include "../text/text.h"|app/main.cpp:1: an include by a path of its own'
  'computed_climbing|app/main.cpp|#define TRELP "../text/text.h"\n#include TRELP|app/main.cpp includes text/text.h by a path that climbs'
  'from_the_root|app/main.cpp|#include "'"$tree"'/text/text.h"|app/main.cpp:1: an include by a path of its own'
  'of_no_room|app/main.cpp|#include "other/other.h"|app/main.cpp includes other/other.h, which is in no room'
)
for p in "${plants[@]}"; do
  IFS='|' read -r name file text want <<<"$p"
  tcase "rooms.$name"
  plant "$file" "$text"
  for t in "${targets[@]}"; do
    for again in first next; do
      if build "$t"; then
        fail "$t: the $again build of the program passed"
      elif [[ $out != *"rooms: $want"* ]]; then
        fail "$t: the $again build did not say \"$want\": $out"
      fi
    done
  done
  unplant "$file"
  for t in "${targets[@]}"; do build "$t" || fail "$t: without it the build fails: $out"; done
  tend
done

# A room that is to see less has its unchanged files judged again.
tcase rooms.a_narrower_room_judges_its_files_again
sed -i 's/^trel_room(app FILES app SEES rt text PURE)$/trel_room(app FILES app SEES text PURE)/' \
  "$tree/CMakeLists.txt"
for t in "${targets[@]}"; do
  if build "$t"; then
    fail "$t: built though app no longer sees rt"
  elif [[ $out != *"rooms: app/main.cpp: app/app.h includes rt/files.h, which room app does not see"* ]]; then
    fail "$t: $out"
  fi
done
unplant CMakeLists.txt
tend

tcase rooms.a_room_that_sees_one_above_it_does_not_configure
sed -i 's/^trel_room(text FILES text /&SEES app /' "$tree/CMakeLists.txt"
grep -q '^trel_room(text FILES text SEES app ' "$tree/CMakeLists.txt" || fail "the table was not changed"
if cmake -S "$tree" -B "$work/up" >"$work/up.log" 2>&1; then
  fail "configured with text seeing app"
elif ! grep -q 'room text sees app, which is no room declared before it' "$work/up.log"; then
  fail "$(cat "$work/up.log")"
fi
unplant CMakeLists.txt
tend

# scripts/rooms reads the build's record: the table from the top down, each room's includes, and
# an include that runs back up when a record shows one.
tcase rooms.scripts_rooms_shows_what_each_room_includes
build host || fail "the tree does not build: $out"
got=$("$TOP/scripts/rooms" "$work/host" 2>&1) || fail "scripts/rooms failed: $got"
for want in '  app        rt text; the C and C++ standard library' \
  '  rt         text; the C and C++ standard library; the platform in rt/fault.cpp' \
  '  app        (2 files) rt: rt/files.h; the library: <cstdio>' \
  'only these files include the platform:' ' rt/fault.cpp:<unistd.h>' 'Nothing runs back up'; do
  [[ $got == *"$want"* ]] || fail "no \"$want\" in: $got"
done
record=$(find "$work/host" -name 'text.cpp.o.rooms')
echo "text text/text.cpp app app/app.h" >>"$record"
got=$("$TOP/scripts/rooms" "$work/host" 2>&1) && fail "a record that runs back up passed: $got"
[[ $got == *"text/text.cpp (room text) includes app/app.h (room app, above it)"* ]] || fail "$got"
tend

echo "[  PASSED  ] $npass tests."
if [ ${#failures[@]} -gt 0 ]; then
  echo "[  FAILED  ] ${#failures[@]} tests, listed below:"
  for f in "${failures[@]}"; do echo "[  FAILED  ] $f"; done
  exit 1
fi
