#!/usr/bin/env bash
# Runs one cross-built test suite under Wine (CTest's emulator for the Windows build). A Windows
# program's standard output does not reliably reach a pipe through Wine, so the suite writes its
# log to a file, which is then printed; the exit code is the suite's.
set -u
source "$(dirname "$0")/../scripts/lib.sh"
exe=$1
shift
log=$(mktemp)
at_exit rm -f "$log"
rc=0
wine "$exe" "$@" -o "$log,txt" </dev/null || rc=$?
cat "$log"
exit "$rc"
