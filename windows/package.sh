#!/bin/sh
# Leaves $1/Morvela-win64.zip: morvela.exe with the DLLs it loads, found by following the import
# tables through the cross-built Qt and the compiler's runtime, plus the plugins Qt loads by name.
# Windows' own DLLs are found in neither place and so stay out.
set -eu
build=$1
qt=$("$(dirname "$0")/build-qt.sh")
triple=x86_64-w64-mingw32
cxx=$triple-g++-posix
stage=$build/Morvela
rm -rf "$stage" "$build/Morvela-win64.zip"
mkdir -p "$stage/platforms" "$stage/styles"
cp "$build/morvela.exe" "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"

search="$qt/bin $(dirname "$($cxx -print-file-name=libstdc++-6.dll)") $(dirname "$($cxx -print-file-name=libwinpthread-1.dll)")"
pending=$(find "$stage" -name '*.exe' -o -name '*.dll')
while [ -n "$pending" ]; do
    next=
    for file in $pending; do
        for dll in $($triple-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
            [ -e "$stage/$dll" ] && continue
            for dir in $search; do
                if [ -e "$dir/$dll" ]; then
                    cp "$dir/$dll" "$stage/"
                    next="$next $stage/$dll"
                    break
                fi
            done
        done
    done
    pending=$next
done

find "$stage" -name '*.exe' -o -name '*.dll' | xargs $triple-strip --strip-unneeded
cp "$(dirname "$0")/README.txt" "$stage/"
(cd "$build" && zip -qr9 Morvela-win64.zip Morvela)
