#!/usr/bin/env bash
# Installs whatever the named lists of scripts/packages/ hold that the machine lacks, from
# Debian's archive:
#   scripts/deps.sh [list...]   build (the default), display, checks, windows, or all
set -euo pipefail
source "$(dirname "$0")/lib.sh"
lists=("$@")
((${#lists[@]})) || lists=(build)
[[ ${lists[*]} != all ]] || lists=(build display checks windows)
wanted=()
for list in "${lists[@]}"; do
  file=$repo/scripts/packages/$list.txt
  [[ -f $file ]] || die "no package list $file"
  mapfile -t -O "${#wanted[@]}" wanted < <(sed 's/#.*//; s/[[:space:]]//g; /^$/d' "$file")
done
missing=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  # A package of another architecture (wine32:i386) needs that architecture added first.
  for arch in $(printf '%s\n' "${missing[@]}" | sed -n 's/.*:\([a-z0-9]*\)$/\1/p' | sort -u); do
    dpkg --print-foreign-architectures | grep -qx "$arch" || as_root dpkg --add-architecture "$arch"
  done
  apt_update
  apt_install "${missing[@]}"
fi
