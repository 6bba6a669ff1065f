#!/usr/bin/env bash
# The random pupils of test_gui_random in real X windows on a virtual display: the same test binary
# on the xcb platform, with fewer actions (VELTARO_RANDOM_EVENTS, default 5000). Exits with the
# test's status.
set -euo pipefail
test_binary=$1
shift
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
if ! read -r -t 20 -u 3 display; then
  echo "Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb
export VELTARO_RANDOM_EVENTS=${VELTARO_RANDOM_EVENTS:-5000}
status=0
"$test_binary" "$@" || status=$?
exit "$status"
