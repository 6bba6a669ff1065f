#!/usr/bin/env bash
# The start stage by stage, on a virtual X display with a session bus, as run.sh has them:
# - the timeline: the program started RUNS times with VELTARO_START_TIMES=1 (each stage's time
#   since exec on standard error), medians per stage;
# - instruction counts (valgrind's callgrind, the same whatever the machine's load) of one start
#   of the program and of the bare window, up to their first frame, inclusive per stage function.
#   bench/startup/stages.sh [DIR]   DIR holds bench_startup_{exec,bare,program}; the program is
#                                   DIR/../../src/veltaro (VELTARO=file names another)
#   RUNS=12 (default)  KEEP=folder keeps callgrind's files
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib.sh"
dir=${1:-$repo/build/release/bench/startup}
program=${VELTARO:-$dir/../../src/veltaro}
runs=${RUNS:-12}
for f in "$dir/bench_startup_exec" "$dir/bench_startup_bare" "$dir/bench_startup_program" "$program"; do
  [[ -x $f ]] || die "$f not built (configure with -DVELTARO_BENCH=ON)"
done
work=$(mktemp -d)
at_exit 'rm -rf "$work"'
start_xvfb
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP DESKTOP_SESSION

# One start of the program, until it reports its frame on screen; then it is ended.
timeline_run() {  # log
  local log=$1 pid i
  VELTARO_START_TIMES=1 "$dir/bench_startup_exec" "$program" 2>"$log" >/dev/null &
  pid=$!
  for ((i = 0; i < 400; i++)); do
    grep -q 'frame on screen' "$log" 2>/dev/null && break
    sleep 0.01
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

body() {
  local i
  echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
  timeline_run "$work/warm.log"
  for ((i = 0; i < runs; i++)); do timeline_run "$work/run$i.log"; done
  cat "$work"/run*.log >"$work/timeline"
  echo "load after the timeline: $(cut -d' ' -f1-3 /proc/loadavg)"
  if command -v valgrind >/dev/null; then
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.bare" \
      "$dir/bench_startup_bare" >/dev/null 2>&1 || true
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.program" \
      "$dir/bench_startup_program" --start-only >/dev/null 2>&1 || true
  fi
}

echo "machine: $(nproc) CPUs, $(uname -sr); $runs runs"
if command -v dbus-run-session >/dev/null; then
  export -f timeline_run body
  export dir program runs work
  # The bus's own complaint (no higher file limit for an unprivileged bus) says nothing here.
  dbus-run-session -- bash -c body 2> >(grep -v 'Failed to set fd limit' >&2)
else
  body
fi

echo
echo "== timeline of the program (VELTARO_START_TIMES=1), medians of $runs runs, ms since exec"
in_c_locale awk '
  match($0, /\(exec +[0-9.]+ ms\) /) {
    split(substr($0, RSTART + 6), f, " ")
    stage = substr($0, RSTART + RLENGTH)
    if (!(stage in n)) order[++stages] = stage
    v[stage, ++n[stage]] = f[1]
  }
  END {
    prev = 0
    for (s = 1; s <= stages; s++) {
      st = order[s]; k = n[st]
      for (i = 1; i <= k; i++) a[i] = v[st, i]
      for (i = 2; i <= k; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      m = k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
      printf "  %-36s %7.2f ms  (+%5.2f)\n", st, m, m - prev
      prev = m
    }
  }' "$work/timeline"

[[ -s $work/cg.program && -s $work/cg.bare ]] || { echo "valgrind not installed: no instruction counts"; exit 0; }
if [[ -n ${KEEP:-} ]]; then mkdir -p "$KEEP" && cp "$work"/cg.* "$KEEP"/; fi
echo
echo "== instructions to the first frame (callgrind, inclusive, millions), bare window / program"
for p in bare program; do
  in_c_locale callgrind_annotate --inclusive=yes --threshold=100 "$work/cg.$p" 2>/dev/null >"$work/$p.txt"
done
# stage|pattern of the function's line in callgrind_annotate's output
stages='every thread, from exec|PROGRAM TOTALS
the loader: mapping and relocation|rtld.c:dl_main
static initialisers|dl-init.c:_dl_init
the other threads (font configuration, session bus)|pthread_create.c:start_thread \[
main, all of it|:main \[
QApplication constructor|QApplication::QApplication\(int&
  the window system (xcb plugin, X connection)|QGuiApplicationPrivate::createPlatformIntegration\(\)
PrepareApplication (style, palette, icon, faces, catalogue)|veltaro::ui::qt::PrepareApplication\(\)
  the window icon (its six pictures)|veltaro::ui::qt::platform::AfterApplication\(\)
a window shown (for the bare window: its label, and the fonts read)|QWidget::setVisible\(bool\) \[
Shell::start (the menu built and shown)|veltaro::shell::Shell::start\(\)
  building the menu|veltaro::ui::qt::BuildWindow\(
  showing it (native window)|veltaro::ui::qt::QtForm::setVisible\(bool\)
fonts: the font database read|QFontconfigDatabase::populateFontDatabase\(\)
fonts: fontconfig initialised|:FcInit \[
fonts: faces found and opened (engines)|QFontDatabasePrivate::findFont\(
  fallback lists asked of fontconfig|QFontconfigDatabase::fallbacksForFamily\(
  FreeType opening the files|:FT_New_Face \[
the event loop to the first frame (paint, flush)|QCoreApplication::exec\(\)'
while IFS='|' read -r label pattern; do
  # A function's first line that is not a recursive call ('2); none when that program has none.
  count() { grep -E "$pattern" "$1" | grep -v "'2" | awk 'NR == 1 {gsub(",", "", $1); printf "%.1f", $1 / 1e6}' || true; }
  b=$(count "$work/bare.txt")
  p=$(count "$work/program.txt")
  printf "  %-68s %7s / %7s\n" "$label" "${b:--}" "${p:--}"
done <<<"$stages"
