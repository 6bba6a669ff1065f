#!/bin/sh
# Starts Велтаро from its folder (installed or unpacked on a USB stick). On a system whose
# C library is older than the one the program needs, it says so in Russian instead of leaving
# the pupil with the loader's message; the build writes the needed version below.
floor=0
# Every start passes here, so the shell does the work itself: a program started costs more than
# the rest of this file. A link (the veltaro command) is followed to the folder it belongs to.
self=$0
[ ! -L "$self" ] || self=$(readlink -f "$self")
case $self in
  */*) here=${self%/*} ;;
  *) here=. ;;
esac

# "glibc 2.31" -> 2.31; nothing on a system without the GNU C library.
have=$(getconf GNU_LIBC_VERSION 2>/dev/null)
have=${have#glibc }
older=yes
case $have in
  [0-9]*.[0-9]*)
    major=${have%%.*} minor=${have#*.}
    minor=${minor%%[!0-9]*}
    if [ "$major" -gt "${floor%%.*}" ] ||
      { [ "$major" -eq "${floor%%.*}" ] && [ "${minor:-0}" -ge "${floor#*.}" ]; }; then
      older=no
    fi
    ;;
  *) have= ;;
esac
if [ $older = yes ]; then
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
