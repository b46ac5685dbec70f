#!/bin/sh
# Checks a built Debian package: its name, its fields, exactly the files of installed-files.txt
# under /usr, and dependencies on exactly the libraries the program links (found by
# dpkg-shlibdeps), each with a lowest version.   check-package.sh DEB VERSION [PACKAGE...]
# PACKAGE... are further dependencies that this build has (a sanitizer build's run-time and the
# libraries it keeps linked), with or without a version.
set -eu
deb=$1
version=$2
shift 2
here=$(dirname "$0")
fail() { echo "check-package: $*" >&2; exit 1; }

arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "morvela_$version-1_$arch.deb" ] || fail "file name $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Package)" = morvela ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || fail "version $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "architecture"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
contents=$(dpkg-deb -c "$deb")
echo "$contents" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | LC_ALL=C sort >"$scratch/found"
LC_ALL=C sort "$here/installed-files.txt" | diff -u - "$scratch/found" || fail "files differ from installed-files.txt"
echo "$contents" | grep -q '^-rwxr-xr-x root/root .* \./usr/bin/morvela$' || fail "program not executable by all"
if echo "$contents" | awk '{ print $2 }' | grep -qv '^root/root$'; then fail "files not owned by root"; fi

depends=$(dpkg-deb -f "$deb" Depends)
own="libc6 libgcc-s1 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6"
expected=$(printf '%s\n' $own "$@" | LC_ALL=C sort)
found=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | LC_ALL=C sort)
[ "$found" = "$expected" ] || fail "Depends: $depends"
for package in $own; do
    echo "$depends" | tr ',' '\n' | grep -q "^ *$package (>= [0-9][^)]*)$" || fail "no lowest version of $package: $depends"
done
echo "check-package: $(basename "$deb"), $(wc -l <"$scratch/found") files, Depends: $depends"
