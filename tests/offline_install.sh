#!/usr/bin/env bash
# The classroom with no network: gathers the offline folder, installs from it into a fresh Debian
# 12 base system (a chroot made by debootstrap) cut off from the network, and starts the installed
# program there on a virtual display. Needs root, debootstrap and Debian's archive (to gather the
# folder); without them it is skipped (exit code 77).
#   offline_install.sh <build-dir>
set -uo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
[[ $# -eq 1 ]] || die "usage: $0 <build-dir>"
build=$(cd "$1" && pwd) || die "no build directory $1"
[[ $(id -u) -eq 0 ]] || skip "a chroot needs root"
for tool in debootstrap unshare chroot apt-ftparchive Xvfb xdotool; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
cpack=$(sed -n 's/^CMAKE_CPACK_COMMAND:INTERNAL=//p' "$build/CMakeCache.txt")
[[ -x $cpack ]] || cpack=cpack
mirror=${VELTARO_DEBIAN_MIRROR:-http://deb.debian.org/debian}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/veltaro-offline-test.XXXXXX")
root=$scratch/root
cleanup() {
  local m
  for m in "$root/proc" "$root/dev"; do
    mountpoint -q "$m" && umount "$m"
  done
  # Never into a mount that is still there: /dev inside the chroot is the machine's own.
  if mountpoint -q "$root/dev" || mountpoint -q "$root/proc"; then
    echo "left $scratch in place: $root/dev or $root/proc is still mounted" >&2
  else
    rm -rf --one-file-system "$scratch"
  fi
}
at_exit cleanup
trap 'exit 1' INT TERM

(cd "$build" && "$cpack" -G DEB -B "$scratch/cpack") >"$scratch/cpack.log" 2>&1 ||
  die "cpack failed: $(cat "$scratch/cpack.log")"
deb=$(ls "$scratch"/cpack/veltaro_*.deb)

# The fresh machine: Debian 12's base system, made once and kept in the cache.
debian_base bookworm "$root" || skip "debootstrap could not make a clean Debian 12 from $mirror"
before=$(in_c_locale chroot "$root" dpkg-query -W -f '${Package}\n' | wc -l)

# The folder, gathered as the README says, then put where a stick would be mounted (with a
# blank in its path, as sticks' labels often have).
apt-get update -qq >/dev/null 2>&1 || true
(cd "$scratch" && timeout 60 apt-get download -q -o APT::Sandbox::User=root base-files) \
  >/dev/null 2>&1 || skip "Debian's archive cannot be reached to gather the folder"
# Another release than the folder's is refused, in Russian, before anything is gathered.
printf 'PRETTY_NAME="Debian GNU/Linux 13 (trixie)"\nID=debian\nVERSION_ID="13"\n' >"$scratch/trixie"
if VELTARO_OS_RELEASE=$scratch/trixie "$repo/packaging/gather-offline.sh" "$deb" \
  "$scratch/wrong-release" >"$scratch/refused.log" 2>&1; then
  die "gathered a Debian 12 folder on Debian 13"
fi
grep -q 'только на Debian 12' "$scratch/refused.log" || die "no reason given: $(cat "$scratch/refused.log")"
[[ ! -e $scratch/wrong-release ]] || die "a folder was made on the wrong release"
"$repo/packaging/gather-offline.sh" "$deb" "$scratch/veltaro-offline" >"$scratch/gather.log" 2>&1 ||
  die "gathering the folder failed: $(cat "$scratch/gather.log")"
# Only the machine's own architecture, whatever else it has enabled.
others=$(sed -n 's/^Architecture: //p' "$scratch/veltaro-offline/Packages" | sort -u |
  grep -vx -e all -e "$(dpkg --print-architecture)" || true)
[[ -z $others ]] || die "the folder holds packages for $others"
stick="$root/media/teacher/USB STICK"
mkdir -p "$stick" && cp -r "$scratch/veltaro-offline" "$stick/"
folder_debs=$(ls "$scratch"/veltaro-offline/*.deb | wc -l)

mount -t proc proc "$root/proc" && mount --bind /dev "$root/dev" || die "cannot mount /proc and /dev"
# A computer with another release: told so in Russian, and nothing is installed.
mv "$root/etc/os-release" "$scratch/os-release" && cp "$scratch/trixie" "$root/etc/os-release"
if unshare --net chroot "$root" sh "/media/teacher/USB STICK/veltaro-offline/install.sh" \
  >"$scratch/wrong.log" 2>&1; then
  die "installed on Debian 13 from a Debian 12 folder"
fi
grep -q 'для Debian 12, а на этом компьютере Debian GNU/Linux 13' "$scratch/wrong.log" ||
  die "no reason given on Debian 13: $(cat "$scratch/wrong.log")"
rm "$root/etc/os-release" && mv "$scratch/os-release" "$root/etc/os-release"
# No network inside: only the folder can provide what is installed.
if ! unshare --net chroot "$root" sh "/media/teacher/USB STICK/veltaro-offline/install.sh" \
  >"$scratch/install.log" 2>&1; then
  die "the offline install failed: $(tail -n 30 "$scratch/install.log")"
fi
in_c_locale chroot "$root" dpkg-query -W -f '${Status}' veltaro 2>/dev/null | grep -q 'install ok installed' ||
  die "veltaro is not installed after the offline install: $(tail -n 30 "$scratch/install.log")"
after=$(in_c_locale chroot "$root" dpkg-query -W -f '${Package}\n' | wc -l)
# The machine's own sources are left as they were.
[[ ! -e $root/etc/apt/sources.list.d/veltaro.list ]] || die "the install left a source behind"

# The installed program on a virtual display; the X server is reached through its abstract
# socket, which the chroot shares.
start_xvfb || die "Xvfb did not start"
chroot "$root" env -i DISPLAY="$DISPLAY" HOME=/tmp LANG=C.UTF-8 PATH=/usr/bin:/bin /usr/bin/veltaro \
  >"$scratch/app.log" 2>&1 &
app_pid=$!
at_exit 'stop $app_pid'
if ! win=$(wait_menu 20); then
  die "the installed program showed no main menu; it printed: $(cat "$scratch/app.log")"
fi
kill -0 "$app_pid" 2>/dev/null || die "the program ended after showing its menu: $(cat "$scratch/app.log")"

echo "folder:   $folder_debs packages, $(du -sh "$scratch/veltaro-offline" | cut -f1)"
echo "install:  into a Debian 12 base system with no network: $before packages before, $after after"
echo "start:    main menu window $win on $DISPLAY"
echo "offline install checks passed"
