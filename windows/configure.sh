#!/bin/sh
# Configures the build folder $1 for 64-bit Windows with the cross-built Qt (built first when this
# machine has none yet); further arguments go to CMake.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$1
shift
qt=$("$here/build-qt.sh")
host_info=$(dpkg -L qt6-base-dev | grep '/Qt6HostInfo/Qt6HostInfoConfig.cmake$')
cmake -S "$here/.." -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" \
    -DCMAKE_FIND_ROOT_PATH="$qt" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$(dirname "$(dirname "$host_info")")" "$@"
