#!/bin/sh
# Makes the Wine prefix $MORVELA_WINEPREFIX unless it exists (some 700 MB, ten seconds or so).
set -eu
export WINEPREFIX="$MORVELA_WINEPREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$WINEPREFIX/system.reg" ] && exit 0
# The tests compile Linux paths in, and the working folders they make are in TEMP: with TEMP on
# Z:, a path from the root names the same file on both sides.
temp="Z:$(echo "$WINEPREFIX/temp" | tr / '\\')"
mkdir -p "$WINEPREFIX/temp"
wineboot -i
wine reg add 'HKCU\Environment' /v TEMP /t REG_EXPAND_SZ /d "$temp" /f >/dev/null
wine reg add 'HKCU\Environment' /v TMP /t REG_EXPAND_SZ /d "$temp" /f >/dev/null
wineserver -w
