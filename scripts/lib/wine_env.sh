# shellcheck shell=bash
# One X display and one persistent wine server for a whole run of Windows
# programs. Sourced by scripts/test, scripts/demo and scripts/screenshot.
#
#   wine_env_start [--use-display]   export WINEPREFIX, WINEDEBUG,
#                                    WINEDLLOVERRIDES and DISPLAY, start a
#                                    virtual display (or, with --use-display,
#                                    keep a $DISPLAY that is set) and the
#                                    server, and make the prefix if needed
#   wine_env_wait_prefix             wait until the prefix is made and its
#                                    services run (call before the first
#                                    Windows program)
#   wine_env_run CMD...              run CMD with the Japanese locale, so
#                                    that Wine's ANSI code page is 932
#   wine_env_stop                    stop exactly what wine_env_start started
#
# The prefix is $WINE_ENV_PREFIX, by default build/wineprefix of the work
# tree; it is made once (wineboot takes about 20 s) and reused. The display's
# and wineboot's logs go beside it (PREFIX.xvfb.log, PREFIX.wineboot.log). Its windows
# live in a Wine virtual desktop of $WINE_ENV_DESKTOP pixels (empty: none). A new display
# and server per program would cost 2 to 3 s each; with one of each a test
# executable starts in about 0.1 s. The display takes the first free number of
# $WINE_ENV_DISPLAYS ("90 99" unless set).

WINE_ENV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WINE_ENV_PREFIX=${WINE_ENV_PREFIX:-$WINE_ENV_ROOT/build/wineprefix}
WINE_ENV_LOCALE=ja_JP.UTF-8
# Size of the Wine virtual desktop that holds every window, or empty for
# windows straight on the X display. On a display without a window manager
# Wine waits 2 s for every hide or destroy of a visible top-level window;
# inside a virtual desktop it does not wait.
WINE_ENV_DESKTOP=${WINE_ENV_DESKTOP-1280x1024}
WINE_ENV_XVFB_PID=
WINE_ENV_SERVER_STARTED=
WINE_ENV_BOOT_PID=

wine_env_log() { echo "wine_env: $*" >&2; }

wine_env_run() {
  LANG=$WINE_ENV_LOCALE LC_ALL=$WINE_ENV_LOCALE "$@"
}

# The display numbers a virtual display may take: "FIRST LAST".
WINE_ENV_DISPLAYS=${WINE_ENV_DISPLAYS:-90 99}

# Starts Xvfb on the first free display of $WINE_ENV_DISPLAYS and sets DISPLAY.
wine_env_start_xvfb() {
  local n pid i log first last
  read -r first last <<<"$WINE_ENV_DISPLAYS"
  for n in $(seq "$first" "${last:-$first}"); do
    [ -e "/tmp/.X$n-lock" ] && continue
    [ -e "/tmp/.X11-unix/X$n" ] && continue
    log=$WINE_ENV_PREFIX.xvfb.log
    mkdir -p "$(dirname "$WINE_ENV_PREFIX")"
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset </dev/null >"$log" 2>&1 &
    pid=$!
    for i in $(seq 100); do
      [ -S "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    # The socket may be another server's that took the number at the same
    # moment (this one then ends): the lock file names the server that won.
    if kill -0 "$pid" 2>/dev/null && [ -S "/tmp/.X11-unix/X$n" ] &&
      [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$pid" ]; then
      WINE_ENV_XVFB_PID=$pid
      export DISPLAY=":$n"
      wine_env_log "virtual display $DISPLAY (Xvfb pid $pid)"
      return 0
    fi
    # Another program took this number first; try the next one.
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  wine_env_log "no free X display in :$first to :${last:-$first} (WINE_ENV_DISPLAYS)"
  return 1
}

wine_env_start() {
  local use_display=
  [ "${1:-}" = --use-display ] && use_display=1

  mkdir -p "$WINE_ENV_ROOT/build"
  export WINEPREFIX=$WINE_ENV_PREFIX
  export WINEDEBUG=-all
  # No Mono or Gecko install prompts.
  export WINEDLLOVERRIDES="mscoree,mshtml="

  if [ -n "$use_display" ] && [ -n "${DISPLAY:-}" ]; then
    wine_env_log "using display $DISPLAY"
  else
    wine_env_start_xvfb || return 1
  fi

  # A prefix that a killed run left without its registry is made anew.
  local fresh=
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    rm -rf "$WINEPREFIX"
    fresh=1
  fi
  mkdir -p "$WINEPREFIX"

  wineserver -p || { wine_env_log "wineserver did not start"; return 1; }
  WINE_ENV_SERVER_STARTED=1

  wine_env_boot "$fresh" </dev/null >"$WINE_ENV_PREFIX.wineboot.log" 2>&1 &
  WINE_ENV_BOOT_PID=$!
}

# Wine's own fonts (fonts-wine, which holds the symbol font the title bars
# draw their buttons with) are looked for in the prefix's Fonts folder only:
# each one the folder lacks is linked into it.
wine_env_fonts_dir=/usr/share/wine/fonts
wine_env_link_fonts() {
  local fonts=$WINEPREFIX/drive_c/windows/Fonts f
  [ -d "$wine_env_fonts_dir" ] || return 0
  mkdir -p "$fonts"
  for f in "$wine_env_fonts_dir"/*; do
    [ -e "$fonts/${f##*/}" ] || ln -s "$f" "$fonts/${f##*/}"
  done
}

# Makes the prefix when FRESH is set, gives it the wanted desktop, and starts
# its services (explorer, services, winedevice, ...). Those stay with the
# server for the whole run and keep the output they were given here: started
# on demand by the first test program, they would hold its output pipe open,
# and CTest would wait for that pipe until the test's timeout.
wine_env_boot() {
  local fresh=$1 current=
  if [ -n "$fresh" ]; then
    wine_env_run wineboot -i || return 1
  fi
  wine_env_link_fonts
  if [ "$(wine_env_user_reg 'Software\\Wine\\Explorer' Desktop)" = '"Default"' ]; then
    current=$(wine_env_user_reg 'Software\\Wine\\Explorer\\Desktops' Default)
    current=${current//\"/}
  fi
  if [ "$current" != "$WINE_ENV_DESKTOP" ]; then
    local key='HKCU\Software\Wine\Explorer'
    if [ -n "$WINE_ENV_DESKTOP" ]; then
      wine_env_run wine reg add "$key" /v Desktop /d Default /f || return 1
      wine_env_run wine reg add "$key\Desktops" /v Default /d "$WINE_ENV_DESKTOP" /f || return 1
    else
      wine_env_run wine reg delete "$key" /v Desktop /f || return 1
    fi
    # The desktop is chosen when explorer starts: restart the server with
    # the new setting (this also writes the registry to disk).
    wineserver -k || true
    wineserver -w
    wineserver -p || return 1
  fi
  # The dialogs' font is "MS UI Gothic", a proportional face; its stand-in
  # is the proportional IPA P Gothic of the same package, not the fixed-pitch
  # IPA Gothic that Wine would pick by itself.
  if [ "$(wine_env_user_reg 'Software\\Wine\\Fonts\\Replacements' 'MS UI Gothic')" != '"IPAPGothic"' ]; then
    wine_env_run wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS UI Gothic' /d IPAPGothic /f || return 1
  fi
  # A program that crashes (a UBSan trap is an illegal instruction) ends with
  # the debugger's backtrace in its output, not a dialog waiting for a click
  # until the test's deadline.
  if [ "$(wine_env_user_reg 'Software\\Wine\\WineDbg' ShowCrashDialog)" != 'dword:00000000' ]; then
    wine_env_run wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f || return 1
  fi
  wine_env_run wineboot
}

# wine_env_user_reg KEY NAME: the value of NAME under KEY as user.reg on disk
# holds it (quoted, as "text"), or nothing. KEY is spelled as in that file,
# with doubled backslashes.
wine_env_user_reg() {
  K="[$1]" N="\"$2\"=" awk '
    index($0, ENVIRON["K"] " ") == 1 || $0 == ENVIRON["K"] { f = 1; next }
    /^\[/ { f = 0 }
    f && index($0, ENVIRON["N"]) == 1 { print substr($0, length(ENVIRON["N"]) + 1); exit }
  ' "$WINEPREFIX/user.reg" 2>/dev/null
}

wine_env_wait_prefix() {
  [ -n "$WINE_ENV_BOOT_PID" ] || return 0
  local rc=0
  wait "$WINE_ENV_BOOT_PID" || rc=$?
  WINE_ENV_BOOT_PID=
  if [ "$rc" -ne 0 ]; then
    wine_env_log "wineboot failed ($rc); see $WINE_ENV_PREFIX.wineboot.log"
    return 1
  fi
}

wine_env_stop() {
  if [ -n "$WINE_ENV_BOOT_PID" ]; then
    wait "$WINE_ENV_BOOT_PID" 2>/dev/null || true
    WINE_ENV_BOOT_PID=
  fi
  if [ -n "$WINE_ENV_SERVER_STARTED" ]; then
    # Ends the programs of this prefix and writes its registry to disk.
    WINEPREFIX=$WINE_ENV_PREFIX wineserver -k 2>/dev/null || true
    WINE_ENV_SERVER_STARTED=
  fi
  if [ -n "$WINE_ENV_XVFB_PID" ]; then
    kill "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    wait "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    WINE_ENV_XVFB_PID=
  fi
  return 0
}
