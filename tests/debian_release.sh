#!/usr/bin/env bash
# The program built and tested on another Debian release, inside a clean system of it, so that a
# change in that release's Qt or compiler shows here and not on a teacher's machine:
#   debian_release.sh system <codename> [list...]   make the clean system with the build's
#                                         packages (or those of the lists named), once
#   debian_release.sh build <codename>    in a copy of it: the release preset built from this
#                                         tree, and its suites run
# The system is mmdebstrap's minbase set up by the README's own set-up (scripts/deps.sh build)
# as a teacher's root would run it, kept in the cache as
# ${VELTARO_CACHE:-~/.cache/veltaro}/debian-<codename>-build-<key>.tar, keyed by the build list;
# with more lists (the Windows builder's), debian-<codename>-build+windows…-<key>.tar.
# Needs root (for chroot) and Debian's archive; skipped without them.
set -uo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
[[ ($# -ge 2 && $1 == system) || ($# -eq 2 && $1 == build) ]] ||
  die "usage: $0 system <codename> [list...] | build <codename>"
step=$1 codename=$2
shift 2
lists=("$@")
((${#lists[@]})) || lists=(build)
[[ $(id -u) -eq 0 ]] || skip "a chroot needs root"
command -v mmdebstrap >/dev/null || skip "mmdebstrap is not installed"
cache=${VELTARO_CACHE:-$HOME/.cache/veltaro}
image=$(debian_build_image "$codename" "${lists[@]}")
clean_scratch "$codename"

# /proc and /dev for the programs inside, the machine's resolver for apt.
enter() {  # root
  mount -t proc proc "$1/proc" && mounted+=("$1/proc") &&
    mount --bind /dev "$1/dev" && mounted+=("$1/dev") || die "cannot mount /proc and /dev in $1"
  cp /etc/resolv.conf "$1/etc/resolv.conf"
}
leave() {  # root
  umount "$1/dev" "$1/proc"
  mounted=()
}
# The scripts and the sources as a clone has them, without this machine's build folders.
copy_tree() {  # folder
  mkdir -p "$1"
  tar -C "$repo" --exclude=./build --exclude=./.git -cf - . | tar -C "$1" -xf -
}
# What a test inside sees: root with a clean environment in the pupils' region, as CI runs.
inside() {  # root, command...
  local root=$1
  shift
  chroot "$root" env -i HOME=/root PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
    LANG=ru_RU.UTF-8 TERM=dumb "$@"
}

make_system() {
  mkdir -p "$cache"
  exec 8>"$image.lock"
  flock 8
  [[ -s $image ]] && return 0
  local root=$scratch/make start=$SECONDS
  debian_base "$codename" "$root" || skip "mmdebstrap $codename failed"
  enter "$root"
  copy_tree "$root/root/veltaro"
  # The set-up a teacher runs, and the region the suites are run in.
  inside "$root" /root/veltaro/scripts/deps.sh "${lists[@]}" >"$scratch/deps.log" 2>&1 ||
    die "$codename: the set-up failed: $(tail -n 20 "$scratch/deps.log")"
  inside "$root" bash -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
      --no-install-recommends locales >/dev/null && localedef -i ru_RU -f UTF-8 ru_RU.UTF-8 &&
      apt-get clean' >"$scratch/locale.log" 2>&1 ||
    die "$codename: the ru_RU.UTF-8 locale failed: $(tail -n 20 "$scratch/locale.log")"
  rm -rf "$root/root/veltaro"
  leave "$root"
  tar -C "$root" -cf "$image.part" . && mv "$image.part" "$image" || die "cannot write $image"
  # The same lists' system made from their earlier contents is not used again: 1 to 4 GB each.
  local stale
  for stale in "${image%-*}"-*.tar; do
    [[ $stale == "$image" ]] || rm -f "$stale" "$stale.lock"
  done
  echo "$codename: clean system with the packages of ${lists[*]} made in $((SECONDS - start)) s: $image"
}

build_and_test() {
  [[ -s $image ]] || die "no clean $codename system in $image (the fixture makes it)"
  local root=$scratch/root jobs=${VELTARO_JOBS:-$(nproc)}
  mkdir "$root" && tar -C "$root" -xf "$image" || die "cannot unpack $image"
  enter "$root"
  copy_tree "$root/root/veltaro"
  inside "$root" dpkg-query -W -f '${Package} ${Version}\n' qt6-base-dev g++ cmake
  # Installs nothing when the set-up is complete: what the build list names is there.
  inside "$root" /root/veltaro/scripts/deps.sh build || die "$codename: the set-up wants more"
  inside "$root" bash -c "cd /root/veltaro && cmake --preset release >/dev/null &&
    cmake --build --preset release --parallel $jobs" >"$scratch/build.log" 2>&1 ||
    die "$codename: the release build failed: $(grep -m 20 -B 2 -A 8 'error' "$scratch/build.log")"
  echo "$codename: the release preset built"
  # The suites that need no screen and those on Qt's offscreen platform (the X ones need a
  # virtual display, which the build list does not bring).
  inside "$root" bash -c "cd /root/veltaro && ctest --preset release --parallel $jobs \
    --output-on-failure -R '^test_' -E '_xcb$'" || die "$codename: suites failed"
}

case $step in
  system) make_system ;;
  build) build_and_test ;;
esac
