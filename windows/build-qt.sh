#!/bin/sh
# Builds Debian's qtbase, of the installed qt6-base-dev version, for 64-bit Windows into a cache
# shared by every checkout on this machine; a finished build is used as it is.
# Prints the install folder (the CMake prefix) on its last line.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/morvela/qtbase-$version-x86_64-w64-mingw32
prefix=$cache/install
if [ -f "$cache/done" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
[ -f "$cache/source/CMakeLists.txt" ] || "$here/qt-source.sh" "$cache/source" >&2
rm -rf "$cache/build" "$prefix"
host_info=$(dpkg -L qt6-base-dev | grep '/Qt6HostInfo/Qt6HostInfoConfig.cmake$')
# Only what the program and its tests use. Debian's source has no wintab (tablet events), and
# DirectWrite 3 leaves qwindows.dll with unresolved symbols with these headers.
cmake -S "$cache/source" -B "$cache/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$(dirname "$(dirname "$host_info")")" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_opengl=OFF -DINPUT_opengl=no \
    -DFEATURE_tabletevent=OFF -DFEATURE_directwrite3=OFF \
    -DFEATURE_zstd=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_jpeg=OFF \
    -DFEATURE_vulkan=OFF >&2
cmake --build "$cache/build" -j "$(nproc)" >&2
cmake --install "$cache/build" >&2
rm -rf "$cache/build" "$cache/source"
touch "$cache/done"
echo "$prefix"
