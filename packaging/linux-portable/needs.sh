# shellcheck shell=sh
# What the program needs from the system, read by install.sh and by the launcher (which reads it
# only when a library is in none of the usual folders): every library the program is linked with (readelf -d
# bin/veltaro, NEEDED), each with the Debian package that brings it, under the same names in
# Astra Linux and Ubuntu; and the Russian account of why the program cannot start, taken from
# the loader's own words when the program is asked for its version.
needs_libraries="
libX11.so.6 libx11-6
libX11-xcb.so.1 libx11-xcb1
libxcb.so.1 libxcb1
libxcb-icccm.so.4 libxcb-icccm4
libxcb-image.so.0 libxcb-image0
libxcb-keysyms.so.1 libxcb-keysyms1
libxcb-randr.so.0 libxcb-randr0
libxcb-render.so.0 libxcb-render0
libxcb-render-util.so.0 libxcb-render-util0
libxcb-shape.so.0 libxcb-shape0
libxcb-shm.so.0 libxcb-shm0
libxcb-sync.so.1 libxcb-sync1
libxcb-xfixes.so.0 libxcb-xfixes0
libxcb-xkb.so.1 libxcb-xkb1
libxkbcommon.so.0 libxkbcommon0
libxkbcommon-x11.so.0 libxkbcommon-x11-0
libfontconfig.so.1 libfontconfig1
libfreetype.so.6 libfreetype6
libgcc_s.so.1 libgcc-s1
libm.so.6 libc6
libpthread.so.0 libc6
libdl.so.2 libc6
libc.so.6 libc6
ld-linux-x86-64.so.2 libc6
"
needs_name="«Лабораторный практикум. 7 класс»"

# Whether a library is in one of the folders the loader looks in on these systems (Debian's and
# Astra's, RED OS's and ALT's), as the launcher tests it.
needs_found() {
  for needs_folder in /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu /usr/lib64 /lib64 /usr/lib /lib; do
    [ ! -e "$needs_folder/$1" ] || return 0
  done
  return 1
}
# The Debian package of a library, or nothing.
needs_package() {
  printf '%s' "$needs_libraries" | awk -v name="$1" '$1 == name { print $2; exit }'
}

# Why the program cannot start, in Russian, or nothing (and 0) when it starts. It is asked for
# its version with no display: the loader loads every library the program is linked with before
# the program runs, and says in English (the C locale's words, parsed here) what it could not.
needs_why_not() {  # program
  needs_run=$1
  needs_copy=""
  if [ ! -x "$needs_run" ]; then
    # A copy that lost its modes is tried through a copy that has them.
    needs_copy=$(mktemp -d "${TMPDIR:-/tmp}/veltaro-check.XXXXXX") || return 0
    if ! { cp "$1" "$needs_copy/veltaro" && chmod 700 "$needs_copy/veltaro"; }; then
      rm -rf "$needs_copy"
      return 0
    fi
    needs_run=$needs_copy/veltaro
  fi
  # (install.sh runs with set -e.)
  needs_said=$(DISPLAY='' WAYLAND_DISPLAY='' LC_ALL=C LANGUAGE='' "$needs_run" --version 2>&1 >/dev/null) &&
    needs_rc=0 || needs_rc=$?
  # The libraries missing besides the first the loader stops at, where ldd is at hand.
  needs_missing=$(LC_ALL=C ldd "$needs_run" 2>/dev/null | sed -n 's/^[[:space:]]*\([^ ]*\) => not found$/\1/p') || true
  [ -z "$needs_copy" ] || rm -rf "$needs_copy"
  # The copy could not be run (a temporary folder mounted noexec): nothing known against it.
  [ "$needs_rc" -ne 0 ] || return 0
  [ -z "$needs_copy" ] || [ "$needs_rc" -ne 126 ] || return 0

  needs_libc=$(printf '%s\n' "$needs_said" | sed -n "s/.*version \`GLIBC_\([0-9.]*\)' not found.*/\1/p" | head -n 1)
  if [ -n "$needs_libc" ]; then
    needs_have=$(getconf GNU_LIBC_VERSION 2>/dev/null)
    needs_have=${needs_have#glibc }
    printf 'Для программы %s нужна библиотека C (GNU C Library, glibc) версии %s или новее, а в этой системе установлена версия %s. Обновите систему или установите программу из пакета для неё.\n' \
      "$needs_name" "$needs_libc" "${needs_have:-другая}"
    return 1
  fi
  needs_missing=$(printf '%s\n%s\n' "$needs_missing" \
    "$(printf '%s\n' "$needs_said" | sed -n 's/.*error while loading shared libraries: \([^:]*\): cannot open shared object file.*/\1/p')" |
    awk 'NF && !seen[$0]++')
  needs_old=$(printf '%s\n' "$needs_said" | sed -n "s|.*/\([^/:]*\): version \`[^']*' not found.*|\1|p" | awk '!seen[$0]++')
  if [ -z "$needs_missing$needs_old" ]; then
    printf 'Программа %s не запускается (код завершения %s). Сообщение системы: %s\n' "$needs_name" "$needs_rc" "$needs_said"
    return 1
  fi
  needs_packages=""
  if [ -n "$needs_missing" ]; then
    printf 'Программа %s не может запуститься: в системе нет библиотек, которые ей нужны:\n' "$needs_name"
    for needs_word in $needs_missing; do
      needs_each=$(needs_package "$needs_word")
      if [ -n "$needs_each" ]; then
        printf '  %s — из пакета %s\n' "$needs_word" "$needs_each"
        needs_packages="$needs_packages $needs_each"
      else
        printf '  %s\n' "$needs_word"
      fi
    done
  fi
  if [ -n "$needs_old" ]; then
    printf 'Программе %s нужны более новые версии библиотек:\n' "$needs_name"
    for needs_word in $needs_old; do
      needs_each=$(needs_package "$needs_word")
      printf '  %s%s\n' "$needs_word" "${needs_each:+ — обновите пакет $needs_each}"
      needs_packages="$needs_packages${needs_each:+ $needs_each}"
    done
  fi
  if [ -n "$needs_packages" ]; then
    printf 'В Debian, Ubuntu и Astra Linux их ставит администратор командой:\n  sudo apt install%s\n' "$needs_packages"
  fi
  printf 'В других системах пакеты называются иначе: ищите их по имени файла библиотеки (в РЕД ОС: dnf provides '\''*/%s'\'').\n' \
    "$(printf '%s\n' "$needs_missing" "$needs_old" | awk 'NF { print; exit }')"
  return 1
}

# Without the D-Bus library the program runs, but Qt opens it while running to reach the
# accessibility bus, and without it screen readers find nothing.
needs_dbus_warning() {
  needs_found libdbus-1.so.3 && return 0
  for needs_ldconfig in ldconfig /sbin/ldconfig /usr/sbin/ldconfig; do
    if command -v "$needs_ldconfig" >/dev/null 2>&1; then
      # The loader's cache, as long as the file it names is still there.
      needs_path=$(LC_ALL=C "$needs_ldconfig" -p 2>/dev/null |
        sed -n 's/^[[:space:]]*libdbus-1\.so\.3 .* => //p' | head -n 1)
      [ -z "$needs_path" ] || [ ! -e "$needs_path" ] || return 0
      break
    fi
  done
  printf 'Внимание: в системе нет библиотеки libdbus-1.so.3 (пакет libdbus-1-3). Программа будет работать, но программы экранного доступа (Orca) её не увидят, пока этот пакет не установлен.\n'
}
