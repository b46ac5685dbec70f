#!/bin/sh
# Runs a cross-built Qt Test program under Wine in the prefix $MORVELA_WINEPREFIX, finding the DLLs
# of the Qt in $MORVELA_QT and of the compiler's runtime. CTest's emulator for the Windows tests.
set -eu
cxx=x86_64-w64-mingw32-g++-posix
winepath=
for dir in "$MORVELA_QT/bin" "$(dirname "$($cxx -print-file-name=libstdc++-6.dll)")" \
    "$(dirname "$($cxx -print-file-name=libwinpthread-1.dll)")"; do
    winepath="$winepath${winepath:+;}Z:$(echo "$dir" | tr / '\\')"
done
export WINEPREFIX="$MORVELA_WINEPREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEPATH="$winepath"
# Wine hides QT_* variables from Windows programs and passes WINEQT_* under the QT_ name.
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$name=\"\$$name\""
done
# What a test program writes to its standard output does not come through Wine: the log goes to a
# file and is shown here.
log=$(mktemp -p "$WINEPREFIX/temp" test-log.XXXXXX)
program=$1
shift
status=0
wine "$program" -o "Z:$(echo "$log" | tr / '\\'),txt" "$@" || status=$?
cat "$log"
rm -f "$log"
exit $status
