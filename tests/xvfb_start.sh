#!/usr/bin/env bash
# Starts the real program in a real X window on a virtual display and waits for the main menu.
set -euo pipefail
app=$1
source "$(dirname "$0")/../scripts/xvfb.sh"
start_xvfb
unset QT_QPA_PLATFORM
said=$(mktemp)
"$app" >"$said" 2>&1 &
app_pid=$!
trap 'kill "$app_pid" "$xvfb_pid" 2>/dev/null || true; rm -f "$said"' EXIT
if ! win=$("$(dirname "$0")/../scripts/wait-window.sh" '^Лабораторный практикум\. 7 класс\.$' 20 \
  "$app_pid" "$said"); then
  echo "the main menu did not appear" >&2
  exit 1
fi
geometry=$(xwininfo -id "$win" | grep -E 'Width|Height' | tr -s ' ')
echo "main menu window $win:$geometry"
kill -0 "$app_pid"
