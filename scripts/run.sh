#!/usr/bin/env bash
# Sets up, builds and starts the program. Without a display it starts the program on a virtual
# display instead, saves a screenshot of the main menu and prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
# A machine with no locale set gets a UTF-8 one, so that Russian text passes through intact.
[[ -n ${LC_ALL:-}${LC_CTYPE:-}${LANG:-} ]] || export LANG=C.UTF-8
scripts/deps.sh
scripts/build.sh release
app=build/release/src/veltaro
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$app"
fi
echo "No display here: starting the program on a virtual display."
mkdir -p build/screenshots
shot=$(pwd)/build/screenshots/main-menu.png
source scripts/xvfb.sh
start_xvfb
log=$(mktemp)
"$app" >"$log" 2>&1 &
app_pid=$!
trap 'kill "$app_pid" "$xvfb_pid" 2>/dev/null || true; rm -f "$log"' EXIT
if ! win=$(scripts/wait-window.sh '^Лабораторный практикум\. 7 класс\.$' 20 "$app_pid" "$log"); then
  echo "The main menu did not appear within 20 s. The program printed:" >&2
  cat "$log" >&2
  exit 1
fi
sleep 0.5
import -window "$win" "$shot"
echo "Screenshot of the main menu: $shot"
