#!/usr/bin/env bash
# The random pupils of test_gui_random in real X windows on a virtual display: the same test binary
# on the xcb platform, with fewer actions (VELTARO_RANDOM_EVENTS, default 5000). Exits with the
# test's status.
set -euo pipefail
export VELTARO_RANDOM_EVENTS=${VELTARO_RANDOM_EVENTS:-5000}
exec "$(dirname "$0")/run_on_x11.sh" "$@"
