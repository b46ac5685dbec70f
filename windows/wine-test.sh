#!/bin/sh
# Runs a cross-built Qt Test program under Wine (see wine-env.sh). CTest's emulator for the
# Windows tests.
set -eu
. "$(dirname "$0")/wine-env.sh"
# What a program writes to its standard output does not come through Wine: the log goes to a
# file and is shown here.
log=$(mktemp -p "$WINEPREFIX/temp" test-log.XXXXXX)
program=$1
shift
status=0
wine "$program" -o "Z:$(echo "$log" | tr / '\\'),txt" "$@" || status=$?
cat "$log"
rm -f "$log"
exit $status
