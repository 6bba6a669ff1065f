#!/bin/sh
# Starts Велтаро from its folder unpacked on a USB stick, and as the veltaro command and the menu
# entry's action «Запустить с проверкой системы» of an installation (the entry itself starts the
# program directly: install.sh has checked the same on this system). On a system whose
# C library is older than the one the program needs, or that lacks a library it is linked with,
# and for a program that lost its execute bit, it says so in Russian (with the package to
# install, the command that mends it) instead of leaving the pupil with the loader's message;
# the build writes the needed C library's version below.
floor=0
# Every start passes here, so the shell does the work itself: a program started costs more than
# the rest of this file. A link (the veltaro command) is followed to the folder it belongs to.
self=$0
[ ! -L "$self" ] || self=$(readlink -f "$self")
case $self in
  */*) here=${self%/*} ;;
  *) here=. ;;
esac

# The folders the loader takes the system's libraries from on these systems (Debian's and Astra's,
# RED OS's and ALT's).
folders="/usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu /usr/lib64 /lib64 /usr/lib /lib"
# Whether a C library version ("2.31", "2.28.9000") is the floor or newer.
new_enough() {
  major=${1%%.*} minor=${1#*.}
  minor=${minor%%[!0-9]*}
  [ "$major" -gt "${floor%%.*}" ] ||
    { [ "$major" -eq "${floor%%.*}" ] && [ "${minor:-0}" -ge "${floor#*.}" ]; }
}
# The C library's version is read from its file names where they show it new enough, without
# starting getconf: before 2.34 glibc is libc-<version>.so, which libc.so.6 links to; from 2.34 on,
# libc.so.6 is the file itself. Anything else, an older one among them, is asked of getconf.
older=yes
for folder in $folders; do
  [ -e "$folder/libc.so.6" ] || continue
  if [ ! -L "$folder/libc.so.6" ]; then
    ! new_enough 2.34 || older=no
  else
    # Every one there new enough (none there: the pattern itself, no version).
    for file in "$folder"/libc-[0-9]*.so; do
      version=${file##*/libc-}
      version=${version%.so}
      case $version in
        [0-9]*.[0-9]*) older=no ;;
        *) older=yes ;;
      esac
      if [ $older = yes ] || ! new_enough "$version"; then
        older=yes
        break
      fi
    done
  fi
  break
done
have=
if [ $older = yes ]; then
  # "glibc 2.31" -> 2.31; nothing on a system without the GNU C library.
  have=$(getconf GNU_LIBC_VERSION 2>/dev/null)
  have=${have#glibc }
  case $have in
    [0-9]*.[0-9]*) ! new_enough "$have" || older=no ;;
    *) have= ;;
  esac
fi
# Said on the terminal, and in a window when started from the menu, where there is no terminal
# to read it in, where a program for that is at hand.
tell() {
  echo "$1" >&2
  [ ! -t 2 ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || return 0
  # The dialogs read the text in the locale's encoding: without a UTF-8 locale they get one
  # for themselves. xmessage is not tried: its fonts show Russian as mojibake on most systems.
  utf8=
  case $(locale charmap 2>/dev/null) in
    UTF-8) ;;
    *) utf8=$(locale -a 2>/dev/null | grep -m 1 -i -x -E 'C\.utf-?8|ru_RU\.utf-?8|[a-z_]+\.utf-?8') ;;
  esac
  if command -v zenity >/dev/null 2>&1; then
    # zenity reads markup: & and < are written as such.
    text=$(printf '%s\n' "$1" | sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g')
    ${utf8:+env LC_ALL=$utf8} zenity --error --title="Велтаро" --text="$text" 2>/dev/null
  elif command -v kdialog >/dev/null 2>&1; then
    ${utf8:+env LC_ALL=$utf8} kdialog --title "Велтаро" --error "$1" 2>/dev/null
  elif command -v notify-send >/dev/null 2>&1; then
    ${utf8:+env LC_ALL=$utf8} notify-send -u critical "Велтаро" "$1" 2>/dev/null
  fi
  return 0
}
if [ $older = yes ]; then
  if [ -n "$have" ]; then
    tell "Для программы «Лабораторный практикум. 7 класс» нужна библиотека C (GNU C Library, glibc) версии $floor или новее, а в этой системе установлена версия $have. Обновите систему или установите программу из пакета для неё."
  else
    tell "Для программы «Лабораторный практикум. 7 класс» нужна библиотека C (GNU C Library, glibc) версии $floor или новее, а в этой системе её нет."
  fi
  exit 1
fi
# A copy from a stick or an archive that keeps no modes.
if [ ! -x "$here/bin/veltaro" ]; then
  folder=$(cd "$here" && pwd)
  quoted=$(printf '%s\n' "$folder" | sed "s/'/'\\\\''/g")
  tell "Программа «Лабораторный практикум. 7 класс» не запускается: у файла $folder/bin/veltaro нет права на выполнение (так бывает после копирования с флешки или распаковки архива программой, которая не сохраняет права файлов). Исправить можно командой:
  cd '$quoted' && chmod +x veltaro bin/veltaro install.sh uninstall.sh
Если папка на флешке, где права файлов не сохраняются, скопируйте папку на диск или установите программу: sh install.sh"
  exit 126
fi
# The libraries the program is linked with that a system may lack (needs.sh names each with its
# package). A normal start only tests files here; the program is asked first, and needs.sh read,
# only when one of them is in none of the usual folders.
for library in libX11.so.6 libX11-xcb.so.1 libxcb.so.1 libxcb-icccm.so.4 libxcb-image.so.0 \
  libxcb-keysyms.so.1 libxcb-randr.so.0 libxcb-render.so.0 libxcb-render-util.so.0 \
  libxcb-shape.so.0 libxcb-shm.so.0 libxcb-sync.so.1 libxcb-xfixes.so.0 libxcb-xkb.so.1 \
  libxkbcommon.so.0 libxkbcommon-x11.so.0 libfontconfig.so.1 libfreetype.so.6 libgcc_s.so.1; do
  for folder in $folders; do
    [ ! -e "$folder/$library" ] || continue 2
  done
  . "$here/needs.sh"
  if ! why=$(needs_why_not "$here/bin/veltaro"); then
    tell "$why"
    exit 127
  fi
  break
done
exec "$here/bin/veltaro" "$@"
