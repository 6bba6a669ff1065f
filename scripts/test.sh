#!/usr/bin/env bash
# Sets up, builds from scratch and runs every test: the release build, the suites that need no
# screen built with clang as well, the same suite under the address and undefined-behaviour
# sanitizers, and a short run of each fuzz target.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$repo"
scripts/deps.sh all
jobs=$(nproc)

# The tests run in the pupils' region whatever the machine's locale; glibc needs its locale.
if ! in_c_locale locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
  echo "Generating the ru_RU.UTF-8 locale"
  as_root localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi

# The three static Qt builds take longest and need nothing the suites make: once what they need is
# installed and their source fetched, they run in the background at the lowest priority, on the
# cores the suites leave idle. The Windows and Linux steps below wait for them by the builder's
# lock, or build what is missing themselves, with its errors shown.
qt_targets=(windows-x86_64 windows-i686 linux-x86_64)
for target in "${qt_targets[@]}"; do scripts/qt-build.sh --prepare "$target"; done
mkdir -p build
beside --idle build/qt-background.log bash -c 'for target; do
    VELTARO_JOBS=$0 scripts/qt-build.sh "$target" >/dev/null || exit 1
  done' "$jobs" "${qt_targets[@]}"

rm -rf build/release build/clang build/sanitize
scripts/build.sh release
# The build and suites on the current Debian, in a clean system of it, go beside the Windows
# checks below.
ctest --preset release --parallel "$jobs" --label-exclude debian13

# Another compiler optimises the guarded evaluation differently.
scripts/build.sh clang
ctest --preset clang --parallel "$jobs"

scripts/build.sh sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$(pwd)/tests/lsan.supp \
  ctest --preset sanitize --parallel "$jobs"

if [[ -x scripts/fuzz.sh ]]; then
  scripts/fuzz.sh "${VELTARO_FUZZ_SECONDS:-60}"
fi

# The Windows programs, cross-built, their suites under Wine and the setup program tried; beside
# them the self-contained Linux build, tried on clean Debian 12 and 13 systems without Qt. Both
# spend most of their time waiting on programs, in Wine and in virtual displays.
beside build/linux-portable.log scripts/linux-portable.sh --test
portable=$beside_pid
beside --idle build/debian13.log ctest --preset release --label-regex debian13 --output-on-failure
debian13=$beside_pid
scripts/windows.sh
# Every package once more from this commit, in other folders at another time, on the cores the
# Windows checks leave idle: the same bytes as the packages built here and tried.
beside --idle build/reproducible.log tests/reproducible.sh --first-from-tree deb windows
reproducible=$beside_pid
scripts/windows.sh --test-built
beside_wait "$portable" build/linux-portable.log "the self-contained Linux build's checks"
beside_wait "$debian13" build/debian13.log "the build and suites on Debian 13"
beside_wait "$reproducible" build/reproducible.log "the reproducibility check"
