#!/usr/bin/env bash
# Start-up of both Windows programs under Wine on a virtual display: exec → first paint of the
# main menu against a bare Qt window with one label built with the same static Qt, in paired
# rounds (which one goes first alternates). The 64-bit program (Qt 6) runs in a 64-bit prefix,
# the 32-bit one (Qt 5) in a 32-bit prefix set to Windows 7, as tests/windows7_under_wine.sh
# runs it. Prints each one's medians and ratio and the size of the stripped executables. Prints
# figures, never fails on speed.
#   bench/windows/run.sh <64-bit build folder> <32-bit build folder>
#                        (both configured with -DVELTARO_BENCH=ON)
#   ROUNDS=20 (default)
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"
(($# == 2)) || die "usage: bench/windows/run.sh <64-bit build folder> <32-bit build folder>"
# Which program a folder holds, read from its bench's executable: "i386" or "i386:x86-64".
architecture() {  # folder
  in_c_locale x86_64-w64-mingw32-objdump -f "$1/bench/windows/bench_windows_bare.exe" 2>/dev/null |
    sed -n 's/^architecture: \([^,]*\),.*/\1/p'
}
dir64=$(cd "$1" && pwd)
dir32=$(cd "$2" && pwd)
[[ $(architecture "$dir64") == i386:x86-64 ]] ||
  die "$1 holds no 64-bit bench: configure it with the preset windows and -DVELTARO_BENCH=ON"
[[ $(architecture "$dir32") == i386 ]] ||
  die "$2 holds no 32-bit bench: configure it with the preset windows-x86 and -DVELTARO_BENCH=ON"
rounds=${ROUNDS:-20}
work=$(mktemp -d)
at_exit rm -rf "$work"
start_xvfb
# As on Windows, no P052 or Liberation Sans from this machine: the program draws with its own.
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$work" \
  >"$work/fonts.conf"
export FONTCONFIG_FILE=$work/fonts.conf
# One server for every round of a prefix, its services started beforehand: each round then pays
# only for the program itself, as a second start on a Windows machine does.
new_wine_prefix "$work/win64"
new_wine_prefix "$work/win7" win7 win32
# Made, each prefix says its own width: Wine refuses a prefix whose width WINEARCH contradicts.
unset WINEARCH
for prefix in "$work/win64" "$work/win7"; do
  WINEPREFIX=$prefix wineserver -p
  WINEPREFIX=$prefix wine cmd /c exit </dev/null >/dev/null 2>&1
done

median() {  # file field
  sed -n "s/.*$2=\([0-9.-]*\).*/\1/p" "$1" | in_c_locale sort -g | in_c_locale awk '{v[NR]=$1} END {
    if (NR == 0) { print "nan"; exit } print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
size() {  # executable, strip
  "$2" -o "$work/stripped.exe" "$1"
  in_c_locale awk -v s="$(stat -c %s "$work/stripped.exe")" \
    'BEGIN { printf "%d bytes (%.1f MiB)", s, s / 1048576 }'
}
round() {  # name, build folder, Wine prefix, file of the times
  BENCH_OUT=$4.$1 BENCH_T0=$(date +%s%N) WINEPREFIX=$3 \
    wine "$2/bench/windows/bench_windows_$1.exe" </dev/null >/dev/null 2>&1 || true
}
# One program's paired rounds and its lines of the table.
bench() {  # title, build folder, Wine prefix, strip
  local out=$work/times name i field b p
  for name in bare program; do round "$name" "$2" "$3" "$out"; done  # warm the page cache
  : >"$out.bare"
  : >"$out.program"
  for ((i = 0; i < rounds; i++)); do
    if ((i % 2)); then
      round program "$2" "$3" "$out"
      round bare "$2" "$3" "$out"
    else
      round bare "$2" "$3" "$out"
      round program "$2" "$3" "$out"
    fi
  done
  echo "$1"
  for field in paint_ms frame_ms; do
    b=$(median "$out.bare" $field)
    p=$(median "$out.program" $field)
    printf '  %-36s %10s %10s %8s\n' "exec → ${field%_ms} (ms, median)" "$b" "$p" \
      "$(in_c_locale awk -v b="$b" -v p="$p" 'BEGIN { printf "%.2f", p / b }')"
  done
  echo "  rounds that reported: bare $(wc -l <"$out.bare"), program $(wc -l <"$out.program")"
  echo "  veltaro.exe stripped: $(size "$2/src/veltaro.exe" "$4"); goal ≤ 25 MiB"
  echo "  bare window stripped: $(size "$2/bench/windows/bench_windows_bare.exe" "$4")"
}
printf '%-36s %10s %10s %8s\n' "under Wine, $rounds paired rounds" bare program ratio
bench "64-bit program (Qt 6), 64-bit prefix" "$dir64" "$work/win64" x86_64-w64-mingw32-strip
bench "32-bit program (Qt 5), 32-bit prefix as Windows 7" "$dir32" "$work/win7" \
  i686-w64-mingw32-strip
