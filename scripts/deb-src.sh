#!/usr/bin/env bash
# Adds source entries (deb-src) for the Debian archives the machine's binary entries name, so
# that `apt-get source` fetches from the same archive and suites.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
target=/etc/apt/sources.list.d/veltaro-deb-src.sources
entries=""
for f in /etc/apt/sources.list.d/*.sources; do
  [[ -f $f && $f != "$target" ]] || continue
  # deb822 stanzas of Debian's archives, each turned into its source twin.
  grep -qi '^URIs:.*debian' "$f" || continue
  entries+=$(sed 's/^Types:.*/Types: deb-src/' "$f")
  entries+=$'\n\n'
done
# Writing them needs root: without it, the hint names this script.
veltaro_root_command=$(quoted_words "$repo/scripts/deb-src.sh")
become_root
if [[ -f /etc/apt/sources.list ]]; then
  lines=$(sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list)
  if [[ -n $lines ]]; then
    printf '%s\n' "$lines" | as_root tee /etc/apt/sources.list.d/veltaro-deb-src.list >/dev/null
  fi
fi
if [[ -n ${entries//[$'\n']/} ]]; then
  printf '%s' "$entries" | as_root tee "$target" >/dev/null
fi
