#!/usr/bin/env bash
# Builds the self-contained Linux program on Debian 12:
#   scripts/linux-portable.sh          build build/linux-portable/veltaro-<version>-linux-x86_64.tar.gz
#   scripts/linux-portable.sh --test   the same, then tried on clean Debian 11, 12 and 13 systems
# It is linked against a static Qt that scripts/qt-build.sh makes once from Debian's own qt6-base
# source, with the C++ runtime inside, so that it needs from the system only the C library (from
# VELTARO_GLIBC_FLOOR on), the X11/xcb, xkbcommon, fontconfig, freetype and D-Bus client libraries
# and the shared libgcc.
# Debian 12 builds it whatever the host (scripts/lib.sh, builds_here): a later release's C library,
# compiler and Qt source give the program newer symbol versions than the floor and another Qt.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$repo"
case ${1:-} in
  "" | --test) ;;
  *) die "unknown option '$1'; options: --test" ;;
esac
# The tests need a virtual display, mmdebstrap and the X tools besides the build's packages.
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

# On another host than Debian 12 it is built inside the clean Debian 12 system (scripts/lib.sh,
# in_debian12); --test then runs here.
if ! builds_here; then
  in_debian12 build scripts/linux-portable.sh || die "the build in the clean Debian 12 system failed"
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")
  tarball=$out/veltaro-$version-linux-x86_64.tar.gz
  [[ -f $tarball ]] || die "the clean Debian 12 system left no $tarball"
  echo "Built in the clean Debian 12 system: $tarball"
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
