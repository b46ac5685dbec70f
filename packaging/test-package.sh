#!/bin/sh
# Builds the Debian package of the build in BUILD into a temporary folder and checks it.
#   test-package.sh CPACK BUILD VERSION [PACKAGE...], as check-package.sh
set -eu
cpack=$1
build=$2
shift 2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
sh "$(dirname "$0")/check-package.sh" "$out"/morvela_*.deb "$@"
