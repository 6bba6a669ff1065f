#!/usr/bin/env bash
# Sets up, builds from scratch and runs every test: the release build, the same suite under the
# address and undefined-behaviour sanitizers, and a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -n ${LC_ALL:-}${LC_CTYPE:-}${LANG:-} ]] || export LANG=C.UTF-8
scripts/deps.sh
jobs=$(nproc)

rm -rf build/release build/sanitize
scripts/build.sh release
ctest --preset release --parallel "$jobs"

scripts/build.sh sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$(pwd)/tests/lsan.supp \
  ctest --preset sanitize --parallel "$jobs"

if [[ -x scripts/fuzz.sh ]]; then
  scripts/fuzz.sh "${VELTARO_FUZZ_SECONDS:-60}"
fi

# The Windows program, cross-built, its suites under Wine and its setup program tried.
scripts/windows.sh --test
