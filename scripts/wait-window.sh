#!/usr/bin/env bash
# Waits until a visible X window whose title matches the pattern exists, and prints its id.
#   wait-window.sh <title pattern> [seconds, default 20]
# Polls instead of xdotool's --sync: a window that vanishes while it is being searched (the
# program hides and shows windows as the pupil moves between them) makes one search fail.
set -u
pattern=$1
tries=$(( ${2:-20} * 10 ))
for _ in $(seq "$tries"); do
  id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
  if [[ -n $id ]]; then
    echo "$id"
    exit 0
  fi
  sleep 0.1
done
exit 1
