#!/bin/sh
# Installs Велтаро on a computer with Debian 12 and no network, from the folder this script is in
# (the folder "veltaro-offline" on a USB stick):  sudo sh install.sh
# apt reads only this folder; it takes from it what the computer lacks and nothing else.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# Self-contained: it runs from the stick, without the rest of the source tree.
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    echo "Нужны права администратора: sudo sh \"$0\"" >&2
  else
    echo "Нужны права администратора: su -c \"sh '$0'\" (спросит пароль root)" >&2
  fi
  exit 1
fi
# A copy on this computer: a stick may be mounted so that apt's own user cannot read it, and its
# path may hold blanks, which a list of sources cannot.
work=$(mktemp -d /tmp/veltaro-offline.XXXXXX)
trap 'rm -rf "$work"' EXIT
# The folder's packages are Debian 12's, for the architecture of the computer that gathered them:
# on any other system apt would only list broken packages.
os_field() { sed -n "s/^$1=//p" /etc/os-release 2>/dev/null | tr -d '"'; }
if [ "$(os_field ID)" != debian ] || [ "$(os_field VERSION_ID)" != 12 ]; then
  system=$(os_field PRETTY_NAME)
  echo "Эта папка — для Debian 12, а на этом компьютере ${system:-другая система}." >&2
  echo "Пакеты из неё здесь не установятся: нужна папка, собранная на такой же системе." >&2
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
  echo "Велтаро не установлена: apt сообщил об ошибке выше. Если другая программа ещё" \
    "устанавливает обновления, дождитесь её конца и запустите установку снова." >&2
  exit 1
fi
echo "Велтаро установлена: список приложений, пункт «Лабораторный практикум. 7 класс» (в GNOME — поиск по слову «физика», в меню Xfce, MATE, KDE — раздел «Образование»), или команда veltaro."
