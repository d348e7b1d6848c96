# shellcheck shell=bash
# A copy of a wine prefix with a system DPI of its own, for programs that
# must run at another DPI without touching the prefix the others use.
#
#   wine_dpi_prefix_make SOURCE DPI   copy SOURCE to SOURCE-dpiDPI (hard links
#                                     for its files, real copies of what Wine
#                                     writes), export WINEPREFIX to the copy,
#                                     start its own server and set LogPixels
#   wine_dpi_prefix_drop              stop that server and remove the copy
#
# Wine reads LogPixels once per process when it starts; the value under
# HKCU\Control Panel\Desktop is the one it takes.

WINE_DPI_PREFIX=

wine_dpi_prefix_make() {
  local source=$1 dpi=$2 f
  WINE_DPI_PREFIX=$source-dpi$dpi
  rm -rf "$WINE_DPI_PREFIX"
  cp -al "$source" "$WINE_DPI_PREFIX" || return 1
  # The registry and the ini files are rewritten by Wine: not shared.
  for f in "$WINE_DPI_PREFIX"/*.reg "$WINE_DPI_PREFIX"/drive_c/windows/*.ini; do
    [ -e "$f" ] || continue
    rm -f "$f"
    cp -p "$source/${f#"$WINE_DPI_PREFIX"/}" "$f"
  done
  export WINEPREFIX=$WINE_DPI_PREFIX
  wineserver -p || return 1
  # This also starts the prefix's services, away from the programs' output.
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
}

wine_dpi_prefix_drop() {
  [ -n "$WINE_DPI_PREFIX" ] || return 0
  WINEPREFIX=$WINE_DPI_PREFIX wineserver -k 2>/dev/null || true
  WINEPREFIX=$WINE_DPI_PREFIX wineserver -w 2>/dev/null || true
  rm -rf "$WINE_DPI_PREFIX"
  WINE_DPI_PREFIX=
}
