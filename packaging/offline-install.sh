#!/bin/sh
# Installs Велтаро on a computer with no network, from the folder this script is in (the folder
# "veltaro-offline-debian12" or "-debian13" on a USB stick):  sudo sh install.sh
# apt reads only this folder; it takes from it what the computer lacks and nothing else.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# Self-contained: it runs from the stick, without the rest of the source tree.
# A text in single quotes, as any shell reads it back whole (blanks and apostrophes included).
quoted() { printf "'%s'" "$(printf '%s\n' "$1" | sed "s/'/'\\\\''/g")"; }
if [ "$(id -u)" -ne 0 ]; then
  # The command on a line of its own, to be copied whole; the path of the stick may hold blanks,
  # apostrophes or quotes.
  again="sh $(quoted "$here/${0##*/}")"
  if command -v sudo >/dev/null 2>&1; then
    printf '%s\n  %s\n' "Нужны права администратора. Выполните:" "sudo $again" >&2
  else
    printf '%s\n  %s\n' "Нужны права администратора. Выполните (su спросит пароль root):" \
      "su -c $(quoted "$again")" >&2
  fi
  exit 1
fi
# A copy on this computer: a stick may be mounted so that apt's own user cannot read it, and its
# path may hold blanks, which a list of sources cannot.
work=$(mktemp -d /tmp/veltaro-offline.XXXXXX)
trap 'rm -rf "$work"' EXIT
# The folder's packages are those of one Debian release, which its index names, for the
# architecture of the computer that gathered them: on any other system apt would only list broken
# packages. (A folder without the release's number is of the time when every folder was Debian 12's.)
os_field() { sed -n "s/^$1=//p" /etc/os-release 2>/dev/null | tr -d '"'; }
release=$(sed -n 's/^Version: //p' "$here/Release")
release=${release:-12}
if [ "$(os_field ID)" != debian ] || [ "$(os_field VERSION_ID)" != "$release" ]; then
  system=$(os_field PRETTY_NAME)
  echo "Эта папка — для Debian $release, а на этом компьютере ${system:-другая система}." >&2
  echo "Пакеты из неё здесь не установятся. Папки для Debian 12 и для Debian 13 делает команда" \
    "scripts/offline-folder.sh в папке с исходным кодом программы." >&2
  exit 1
fi
folder_arch=$(sed -n 's/^Architecture: //p' "$here/Packages" | grep -vx all | sort -u | head -n 1)
if [ "$folder_arch" != "$(dpkg --print-architecture)" ]; then
  echo "Пакеты в этой папке — для архитектуры $folder_arch, а этот компьютер —" \
    "$(dpkg --print-architecture). Нужна папка, собранная на компьютере той же архитектуры." >&2
  exit 1
fi
cp "$here"/*.deb "$here/Packages" "$here/Release" "$work/"
chmod -R a+rX "$work"
mkdir -p "$work/lists/partial"
echo "deb [trusted=yes] file:$work ./" >"$work/sources.list"
set -- -o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts="$work/none" \
  -o Dir::State::Lists="$work/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= \
  -o APT::Get::List-Cleanup=false -o Acquire::Languages=none
# A computer just switched on may be installing its updates: apt waits for them up to 10 minutes.
set -- "$@" -o DPkg::Lock::Timeout=600
apt-get "$@" -q update
if ! DEBIAN_FRONTEND=noninteractive apt-get "$@" -q -y install veltaro; then
  echo "Программа «Велтаро» не установлена: apt сообщил об ошибке выше. Если другая программа ещё" \
    "устанавливает обновления, дождитесь её конца и запустите установку снова." >&2
  exit 1
fi
echo "Программа «Велтаро» установлена. Запускайте её из списка приложений (пункт «Лабораторный практикум. 7 класс»; в GNOME — поиск по слову «физика», в меню Xfce, MATE, KDE — раздел «Образование») или командой veltaro."
