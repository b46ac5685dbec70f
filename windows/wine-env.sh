# Sourced: the environment for a cross-built program under Wine in the prefix $MORVELA_WINEPREFIX,
# finding the DLLs of the Qt in $MORVELA_QT and of the compiler's runtime.
cxx=x86_64-w64-mingw32-g++-posix
winepath=
for dir in "$MORVELA_QT/bin" "$(dirname "$($cxx -print-file-name=libstdc++-6.dll)")" \
    "$(dirname "$($cxx -print-file-name=libwinpthread-1.dll)")"; do
    winepath="$winepath${winepath:+;}Z:$(echo "$dir" | tr / '\\')"
done
export WINEPREFIX="$MORVELA_WINEPREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEPATH="$winepath"
# Wine hides QT_* variables from Windows programs and passes WINEQT_* under the QT_ name.
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$name=\"\$$name\""
done
