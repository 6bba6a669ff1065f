#!/bin/sh
# Installs Велтаро on a computer with Debian 12 and no network, from the folder this script is in
# (the folder "veltaro-offline" on a USB stick):  sudo sh install.sh
# apt reads only this folder; it takes from it what the computer lacks and nothing else.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
if [ "$(id -u)" -ne 0 ]; then
  echo "Нужны права администратора: sudo sh \"$0\"" >&2
  exit 1
fi
# A copy on this computer: a stick may be mounted so that apt's own user cannot read it, and its
# path may hold blanks, which a list of sources cannot.
work=$(mktemp -d /tmp/veltaro-offline.XXXXXX)
trap 'rm -rf "$work"' EXIT
cp "$here"/*.deb "$here/Packages" "$here/Release" "$work/"
chmod -R a+rX "$work"
mkdir -p "$work/lists/partial"
echo "deb [trusted=yes] file:$work ./" >"$work/sources.list"
set -- -o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts="$work/none" \
  -o Dir::State::Lists="$work/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= \
  -o APT::Get::List-Cleanup=false -o Acquire::Languages=none
apt-get "$@" -q update
DEBIAN_FRONTEND=noninteractive apt-get "$@" -q -y install veltaro
echo "Велтаро установлена: меню приложений, раздел «Образование», или команда veltaro."
