#!/usr/bin/env bash
# Closing windows through a real window manager: a lab window's close goes back to the menu,
# leaving exactly one window; the menu's close ends the program with exit code 0.
set -euo pipefail
app=$1
source "$(dirname "$0")/../scripts/xvfb.sh"
start_xvfb
unset QT_QPA_PLATFORM
home=$(mktemp -d)
HOME=$home openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" "$xvfb_pid" 2>/dev/null || true; rm -rf "$home"' EXIT
for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done

"$app" >"$home/app.log" 2>&1 &
app_pid=$!
trap 'kill "$app_pid" "$wm_pid" "$xvfb_pid" 2>/dev/null || true; rm -rf "$home"' EXIT

fail() { echo "FAIL: $*; the program printed: $(cat "$home/app.log")" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
wait_for() { "$here/../scripts/wait-window.sh" "$1" 10 "$app_pid" "$home/app.log" >/dev/null || fail "$2"; }
visible_count() { { xdotool search --onlyvisible --name '^Лаборатор' 2>/dev/null || true; } | wc -l; }

wait_for '^Лабораторный практикум\. 7 класс\.$' "the main menu did not appear"
menu=$(xdotool search --onlyvisible --name '^Лабораторный практикум\. 7 класс\.$' 2>/dev/null | head -n 1)

# The menu bar's height: the window's less the client area's 343 px.
menubar=$(( $(xwininfo -id "$menu" | sed -n 's/^ *Height: //p') - 343 ))
for n in 3 7; do
  # The lab button's centre, from its place in the menu's table (twips / 15, plus the menu bar).
  if [[ $n -le 4 ]]; then x=141; else x=396; fi
  y=$(( menubar + 32 + (n - 1) % 4 * 72 + 28 ))
  xdotool mousemove --window "$menu" "$x" "$y" click 1
  wait_for "^Лабораторная работа №$n\$" "lab $n did not open"
  [[ $(visible_count) -eq 1 ]] || fail "more than one window visible with lab $n open"
  wmctrl -c "Лабораторная работа №$n"
  wait_for '^Лабораторный практикум\. 7 класс\.$' "closing lab $n did not bring the menu back"
  sleep 0.3
  [[ $(visible_count) -eq 1 ]] || fail "more than one window visible after closing lab $n"
  kill -0 "$app_pid" || fail "the program ended when lab $n was closed"
done

wmctrl -c 'Лабораторный практикум. 7 класс.'
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "closing the menu did not end the program"
status=0
wait "$app_pid" || status=$?
[[ $status -eq 0 ]] || fail "the program ended with exit code $status"
echo "labs 3 and 7 closed back to the menu; the menu's close ended the program with code 0"
