#!/usr/bin/env bash
# Installs whatever the named lists of scripts/packages/ hold that the machine lacks, from
# Debian's archive:
#   scripts/deps.sh [list...]   build (the default), display, checks, windows, or all
# Without administrator rights it says what it would install and how to run it as root.
set -euo pipefail
# shellcheck source=scripts/lib.sh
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
# This one command does every step that needs root; started by another script, it is named by
# its full path, so that it runs from any folder.
veltaro_root_command=$(quoted_words "$repo/scripts/deps.sh" "${lists[@]}")
[[ $VELTARO_TYPED != "$(quoted_words "$0" "$@")" ]] || veltaro_root_command=$VELTARO_TYPED
install_missing "${wanted[@]}"
