#!/usr/bin/env bash
# Builds compared in paired rounds: each round starts the bare window and every build's
# bench_startup_program once, in an order that turns round by round, so that a busy spell of a
# shared machine falls on all of them alike. No desktop named; a display and a session bus of
# its own, as run.sh has them. Prints medians per build, their ratio to the bare window's median,
# and (paired) the median of each round's ratio of first paints to the bare window's in it.
#   bench/startup/paired.sh DIR...   each DIR holds bench_startup_{exec,bare,program}; the bare
#                                    window is the first DIR's
#   ROUNDS=20 (default)  START_ONLY=1 (no switches: quicker)  RAW=file keeps every line
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib.sh"
(($# >= 1)) || die "usage: bench/startup/paired.sh DIR..."
for d in "$@"; do
  [[ -x $d/bench_startup_program ]] || die "$d/bench_startup_program not built"
done
rounds=${ROUNDS:-20}
start_xvfb
raw=${RAW:-$(mktemp)}
at_exit '[[ -n ${RAW:-} ]] || rm -f "$raw"'
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP DESKTOP_SESSION

one() {  # round label dir program
  local line
  line=$("$3/bench_startup_exec" "$3/bench_startup_$4" ${START_ONLY:+--start-only} 2>/dev/null) || true
  if [[ -n $line ]]; then echo "round=$1 build=$2 $line"; fi
}

body() {
  local i k n=$# dirs=("$@")
  one 0 bare "${dirs[0]}" bare >/dev/null
  for d in "${dirs[@]}"; do one 0 warm "$d" program >/dev/null; done
  for ((i = 0; i < rounds; i++)); do
    # The bare window before the builds in even rounds and after them in odd ones; the builds'
    # order turned by one each round.
    if ((i % 2)); then one "$i" bare "${dirs[0]}" bare; fi
    for ((k = 0; k < n; k++)); do one "$i" "$(((k + i) % n + 1))" "${dirs[(k + i) % n]}" program; done
    if ((i % 2 == 0)); then one "$i" bare "${dirs[0]}" bare; fi
  done
}

echo "machine: $(nproc) CPUs, $(uname -sr), load $(cut -d' ' -f1-3 /proc/loadavg); $rounds rounds"
for ((k = 1; k <= $#; k++)); do echo "build $k: ${!k}"; done
if command -v dbus-run-session >/dev/null; then
  export -f one body; export rounds START_ONLY
  dbus-run-session -- bash -c 'body "$@"' body "$@" >"$raw" 2>/dev/null
else
  body "$@" >"$raw"
fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
in_c_locale awk '
  function median(arr, n,   i, j, t) {
    for (i = 2; i <= n; i++) {
      t = arr[i]
      for (j = i - 1; j >= 1 && arr[j] > t; j--) arr[j + 1] = arr[j]
      arr[j + 1] = t
    }
    return n == 0 ? -1 : n % 2 ? arr[(n + 1) / 2] : (arr[n / 2] + arr[n / 2 + 1]) / 2
  }
  function med(b, key,   a, c, i) {
    c = 0
    for (i = 1; i <= n[b]; i++) if ((b, key, i) in val && val[b, key, i] >= 0) a[++c] = val[b, key, i]
    return median(a, c)
  }
  /^round=/ {
    delete v
    for (i = 1; i <= NF; i++) { p = index($i, "="); v[substr($i, 1, p - 1)] = substr($i, p + 1) }
    b = v["build"]
    if (!(b in n)) order[++nb] = b
    k = ++n[b]
    for (key in v) val[b, key, k] = v[key] + 0
    paintOf[b, v["round"]] = v["paint_ms"] + 0
    if (v["round"] + 1 > rounds) rounds = v["round"] + 1
  }
  # The median over the rounds of the ratio within a round: a busy spell that slows one round
  # slows both sides of its ratio.
  function roundRatio(b,   a, c, r) {
    c = 0
    for (r = 0; r < rounds; r++)
      if ((b, r) in paintOf && ("bare", r) in paintOf && paintOf["bare", r] > 0)
        a[++c] = paintOf[b, r] / paintOf["bare", r]
    return median(a, c)
  }
  END {
    paint = med("bare", "paint_ms"); frame = med("bare", "frame_ms")
    printf "%-6s %6s %12s %8s %12s %8s %8s %8s %8s %9s\n", "", "starts", "first paint", "paired",
           "frame", "cpu", "1st lab", "fresh", "again", "RSS MiB"
    printf "%-6s %6d %6.2f (1.00) %8s %6.2f (1.00) %8.2f %8s %8s %8s %9.2f\n", "bare", n["bare"],
           paint, "", frame, med("bare", "cpu_frame_ms"), "", "", "", med("bare", "rss_frame_kib") / 1024
    for (i = 1; i <= nb; i++) {
      b = order[i]
      if (b == "bare") continue
      printf "%-6s %6d %6.2f (%.2f) %8.3f %6.2f (%.2f) %8.2f %8.2f %8.2f %8.2f %9.2f\n", b, n[b],
             med(b, "paint_ms"), med(b, "paint_ms") / paint, roundRatio(b), med(b, "frame_ms"),
             med(b, "frame_ms") / frame, med(b, "cpu_frame_ms"), med(b, "switch_first_ms"),
             med(b, "switch_new_ms"), med(b, "switch_again_ms"), med(b, "rss_frame_kib") / 1024
    }
  }' "$raw"
