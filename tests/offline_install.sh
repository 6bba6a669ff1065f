#!/usr/bin/env bash
# The classroom with no network, for each Debian release a folder is made for (12 and 13): gathers
# the release's offline folder (packaging/gather-offline.sh, in a clean system of that release),
# installs from it into a fresh base system of that release (mmdebstrap's minbase, cached) cut
# off from the network, and starts the installed program there on a virtual display. Each
# folder is refused, in Russian, on the other release, and its install.sh run without
# administrator rights names a command that runs it again from its own path, whatever the path
# holds. Needs root, mmdebstrap and Debian's archive (to gather the folders); without them it is
# skipped (exit code 77).
#   offline_install.sh <build-dir>
set -uo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"
[[ $# -eq 1 ]] || die "usage: $0 <build-dir>"
build=$(cd "$1" && pwd) || die "no build directory $1"
[[ $(id -u) -eq 0 ]] || skip "a chroot needs root"
for tool in mmdebstrap unshare chroot setpriv apt-ftparchive Xvfb xdotool; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
cpack=$(sed -n 's/^CMAKE_CPACK_COMMAND:INTERNAL=//p' "$build/CMakeCache.txt")
[[ -x $cpack ]] || cpack=cpack
declare -A numbers=([bookworm]=12 [trixie]=13) other=([bookworm]=trixie [trixie]=bookworm)
codenames=(bookworm trixie)

clean_scratch "offline-test"
chmod 755 "$scratch"

(cd "$build" && "$cpack" -G DEB -B "$scratch/cpack") >"$scratch/cpack.log" 2>&1 ||
  die "cpack failed: $(cat "$scratch/cpack.log")"
deb=$(ls "$scratch"/cpack/veltaro_*.deb)

# The folders, gathered as scripts/offline-folder.sh does, each inside a clean system of its release.
for codename in "${codenames[@]}"; do
  folder=$scratch/veltaro-offline-debian${numbers[$codename]}
  if ! "$repo/packaging/gather-offline.sh" "$codename" \
    "$(offline_package "${numbers[$codename]}" "$deb")" "$folder" >"$scratch/gather.log" 2>&1; then
    grep -q 'архив Debian недоступен\|mmdebstrap' "$scratch/gather.log" &&
      skip "Debian's archive cannot be reached to gather the folders: $(tail -n 3 "$scratch/gather.log")"
    die "$codename: gathering the folder failed: $(cat "$scratch/gather.log")"
  fi
  [[ $(sed -n 's/^Version: //p' "$folder/Release") == "${numbers[$codename]}" ]] ||
    fail "$codename: the folder's index does not name Debian ${numbers[$codename]}"
  grep -q "все пакеты Debian ${numbers[$codename]}," "$folder/ПРОЧТИТЕ.txt" ||
    fail "$codename: ПРОЧТИТЕ.txt does not say the folder is for Debian ${numbers[$codename]}"
  # Only the machine's own architecture, whatever else it has enabled.
  others=$(sed -n 's/^Architecture: //p' "$folder/Packages" | sort -u |
    grep -vx -e all -e "$(dpkg --print-architecture)" || true)
  [[ -z $others ]] || fail "$codename: the folder holds packages for $others"
done

# The fresh machines: each release's base system, made once and kept in the cache.
for codename in "${codenames[@]}"; do
  root=$scratch/$codename
  debian_base "$codename" "$root" || skip "mmdebstrap could not make a clean $codename"
  mount -t proc proc "$root/proc" && mounted+=("$root/proc") &&
    mount --bind /dev "$root/dev" && mounted+=("$root/dev") || die "cannot mount /proc and /dev in $root"
done

# install.sh run without administrator rights, from a stick whose label has blanks, apostrophes
# or quotes: the command it names, read back by a shell, runs the same script with sudo or su.
# Table: the stick's folder | whether sudo is there
hint_cases=(
  "USB STICK|no"
  "Tanya's stick|no"
  "Tanya's stick|yes"
  "a \"b\" \$HOME \\ c|no"
  "it''s|yes"
)
root=$scratch/bookworm
mkdir -p "$root/tmp/fake-sudo"
printf '#!/bin/sh\nexit 1\n' >"$root/tmp/fake-sudo/sudo" && chmod 755 "$root/tmp/fake-sudo/sudo"
for row in "${hint_cases[@]}"; do
  IFS='|' read -r label sudo <<<"$row"
  stick=/media/teacher/$label
  mkdir -p "$root$stick" && cp -r "$scratch/veltaro-offline-debian12" "$root$stick/"
  path=(/usr/bin /bin)
  [[ $sudo == no ]] || path=(/tmp/fake-sudo "${path[@]}")
  script="$stick/veltaro-offline-debian12/install.sh"
  hint=$(chroot --userspec=65534:65534 "$root" env -i PATH="$(IFS=:; echo "${path[*]}")" \
    sh "$script" 2>&1 >/dev/null) && fail "install.sh without rights from $label went on"
  command=$(sed -n '2s/^  //p' <<<"$hint")
  words=()
  eval "words=($command)" 2>/dev/null || true
  if [[ $sudo == yes ]]; then
    [[ ${#words[@]} -eq 3 && ${words[0]} == sudo && ${words[1]} == sh && ${words[2]} == "$script" ]] ||
      fail "from '$label': the command given is not sudo sh $script: $hint"
  else
    # What su -c hands its shell, read back by a shell in turn.
    inner=()
    [[ ${#words[@]} -eq 3 && ${words[0]} == su && ${words[1]} == -c ]] &&
      eval "inner=(${words[2]})" 2>/dev/null
    [[ ${#inner[@]} -eq 2 && ${inner[0]} == sh && ${inner[1]} == "$script" ]] ||
      fail "from '$label': the command given does not run su -c 'sh $script': $hint"
  fi
  rm -rf "$root/media/teacher"
done
rm -rf "$root/tmp/fake-sudo"

for codename in "${codenames[@]}"; do
  root=$scratch/$codename number=${numbers[$codename]}
  wrong=${other[$codename]}
  before=$(in_c_locale chroot "$root" dpkg-query -W -f '${Package}\n' | wc -l)
  # Put where a stick would be mounted, with a blank and an apostrophe in its path, as sticks'
  # labels have; the other release's folder beside it.
  stick="/media/teacher/USB STICK/Tanya's"
  mkdir -p "$root$stick" &&
    cp -r "$scratch/veltaro-offline-debian$number" "$scratch/veltaro-offline-debian${numbers[$wrong]}" \
      "$root$stick/"
  # The other release's folder: told so in Russian, and nothing is installed.
  if unshare --net chroot "$root" sh "$stick/veltaro-offline-debian${numbers[$wrong]}/install.sh" \
    >"$scratch/wrong.log" 2>&1; then
    fail "$codename: installed from the Debian ${numbers[$wrong]} folder"
  fi
  grep -q "для Debian ${numbers[$wrong]}, а на этом компьютере Debian GNU/Linux $number" "$scratch/wrong.log" ||
    fail "$codename: no reason given for the Debian ${numbers[$wrong]} folder: $(cat "$scratch/wrong.log")"
  # No network inside: only the folder can provide what is installed.
  if ! unshare --net chroot "$root" sh "$stick/veltaro-offline-debian$number/install.sh" \
    >"$scratch/install.log" 2>&1; then
    fail "$codename: the offline install failed: $(tail -n 30 "$scratch/install.log")"
    continue
  fi
  in_c_locale chroot "$root" dpkg-query -W -f '${Status}' veltaro 2>/dev/null | grep -q 'install ok installed' ||
    fail "$codename: veltaro is not installed after the offline install: $(tail -n 30 "$scratch/install.log")"
  grep -q '^Программа «Велтаро» установлена\. Запускайте её из списка приложений' "$scratch/install.log" ||
    fail "$codename: the install did not say how to start the program: $(tail -n 3 "$scratch/install.log")"
  after=$(in_c_locale chroot "$root" dpkg-query -W -f '${Package}\n' | wc -l)
  # The machine's own sources are left as they were.
  [[ ! -e $root/etc/apt/sources.list.d/veltaro.list ]] || fail "$codename: the install left a source behind"

  # The installed program on a virtual display; the X server is reached through its abstract
  # socket, which the chroot shares.
  [[ -n ${xvfb_pid:-} ]] || start_xvfb || die "Xvfb did not start"
  chroot "$root" env -i DISPLAY="$DISPLAY" HOME=/tmp LANG=C.UTF-8 PATH=/usr/bin:/bin /usr/bin/veltaro \
    >"$scratch/app.log" 2>&1 &
  app_pid=$!
  at_exit "stop $app_pid"
  if ! win=$(wait_menu 20 "$app_pid" "$scratch/app.log"); then
    fail "$codename: the installed program showed no main menu; it printed: $(cat "$scratch/app.log")"
  elif ! kill -0 "$app_pid" 2>/dev/null; then
    fail "$codename: the program ended after showing its menu: $(cat "$scratch/app.log")"
  else
    echo "Debian $number ($codename): folder of $(ls "$scratch/veltaro-offline-debian$number"/*.deb | wc -l)" \
      "packages, $(du -sh "$scratch/veltaro-offline-debian$number" | cut -f1); installed with no network:" \
      "$before packages before, $after after; main menu window $win on $DISPLAY"
  fi
  stop "$app_pid"
done
checks_done "offline install checks passed"
