#!/bin/sh
# Builds Debian's Google Benchmark, of the installed libbenchmark-dev version, for 64-bit Windows
# into the same cache as the Qt build. Prints the install folder on its last line.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
version=$(dpkg-query -W -f='${Version}' libbenchmark-dev)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/morvela/benchmark-$version-x86_64-w64-mingw32
prefix=$cache/install
if [ -f "$cache/done" ]; then
    echo "$prefix"
    exit 0
fi
mkdir -p "$cache"
[ -f "$cache/source/CMakeLists.txt" ] || "$here/debian-source.sh" libbenchmark-dev "$cache/source" >&2
rm -rf "$cache/build" "$prefix"
# Debian reads no version from git; 0.0.0 makes the build take the project's own.
cmake -S "$cache/source" -B "$cache/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DGIT_VERSION=0.0.0 -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF >&2
cmake --build "$cache/build" >&2
cmake --install "$cache/build" >&2
rm -rf "$cache/build" "$cache/source"
touch "$cache/done"
echo "$prefix"
