#!/bin/sh
# The core benchmark of the Linux build folder $1 and then of the Windows build folder $2 under
# Wine, one after the other in the same run; further arguments go to both.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
linux=$1
windows=$(cd "$2" && pwd)
shift 2
echo "== Linux"
"$linux/bench/bench_core" "$@"
MORVELA_QT=$("$here/build-qt.sh")
MORVELA_WINEPREFIX=$windows/wine
export MORVELA_QT MORVELA_WINEPREFIX
"$here/wine-prefix.sh"
. "$here/wine-env.sh"
echo "== Windows, under Wine"
exec wine "$windows/bench/bench_core.exe" "$@"
