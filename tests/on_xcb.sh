#!/usr/bin/env bash
# Runs a test binary on the xcb platform, on a virtual display of its own; exits with its status.
set -euo pipefail
test_binary=$1
shift
source "$(dirname "$0")/../scripts/xvfb.sh"
start_xvfb
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
export QT_QPA_PLATFORM=xcb
status=0
"$test_binary" "$@" || status=$?
exit "$status"
