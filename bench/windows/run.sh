#!/usr/bin/env bash
# Start-up of the Windows program under Wine on a virtual display: exec → first paint of the
# main menu against a bare Qt window with one label built with the same static Qt, in paired
# rounds (which one goes first alternates); prints medians, the ratio and the size of the
# stripped executable. Prints figures, never fails on speed.
#   bench/windows/run.sh <Windows build folder configured with -DVELTARO_BENCH=ON>
#   ROUNDS=20 (default)
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"
dir=$(cd "$1" && pwd)
rounds=${ROUNDS:-20}
prefix=$(mktemp -d)
at_exit rm -rf "$prefix"
start_xvfb
# As on Windows, no P052 or Liberation Sans from this machine: the program draws with its own.
fonts=$(mktemp -d)
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$fonts" \
  >"$fonts/fonts.conf"
export FONTCONFIG_FILE=$fonts/fonts.conf
at_exit rm -rf "$fonts"
new_wine_prefix "$prefix"
# One server for every round, its services started beforehand: each round then pays only for
# the program itself, as a second start on a Windows machine does.
wineserver -p
wine cmd /c exit </dev/null >/dev/null 2>&1
out=$(mktemp)
round() {  # name
  BENCH_OUT=$out.$1 BENCH_T0=$(date +%s%N) wine "$dir/bench/windows/bench_windows_$1.exe" \
    </dev/null >/dev/null 2>&1 || true
}
for name in bare program; do round "$name"; done  # warm the page cache
rm -f "$out".*
for ((i = 0; i < rounds; i++)); do
  if ((i % 2)); then round program; round bare; else round bare; round program; fi
done
median() {  # file field
  sed -n "s/.*$2=\([0-9.-]*\).*/\1/p" "$1" | in_c_locale sort -g | in_c_locale awk '{v[NR]=$1} END {
    if (NR == 0) { print "nan"; exit } print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
printf '%-36s %10s %10s %8s\n' "under Wine, $rounds paired rounds" bare program ratio
for field in paint_ms frame_ms; do
  b=$(median "$out.bare" $field)
  p=$(median "$out.program" $field)
  printf '%-36s %10s %10s %8s\n' "exec → ${field%_ms} (ms, median)" "$b" "$p" \
    "$(in_c_locale awk -v b="$b" -v p="$p" 'BEGIN { printf "%.2f", p / b }')"
done
echo "rounds that reported: bare $(wc -l <"$out.bare"), program $(wc -l <"$out.program")"
strip=x86_64-w64-mingw32-strip
exe=$dir/src/veltaro.exe
$strip -o "$out.exe" "$exe"
echo "veltaro.exe stripped: $(stat -c %s "$out.exe") bytes ($(in_c_locale awk -v s="$(stat -c %s "$out.exe")" 'BEGIN { printf "%.1f", s / 1048576 }') MiB; goal ≤ 25 MiB)"
$strip -o "$out.bare.exe" "$dir/bench/windows/bench_windows_bare.exe"
echo "bare window stripped: $(stat -c %s "$out.bare.exe") bytes"
rm -f "$out" "$out".*
