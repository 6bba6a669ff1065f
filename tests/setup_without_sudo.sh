#!/usr/bin/env bash
# The set-up run by a teacher without administrator rights, on a clean Debian 12 (mmdebstrap's
# minbase, kept in ~/.cache/veltaro): a user without sudo, and a user whom sudo refuses. The set-up
# must say in Russian what it would install before it asks for anything, then why it cannot and
# how to do it with su -c (a command that a shell reads back whole from a folder with a blank and an
# apostrophe in its name), end with an error, install nothing and leave no file in /tmp.
# Needs root (for chroot) and mmdebstrap; the package lists and sudo come from Debian's archive.
#   setup_without_sudo.sh
set -uo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"
[[ $(id -u) -eq 0 ]] || skip "a chroot needs root"
for tool in mmdebstrap chroot mountpoint; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/veltaro-no-sudo.XXXXXX")
root=$scratch/root
cleanup() {
  mountpoint -q "$root/proc" && umount "$root/proc"
  if mountpoint -q "$root/proc"; then
    echo "left $scratch in place: $root/proc is still mounted" >&2
  else
    rm -rf --one-file-system "$scratch"
  fi
}
at_exit cleanup
trap 'exit 1' INT TERM

debian_base bookworm "$root" || skip "no clean Debian 12 could be made (mmdebstrap failed)"
mount -t proc proc "$root/proc" || die "cannot mount /proc in $root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# sudo looks its host up; a clean system's hosts file does not name the machine.
echo "127.0.1.1 $(hostname)" >>"$root/etc/hosts"
# The pupils' region, when this machine has it to lend (the base system has no locales).
cp /usr/lib/locale/locale-archive "$root/usr/lib/locale/" 2>/dev/null || true
region=C.UTF-8
chroot "$root" locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8' && region=ru_RU.UTF-8

chroot "$root" useradd --create-home --user-group teacher
uid=$(chroot "$root" id -u teacher)
# A teacher's copy of the scripts, in a folder whose name a shell must be told with care.
folder="/home/teacher/Велтаро 'копия'"
mkdir -p "$root$folder" && cp -r "$repo/scripts" "$root$folder/"
chroot "$root" chown -R teacher:teacher /home/teacher
entries() {  # list... -> its package names
  local list
  for list; do sed 's/#.*//; s/[[:space:]]//g; /^$/d' "$repo/scripts/packages/$list.txt"; done
}

# The state of the clean system a case needs: package lists (none, or Debian's current ones) and
# sudo (none, or installed with the teacher not among its users).
prepare() {  # lists, sudo
  if [[ $1 == none ]]; then
    find "$root/var/lib/apt/lists" -maxdepth 1 -type f ! -name lock -delete
  elif ! compgen -G "$root/var/lib/apt/lists/*_Packages" >/dev/null; then
    chroot "$root" apt-get update -qq >"$scratch/update.log" 2>&1 ||
      skip "Debian's archive cannot be reached: $(tail -n 2 "$scratch/update.log")"
  fi
  local installed=
  [[ -x $root/usr/bin/sudo ]] && installed=1
  if [[ $2 == none && -n $installed ]]; then
    chroot "$root" dpkg --purge sudo >/dev/null 2>&1 || die "cannot remove sudo"
  elif [[ $2 == refuses && -z $installed ]]; then
    chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
      --no-install-recommends sudo >"$scratch/sudo.log" 2>&1 ||
      skip "sudo cannot be installed from Debian's archive: $(tail -n 2 "$scratch/sudo.log")"
  fi
}

# name | package lists | sudo | the command the teacher types | lists it sets up | the command
# the hint gives to su (- for: the one typed) | the reason given, as an extended regex
cases=(
  "deps.sh, no sudo, no package lists yet|none|none|scripts/deps.sh build|build|-|команды sudo на этом компьютере нет"
  "run.sh, no sudo|current|none|scripts/run.sh|build display|$folder/scripts/deps.sh build display|команды sudo на этом компьютере нет"
  "deps.sh, sudo refuses the teacher|current|refuses|scripts/deps.sh build|build|-|sudo не даёт их пользователю teacher"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name lists sudo typed set_up for_su reason <<<"$row"
  prepare "$lists" "$sudo"
  read -ra typed_words <<<"$typed"
  if [[ $for_su == - ]]; then
    su_words=("${typed_words[@]}")
  else
    su_words=("$folder/scripts/deps.sh")
    read -ra more <<<"${for_su#"$folder/scripts/deps.sh "}"
    su_words+=("${more[@]}")
  fi
  # shellcheck disable=SC2086 # the lists' names are words
  mapfile -t packages < <(entries $set_up)
  before_tmp=$(find "$root/tmp" "$root/var/tmp" -mindepth 1 | sort)
  before_packages=$(chroot "$root" dpkg-query -W -f '${Package}\n' | wc -l)

  (cd / && timeout 120 chroot --userspec="$uid:$uid" --groups="$uid" "$root" \
    env -i HOME=/home/teacher PATH=/usr/local/bin:/usr/bin:/bin LANG="$region" \
    bash -c 'cd "$1" && shift && "$@"' bash "$folder" "${typed_words[@]}") \
    </dev/null >"$scratch/out" 2>&1
  status=$?
  out=$(cat "$scratch/out")
  line_of() { grep -n "$@" <<<"$out" | head -n 1 | cut -d: -f1; }  # grep's options and text
  what=$(line_of -Fx "Не хватает пакетов Debian (${#packages[@]}): ${packages[*]}")
  rights=$(line_of -F "нужны права администратора")
  why=$(line_of -E "$reason")
  su_line=$(grep -m 1 '^  su -c ' <<<"$out")
  again=$(grep -c "^а затем снова запустите: $typed$" <<<"$out")

  if ((status == 0 || status == 124)); then
    fail "$name: exit code $status; it printed: $out"
  elif [[ -z $what || -z $rights ]]; then
    fail "$name: it did not say what it would install and that it needs the rights: $out"
  elif [[ -z $why || -z $su_line ]] || ((why < rights || rights < what)); then
    fail "$name: no reason «$reason» and su -c hint after saying what it would install: $out"
  elif [[ $lists == current ]] && ! grep -qE 'загрузка около [0-9]+ МБ, на диске около [0-9]+ МБ' <<<"$out"; then
    fail "$name: with the package lists there, it did not say how much it downloads: $out"
  else
    # The hint as a shell reads it: su, -c and one command, whose words are the set-up's.
    hint=() given=()
    eval "hint=(${su_line#  })"
    eval "given=(${hint[2]:-})"
    if [[ ${#hint[@]} -ne 3 || $(quoted_words "${given[@]}") != "$(quoted_words "${su_words[@]}")" ]]; then
      fail "$name: su -c runs '${hint[2]:-}' ($((${#hint[@]})) words), not '${su_words[*]}': $su_line"
    elif [[ $for_su == - && $again -ne 0 || $for_su != - && $again -ne 1 ]]; then
      fail "$name: the hint to run «$typed» again is wrong: $out"
    else
      echo "ok: $name (exit $status, $region): ${su_line#  }"
    fi
  fi
  after_tmp=$(find "$root/tmp" "$root/var/tmp" -mindepth 1 | sort)
  [[ $after_tmp == "$before_tmp" ]] ||
    fail "$name: left in /tmp: $(comm -13 <(echo "$before_tmp") <(echo "$after_tmp"))"
  after_packages=$(chroot "$root" dpkg-query -W -f '${Package}\n' | wc -l)
  ((after_packages == before_packages)) || fail "$name: the package count changed to $after_packages"
done
checks_done "without administrator rights the set-up says what it would install and how to do it with su -c"
