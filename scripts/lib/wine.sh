# Wine for Trelmowa: a prefix of the build's own, a Polish locale (ANSI code page 1250), Xvfb
# when there is no display, and, when run as root, an ordinary user, so that Windows' refusals
# (a read-only file opened for writing) are not waved through by root's permissions.
# Sourced by scripts/test, scripts/wine and scripts/run.

# runuser and useradd live in sbin, which a root shell's PATH may lack.
PATH=$PATH:/usr/sbin:/sbin
winedir="${WINEDIR:-$TOP/build/win32/wine}"
wineuser=trelwine
xvfbpid=

wine_asuser() { [ "$(id -u)" = 0 ] && [ "${WINE_AS_ROOT:-0}" != 1 ]; }

# Runs a command in the project's Wine environment (as the Wine user when root).
wine_env() {
  local envs=(WINEPREFIX="$winedir/prefix" WINEARCH=win32 WINEDEBUG=-all
              WINEDLLOVERRIDES="mscoree,mshtml=" LANG=pl_PL.UTF-8 LC_ALL=pl_PL.UTF-8
              DISPLAY="$DISPLAY")
  if wine_asuser; then
    runuser -u "$wineuser" -- env HOME="$winedir/home" USER="$wineuser" "${envs[@]}" "$@"
  else
    env "${envs[@]}" "$@"
  fi
}

wine_display() {
  if [ -n "${DISPLAY:-}" ]; then return 0; fi
  command -v Xvfb >/dev/null || { echo "wine: no display and no Xvfb" >&2; return 1; }
  local n
  for n in $(seq 91 140); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfbpid=$!
    local i
    for i in $(seq 1 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$xvfbpid" 2>/dev/null || break
      sleep 0.05
    done
    if kill -0 "$xvfbpid" 2>/dev/null; then export DISPLAY=":$n"; return 0; fi
  done
  echo "wine: could not start Xvfb" >&2
  return 1
}

# Prepares the user, the folder, the display and the prefix:  wine_setup [once]
wine_setup() {
  if wine_asuser; then
    id "$wineuser" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$wineuser"
    # A checkout under root's home (mode 700 on Debian) is out of the Wine user's reach:
    # then its prefix lives in a folder of its own, one per checkout.
    mkdir -p "$(dirname "$winedir")"
    if ! runuser -u "$wineuser" -- test -x "$(dirname "$winedir")"; then
      winedir=/var/tmp/trelwine/$(printf %s "$TOP" | md5sum | cut -c1-12)
      mkdir -p /var/tmp/trelwine
      export WINEDIR=$winedir
    fi
  fi
  mkdir -p "$winedir/home"
  if wine_asuser; then chown "$wineuser:" "$winedir" "$winedir/home"; fi
  wine_display || return 1
  if [ ! -f "$winedir/prefix/system.reg" ]; then
    echo "wine: creating the prefix in $winedir/prefix" >&2
    wine_env wineboot -i >/dev/null 2>&1 || true
    wine_env wineserver -w
  fi
  # Keep the server up between runs: each program then starts in about a second.
  # "wine_setup once" (one program, no teardown after it) leaves it to end with the program.
  [ "${1:-}" = once ] || wine_env wineserver -p >/dev/null 2>&1 || true
}

# A folder of the Wine user's where programs are copied to run, with the fixtures they make.
wine_stage() {
  local dir="$winedir/stage"
  mkdir -p "$dir"
  cp -f "$@" "$dir/"
  wine_asuser && chown -R "$wineuser:" "$dir"
  echo "$dir"
}

wine_teardown() {
  wine_env wineserver -k >/dev/null 2>&1 || true
  if [ -n "$xvfbpid" ]; then kill "$xvfbpid" 2>/dev/null; wait "$xvfbpid" 2>/dev/null; fi
  xvfbpid=
}
