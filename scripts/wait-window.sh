#!/usr/bin/env bash
# Waits until a visible X window whose title matches the pattern exists, and prints its id.
#   wait-window.sh <title pattern> [seconds, default 20] [program's pid [file of its output]]
# Given the program's pid, it stops as soon as the program has exited, prints what the program
# said (from the file) and fails.
# Polls instead of xdotool's --sync: a window that vanishes while it is being searched (the
# program hides and shows windows as the pupil moves between them) makes one search fail.
set -u
pattern=$1
tries=$(( ${2:-20} * 10 ))
pid=${3:-}
output=${4:-}
for _ in $(seq "$tries"); do
  id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
  if [[ -n $id ]]; then
    echo "$id"
    exit 0
  fi
  if [[ -n $pid ]] && ! kill -0 "$pid" 2>/dev/null; then
    echo "the program ended before a window matching $pattern appeared" >&2
    [[ -n $output && -s $output ]] && cat "$output" >&2
    exit 1
  fi
  sleep 0.1
done
exit 1
