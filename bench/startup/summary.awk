# Medians of the key=value lines the start-up benchmarks print, per desktop and program, and the
# figures set against their goals. Plain awk (no asort), so that it runs on a bare Debian.
function median(arr, n,   i, j, t) {
  for (i = 2; i <= n; i++) {
    t = arr[i]
    for (j = i - 1; j >= 1 && arr[j] > t; j--) arr[j + 1] = arr[j]
    arr[j + 1] = t
  }
  if (n == 0) return -1
  return n % 2 ? arr[(n + 1) / 2] : (arr[n / 2] + arr[n / 2 + 1]) / 2
}
function med(desk, prog, key,   a, c, i) {
  c = 0
  for (i = 1; i <= n[desk, prog]; i++)
    if ((desk, prog, key, i) in val && val[desk, prog, key, i] >= 0) a[++c] = val[desk, prog, key, i]
  return median(a, c)
}
function verdict(ok) { return ok ? "met" : "NOT met" }
/^desktop=/ {
  delete v
  for (i = 1; i <= NF; i++) { p = index($i, "="); v[substr($i, 1, p - 1)] = substr($i, p + 1) }
  d = v["desktop"]; b = v["bench"]
  if (!(d in seen)) { seen[d] = 1; order[++nd] = d }
  k = ++n[d, b]
  for (key in v) val[d, b, key, k] = v[key] + 0
  if (b == "program" && v["ok"] != "1") failed++
}
END {
  for (i = 1; i <= nd; i++) {
    d = order[i]
    goal = d == "none" ? 1.00 : 0.60
    printf "desktop=%s rounds=%d\n", d, n[d, "program"]
    bare = med(d, "bare", "paint_ms"); prog = med(d, "program", "paint_ms")
    printf "  exec->first paint:  bare %5.1f ms, program %5.1f ms, ratio %.2f (goal <= %.2f: %s)\n",
           bare, prog, prog / bare, goal, verdict(prog / bare <= goal)
    bare = med(d, "bare", "frame_ms"); prog = med(d, "program", "frame_ms")
    printf "  exec->frame on screen: bare %5.1f ms, program %5.1f ms, ratio %.2f\n",
           bare, prog, prog / bare
    printf "    bare: main %.1f, app %.1f, shown %.1f, cpu %.1f | program: main %.1f, app %.1f, " \
           "menu built %.1f, cpu %.1f\n",
           med(d, "bare", "main_ms"), med(d, "bare", "app_ms"), med(d, "bare", "started_ms"),
           med(d, "bare", "cpu_frame_ms"), med(d, "program", "main_ms"), med(d, "program", "app_ms"),
           med(d, "program", "started_ms"), med(d, "program", "cpu_frame_ms")
    first = med(d, "program", "switch_first_ms"); fresh = med(d, "program", "switch_new_ms")
    again = med(d, "program", "switch_again_ms"); back = med(d, "program", "back_ms")
    printf "  click->frame: first switch %.1f ms (cpu %.1f; goal <= 12: %s); later: lab not yet " \
           "shown %.1f ms, shown before %.1f ms (goal <= 3: %s); back to the menu %.1f ms\n",
           first, med(d, "program", "cpu_switch_first_ms"), verdict(first <= 12), fresh, again,
           verdict(fresh <= 3 && again <= 3), back
    rb = med(d, "bare", "rss_frame_kib"); rf = med(d, "program", "rss_frame_kib")
    rp = med(d, "program", "rss_peak_kib")
    printf "  peak RSS: bare %.1f MiB; program %.1f MiB at the menu's first frame (ratio %.2f, goal " \
           "<= 1.15: %s), %.1f MiB after showing every lab (ratio %.2f)\n",
           rb / 1024, rf / 1024, rf / rb, verdict(rf / rb <= 1.15), rp / 1024, rp / rb
    printf "    at the first frame, bare / program: anonymous %.1f / %.1f, files %.1f / %.1f, " \
           "shared (window images) %.1f / %.1f MiB\n",
           med(d, "bare", "anon_kib") / 1024, med(d, "program", "anon_kib") / 1024,
           med(d, "bare", "file_kib") / 1024, med(d, "program", "file_kib") / 1024,
           med(d, "bare", "shmem_kib") / 1024, med(d, "program", "shmem_kib") / 1024
  }
  if (failed) printf "%d program runs reported a fault (ok=0): see the raw lines\n", failed
}
