#!/usr/bin/env bash
# Starts the real program in a real X window on a virtual display and waits for the main menu,
# once for each kind of locale a school machine may have; every X property that carries the
# window's title must carry it right, and the window must name the menu entry that started it:
# its class is the entry's StartupWMClass, its icon the entry's icon, so that a dock shows one
# button with the program's icon for the entry and its windows.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
app=$1
export LANG=C.UTF-8
unset LC_ALL
start_xvfb
unset QT_QPA_PLATFORM
log=$(mktemp)
app_pid=
at_exit rm -f "$log" "$log.icon"
at_exit 'stop $app_pid'
desktop=$repo/packaging/ru.veltaro.veltaro.desktop.in
icons=$repo/packaging/icons

# The entry's StartupWMClass against WM_CLASS, and each picture of _NET_WM_ICON (width, height,
# then one ARGB word per pixel) against the entry's icon file of that size. Qt hands the icon
# through a premultiplied pixmap, so colours are compared premultiplied, to one step.
check_entry() {
  local win=$1 wm_class want_class icon sizes=()
  want_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  # WM_CLASS(STRING) = "instance", "class"
  wm_class=$(in_c_locale xprop -id "$win" WM_CLASS | sed -n 's/^[^=]*= "[^"]*", "\([^"]*\)"$/\1/p')
  if [[ -z $want_class || $wm_class != "$want_class" ]]; then
    echo "WM_CLASS class '$wm_class' is not the entry's StartupWMClass '$want_class'" >&2
    return 1
  fi
  in_c_locale xprop -id "$win" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr -s ', ' '\n\n' \
    >"$log.icon"
  local at=1 total w h png
  total=$(wc -l <"$log.icon")
  while ((at < total)); do
    w=$(sed -n "${at}p" "$log.icon")
    h=$(sed -n "$((at + 1))p" "$log.icon")
    png=$icons/${w}x${h}/$icon.png
    if [[ ! -f $png ]]; then
      echo "_NET_WM_ICON holds a ${w}x${h} picture; the entry's icon '$icon' has no such file" >&2
      return 1
    fi
    if ! convert "$png" -depth 8 RGBA:- | od -An -v -tu1 -w4 |
      paste - <(sed -n "$((at + 2)),$((at + 1 + w * h))p" "$log.icon") |
      awk -v png="$png" '
        function pm(c, a) { return int(c * a / 255 + 0.5) }
        { x = $5; a = int(x / 16777216); r = int(x / 65536) % 256; g = int(x / 256) % 256; b = x % 256
          d = (a != $4) || (pm(r, a) - pm($1, $4))^2 > 1 || (pm(g, a) - pm($2, $4))^2 > 1 ||
              (pm(b, a) - pm($3, $4))^2 > 1
          if (d) { printf "%s: pixel %d differs from _NET_WM_ICON\n", png, NR - 1; bad = 1; exit } }
        END { if (NR == 0) { print png ": nothing compared"; bad = 1 } exit bad }' >&2; then
      return 1
    fi
    sizes+=("${w}x${h}")
    at=$((at + 2 + w * h))
  done
  if ((${#sizes[@]} == 0)); then
    echo "the window has no _NET_WM_ICON" >&2
    return 1
  fi
  echo "WM_CLASS class $wm_class = StartupWMClass; _NET_WM_ICON ${sizes[*]} = the entry's icon '$icon'"
}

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
    value=$(in_c_locale xprop -id "$win" "$property" | sed -n 's/^[^=]*= "\(.*\)"$/\1/p')
    if [[ $value != "$menu_title" ]]; then
      echo "LANG $locale: $property is '$value': $(xprop -id "$win" "$property")" >&2
      exit 1
    fi
  done
  [[ $locale != C.UTF-8 ]] || check_entry "$win"
  geometry=$(in_c_locale xwininfo -id "$win" | grep -E 'Width|Height' | tr -s ' \n' ' ')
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
