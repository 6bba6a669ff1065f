#!/usr/bin/env bash
# Every benchmark that prints figures: the number rules (Google Benchmark) and the start-up of
# the program against a bare Qt window (bench/startup/run.sh). Nothing here fails on a slow
# machine; a benchmark that is not built is named and skipped.
#   bench/run_all.sh [BUILD_DIR]   a build configured with -DVELTARO_BENCH=ON (default:
#                                  build/release, else the first build/* that has the benchmarks)
set -uo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
root=$repo
build=${1:-}
if [[ -z $build ]]; then
  for d in "$root"/build/release "$root"/build/*; do
    if [[ -x $d/bench/bench_numeric || -x $d/bench/startup/bench_startup_program ]]; then
      build=$d
      break
    fi
  done
fi
status=0

echo "== number rules"
if [[ -n $build && -x $build/bench/bench_numeric ]]; then
  "$build/bench/bench_numeric" || status=1
else
  echo "bench_numeric not built (configure with -DVELTARO_BENCH=ON); skipped"
fi

echo
echo "== start-up"
startup=""
if [[ -n $build && -x $build/bench/startup/bench_startup_program ]]; then
  startup=$build/bench/startup
fi
if [[ -n $startup ]]; then
  "$root/bench/startup/run.sh" "$startup" || status=1
else
  # run.sh finds a standalone build of bench/startup by itself, or says how to make one.
  "$root/bench/startup/run.sh" || status=1
fi
exit $status
