#!/usr/bin/env bash
# Builds the Windows programs on Debian: the 64-bit one (Qt 6) for Windows 10 and 11, the 32-bit
# one (Qt 5.15) for Windows 7, 8 and 8.1 and any 32-bit Windows, the setup program and the
# portable zip.
#   scripts/windows.sh          build build/windows/veltaro-<version>-setup.exe and -windows.zip
#                               and build/windows-x86/src/veltaro.exe
#   scripts/windows.sh --test   the same, then the suites under Wine and the installer tried
#   scripts/windows.sh --test-built   only those tests, of what scripts/windows.sh built last
#   scripts/windows.sh --bench  the same with the start-up benchmark of both programs, run under
#                               Wine
# The static MinGW builds of Qt they need are made once from Debian's own qt6-base and
# qtbase-opensource-src sources by scripts/qt-build.sh and kept in ~/.cache/veltaro (or
# $VELTARO_CACHE).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$repo"
root=$repo
case $# in
  0) ;;
  1)
    [[ $1 == --test || $1 == --test-built || $1 == --bench ]] ||
      die "unknown option '$1'; options: --test, --test-built, --bench"
    ;;
  *) die "one option at most: --test, --test-built or --bench" ;;
esac
# On another host than Debian 12 all of it runs inside the clean Debian 12 system, with Debian 12's
# cross compilers, Qt sources and Wine (scripts/lib.sh, builds_here): the same programs from any
# host, tried where they were tried before.
if ! builds_here; then
  in_debian12 build,windows,display,checks scripts/windows.sh "$@"
  exit 0
fi
# Its tests and benchmark drive the windows under Wine as the Linux checks do.
if [[ -n ${1:-} ]]; then scripts/deps.sh all; else scripts/deps.sh build windows; fi
jobs=${VELTARO_JOBS:-$(nproc)}
out32=$root/build/windows-x86
out=$root/build/windows

build() {
  # Qt for Windows: the version of the Linux build's Qt, built once from the same Debian archive;
  # Qt 5 for the 32-bit program, the version of Debian's Qt 5.
  local qt qt5 qt5_version bench
  qt=$(scripts/qt-build.sh windows-x86_64)
  qt5=$(scripts/qt-build.sh windows-i686)
  # The benchmark times both programs, each against a bare window of its own Qt.
  bench=$([[ ${1:-} == --bench ]] && echo ON || echo OFF)

  configure_anew_unless "$out32" VELTARO_QT_PREFIX "$qt5"
  VELTARO_WINDOWS_QT=$qt5 cmake --preset windows-x86 -DVELTARO_BENCH="$bench" >/dev/null
  cmake --build "$out32" --parallel "$jobs"

  # The 64-bit build packs both: the setup program installs whichever the computer runs, and the
  # portable folder's launcher starts it.
  qt5_version=$(sed -n 's/^set(PACKAGE_VERSION \([0-9.]*\))$/\1/p' \
    "$qt5/lib/cmake/Qt5/Qt5ConfigVersion.cmake")
  configure_anew_unless "$out" VELTARO_QT_PREFIX "$qt"
  VELTARO_WINDOWS_QT=$qt cmake --preset windows \
    -DVELTARO_BENCH="$bench" \
    -DVELTARO_WINDOWS_X86_PROGRAM="$out32/src/veltaro.exe" \
    -DVELTARO_WINDOWS_LAUNCHER="$out32/packaging/windows/veltaro_launcher.exe" \
    -DVELTARO_WINDOWS_X86_QT_VERSION="$qt5_version" >/dev/null
  cmake --build "$out" --parallel "$jobs"
  # A package left from an older version would stand beside the new one, and the tests take one.
  rm -f "$out"/veltaro-*-setup.exe "$out"/veltaro-*-windows.zip
  (cd "$out" && cpack -G "NSIS;ZIP" >/dev/null)
  echo "Setup program: $(ls "$out"/veltaro-*-setup.exe)"
  ls -l "$out"/veltaro-*-setup.exe "$out"/veltaro-*-windows.zip "$out32/src/veltaro.exe"
}
[[ ${1:-} == --test-built ]] || build "$@"

case ${1:-} in
  --test | --test-built)
    [[ -f $out/CMakeCache.txt && -f $out32/src/veltaro.exe ]] ||
      die "nothing built to test: run scripts/windows.sh first"
    # The 32-bit program's suites and the setup program on Windows 7, each in a Wine prefix of its
    # own, beside the 64-bit program's checks: Wine's programs mostly wait, leaving cores idle.
    beside "$out32/suites.log" tests/windows7_under_wine.sh "$out32" "$out"
    suites32=$beside_pid
    beside "$out32/setup.log" tests/windows_under_wine.sh "$out" --windows7 "$out32"
    setup32=$beside_pid
    tests/windows_under_wine.sh "$out"
    beside_wait "$suites32" "$out32/suites.log" "the 32-bit program's suites"
    beside_wait "$setup32" "$out32/setup.log" "the setup program on Windows 7"
    ;;
  --bench) exec bench/windows/run.sh "$out" "$out32" ;;
esac
