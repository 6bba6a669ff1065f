#!/usr/bin/env bash
# For classrooms with no network: sets up, builds the Debian package and gathers it with every
# Debian package it needs into one folder per Debian release, to copy onto a USB stick:
#   scripts/offline-folder.sh [bookworm|trixie|all] [where]
# all (the default) makes both, on either release: veltaro-offline-debian12 for Debian 12
# classrooms and veltaro-offline-debian13 for Debian 13 ones, in the folder where (default build).
# Each is gathered inside a clean system of its release (mmdebstrap's, kept in ~/.cache/veltaro),
# which needs administrator rights and Debian's archive.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$repo"
which=${1:-all}
where=${2:-build}
declare -A numbers=([bookworm]=12 [trixie]=13)
case $which in
  bookworm | trixie) codenames=("$which") ;;
  all) codenames=(bookworm trixie) ;;
  *) die "неизвестный выпуск «$which»: укажите bookworm (Debian 12), trixie (Debian 13) или all (оба)" ;;
esac
os_field() { sed -n "s/^$1=//p" /etc/os-release | tr -d '"'; }
[[ $(os_field ID) == debian ]] || die "папки собираются на Debian 12 или 13, а здесь $(os_field PRETTY_NAME)"
# The clean systems (mmdebstrap) and the build.
veltaro_root_command="apt-get update && apt-get install --no-install-recommends mmdebstrap"
install_missing mmdebstrap
veltaro_root_command=
scripts/deps.sh
scripts/build.sh release
rm -f build/release/veltaro_*.deb
(cd build/release && cpack -G DEB >/dev/null)
deb=$(ls "$repo"/build/release/veltaro_*.deb)
mkdir -p "$where"
where=$(cd "$where" && pwd)
made=()
for codename in "${codenames[@]}"; do
  folder=$where/veltaro-offline-debian${numbers[$codename]}
  as_root "$repo/packaging/gather-offline.sh" "$codename" \
    "$(offline_package "${numbers[$codename]}" "$deb")" "$folder"
  # Made as root: the user who asked for it keeps it (and can remove it).
  [[ $(id -u) -eq 0 ]] || as_root chown -R "$(id -u):$(id -g)" "$folder"
  made+=("$folder")
done
for folder in "${made[@]}"; do
  echo "Папка для Debian ${folder##*debian}: $folder"
done
echo "Скопируйте на флешку папку для выпуска Debian, что стоит в классе; на каждом компьютере:" \
  "sudo sh <флешка>/<папка>/install.sh"
