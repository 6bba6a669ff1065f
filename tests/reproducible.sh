#!/usr/bin/env bash
# Builds the packages twice from the commit that is checked out, in two folders of different
# names and lengths, at different times, in another time zone and with another umask, and
# compares them byte for byte. When a package differs, it names the packed files that differ
# and keeps both builds for `diffoscope`.
#   tests/reproducible.sh [--first-from-tree] [deb] [windows]    (default: both)
# The Windows packages are built with the Qt and the settings of build/windows, so
# scripts/windows.sh must have run first; this script never builds Qt.
# --first-from-tree: the checkout's own builds are the first ones (the .deb packed from
# build/release, the setup program and zip that scripts/windows.sh left in build/windows), so that
# only one more build of each is made; the checkout must be clean, at the commit they were built
# from. Those builds have the tests in them, and their packages must still be the same bytes.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
root=$repo
from_tree=
if [[ ${1:-} == --first-from-tree ]]; then
  from_tree=1
  shift
fi
kinds=("$@")
((${#kinds[@]})) || kinds=(deb windows)
# The Windows packages are built again where the Windows programs were (scripts/lib.sh,
# builds_here): on another host than Debian 12, inside the clean Debian 12 system.
if ! builds_here && [[ " ${kinds[*]} " == *" windows "* ]]; then
  in_debian12 build,windows,display,checks tests/reproducible.sh ${from_tree:+--first-from-tree} \
    windows || exit 1
  mapfile -t kinds < <(printf '%s\n' "${kinds[@]}" | grep -vx windows || true)
  ((${#kinds[@]})) || exit 0
fi
jobs=${VELTARO_JOBS:-$(nproc)}
# Beside the checkout's own builds, on the file system they were made on: CPack packs the Windows
# archive's members, and lists the uninstaller's files, in the order the file system lists a
# folder, and a memory file system (Debian 13's /tmp) lists them in another order than a disk.
mkdir -p "$root/build"
work=$(mktemp -d "$root/build/veltaro-reproducible.XXXXXX")
keep=
at_exit '[[ -n $keep ]] || rm -rf "$work"'
commit=$(git -C "$root" rev-parse HEAD)
copies=("$work/one/veltaro" "$work/second-build/sources/veltaro-copy")

# The packages a build leaves, per kind, relative to the copy.
packages() {
  case $1 in
    deb) echo build/veltaro_*.deb ;;
    windows) echo build/windows/veltaro-*-setup.exe build/windows/veltaro-*-windows.zip ;;
  esac
}
# Where CPack stages what it packs, per kind.
staging() {
  case $1 in
    deb) echo build/_CPack_Packages ;;
    windows) echo build/windows/_CPack_Packages ;;
  esac
}

build() {
  local kind=$1 copy=$2
  case $kind in
    deb)
      cmake -S "$copy" -B "$copy/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTARO_TESTS=OFF &&
        cmake --build "$copy/build" --parallel "$jobs" &&
        (cd "$copy/build" && cpack -G DEB)
      ;;
    windows)
      # The 32-bit program and the launcher first: the packages carry them beside the 64-bit one.
      local x86=$copy/build/windows-x86
      cmake -S "$copy" -B "$x86" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DVELTARO_TESTS=OFF -DCMAKE_TOOLCHAIN_FILE="$copy/cmake/mingw-w64-i686.cmake" \
        "${windows_x86_settings[@]}" &&
        cmake --build "$x86" --parallel "$jobs" &&
        cmake -S "$copy" -B "$copy/build/windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DVELTARO_TESTS=OFF -DCMAKE_TOOLCHAIN_FILE="$copy/cmake/mingw-w64-x86_64.cmake" \
        -DVELTARO_WINDOWS_X86_PROGRAM="$x86/src/veltaro.exe" \
        -DVELTARO_WINDOWS_LAUNCHER="$x86/packaging/windows/veltaro_launcher.exe" \
        "${windows_settings[@]}" &&
        cmake --build "$copy/build/windows" --parallel "$jobs" &&
        (cd "$copy/build/windows" && cpack -G "NSIS;ZIP")
      ;;
    *)
      echo "unknown package kind: $kind" >&2
      return 1
      ;;
  esac
}

# One line per staged file: its path, mode and time, and a checksum of its bytes.
listing() {
  (cd "$1" && find . -printf '%p %M %TY-%Tm-%Td %TT ' -exec sh -c \
    '[ -f "$1" ] && sha256sum <"$1" | cut -c1-16 || echo -' sh {} \; | sort)
}

# The Windows builds' own Qt and link settings, as scripts/windows.sh chose them.
windows_settings=() windows_x86_settings=()
setting() {  # cache file, name
  echo "-D$2=$(sed -n "s/^$2:[A-Z]*=//p" "$1")"
}
if [[ " ${kinds[*]} " == *" windows "* ]]; then
  cache=$root/build/windows/CMakeCache.txt
  [[ -f $cache ]] || die "no $cache: run scripts/windows.sh first"
  for name in VELTARO_QT VELTARO_QT_PREFIX CMAKE_PREFIX_PATH QT_HOST_PATH CMAKE_EXE_LINKER_FLAGS \
    VELTARO_WINDOWS_X86_QT_VERSION; do
    windows_settings+=("$(setting "$cache" "$name")")
  done
  cache=$root/build/windows-x86/CMakeCache.txt
  [[ -f $cache ]] || die "no $cache: run scripts/windows.sh first"
  for name in VELTARO_QT VELTARO_QT_PREFIX CMAKE_PREFIX_PATH CMAKE_EXE_LINKER_FLAGS; do
    windows_x86_settings+=("$(setting "$cache" "$name")")
  done
fi

first=0
if [[ -n $from_tree ]]; then
  [[ -z $(git -C "$root" status --porcelain --untracked-files=no) ]] ||
    die "--first-from-tree needs a checkout without changes: its builds must be of commit $commit"
  # The checkout's packages stand in for the first copy's, at the same places.
  for kind in "${kinds[@]}"; do
    case $kind in
      deb)
        mkdir -p "${copies[0]}/build"
        (cd "$root/build/release" && cpack -G DEB -B "${copies[0]}/build") >"$work/deb-0.log" 2>&1 ||
          { tail -n 40 "$work/deb-0.log" >&2; die "packing build/release failed"; }
        ;;
      windows)
        mkdir -p "${copies[0]}/build/windows"
        for pattern in $(packages windows); do
          # shellcheck disable=SC2206 # the pattern names one file
          found=($root/$pattern)
          [[ -f ${found[0]} ]] || die "no $pattern: run scripts/windows.sh first"
          cp "${found[0]}" "${copies[0]}/build/windows/"
        done
        ;;
    esac
    echo "$kind, build 1: the checkout's own"
  done
  first=1
fi

for i in $(seq "$first" 1); do
  copy=${copies[$i]}
  mkdir -p "$(dirname "$copy")"
  # A clone is made at its own time, so every file in it has a different time stamp.
  git clone -q --shared --no-checkout "$root" "$copy"
  git -C "$copy" checkout -q "$commit"
  for kind in "${kinds[@]}"; do
    start=$SECONDS
    log=$work/$kind-$i.log
    if ! (
      if ((i == 1)); then
        export TZ=Asia/Vladivostok
        umask 0002
      fi
      build "$kind" "$copy"
    ) >"$log" 2>&1; then
      tail -n 40 "$log" >&2
      keep=1
      die "building the $kind package in $copy failed"
    fi
    echo "$kind, build $((i + 1)) in $copy: $((SECONDS - start)) s"
  done
done

for kind in "${kinds[@]}"; do
  for pattern in $(packages "$kind"); do
    # shellcheck disable=SC2206 # the pattern names one file
    files=(${copies[0]}/$pattern ${copies[1]}/$pattern)
    if [[ ! -f ${files[0]} || ! -f ${files[1]} ]]; then
      fail "no $pattern in both builds: ${files[*]}"
      continue
    fi
    mapfile -t sums < <(sha256sum "${files[0]}" "${files[1]}" | cut -d' ' -f1)
    name=$(basename "${files[0]}")
    if [[ ${sums[0]} == "${sums[1]}" ]]; then
      echo "same:    ${sums[0]}  $name ($(stat -c %s "${files[0]}") bytes)"
      continue
    fi
    keep=1
    fail "$name differs: ${sums[0]} and ${sums[1]}"
    stage=$(staging "$kind")
    first_stage=${copies[0]}/$stage
    [[ -z $from_tree || $kind != windows ]] || first_stage=$root/$stage
    differing=$(diff <(listing "$first_stage") <(listing "${copies[1]}/$stage") |
      sed -n 's/^[<>] \([^ ]*\) .*/\1/p' | sort -u || true)
    if [[ -n $differing ]]; then
      echo "  staged files that differ (path, mode, time or bytes):" >&2
      sed 's/^/    /' <<<"$differing" >&2
    else
      echo "  every staged file is the same: the packing itself differs" >&2
    fi
    echo "  diffoscope ${files[0]} ${files[1]}" >&2
  done
done
[[ -z $keep ]] || echo "both builds are kept in $work" >&2
checks_done "reproducible: every package of commit ${commit:0:12} is the same in both builds"
