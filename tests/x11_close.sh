#!/usr/bin/env bash
# Closing windows through a real window manager: a lab window's close goes back to the menu,
# leaving exactly one window; the menu's close ends the program with exit code 0.
#   x11_close.sh <veltaro binary> <veltaro_screenshots binary>
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
app=$1
places_tool=("$2")
read_places Frm1
start_xvfb
unset QT_QPA_PLATFORM
home=$(mktemp -d)
at_exit rm -rf "$home"
HOME=$home openbox --sm-disable >/dev/null 2>&1 &
at_exit stop $!
for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done

"$app" >"$home/app.log" 2>&1 &
app_pid=$!
at_exit stop "$app_pid"

fatal() { die "$*; the program printed: $(cat "$home/app.log")"; }
wait_for() { wait_window "$1" 10 "$app_pid" "$home/app.log" >/dev/null || fatal "$2"; }
visible_count() { { xdotool search --onlyvisible --name '^Лаборатор' 2>/dev/null || true; } | wc -l; }
one_visible() { [[ $(visible_count) -eq 1 ]]; }

menu=$(wait_menu 10 "$app_pid" "$home/app.log") || fatal "the main menu did not appear"

for n in 3 7; do
  # shellcheck disable=SC2046  # the point's two numbers
  xdotool mousemove --window "$menu" $(control_point "$menu" Frm1 "Cmd$n") click 1
  wait_for "$(lab_pattern "$n")" "lab $n did not open"
  [[ $(visible_count) -eq 1 ]] || fatal "more than one window visible with lab $n open"
  wmctrl -c "$(lab_title "$n")"
  wait_for "$menu_pattern" "closing lab $n did not bring the menu back"
  wait_until 5 one_visible || fatal "more than one window visible after closing lab $n"
  kill -0 "$app_pid" || fatal "the program ended when lab $n was closed"
done

wmctrl -c "$menu_title"
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fatal "closing the menu did not end the program"
status=0
wait "$app_pid" || status=$?
[[ $status -eq 0 ]] || fatal "the program ended with exit code $status"
echo "labs 3 and 7 closed back to the menu; the menu's close ended the program with code 0"
