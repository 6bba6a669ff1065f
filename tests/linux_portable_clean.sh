#!/usr/bin/env bash
# The self-contained Linux build on clean systems: a minimal Debian 11 (glibc 2.31, libpthread and
# libdl still apart from libc), 12 and 13 (made by mmdebstrap, kept in ~/.cache/veltaro) with the
# X client libraries and no Qt. In each, every library the program needs is there under that name
# and defines the symbol versions the program asks of it; the tarball is unpacked and installed
# for all users and for one user; the program starts on a virtual display, Lab 1 opens by a click,
# a dead key and a Compose sequence type «é©», 20 and 10 over 4 divisions give «2,5», «ВЫХОД» ends
# it with exit code 0, and uninstall.sh leaves the system as it was. ldd -r finds every symbol and
# shows no Qt and no C++ runtime. Then the Debian package, if given, is installed with apt into the
# Debian 13 system and started there. The menus are saved as pictures beside the tarball
# (screenshots/). Needs root (for chroot) and Debian's archive; skipped without them.
#   linux_portable_clean.sh <tarball> <veltaro_screenshots> [<veltaro .deb>]
set -uo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
[[ $# -ge 2 && -f $1 && -x $2 ]] || die "usage: $0 <tarball> <veltaro_screenshots> [<.deb>]"
tarball=$(readlink -f "$1")
places_tool=("$2")
deb=${3:+$(readlink -f "$3")}
[[ $(id -u) -eq 0 ]] || skip "a chroot needs root"
for tool in mmdebstrap chroot Xvfb xdotool xclip xwininfo import compare identify; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
read_places Frm1
read_places Flr1

# What the program needs from the system, as the Debian 11, 12 and 13 packages name it; the C
# library and libgcc come with every base system.
x_clients=libx11-6,libx11-xcb1,libxcb1,libxcb-icccm4,libxcb-image0,libxcb-keysyms1,libxcb-randr0
x_clients+=,libxcb-render0,libxcb-render-util0,libxcb-shape0,libxcb-shm0,libxcb-sync1,libxcb-xfixes0
x_clients+=,libxcb-xinerama0,libxcb-xkb1,libxcb-xinput0,libxkbcommon0,libxkbcommon-x11-0
x_clients+=,libfontconfig1,libfreetype6,libdbus-1-3

shots=$(dirname "$tarball")/screenshots
mkdir -p "$shots"
clean_scratch "portable-test"

# A clean system of the suite with the X client libraries, unpacked into the folder from its cached
# image (made once, as every clean system is: scripts/lib.sh, debian_base).
clean_system() {  # suite, folder
  # shellcheck disable=SC2086 # one package a word
  debian_base "$1" "$2" ${x_clients//,/ } || skip "mmdebstrap could not make a clean $1"
  mount -t proc proc "$2/proc" && mounted+=("$2/proc") &&
    mount --bind /dev "$2/dev" && mounted+=("$2/dev") || die "cannot mount /proc and /dev in $2"
  # The system's resolver, for apt inside.
  cp /etc/resolv.conf "$2/etc/resolv.conf"
}
# Every file of the system outside the kernel's and the session's folders, with its type; the
# font cache fontconfig keeps for the user who ran a program is fontconfig's, not ours.
snapshot() {  # root
  (cd "$1" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./run \
    -o -path ./home/pupil/.cache \) -prune -o -printf '%y %p\n' | sort)
}

start_xvfb || die "Xvfb did not start"
# A click at a point of the X window. No wait after a click or a key: X hands them to the program
# in order, and it handles them in that order. What the test then looks at (a window, the X input
# focus, the clipboard, the program's end) is waited for.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# shellcheck disable=SC2046  # a point's two numbers
click_control() { click "$1" $(control_point "$1" "$2" "$3"); }
type_into() {  # window, table window, box, text
  click_control "$1" "$2" "$3"
  xdotool key --window "$1" ctrl+a
  xdotool type --delay 30 "$4"
}
copy_box() {  # window, table window, box
  click_control "$1" "$2" "$3"
  xdotool key ctrl+a ctrl+c
}
ended() { ! kill -0 "$1" 2>/dev/null; }  # pid
# Each library the program needs is in the system under that name (the loader's cache) and
# defines every symbol version the program asks of it (objdump -p: "required from"), as the
# loader demands before it starts the program. The system has no objdump: the host's reads its
# files.
versions_defined() {  # system's root, program
  local references known library path defined version
  references=$(in_c_locale objdump -p "$2")
  known=$(in_c_locale chroot "$1" /sbin/ldconfig -p)
  for library in $(awk '$1 == "NEEDED" { print $2 }' <<<"$references"); do
    path=$(awk -v name="$library" '$1 == name && /x86-64/ { print $NF; exit }' <<<"$known")
    if [[ -z $path ]]; then
      fail "${1##*/}: no $library, which the program needs"
      continue
    fi
    defined=$(in_c_locale objdump -p "$1$(chroot "$1" readlink -f "$path")" |
      awk '/^Version definitions:/ { on = 1; next } /^$/ { on = 0 }
        on && $1 ~ /^[0-9]+$/ { print $4 }')
    for version in $(awk -v from="$library:" '/required from/ { on = $3 == from; next }
        on && $1 ~ /^0x/ { print $4 }' <<<"$references"); do
      grep -qx "$version" <<<"$defined" ||
        fail "${1##*/}: $library defines no $version, which the program needs"
    done
  done
}
# needs.sh names, for each library the program is linked with, the package that brings it here.
packages_named() {  # system's root, folder
  local library named real owner
  for library in $(in_c_locale readelf -d "$2/bin/veltaro" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    named=$(sed -n '/^needs_libraries="/,/^"/p' "$2/needs.sh" | awk -v name="$library" '$1 == name { print $2 }')
    real=$(awk -v name="$library" '$1 == name && /x86-64/ { print $NF; exit }' <<<"$(in_c_locale chroot "$1" /sbin/ldconfig -p)")
    real=$(chroot "$1" readlink -f "$real")
    owner=$(in_c_locale chroot "$1" dpkg-query -S "*/${real##*/}" 2>/dev/null | head -n 1 | cut -d: -f1)
    [[ -n $named && $named == "$owner" ]] ||
      fail "${1##*/}: needs.sh names '$named' for $library, which $owner brings"
    # The launcher looks for every one that is not the C library's before it starts the program.
    [[ $named == libc6 ]] || tr -d '\\\n' <"$2/veltaro" | grep -qE "for library in ([^;]* )?${library}[ ;]" ||
      fail "the launcher does not look for $library"
  done
}
# Where the program cannot start, or starts unseen by screen readers, install.sh and the launcher
# say so in Russian, naming the package: a library moved away for the case, or the program's
# execute bit dropped in a copy of the unpacked folder.
misfits() {  # system's root, the unpacked folder inside it
  local root=$1 inside=$2 name library lost by outcome says path folder out=$scratch/misfit.log rc
  while read -r name library lost by outcome says; do
    [[ -z $name || $name == \#* ]] && continue
    path=""
    if [[ $library != - ]]; then
      path=$(awk -v name="$library" '$1 == name && /x86-64/ { print $NF; exit }' <<<"$(in_c_locale chroot "$root" /sbin/ldconfig -p)")
      path=$root$(chroot "$root" readlink -f "$path")
      mv "$path" "$path.away" || die "$name: cannot move $path away"
    fi
    folder=$inside
    if [[ $lost != - ]]; then
      rm -rf "$root/tmp/copy" && cp -a "$root$inside" "$root/tmp/copy" && chmod a-x "$root/tmp/copy/$lost"
      folder=/tmp/copy
    fi
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=ru_RU.UTF-8 "$folder/$by" >"$out" 2>&1
    rc=$?
    case $outcome in
      refused) ((rc != 0)) || fail "$name: $by ended with 0: $(cat "$out")" ;;
      installed)
        ((rc == 0)) || fail "$name: $by ended with $rc: $(cat "$out")"
        chroot "$root" /opt/veltaro/uninstall.sh >/dev/null || fail "$name: uninstall.sh failed"
        ;;
    esac
    grep -qF "$says" "$out" || fail "$name: $by did not say «$says»: $(cat "$out")"
    [[ $by != install.sh || $outcome != refused || ! -e $root/opt/veltaro ]] || fail "$name: $by installed nevertheless"
    echo "$name: $by: $(tr '\n' ' ' <"$out")"
    [[ -z $path ]] || mv "$path.away" "$path"
    rm -rf "$root/tmp/copy"
  done <<'EOF'
# case              library moved away     lost bit     by          outcome    says
missing-x-library   libxcb-icccm.so.4      -            install.sh  refused    libxcb-icccm.so.4 — из пакета libxcb-icccm4
missing-x-library   libxkbcommon-x11.so.0  -            veltaro     refused    libxkbcommon-x11.so.0 — из пакета libxkbcommon-x11-0
missing-dbus        libdbus-1.so.3         -            install.sh  installed  Orca) её не увидят, пока этот пакет не установлен
lost-exec-bit       -                      bin/veltaro  veltaro     refused    chmod +x veltaro bin/veltaro install.sh uninstall.sh
EOF
}
# The program as a pupil meets it: the menu, Lab 1 by a click, 20 and 10 over 4 divisions,
# the price of a division read through the clipboard, back to the menu and «ВЫХОД».
drive() {  # system's root, user (root or pupil), command inside, what to call it
  local root=$1 command=$3 what=$4 id home pid menu lab1 typed price rc=0
  id=$(chroot "$root" id -u "$2")
  home=$(chroot "$root" getent passwd "$2" | cut -d: -f6)
  chroot --userspec="$id:$id" "$root" env -i DISPLAY="$DISPLAY" HOME="$home" \
    LANG=ru_RU.UTF-8 PATH=/usr/local/bin:/usr/bin:/bin "$command" >"$scratch/app.log" 2>&1 &
  pid=$!
  at_exit "stop $pid"
  menu=$(wait_menu 30 "$pid" "$scratch/app.log") || { fail "$what: no main menu"; stop "$pid"; return; }
  # The menu as it looks there, to be seen, once drawn: in the built-in faces, not the system's.
  settled_picture "$menu" "$shots/${what//[ ,]/-}.png" ||
    fail "$what: the menu did not settle into one picture in 20 s"
  click_control "$menu" Frm1 Cmd1
  if ! lab1=$(wait_window "$(lab_pattern 1)" 20 "$pid" "$scratch/app.log"); then
    fail "$what: Lab 1 did not open by a click"
    stop "$pid"
    return
  fi
  # The keys below go to the window with the X input focus, which the click gives Lab 1.
  click_control "$lab1" Flr1 Text1
  if ! wait_input_focus "$lab1" 20; then
    fail "$what: Lab 1 did not get the keyboard in 20 s after a click in its box"
    stop "$pid"
    return
  fi
  # Qt's compose input context, with the system's compose table for the pupil's language.
  if ! typed=$(copied_by 20 xdotool key dead_acute e Multi_key o c ctrl+a ctrl+c); then
    fail "$what: Lab 1 copied nothing after a dead key and Compose"
  elif [[ $typed != "é©" ]]; then
    fail "$what: a dead key and Compose typed '$typed', expected 'é©'"
  fi
  type_into "$lab1" Flr1 Text1 20
  type_into "$lab1" Flr1 Text2 10
  type_into "$lab1" Flr1 Text3 4
  click_control "$lab1" Flr1 Command4
  if ! price=$(copied_by 20 copy_box "$lab1" Flr1 Text7); then
    fail "$what: Lab 1 copied nothing from the price of a division"
  elif [[ $price != "2,5" ]]; then
    fail "$what: price of a division '$price', expected '2,5'"
  fi
  click_control "$lab1" Flr1 Command1
  menu=$(wait_menu 20 "$pid" "$scratch/app.log") || { fail "$what: no menu after Lab 1"; stop "$pid"; return; }
  click_control "$menu" Frm1 Command1
  wait_until 30 ended "$pid" ||
    { fail "$what: «ВЫХОД» did not end the program in 30 s"; stop "$pid"; return; }
  wait "$pid" || rc=$?
  ((rc == 0)) || fail "$what: «ВЫХОД» ended the program with exit code $rc: $(cat "$scratch/app.log")"
  echo "$what: menu, Lab 1 «$price», «ВЫХОД» with exit code $rc"
}

folder=$(in_c_locale tar -tzf "$tarball" | head -n 1)
folder=${folder%%/*}
for suite in bullseye bookworm trixie; do
  root=$scratch/$suite
  clean_system "$suite" "$root"
  if in_c_locale chroot "$root" dpkg-query -W -f '${Package}\n' | grep -i '^libqt'; then
    die "$suite: the clean system has Qt"
  fi
  chroot "$root" useradd --create-home --user-group pupil
  pupil=$(chroot "$root" id -u pupil)
  before=$(snapshot "$root")
  # Unpacked where a stick would be mounted, with a blank in its path.
  stick="$root/media/pupil/USB STICK"
  mkdir -p "$stick" && tar -C "$stick" -xzf "$tarball"
  inside="/media/pupil/USB STICK/$folder"

  libraries=$(in_c_locale chroot "$root" ldd -r "$inside/bin/veltaro" 2>&1)
  grep -E 'libQt|libstdc\+\+|not found|undefined symbol' <<<"$libraries" &&
    fail "$suite: ldd -r shows the lines above"
  versions_defined "$root" "$stick/$folder/bin/veltaro"
  packages_named "$root" "$stick/$folder"
  [[ $suite != bullseye ]] || misfits "$root" "$inside"

  drive "$root" pupil "$inside/veltaro" "$suite, from the unpacked folder"

  chroot "$root" "$inside/install.sh" >"$scratch/install.log" 2>&1 ||
    fail "$suite: install.sh for all users failed: $(cat "$scratch/install.log")"
  # The menu entry starts the program itself (install.sh has checked the system), its action and
  # the command the launcher.
  grep -qx 'Exec="/opt/veltaro/bin/veltaro"' "$root/usr/local/share/applications/ru.veltaro.veltaro.desktop" ||
    fail "$suite: no menu entry for /opt/veltaro/bin/veltaro in /usr/local/share/applications"
  drive "$root" pupil /opt/veltaro/bin/veltaro "$suite, installed for all users, as the menu starts it"
  drive "$root" pupil veltaro "$suite, installed for all users"
  chroot "$root" /opt/veltaro/uninstall.sh >/dev/null || fail "$suite: uninstall.sh for all users failed"

  chroot --userspec="$pupil:$pupil" "$root" env HOME=/home/pupil "$inside/install.sh" \
    >"$scratch/install.log" 2>&1 || fail "$suite: install.sh for one user failed: $(cat "$scratch/install.log")"
  [[ -x $root/home/pupil/.local/share/veltaro/bin/veltaro ]] ||
    fail "$suite: install.sh for one user put no program into ~/.local/share/veltaro"
  drive "$root" pupil /home/pupil/.local/bin/veltaro "$suite, installed for one user"
  chroot --userspec="$pupil:$pupil" "$root" env HOME=/home/pupil "$inside/uninstall.sh" >/dev/null ||
    fail "$suite: uninstall.sh for one user failed"

  rm -rf "$root/media/pupil"
  after=$(snapshot "$root")
  if [[ $after != "$before" ]]; then
    fail "$suite: after uninstall.sh the system differs: $(diff <(echo "$before") <(echo "$after") | head -n 20)"
  fi
done

# The Debian 12 package on Debian 13: apt brings Debian 13's Qt.
if [[ -n $deb ]]; then
  root=$scratch/trixie
  cp "$deb" "$root/tmp/"
  if chroot "$root" sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /tmp/'"${deb##*/}" \
    >"$scratch/apt.log" 2>&1; then
    chroot "$root" env -i DISPLAY="$DISPLAY" HOME=/root LANG=ru_RU.UTF-8 PATH=/usr/bin:/bin \
      /usr/bin/veltaro >"$scratch/app.log" 2>&1 &
    pid=$!
    at_exit "stop $pid"
    if wait_menu 30 "$pid" "$scratch/app.log" >/dev/null; then
      echo "trixie: the Debian 12 package installed with apt and showed its menu"
    else
      fail "trixie: the Debian 12 package showed no menu"
    fi
    stop "$pid"
  else
    fail "trixie: apt could not install the Debian 12 package: $(tail -n 20 "$scratch/apt.log")"
  fi
fi
checks_done "self-contained build checks passed"
