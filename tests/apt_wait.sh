#!/usr/bin/env bash
# The set-up waits for the package manager while another program holds it: apt-get waits for
# dpkg's lock by itself, but fails at once on the package lists' lock (apt-get update), so the
# scripts wait for that one within the same time, and say it was busy only once that time is
# over. apt-get is a stand-in here that answers as apt does while its lock is held.
set -uo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"
[[ $(id -u) -eq 0 ]] || skip "the stand-in is run as root directly; through sudo it would not be"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/veltaro-apt-wait.XXXXXX")
at_exit "rm -rf '$scratch'"
cat >"$scratch/apt-get" <<'STAND_IN'
#!/bin/sh
# Held until the time in the file named by $APT_FREE_AT; which lock it holds is $APT_LOCK.
if [ "$(date +%s)" -lt "$(cat "$APT_FREE_AT")" ]; then
  echo "E: Could not get lock $APT_LOCK. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
echo "done"
STAND_IN
chmod +x "$scratch/apt-get"
export PATH=$scratch:$PATH APT_FREE_AT=$scratch/free-at

# lock, seconds it is held, seconds the scripts wait, expected: ok (after the hold) or busy
cases=(
  "/var/lib/apt/lists/lock 2 30 ok"
  "/var/lib/apt/lists/lock 600 2 busy"
  "/var/lib/dpkg/lock-frontend 600 30 busy-at-once"
)
for row in "${cases[@]}"; do
  read -r lock held wait expected <<<"$row"
  echo $(($(date +%s) + held)) >"$APT_FREE_AT"
  start=$SECONDS
  status=0
  said=$(APT_LOCK=$lock VELTARO_APT_WAIT=$wait apt_get update 2>&1) || status=$?
  took=$((SECONDS - start))
  case $expected in
    ok)
      ((status == 0 && took >= held - 1)) && ! grep -q 'занят' <<<"$said" ||
        fail "$lock held ${held} s, waiting $wait s: exit $status after $took s: $said" ;;
    busy)
      ((status != 0 && took >= wait)) && grep -q "занят другой программой .* дольше $wait с" <<<"$said" ||
        fail "$lock held throughout, waiting $wait s: exit $status after $took s: $said" ;;
    busy-at-once)
      # dpkg's own lock: apt-get has waited for it itself, so the scripts do not wait again.
      ((status != 0 && took < 5)) && grep -q 'занят другой программой' <<<"$said" ||
        fail "$lock: exit $status after $took s: $said" ;;
  esac
  echo "$lock held $held s, waiting $wait s: exit $status after $took s"
done
checks_done "the set-up waits for the package lists' lock, and says it was busy only after waiting"
