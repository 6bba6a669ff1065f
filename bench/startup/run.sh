#!/usr/bin/env bash
# Start-up figures on a virtual X display: the program against a bare Qt window with one label,
# in interleaved rounds, with no desktop named and as on GNOME (where Qt loads its GTK theme for
# the bare window); prints medians and the goals.
#   bench/startup/run.sh [DIR]     DIR holds bench_startup_{exec,bare,program}
#   ROUNDS=20 (default)  RAW=file keeps every line
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
dir=${1:-}
if [[ -z $dir ]]; then
  for d in "$root"/build/release/bench/startup "$root"/build/*/bench/startup "$root"/build/*/startup; do
    if [[ -x $d/bench_startup_program ]]; then dir=$d; break; fi
  done
fi
if [[ -z $dir || ! -x $dir/bench_startup_program ]]; then
  echo "bench_startup_program not built; configure with -DVELTARO_BENCH=ON, or:" >&2
  echo "  cmake -S bench/startup -B build/startup -DCMAKE_BUILD_TYPE=Release && cmake --build build/startup" >&2
  exit 1
fi
rounds=${ROUNDS:-20}

# A display of our own, so that nothing else draws on it while we time.
exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r -u 3 display
export DISPLAY=":$display"
raw=${RAW:-$(mktemp)}
trap 'kill "$xvfb_pid" 2>/dev/null || true; [[ -n ${RAW:-} ]] || rm -f "$raw"' EXIT
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP DESKTOP_SESSION

run() {  # desktop program
  local desktop=$1 prog=$2 line
  if [[ $desktop == none ]]; then
    line=$("$dir/bench_startup_exec" "$dir/bench_startup_$prog" 2>/dev/null) || true
  else
    line=$(XDG_CURRENT_DESKTOP=$desktop "$dir/bench_startup_exec" "$dir/bench_startup_$prog" 2>/dev/null) || true
  fi
  if [[ -n $line ]]; then echo "desktop=$desktop $line"; fi
}

body() {
  local i d
  for d in none GNOME; do run "$d" bare >/dev/null; run "$d" program >/dev/null; done  # caches warm
  for ((i = 0; i < rounds; i++)); do
    # Every series in every round, so that a busy spell on the machine falls on all of them; the
    # order alternates, so that neither program always follows the other.
    for d in none GNOME; do
      if ((i % 2)); then run "$d" program; run "$d" bare
      else run "$d" bare; run "$d" program; fi
    done
  done
}

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
qt=$("$dir/bench_startup_exec" "$dir/bench_startup_program" --start-only 2>/dev/null | grep -o 'qt=[^ ]*' | cut -d= -f2) || true
echo "machine: $(nproc) CPUs, $cpu, Qt ${qt:-?}, $(uname -sr); $rounds rounds"
# A session bus, as every desktop has: without one each program would try to start it.
if command -v dbus-run-session >/dev/null; then
  export -f run body; export dir rounds
  dbus-run-session -- bash -c body >"$raw" 2>/dev/null
else
  body >"$raw"
fi
awk -f "$here/summary.awk" "$raw"
