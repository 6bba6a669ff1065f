#!/usr/bin/env bash
# The set-up lists against what the build and the program need, on a clean system of the Debian
# release this machine runs (its /etc/os-release's VERSION_CODENAME): what the build used here is
# the release's own packages, which only that release resolves. The build
# list brings every package that owns a tool or file the build used and every package the program
# depends on; each entry of the build and display lists is such a package or pulls one in
# directly or through a versioned package of its name (nothing rides along for nobody); the display list brings what scripts/run.sh uses
# without a display. Prints each list's size there (packages, download, installed).
#   tests/package_lists.sh <configured and built build dir>
set -uo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"
[[ $# -eq 1 ]] || die "usage: $0 <build-dir>"
build=$(cd "$1" && pwd) || die "no build directory $1"
os_field() { sed -n "s/^$1=//p" /etc/os-release | tr -d '"'; }
codename=$(os_field VERSION_CODENAME)
release="Debian $(os_field VERSION_ID) ($codename)"
[[ $(os_field ID) == debian && -n $codename ]] ||
  skip "the lists are Debian's, and this is $(os_field PRETTY_NAME)"
[[ $(id -u) -eq 0 ]] || skip "making a clean $release needs root"
command -v mmdebstrap >/dev/null || skip "mmdebstrap is not installed"
lists=$repo/scripts/packages
entries() { sed 's/#.*//; s/[[:space:]]//g; /^$/d' "$lists/$1.txt"; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/veltaro-lists.XXXXXX")
at_exit "rm -rf --one-file-system '$scratch'"
root=$scratch/root

# --- what the build and the program use, as packages of this machine ---------------------------
owner() {  # file -> the package that installed it
  local file
  file=$(realpath "$1") || return 1
  # Debian 12 still records some files under /bin and /lib, where /usr/bin and /usr/lib lead.
  { in_c_locale dpkg -S "$file" 2>/dev/null || in_c_locale dpkg -S "${file#/usr}" 2>/dev/null; } | sed -n '1s/:.*//p'
}
cache=$build/CMakeCache.txt
[[ -f $cache ]] || die "$cache is missing: configure first"
mapfile -t used < <(sed -n 's/^\(CMAKE_CXX_COMPILER\|CMAKE_MAKE_PROGRAM\|GZIP\|CMAKE_STRIP\|CMAKE_AR\):FILEPATH=//p
  s/^CMAKE_COMMAND:INTERNAL=//p; s/^Qt6_DIR:PATH=//p
  s|^VELTARO_FAST_FLOAT_DIR:PATH=\(.*\)|\1/fast_float/fast_float.h|p' "$cache")
mapfile -t -O "${#used[@]}" used < <(grep -ho '"QT_MOC_EXECUTABLE" : "[^"]*"' \
  "$build"/src/CMakeFiles/*_autogen.dir/AutogenInfo.json | sed 's/.*: "\(.*\)"/\1/' | sort -u)
mapfile -t -O "${#used[@]}" used < <(grep -o '/[^ ]*/rcc ' "$build/build.ninja" | sed 's/ $//' | sort -u)
# The package's library dependencies and the offline folder's index; CPack's Debian generator
# reads the program's type with file.
used+=("$(command -v dpkg-shlibdeps)" "$(command -v apt-ftparchive)" "$(command -v file)")
build_needs=()
for file in "${used[@]}"; do
  package=$(owner "$file") || true
  [[ -n $package ]] || die "no package owns $file, which the build used"
  build_needs+=("$package")
done
# The program's own dependencies, from its package (one of each alternative).
cpack=$(sed -n 's/^CMAKE_CPACK_COMMAND:INTERNAL=//p' "$cache")
(cd "$build" && "${cpack:-cpack}" -G DEB -B "$scratch/cpack") >"$scratch/cpack.log" 2>&1 ||
  die "cpack failed: $(cat "$scratch/cpack.log")"
depends=$(in_c_locale dpkg-deb -f "$scratch"/cpack/veltaro_*.deb Depends)
mapfile -t program_needs < <(tr ',' '\n' <<<"$depends" | sed 's/([^)]*)//g; s/[[:space:]]//g; /^$/d')
# scripts/run.sh without a display: the virtual display, the window search, the screenshot.
display_needs=()
for tool in Xvfb xdotool import; do
  path=$(command -v "$tool") || die "$tool is not installed"
  display_needs+=("$(owner "$path")")
done

# --- the clean system ------------------------------------------------------------------------------
debian_base "$codename" "$root" || skip "no clean $release could be made (mmdebstrap failed)"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# An entry of another architecture (wine32:i386) needs that architecture, as scripts/deps.sh adds.
for list in "$lists"/*.txt; do entries "$(basename "$list" .txt)"; done |
  sed -n 's/^.*:\([a-z0-9]*\)$/\1/p' | sort -u |
  while read -r arch; do chroot "$root" dpkg --add-architecture "$arch"; done
chroot "$root" apt-get update -qq >"$scratch/update.log" 2>&1 ||
  skip "Debian's archive cannot be reached: $(tail -n 2 "$scratch/update.log")"
# "name" per line: what installing the lists would bring onto the clean system.
brings() {
  in_c_locale chroot "$root" apt-get install --simulate -q --no-install-recommends "$@" 2>"$scratch/apt.log" |
    sed -n 's/^Inst \([^ ]*\) .*/\1/p'
}
size() {  # list... -> "N packages, D MB to download, I MB installed"
  local names=() files=()
  for list; do mapfile -t -O "${#names[@]}" names < <(entries "$list"); done
  mapfile -t files < <(brings "${names[@]}")
  ((${#files[@]})) || { echo "apt cannot install them: $(cat "$scratch/apt.log")"; return 1; }
  local download installed
  download=$(in_c_locale chroot "$root" apt-get install --print-uris -qq --no-install-recommends \
    "${names[@]}" | in_c_locale awk '{ s += $3 } END { printf "%.0f", s / 1e6 }')
  installed=$(in_c_locale chroot "$root" apt-cache show --no-all-versions "${files[@]}" |
    in_c_locale awk '/^Installed-Size:/ { s += $2 } END { printf "%.0f", s / 1024 }')
  echo "${#files[@]} packages, $download MB to download, $installed MB installed"
}
# What the clean system has, and what it has once the lists are installed.
mapfile -t base < <(in_c_locale chroot "$root" dpkg-query -W -f '${Package}\n')
mapfile -t build_list < <(entries build)
mapfile -t display_list < <(entries display)
mapfile -t with_build < <(brings "${build_list[@]}")
[[ ${#with_build[@]} -gt 0 ]] ||
  die "apt cannot install the build list on a clean $release: $(cat "$scratch/apt.log")"
mapfile -t with_display < <(brings "${build_list[@]}" "${display_list[@]}")
with_build+=("${base[@]}")
with_display+=("${base[@]}")
has() {  # name, set...
  local name=$1 item
  shift
  for item; do [[ $item == "$name" ]] && return 0; done
  return 1
}

# --- the checks ------------------------------------------------------------------------------------
for need in "${build_needs[@]}"; do
  has "$need" "${with_build[@]}" ||
    fail "the build list does not bring $need on $release, which the build uses"
done
for need in "${program_needs[@]}"; do
  found=
  for choice in ${need//|/ }; do has "$choice" "${with_build[@]}" && found=1; done
  [[ -n $found ]] || fail "the build list does not bring $need on $release, which the program depends on"
done
for need in "${display_needs[@]}"; do
  has "$need" "${with_display[@]}" ||
    fail "the build and display lists do not bring $need on $release, which scripts/run.sh uses"
done
# An entry is there for a reason when it is a needed package, or depends directly on a package
# that owns a tool the build or run.sh uses (g++ on g++-12, imagemagick on the one with import),
# or does so through a versioned package of its own name (on Debian 13, g++ on g++-14, which
# depends on g++-14-x86-64-linux-gnu, the owner of the compiler).
# What the package depends on, as the clean system's apt lists it; apt translates its listing
# ("Зависит:" in a Russian region): it is read in English.
depends_of() {
  in_c_locale chroot "$root" apt-cache depends --no-recommends --no-suggests "$1" 2>/dev/null |
    sed -n 's/^ *Depends: \([^ <>]*\)$/\1/p'
}
for row in "build|${build_needs[*]} ${program_needs[*]//|/ }|${build_needs[*]}" \
  "display|${display_needs[*]}|${display_needs[*]}"; do
  IFS='|' read -r list needed tools <<<"$row"
  read -ra needed <<<"$needed"
  read -ra tools <<<"$tools"
  for entry in $(entries "$list"); do
    has "$entry" "${needed[@]}" && continue
    found=
    for dependency in $(depends_of "$entry"); do
      has "$dependency" "${tools[@]}" && found=1
      [[ -n $found || $dependency != "$entry"-* ]] && continue
      for next in $(depends_of "$dependency"); do has "$next" "${tools[@]}" && found=1; done
    done
    [[ -n $found ]] || fail "$list.txt: nothing the build, the program or run.sh uses needs $entry"
  done
done

report() {  # what the lists are for, list...
  local what=$1 result
  shift
  result=$(size "$@") || fail "the lists $* cannot be installed together on $release"
  echo "  $what $result"
}
echo "On a clean $release, this machine's release (mmdebstrap minbase), without recommended packages:"
report "build (scripts/run.sh with a display, the teachers' set-up):" build
report "build + display (scripts/run.sh without a display):         " build display
report "build + windows (scripts/windows.sh without --test):         " build windows
report "every list (scripts/test.sh):                               " build display checks windows
checks_done "on $release the lists bring what the build, the program and scripts/run.sh use, and nothing for nobody"
