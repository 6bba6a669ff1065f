#!/usr/bin/env bash
# Sets up, builds from scratch and runs every test: the release build, the suites that need no
# screen built with clang as well, the same suite under the address and undefined-behaviour
# sanitizers, a short run of each fuzz target, the Windows programs under Wine, the
# self-contained Linux build on clean systems, the current Debian and the reproducibility check.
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

# The Qt builders' packages and sources first: the steps below run side by side, and only the
# set-up touches the package manager.
for target in windows-x86_64 windows-i686 linux-x86_64; do scripts/qt-build.sh --prepare "$target"; done

# Every step is a CTest test of the checks presets (cmake/checks.cmake): CTest runs them side by
# side as their fixtures and processors allow.
export CTEST_PARALLEL_LEVEL=$jobs
rm -rf build/checks
exec cmake --workflow --preset checks
