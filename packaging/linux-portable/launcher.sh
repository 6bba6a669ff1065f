#!/bin/sh
# Starts Велтаро from its folder (installed or unpacked on a USB stick). On a system whose
# C library is older than the one the program needs, it says so in Russian instead of leaving
# the pupil with the loader's message; the build writes the needed version below.
floor=0
here=$(dirname "$(readlink -f "$0")")

# "glibc 2.31" -> 2.31; nothing on a system without the GNU C library.
have=$(getconf GNU_LIBC_VERSION 2>/dev/null | sed -n 's/^glibc //p')
oldest=$(printf '%s\n%s\n' "$floor" "${have:-0}" | sort -V | head -n 1)
if [ -z "$have" ] || [ "$oldest" != "$floor" ]; then
  if [ -n "$have" ]; then
    message="Для программы «Лабораторный практикум. 7 класс» нужна библиотека C (GNU C Library, glibc) версии $floor или новее, а в этой системе установлена версия $have. Обновите систему или установите программу из пакета для неё."
  else
    message="Для программы «Лабораторный практикум. 7 класс» нужна библиотека C (GNU C Library, glibc) версии $floor или новее, а в этой системе её нет."
  fi
  echo "$message" >&2
  # Started from the menu there is no terminal to read it in: a window says it, where a
  # program for that is at hand.
  if [ ! -t 2 ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    if command -v zenity >/dev/null 2>&1; then
      zenity --error --title="Велтаро" --text="$message" 2>/dev/null
    elif command -v kdialog >/dev/null 2>&1; then
      kdialog --title "Велтаро" --error "$message" 2>/dev/null
    elif command -v xmessage >/dev/null 2>&1; then
      xmessage -center "$message" 2>/dev/null
    fi
  fi
  exit 1
fi
exec "$here/bin/veltaro" "$@"
