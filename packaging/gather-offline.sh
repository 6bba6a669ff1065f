#!/usr/bin/env bash
# Gathers into one folder the package and every Debian package it needs beyond the base system of
# one Debian release, with an index and an install script, so that computers of that release with
# no network can install it from a USB stick. apt runs inside a clean system of the release
# (mmdebstrap's minbase, kept in the cache by debian_base), so the folder is the same whichever
# release this machine runs. Needs root and Debian's archive.
#   gather-offline.sh <bookworm|trixie> <veltaro .deb | source tree> <folder>
# A package built on Debian 12 installs on 13 too (apt brings 13's libraries); one built on 13
# asks for libraries Debian 12 does not have. Given the source tree instead of a package, it
# builds the package inside the clean system first, with the tree's own set-up and build.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../scripts/lib.sh"
[[ $# -eq 3 && $1 =~ ^(bookworm|trixie)$ && -e $2 ]] ||
  { echo "usage: $0 <bookworm|trixie> <veltaro .deb | source tree> <folder>" >&2; exit 2; }
codename=$1
source_tree="" deb=""
if [[ -d $2 ]]; then
  source_tree=$(cd "$2" && pwd)
else
  deb=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
fi
folder=$3
[[ $(id -u) -eq 0 ]] || die "нужны права администратора (root): папка собирается в чистой системе (chroot)"
# A folder of this script's making is renewed; any other folder with files in it is left alone.
if [[ -d $folder && -n $(ls -A "$folder") && ! -f $folder/install.sh ]]; then
  die "в папке $folder уже есть другие файлы: укажите новую или пустую папку"
fi
mirror=${VELTARO_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${VELTARO_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
work=$(mktemp -d "${TMPDIR:-/tmp}/veltaro-gather.XXXXXX")
at_exit 'rm -rf --one-file-system "$work"'
root=$work/root
debian_base "$codename" "$root" || die "не удалось сделать чистую систему Debian $codename (mmdebstrap)"
# Inside, what apt prints is read in the C locale; the base system has its own /dev nodes.
inside() { in_c_locale chroot "$root" "$@"; }
os_field() { sed -n "s/^$1=//p" "$root/etc/os-release" | tr -d '"'; }
release=$(os_field VERSION_ID)
[[ $(os_field ID) == debian && $release =~ ^[0-9]+$ ]] ||
  die "чистая система $codename — не выпуск Debian: $(os_field PRETTY_NAME)"
# The versions Debian offers today: the release, its updates and its security fixes.
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $codename main
deb $mirror $codename-updates main
deb $security $codename-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
inside apt-get update -qq >"$work/update.log" 2>&1 ||
  die "архив Debian недоступен: $(tail -n 3 "$work/update.log")"

if [[ -n $source_tree ]]; then
  # The compilers want /proc; both mounts go before the system is removed (at_exit: last first).
  mount -t proc proc "$root/proc" && at_exit "umount '$root/proc'" &&
    mount --bind /dev "$root/dev" && at_exit "umount '$root/dev'" ||
    die "не удалось подключить /proc и /dev в чистой системе"
  mkdir "$root/root/veltaro"
  tar -C "$source_tree" --exclude=./build --exclude=./.git -cf - . | tar -C "$root/root/veltaro" -xf -
  echo "Debian $release ($codename): the package is built inside a clean system of it" >&2
  chroot "$root" env -i HOME=/root PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin LANG=C.UTF-8 \
    bash -c 'cd /root/veltaro && scripts/deps.sh build && scripts/build.sh release &&
      cd build/release && cpack -G DEB' >"$work/build.log" 2>&1 ||
    die "пакет не собрался в чистой системе Debian $release: $(tail -n 20 "$work/build.log")"
  deb=$(ls "$root"/root/veltaro/build/release/veltaro_*.deb)
fi

# Stanzas of the available packages whose names are given, marked installed: a dpkg status file
# that apt reads as if those packages were on the machine.
as_installed() {
  inside apt-cache dumpavail | awk -v names="$*" '
    BEGIN { RS = ""; ORS = "\n\n"; n = split(names, a, " "); for (i = 1; i <= n; i++) want[a[i]] = 1 }
    { split($0, l, "\n"); p = l[1]; sub(/^Package: /, "", p); if (p in want) print $0 "\nStatus: install ok installed" }'
}
# What apt would install, given a status file inside: "name version" per line.
would_install() {
  local status=$1
  shift
  inside apt-get -s -q -o Dir::State::status="$status" -o APT::Install-Recommends=false install "$@" |
    sed -n 's/^Inst \([^ ]*\) (\([^ ]*\) .*/\1 \2/p'
}

# The base system every computer of the release has, desktop or not: the packages of priority
# "required" and what they depend on. Everything else the program needs goes into the folder:
# which desktop a school chose (GNOME, KDE, Xfce, ...) changes what else is already there, and
# apt takes from the folder only what is missing.
: >"$root/tmp/empty"
required=$(inside apt-cache dumpavail | awk 'BEGIN { RS = "" } /\nPriority: required\n/ {
  split($0, l, "\n"); sub(/^Package: /, "", l[1]); print l[1] }')
# shellcheck disable=SC2086 # one name a word
base=$(would_install /tmp/empty $required | cut -d' ' -f1)
[[ -n $base ]] || die "apt в чистой системе $codename не нашёл базовой системы"
# shellcheck disable=SC2086
as_installed $base >"$root/tmp/status"
cp "$deb" "$root/tmp/"
mapfile -t needed < <(would_install /tmp/status "/tmp/${deb##*/}" | grep -v '^veltaro ' | tr ' ' '=')
if [[ ${#needed[@]} -eq 0 ]]; then
  inside apt-get -s -q -o Dir::State::status=/tmp/status install "/tmp/${deb##*/}" 2>&1 | tail -n 8 >&2
  die "пакет ${deb##*/} не ставится на Debian $release (выше — что ответил apt): пакет, собранный" \
    "на более новом выпуске Debian, нужно собрать на Debian $release"
fi
mkdir "$root/tmp/folder"
inside sh -c 'cd /tmp/folder && apt-get download -q -o APT::Sandbox::User=root "$@" >/dev/null' \
  download "${needed[@]}" || die "apt не смог загрузить пакеты для Debian $release"

mkdir -p "$folder"
rm -f "$folder"/*.deb
cp "$root"/tmp/folder/*.deb "$deb" "$folder/"
# A flat repository: apt on the classroom computer reads it like any other source. Its release
# file (written beside, not to list itself) names the Debian release, which install.sh checks
# the computer against.
(cd "$folder" && apt-ftparchive -q packages . >Packages &&
  apt-ftparchive -q -o APT::FTPArchive::Release::Origin=Veltaro \
    -o APT::FTPArchive::Release::Codename="$codename" \
    -o APT::FTPArchive::Release::Version="$release" release . >"$work/Release") &&
  cp "$work/Release" "$folder/Release"
cp "$here/offline-install.sh" "$folder/install.sh"
# The release and the folder's name in the notes; a name is put in as it is, whatever it holds.
readme=$(<"$here/offline-readme.txt")
readme=${readme//@RELEASE@/$release}
name=$(basename "$folder")
printf '%s\n' "${readme//@FOLDER@/"$name"}" >"$folder/ПРОЧТИТЕ.txt"
echo "Debian $release ($codename): $(ls "$folder"/*.deb | wc -l) packages, $(du -sh "$folder" | cut -f1), in $folder"
