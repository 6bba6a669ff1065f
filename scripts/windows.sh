#!/usr/bin/env bash
# Builds the Windows program on Debian: the setup program and the portable zip.
#   scripts/windows.sh          build build/windows/veltaro-<version>-setup.exe and -windows.zip
#   scripts/windows.sh --test   the same, then the suites under Wine and the installer tried
#   scripts/windows.sh --bench  the same with the start-up benchmark, run under Wine
# The static MinGW build of Qt it needs is made once from Debian's own qt6-base source and kept
# in ~/.cache/veltaro (or $VELTARO_CACHE), keyed by its version and its configure options.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$repo"
root=$repo
# Its tests and benchmark drive the windows under Wine as the Linux checks do.
if [[ -n ${1:-} ]]; then scripts/deps.sh all; else scripts/deps.sh build windows; fi
jobs=$(nproc)

# Qt for Windows: the version of the Linux build's Qt, from the same Debian archive.
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
toolchain=$root/cmake/mingw-w64-x86_64.cmake
qt_options=(-release -static -static-runtime -xplatform win32-g++
  -device-option CROSS_COMPILE=x86_64-w64-mingw32- -qt-host-path /usr
  -nomake examples -nomake tests -no-opengl -no-dbus -no-feature-sql -no-feature-network
  -no-feature-printsupport -no-feature-concurrent -no-feature-xml -qt-zlib -qt-libpng
  -no-feature-jpeg -qt-pcre -qt-freetype -qt-harfbuzz)
# Debian's source has the tablet header removed, so tablet events are off; Qt's configure needs
# the host tools' description from Debian's Qt.
qt_cmake_options=(-DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQt6HostInfo_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo -DFEATURE_tabletevent=OFF)
key=$(printf '%s\n' "$qt_version" "${qt_options[@]}" "${qt_cmake_options[@]}" |
  cat - "$toolchain" | sha256sum | cut -c1-12)
cache=${VELTARO_CACHE:-$HOME/.cache/veltaro}
qt=$cache/qt-${qt_version%%+*}-mingw-$key

build_qt() {
  local work=$cache/qt-build-$key
  rm -rf "$work"
  mkdir -p "$work"
  # The source package comes from the deb-src twin of the archive the machine already uses.
  if ! (cd "$work" && apt-get source --download-only "qt6-base=$qt_version" >/dev/null 2>&1); then
    echo "Adding the source entries of the machine's Debian archive"
    scripts/deb-src.sh
    apt_update
    (cd "$work" && apt-get source --download-only "qt6-base=$qt_version" >/dev/null)
  fi
  (cd "$work" && dpkg-source --no-check -x qt6-base_*.dsc src >/dev/null)
  mkdir -p "$work/build"
  echo "Configuring Qt $qt_version for Windows (once; kept in $qt)"
  (cd "$work/build" && ../src/configure -prefix "$qt" "${qt_options[@]}" -- \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${qt_cmake_options[@]}" >configure.log 2>&1) ||
    { tail -40 "$work/build/configure.log"; exit 1; }
  echo "Building Qt for Windows on $jobs cores"
  local start=$SECONDS
  cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 ||
    { tail -40 "$work/build.log"; exit 1; }
  cmake --install "$work/build" >/dev/null
  echo "Qt for Windows built in $((SECONDS - start)) s"
  rm -rf "$work"
}
[[ -f $qt/lib/cmake/Qt6/Qt6Config.cmake ]] || build_qt

out=$root/build/windows
VELTARO_WINDOWS_QT=$qt cmake --preset windows \
  -DVELTARO_BENCH="$([[ ${1:-} == --bench ]] && echo ON || echo OFF)" >/dev/null
cmake --build "$out" --parallel "$jobs"
(cd "$out" && cpack -G "NSIS;ZIP" >/dev/null)
echo "Setup program: $(ls "$out"/veltaro-*-setup.exe)"
ls -l "$out"/veltaro-*-setup.exe "$out"/veltaro-*-windows.zip

case ${1:-} in
  --test) exec tests/windows_under_wine.sh "$out" ;;
  --bench) exec bench/windows/run.sh "$out" ;;
esac
