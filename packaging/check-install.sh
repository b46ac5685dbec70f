#!/bin/sh
# Installs the build in BUILD into a temporary prefix and checks what lands there: exactly the
# files of installed-files.txt, a valid desktop entry and AppStream file, icons of their sizes,
# and a program that answers --version.   check-install.sh BUILD VERSION
set -eu
build=$1
version=$2
here=$(dirname "$0")
fail() { echo "check-install: $*" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$scratch/found"
LC_ALL=C sort "$here/installed-files.txt" | diff -u - "$scratch/found" || fail "installed files differ from installed-files.txt"

entry=$prefix/share/applications/org.example.Morvela.desktop
report=$(desktop-file-validate "$entry") || fail "desktop entry: $report"
[ -z "$report" ] || fail "desktop entry: $report"
grep -qx 'Exec=morvela' "$entry" || fail "desktop entry does not start morvela"
! grep -q '^Path=' "$entry" || fail "desktop entry sets a working folder"
appstreamcli validate --no-net "$prefix/share/metainfo/org.example.Morvela.metainfo.xml" >/dev/null \
    || fail "AppStream file does not validate"

for icon in "$prefix"/share/icons/hicolor/*/apps/org.example.Morvela.png; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    found=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }')
    [ "$(head -c4 "$icon" | od -An -c | tr -d ' ')" = '211PNG' ] || fail "$icon is not a PNG"
    [ "$found" = "$size" ] || fail "$icon is $found"
done

[ "$("$prefix/bin/morvela" --version)" = "Morvela $version" ] || fail "installed program does not answer --version"
echo "check-install: $(wc -l <"$scratch/found") files as expected"
