#!/usr/bin/env bash
# Runs a command whose Windows programs get a system DPI of their own,
# without touching the wine prefix in $WINEPREFIX that the other tests use:
#   run_at_dpi.sh DPI COMMAND [ARGS...]
# Exits with the command's status.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../scripts/lib/wine_dpi_prefix.sh
source "$here/../../scripts/lib/wine_dpi_prefix.sh"

dpi=$1
shift
trap wine_dpi_prefix_drop EXIT
wine_dpi_prefix_make "${WINEPREFIX:?run_at_dpi.sh needs the WINEPREFIX of the test run}" "$dpi" || exit 1
echo "== at $dpi DPI: $*"
rc=0
"$@" </dev/null || rc=$?
exit "$rc"
