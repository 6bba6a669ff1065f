#!/usr/bin/env bash
# Starts the real program in a real X window on a virtual display and waits for the main menu,
# once for each kind of locale a school machine may have; every X property that carries the
# window's title must carry it right.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
app=$1
export LANG=C.UTF-8
unset LC_ALL
start_xvfb
unset QT_QPA_PLATFORM
log=$(mktemp)
app_pid=
at_exit rm -f "$log"
at_exit 'stop $app_pid'

# unset: the C locale; ru_RU.UTF-8 names a locale that may not be generated on the machine.
for locale in unset C.UTF-8 ru_RU.UTF-8; do
  if [[ $locale == unset ]]; then
    env -u LC_ALL -u LANG -u LC_CTYPE "$app" >"$log" 2>&1 &
  else
    env -u LC_ALL LANG=$locale "$app" >"$log" 2>&1 &
  fi
  app_pid=$!
  if ! win=$(wait_menu 20 "$app_pid" "$log"); then
    echo "LANG $locale: the main menu did not appear; the program printed:" >&2
    cat "$log" >&2
    exit 1
  fi
  for property in WM_NAME _NET_WM_NAME _NET_WM_ICON_NAME; do
    # xprop prints: NAME(TYPE) = "value"
    value=$(xprop -id "$win" "$property" | sed -n 's/^[^=]*= "\(.*\)"$/\1/p')
    if [[ $value != "$menu_title" ]]; then
      echo "LANG $locale: $property is '$value': $(xprop -id "$win" "$property")" >&2
      exit 1
    fi
  done
  geometry=$(xwininfo -id "$win" | grep -E 'Width|Height' | tr -s ' \n' ' ')
  echo "LANG $locale: main menu window $win:$geometry, titles right"
  kill -0 "$app_pid"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=
  # The next run must not find this run's window while the server is still removing it.
  for _ in $(seq 50); do
    xdotool search --name "$menu_pattern" >/dev/null 2>&1 || break
    sleep 0.1
  done
done
