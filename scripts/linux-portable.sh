#!/usr/bin/env bash
# Builds the self-contained Linux program on Debian 12:
#   scripts/linux-portable.sh          build build/linux-portable/veltaro-<version>-linux-x86_64.tar.gz
#   scripts/linux-portable.sh --test   the same, then tried on clean Debian 11, 12 and 13 systems
# It is linked against a static Qt that scripts/qt-build.sh makes once from Debian's own qt6-base
# source, with the C++ runtime inside, so that it needs from the system only the C library (from
# VELTARO_GLIBC_FLOOR on), the X11/xcb, xkbcommon, fontconfig, freetype and D-Bus client libraries
# and the shared libgcc.
# Debian 12 builds it whatever the host: a later release's C library, compiler and Qt source give
# the program newer symbol versions than the floor and another Qt. On any other host it is built
# as root inside a clean Debian 12 system (the cached one of tests/debian_release.sh, the cache
# folder shared with it so that its static Qt is built once too), and the tarball comes out to
# build/linux-portable; --test then runs here. VELTARO_PORTABLE_BUILDER=bookworm builds that way
# on Debian 12 as well; =here builds on this machine whatever it is (as the clean system does).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$repo"
case ${1:-} in
  "" | --test) ;;
  *) die "unknown option '$1'; options: --test" ;;
esac
# The tests need a virtual display, debootstrap and the X tools besides the build's packages.
if [[ -n ${1:-} ]]; then scripts/deps.sh build display checks; else scripts/deps.sh build; fi
jobs=${VELTARO_JOBS:-$(nproc)}
out=$repo/build/linux-portable

# The tarball tried on clean Debian 11, 12 and 13 systems.
try_on_clean_systems() {  # tarball
  # The controls' places come from the screenshot tool of the Debian build, and its package is
  # the one tried on Debian 13.
  [[ -x build/release/tools/veltaro_screenshots ]] || scripts/build.sh release
  rm -rf "$out/deb"
  (cd build/release && cpack -G DEB -B "$out/deb" >/dev/null)
  exec tests/linux_portable_clean.sh "$1" build/release/tools/veltaro_screenshots \
    "$(ls "$out"/deb/veltaro_*.deb)"
}

# The clean Debian 12 system: the tree at the same path as here and the cache folder bound at its
# own, so that a Qt built inside is kept and found again; unmounted however the script ends.
bookworm_mounts=()
leave_bookworm() {  # scratch folder
  local i
  # A program inside that was stopped with the script may still hold /dev for a moment.
  for ((i = ${#bookworm_mounts[@]} - 1; i >= 0; i--)); do
    ! mountpoint -q "${bookworm_mounts[i]}" ||
      wait_until 10 umount "${bookworm_mounts[i]}" 2>/dev/null || true
  done
  # Removing the system while the cache is still bound in it would remove the cache.
  for i in "${bookworm_mounts[@]}"; do
    if mountpoint -q "$i"; then
      echo "left $1 in place: $i is still mounted" >&2
      return 1
    fi
  done
  rm -rf --one-file-system "$1"
}
build_on_bookworm() {
  local cache=${VELTARO_CACHE:-$HOME/.cache/veltaro} scratch root epoch built
  if [[ $(id -u) -ne 0 ]]; then
    echo "Программа собирается в чистой системе Debian 12 (chroot): нужны права администратора." >&2
    root_hint "$VELTARO_TYPED"
    exit 1
  fi
  install_missing debootstrap
  tests/debian_release.sh system bookworm || die "no clean Debian 12 system to build in"
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/veltaro-portable.XXXXXX")
  at_exit "leave_bookworm $(printf %q "$scratch")"
  trap 'exit 1' INT TERM
  root=$scratch/root
  mkdir "$root" && tar -C "$root" -xf "$(debian_build_image bookworm)" ||
    die "cannot unpack the clean Debian 12 system"
  mkdir -p "$root$cache" "$root$repo"
  mount -t proc proc "$root/proc" && bookworm_mounts+=("$root/proc") &&
    mount --bind /dev "$root/dev" && bookworm_mounts+=("$root/dev") &&
    mount --bind /dev/pts "$root/dev/pts" && bookworm_mounts+=("$root/dev/pts") &&
    mount --bind "$cache" "$root$cache" && bookworm_mounts+=("$root$cache") ||
    die "cannot mount /proc, /dev, /dev/pts and $cache in $root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  tar -C "$repo" --exclude=./build --exclude=./.git -cf - . | tar -C "$root$repo" -xf -
  # The copy has no history: the commit's time goes in as a source archive holds it.
  if epoch=$(git -C "$repo" log -1 --format=%ct 2>/dev/null); then
    echo "$epoch" >"$root$repo/packaging/source-date"
  fi
  chroot "$root" env -i HOME=/root PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
    LANG=ru_RU.UTF-8 TERM=dumb VELTARO_TYPED="$VELTARO_TYPED" VELTARO_CACHE="$cache" \
    VELTARO_JOBS="$jobs" VELTARO_PORTABLE_BUILDER=here \
    ${SOURCE_DATE_EPOCH:+SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH"} \
    "$repo/scripts/linux-portable.sh" || die "the build in the clean Debian 12 system failed"
  built=$(ls "$root$repo"/build/linux-portable/veltaro-*-linux-x86_64.tar.gz)
  mkdir -p "$out"
  cp "$built" "$out/"
  tarball=$out/${built##*/}
  # The tests replace this script (exec): nothing would unmount after them.
  leave_bookworm "$scratch" || exit 1
  bookworm_mounts=()
  echo "Copied out of the clean Debian 12 system: $tarball"
}

tarball=
case ${VELTARO_PORTABLE_BUILDER:-} in
  here) ;;
  bookworm) build_on_bookworm ;;
  "")
    [[ $(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release | tr -d '"') == bookworm ]] ||
      build_on_bookworm
    ;;
  *) die "VELTARO_PORTABLE_BUILDER is '$VELTARO_PORTABLE_BUILDER'; values: bookworm, here" ;;
esac
if [[ -n $tarball ]]; then
  [[ ${1:-} != --test ]] || try_on_clean_systems "$tarball"
  exit 0
fi

qt=$(scripts/qt-build.sh linux-x86_64)
configure_anew_unless "$out" Qt6_DIR "$qt/lib/cmake/Qt6"
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTARO_PORTABLE=ON \
  -DVELTARO_TESTS=OFF -DQt6_DIR="$qt/lib/cmake/Qt6" -DCMAKE_PREFIX_PATH="$qt" \
  -DQT_HOST_PATH=/usr >/dev/null
# The oldest C library the program may need, as src/CMakeLists.txt states it once for the launcher,
# ПРОЧТИТЕ.txt and README.md, wherever that says which glibc is needed.
floor=$(sed -n 's/^VELTARO_GLIBC_FLOOR:INTERNAL=//p' "$out/CMakeCache.txt")
[[ -n $floor ]] || die "no VELTARO_GLIBC_FLOOR in $out/CMakeCache.txt"
stale=$(in_c_locale grep -noE 'glibc [0-9.]*[0-9](\*\*| or newer| или новее)' README.md |
  grep -v "glibc ${floor//./\\.}[^0-9.]" || true)
[[ -z $stale ]] || die "README.md states another C library than glibc $floor: $stale"
cmake --build "$out" --parallel "$jobs" --target veltaro

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")
name=veltaro-$version-linux-x86_64
stage=$out/$name
rm -rf "$stage"
cmake --install "$out" --prefix "$stage" --strip >/dev/null
program=$stage/bin/veltaro

# What it imports: no Qt and no C++ runtime, and C library symbols no newer than the stated floor.
needed=$(in_c_locale readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
if grep -E '^lib(Qt|stdc\+\+)' <<<"$needed"; then
  die "the program still needs the libraries above"
fi
# A builder's C library newer than the ones it was tried with may give a function a new version:
# src/qt/platform/linux_portable.cpp reaches the older one.
imports=$(in_c_locale objdump -T "$program")
versions=$(grep -o 'GLIBC_[0-9][0-9.]*' <<<"$imports" | sed 's/GLIBC_//' | in_c_locale sort -uV)
newer=$(printf '%s\n%s\n' "$versions" "$floor" | in_c_locale sort -uV |
  sed "1,/^${floor//./\\.}\$/d")
if [[ -n $newer ]]; then
  for version in $newer; do
    grep -E "GLIBC_${version//./\\.}[) ]" <<<"$imports" | awk '{ print "  " $NF, $(NF - 1) }' |
      tr -d '()' >&2
  done
  die "the program needs the symbols above from a C library newer than glibc $floor"
fi
echo "Needs: $(tr '\n' ' ' <<<"$needed")"
echo "Oldest C library it runs on: glibc $floor (its newest symbol version: ${versions##*$'\n'})"

# The same bytes from the same commit, as for the other packages: every member carries the
# commit's time (or SOURCE_DATE_EPOCH, or the time a source archive records), in name order, with
# no owner of this machine's and modes that do not depend on the builder's umask.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$repo" log -1 --format=%ct 2>/dev/null ||
  cat "$repo/packaging/source-date")}
tarball=$out/$name.tar.gz
tar -C "$out" --owner=0 --group=0 --numeric-owner --sort=name --mtime="@$epoch" \
  --mode='u+rwX,go+rX,go-w' -czf "$tarball" "$name"
echo "Self-contained build: $tarball ($(du -k "$tarball" | cut -f1) KiB; program $(du -k "$program" | cut -f1) KiB)"

[[ ${1:-} != --test ]] || try_on_clean_systems "$tarball"
