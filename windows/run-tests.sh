#!/bin/sh
# Runs the CTest suite of the Windows build folder $1 under Wine and Xvfb, in a Wine prefix of its
# own inside that folder; further arguments go to CTest.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
shift
MORVELA_QT=$("$here/build-qt.sh")
MORVELA_WINEPREFIX=$build/wine
export MORVELA_QT MORVELA_WINEPREFIX
"$here/wine-prefix.sh"
cd "$build"
xvfb-run -a ctest --output-on-failure "$@"
