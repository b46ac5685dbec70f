#!/bin/sh
# Unpacks Debian's qt6-base source of exactly the installed qt6-base-dev version into $1.
# The machine's apt sources name binary packages only; a private apt configuration adds the
# matching source entries without touching the system's files.
set -eu
dest=$1
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
apt_dir=$dest.apt
rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"

for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    sed -n 's/^deb\(\s\)/deb-src\1/p' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done

apt_private() {
    apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" \
        -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" \
        -o APT::Sandbox::User=root "$@"
}
apt_private update
rm -rf "$dest" "$dest.tmp"
mkdir -p "$dest.tmp"
(cd "$dest.tmp" && apt_private source "qt6-base=$version")
mv "$dest.tmp"/qt6-base-*/ "$dest"
rm -rf "$dest.tmp" "$apt_dir"
