#!/usr/bin/env bash
# Gathers into one folder the package and every Debian package it needs beyond Debian 12's base
# system, with an index and an install script, so that computers with no network can install it
# from a USB stick. Needs this machine's package lists to be current (apt-get update).
#   gather-offline.sh <veltaro .deb> <folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../scripts/lib.sh"
[[ $# -eq 2 && -f $1 ]] || { echo "usage: $0 <veltaro .deb> <folder>" >&2; exit 2; }
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
folder=$2
# The folder is for Debian 12, and apt gathers what this machine's package lists offer: on any
# other release they would be that release's packages, which a Debian 12 computer cannot install.
os_release=${VELTARO_OS_RELEASE:-/etc/os-release}  # another file only in the tests
os_field() { sed -n "s/^$1=//p" "$os_release" | tr -d '"'; }
if [[ $(os_field ID) != debian || $(os_field VERSION_ID) != 12 ]]; then
  die "папка для Debian 12 собирается только на Debian 12, а здесь $(os_field PRETTY_NAME):" \
    "пакеты этой системы на Debian 12 не установятся"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/veltaro-gather.XXXXXX")
at_exit 'rm -rf "$work"'
# The machine's own architecture only: a build machine with another one added (i386 for the
# 32-bit Windows tests' Wine) lists every package twice, and the schools' computers have one.
native=(-o "APT::Architectures=$(dpkg --print-architecture)")

# Stanzas of the available packages whose names are given, marked installed: a dpkg status file
# that apt reads as if those packages were on the machine.
as_installed() {
  in_c_locale apt-cache "${native[@]}" dumpavail | awk -v names="$*" '
    BEGIN { RS = ""; ORS = "\n\n"; n = split(names, a, " "); for (i = 1; i <= n; i++) want[a[i]] = 1 }
    { split($0, l, "\n"); p = l[1]; sub(/^Package: /, "", p); if (p in want) print $0 "\nStatus: install ok installed" }'
}
# What apt would install, given a status file: "name version" per line.
would_install() {
  local status=$1
  shift
  in_c_locale apt-get "${native[@]}" -s -q -o Dir::State::status="$status" -o APT::Install-Recommends=false install "$@" |
    sed -n 's/^Inst \([^ ]*\) (\([^ ]*\) .*/\1 \2/p'
}

# The base system every Debian 12 computer has, desktop or not: the packages of priority
# "required" and what they depend on. Everything else the program needs goes into the folder:
# which desktop a school chose (GNOME, KDE, Xfce, ...) changes what else is already there, and
# apt takes from the folder only what is missing.
: >"$work/empty"
required=$(in_c_locale apt-cache "${native[@]}" dumpavail | awk 'BEGIN { RS = "" } /\nPriority: required\n/ {
  split($0, l, "\n"); sub(/^Package: /, "", l[1]); print l[1] }')
base=$(would_install "$work/empty" $required | cut -d' ' -f1)
[[ -n $base ]] || { echo "apt knows no base system: run apt-get update first" >&2; exit 1; }
as_installed $base >"$work/status"
mapfile -t needed < <(would_install "$work/status" "$deb" | grep -v '^veltaro ' | tr ' ' '=')
[[ ${#needed[@]} -gt 0 ]] || { echo "apt could not resolve what $deb needs" >&2; exit 1; }

# A folder of this script's making is renewed; any other folder with files in it is left alone.
if [[ -d $folder && -n $(ls -A "$folder") && ! -f $folder/install.sh ]]; then
  echo "$folder already holds other files: name a new or empty folder" >&2
  exit 1
fi
mkdir -p "$folder"
rm -f "$folder"/*.deb
(cd "$folder" && apt-get "${native[@]}" download -q -o APT::Sandbox::User=root "${needed[@]}" >/dev/null)
cp "$deb" "$folder/"
# A flat repository: apt on the classroom computer reads it like any other source.
(cd "$folder" && apt-ftparchive -q packages . >Packages && apt-ftparchive -q release . >Release)
cp "$here/offline-install.sh" "$folder/install.sh"
cp "$here/offline-readme.txt" "$folder/ПРОЧТИТЕ.txt"
echo "$(ls "$folder"/*.deb | wc -l) packages, $(du -sh "$folder" | cut -f1), in $folder"
