#!/usr/bin/env bash
# The random pupils of test_gui_random in real X windows on a virtual display: the same test binary
# on the xcb platform, with fewer actions (VELTARO_RANDOM_EVENTS, default 5000). Exits with the
# test's status.
set -euo pipefail
test_binary=$1
shift
source "$(dirname "$0")/../scripts/lib.sh"
start_xvfb
export QT_QPA_PLATFORM=xcb
export VELTARO_RANDOM_EVENTS=${VELTARO_RANDOM_EVENTS:-5000}
status=0
"$test_binary" "$@" || status=$?
exit "$status"
