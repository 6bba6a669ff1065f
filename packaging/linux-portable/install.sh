#!/bin/sh
# Installs Велтаро from this folder, for all users when run as root (the program in /opt/veltaro,
# the menu entry in /usr/local/share/applications, the command in /usr/local/bin), otherwise, or
# with --user, for this user alone (~/.local/share/veltaro, ~/.local/share/applications,
# ~/.local/bin). Every file and folder it adds is listed in the program's folder, and
#   install.sh --remove   (which uninstall.sh runs)
# removes exactly those. Installing again replaces the earlier installation.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
remove=no
user=no
for option in "$@"; do
  case $option in
    --remove) remove=yes ;;
    --user) user=yes ;;
    *)
      echo "Неизвестный параметр: $option. Можно: --user (только для себя), --remove (удалить)." >&2
      exit 2
      ;;
  esac
done
if [ "$(id -u)" -eq 0 ] && [ $user = no ]; then
  folder=/opt/veltaro
  apps=/usr/local/share/applications
  bin=/usr/local/bin
  whom="для всех пользователей"
else
  data=${XDG_DATA_HOME:-$HOME/.local/share}
  folder=$data/veltaro
  apps=$data/applications
  bin=$HOME/.local/bin
  whom="для пользователя $(id -un)"
fi
list=$folder/installed-files
entry=$apps/ru.veltaro.veltaro.desktop

# Removes what the list names: files and links first, then the program's folder, then the
# folders the list says were made, deepest first, each only if nothing else has been put there.
remove_installed() {
  [ -f "$list" ] || return 1
  made_before=$(sed -n 's/^d //p' "$list" | sort -r)
  sed -n 's/^f //p' "$list" | while IFS= read -r path; do rm -f "$path"; done
  rm -rf "$folder"
  printf '%s\n' "$made_before" | while IFS= read -r path; do
    [ -z "$path" ] || rmdir "$path" 2>/dev/null || true
  done
  return 0
}

if [ $remove = yes ]; then
  if remove_installed; then
    echo "Велтаро удалена ($whom)."
  else
    echo "Велтаро не установлена $whom: нечего удалять." >&2
    exit 1
  fi
  exit 0
fi

if [ "$here" = "$folder" ]; then
  echo "Программа уже установлена в $folder; чтобы установить заново, запустите install.sh из распакованного архива." >&2
  exit 1
fi
remove_installed || true

# Folders are made one level at a time so that the list names each one this script made.
made=""
make_folder() {
  [ -d "$1" ] && return 0
  make_folder "$(dirname "$1")"
  mkdir "$1"
  made="$made
d $1"
}
make_folder "$folder"
make_folder "$apps"
make_folder "$bin"
cp -R "$here"/. "$folder"/
# The menu entry starts the program where it now is and shows its icon from there.
sed -e "s|^Exec=.*|Exec=$folder/veltaro|" -e "s|^Icon=.*|Icon=$folder/veltaro.png|" \
  "$here/ru.veltaro.veltaro.desktop" >"$entry"
ln -sf "$folder/veltaro" "$bin/veltaro"
{
  printf 'f %s\nf %s\n' "$entry" "$bin/veltaro"
  printf '%s\n' "$made" | sed '/^$/d'
} >"$list"
echo "Велтаро установлена $whom: список приложений, пункт «Лабораторный практикум. 7 класс» (в GNOME — поиск по слову «физика», в меню Xfce, MATE, KDE — раздел «Образование»), или команда $bin/veltaro."
