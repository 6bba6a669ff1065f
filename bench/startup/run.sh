#!/usr/bin/env bash
# Start-up figures on a virtual X display: the program against a bare Qt window with one label,
# in interleaved rounds, with no desktop named and as on GNOME (where Qt loads its GTK theme for
# the bare window), then cold starts (every file either program maps dropped from the page cache
# before each start); prints medians and the goals.
#   bench/startup/run.sh [DIR]     DIR holds bench_startup_{exec,bare,program,evict}
#   ROUNDS=20 (default)  COLD_ROUNDS=10 (default)  RAW=file keeps every line
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib.sh"
root=$repo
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
cold_rounds=${COLD_ROUNDS:-10}

# A display of our own, so that nothing else draws on it while we time.
start_xvfb
raw=${RAW:-$(mktemp)}
maps=$(mktemp)
at_exit 'rm -f "$maps" "$maps.all"; [[ -n ${RAW:-} ]] || rm -f "$raw"'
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

# A cold start: every file that either program maps (as the warm runs listed them) dropped from
# the page cache first. Files that a running process maps (Xvfb, the session bus, other programs
# on the machine) stay cached: what is left is printed with each start.
cold() {  # program
  local left line
  left=$("$dir/bench_startup_evict" "$maps" 2>/dev/null | grep -o 'resident_kib=[0-9]*') || true
  line=$("$dir/bench_startup_exec" "$dir/bench_startup_$1" 2>/dev/null) || true
  if [[ -n $line ]]; then echo "desktop=cold ${left:-resident_kib=-1} $line"; fi
}

body() {
  local i d
  # Caches warm, and the files each program maps listed for the cold starts.
  BENCH_MAPS=$maps.all run none bare >/dev/null
  BENCH_MAPS=$maps.all run none program >/dev/null
  sort -u "$maps.all" >"$maps"
  run GNOME bare >/dev/null; run GNOME program >/dev/null
  for ((i = 0; i < rounds; i++)); do
    # Every series in every round, so that a busy spell on the machine falls on all of them; the
    # order alternates, so that neither program always follows the other.
    for d in none GNOME; do
      if ((i % 2)); then run "$d" program; run "$d" bare
      else run "$d" bare; run "$d" program; fi
    done
  done
  if [[ -x $dir/bench_startup_evict ]]; then
    for ((i = 0; i < cold_rounds; i++)); do
      if ((i % 2)); then cold program; cold bare; else cold bare; cold program; fi
    done
  fi
}

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
qt=$("$dir/bench_startup_exec" "$dir/bench_startup_program" --start-only 2>/dev/null | grep -o 'qt=[^ ]*' | cut -d= -f2) || true
disk=$(findmnt -n -o SOURCE,FSTYPE --target "$dir" 2>/dev/null | tr -s ' ' ' ') || true
echo "machine: $(nproc) CPUs, $cpu, Qt ${qt:-?}, $(uname -sr), disk ${disk:-?}, load $(cut -d' ' -f1-3 /proc/loadavg); $rounds rounds, $cold_rounds cold"
# The GNOME reference means something only with Qt's GTK theme there for the bare window to load.
if ! compgen -G "/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so" >/dev/null; then
  echo "note: Qt's GTK theme (Debian's qt6-gtk-platformtheme) is not installed: on GNOME the bare window starts as with no desktop"
fi
# A session bus, as every desktop has: without one each program would try to start it.
if command -v dbus-run-session >/dev/null; then
  export -f run cold body; export dir rounds cold_rounds maps
  dbus-run-session -- bash -c body >"$raw" 2>/dev/null
else
  body >"$raw"
fi
# Figures with a decimal point, read and written in the C locale.
in_c_locale awk -f "$here/summary.awk" "$raw"
