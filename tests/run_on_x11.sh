#!/usr/bin/env bash
# Runs a test binary in real X windows: on the xcb platform on a virtual display. Exits with the
# test's status.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
start_xvfb
export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit "$status"
