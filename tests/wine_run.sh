#!/usr/bin/env bash
# Runs one cross-built test suite under Wine (CTest's emulator for the Windows build). A Windows
# program's standard output does not reliably reach a pipe through Wine, so the suite writes its
# log to a file, which is then printed; the exit code is the suite's.
set -u
exe=$1
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT
rc=0
wine "$exe" "$@" -o "$log,txt" </dev/null || rc=$?
cat "$log"
exit "$rc"
