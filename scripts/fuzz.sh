#!/usr/bin/env bash
# Builds the number fuzz targets with clang in build/fuzz and runs them all at once, each for the
# given number of seconds (60 by default). The seed corpus in fuzz/corpus is only read; what the
# fuzzer finds and any crashing input stay under build/fuzz.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

seconds=${1:-60}
root=$repo
build=$root/build/fuzz
targets=(fuzz_lenient fuzz_strict fuzz_number_text)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELTARO_FUZZ=ON -DVELTARO_TESTS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}"

# All targets run at once, each for its whole time: on fewer cores than targets they share them,
# and each reports how many inputs it tried.
run_target() {  # target; its log holds what it found
  mkdir -p "$build/corpus/$1"
  "$build/fuzz/$1" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/$1-" "$build/corpus/$1" "$root/fuzz/corpus/$1" >"$build/$1.log" 2>&1
}
declare -A pids=()
for target in "${targets[@]}"; do
  run_target "$target" &
  pids[$target]=$!
done

status=0
for target in "${targets[@]}"; do
  log=$build/$target.log
  if ! wait "${pids[$target]}"; then
    echo "$target: FAILED, see $log"
    grep -E 'property broken|ERROR|runtime error|Test unit written' "$log" || tail -20 "$log"
    status=1
    continue
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  final=$(grep -E '^#[0-9]+' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' <<<"$final" || true)
  ft=$(grep -o 'ft: [0-9]*' <<<"$final" || true)
  corp=$(grep -o 'corp: [0-9]*' <<<"$final" || true)
  echo "$target: $runs executions in ${seconds}s ($speed/s), $cov, $ft, $corp"
done
exit $status
