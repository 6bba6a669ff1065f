#!/usr/bin/env bash
# Starts the real program in a real X window on a virtual display and waits for the main menu.
set -euo pipefail
app=$1
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r -u 3 display
export DISPLAY=":$display"
unset QT_QPA_PLATFORM
"$app" &
app_pid=$!
trap 'kill "$app_pid" "$xvfb_pid" 2>/dev/null || true' EXIT
if ! win=$("$(dirname "$0")/../scripts/wait-window.sh" '^Лабораторный практикум\. 7 класс\.$' 20); then
  echo "the main menu did not appear" >&2
  exit 1
fi
geometry=$(xwininfo -id "$win" | grep -E 'Width|Height' | tr -s ' ')
echo "main menu window $win:$geometry"
kill -0 "$app_pid"
