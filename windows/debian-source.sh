#!/bin/sh
# Unpacks into $2 Debian's source of exactly the installed version of the binary package $1.
# The machine's apt sources name binary packages only; a private apt configuration adds the
# matching source entries without touching the system's files.
set -eu
binary=$1
dest=$2
source=$(dpkg-query -W -f='${source:Package}=${source:Version}' "$binary")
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
(cd "$dest.tmp" && apt_private source "$source")
mv "$dest.tmp"/*/ "$dest"
rm -rf "$dest.tmp" "$apt_dir"
