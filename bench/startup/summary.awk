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
function row(what, now, goal, ok) {
  printf "| %-60s | %-30s | %-9s | %-7s |\n", what, now, goal, ok == "" ? "" : verdict(ok)
}
END {
  for (i = 1; i <= nd; i++) {
    d = order[i]
    printf "desktop=%s rounds=%d\n", d, n[d, "program"]
    bare = med(d, "bare", "paint_ms"); prog = med(d, "program", "paint_ms")
    ratio[d] = prog / bare
    printf "  exec->first paint:  bare %5.1f ms, program %5.1f ms, ratio %.2f\n", bare, prog, prog / bare
    bare = med(d, "bare", "frame_ms"); prog = med(d, "program", "frame_ms")
    printf "  exec->frame on screen: bare %5.1f ms, program %5.1f ms, ratio %.2f\n",
           bare, prog, prog / bare
    printf "    bare: main %.1f, app %.1f, shown %.1f, cpu %.1f | program: main %.1f, app %.1f, " \
           "menu built %.1f, cpu %.1f\n",
           med(d, "bare", "main_ms"), med(d, "bare", "app_ms"), med(d, "bare", "started_ms"),
           med(d, "bare", "cpu_frame_ms"), med(d, "program", "main_ms"), med(d, "program", "app_ms"),
           med(d, "program", "started_ms"), med(d, "program", "cpu_frame_ms")
    first[d] = med(d, "program", "switch_first_ms"); fresh[d] = med(d, "program", "switch_new_ms")
    again[d] = med(d, "program", "switch_again_ms")
    printf "  click->frame: first switch %.1f ms (cpu %.1f); a lab's first showing %.1f ms; " \
           "later %.1f ms; back to the menu %.1f ms\n",
           first[d], med(d, "program", "cpu_switch_first_ms"), fresh[d], again[d],
           med(d, "program", "back_ms")
    printf "  idle before the first click: preparation done %.1f ms after the first frame, " \
           "longest turn of the event loop %.1f ms\n",
           med(d, "program", "idle_prepared_ms"), med(d, "program", "idle_turn_max_ms")
    rb = med(d, "bare", "rss_frame_kib"); rf = med(d, "program", "rss_frame_kib")
    rp = med(d, "program", "rss_peak_kib")
    rss[d] = rf / rb
    printf "  peak RSS: bare %.1f MiB; program %.1f MiB at the menu's first frame (ratio %.2f), " \
           "%.1f MiB after showing every lab (ratio %.2f)\n",
           rb / 1024, rf / 1024, rf / rb, rp / 1024, rp / rb
    printf "    at the first frame, bare / program: anonymous %.1f / %.1f, files %.1f / %.1f, " \
           "shared (window images) %.1f / %.1f MiB\n",
           med(d, "bare", "anon_kib") / 1024, med(d, "program", "anon_kib") / 1024,
           med(d, "bare", "file_kib") / 1024, med(d, "program", "file_kib") / 1024,
           med(d, "bare", "shmem_kib") / 1024, med(d, "program", "shmem_kib") / 1024
    readb[d] = med(d, "bare", "read_kib"); readp[d] = med(d, "program", "read_kib")
    printf "  read from disk by the first frame, bare / program: %.1f / %.1f MiB, major page faults " \
           "%d / %d", readb[d] / 1024, readp[d] / 1024, med(d, "bare", "major_faults"),
           med(d, "program", "major_faults")
    if (d == "cold")
      printf "; still cached after eviction (mapped by running processes) %.1f MiB",
             (med(d, "bare", "resident_kib") + med(d, "program", "resident_kib")) / 2 / 1024
    printf "\n"
  }
  if (failed) printf "%d program runs reported a fault (ok=0): see the raw lines\n", failed
  printf "\n"
  row("what", "measured", "goal", "")
  row("---", "---", "---", "")
  if ("none" in seen) {
    row("exec -> first paint of Frm1, against a bare Qt window", sprintf("%.2f x", ratio["none"]),
        "<= 0.95 x", ratio["none"] <= 0.95)
  }
  if ("GNOME" in seen)
    row("the same with XDG_CURRENT_DESKTOP=GNOME", sprintf("%.2f x", ratio["GNOME"]), "<= 0.55 x",
        ratio["GNOME"] <= 0.55)
  if ("none" in seen) {
    row("first switch, click -> frame (all eight labs created)", sprintf("%.1f ms", first["none"]),
        "<= 6 ms", first["none"] <= 6)
    row("a lab's first showing, click -> frame", sprintf("%.1f ms", fresh["none"]), "<= 3 ms",
        fresh["none"] <= 3)
    row("any later switch", sprintf("%.1f ms", again["none"]), "<= 2 ms", again["none"] <= 2)
    row("peak RSS at the menu's first frame, against the bare window", sprintf("%.2f x", rss["none"]),
        "<= 1.15 x", rss["none"] <= 1.15)
  }
  if ("cold" in seen)
    row("cold start, exec -> first paint, against the bare window",
        sprintf("%.2f x (read %.1f / %.1f MiB)", ratio["cold"], readp["cold"] / 1024,
                readb["cold"] / 1024), "<= 1.05 x", ratio["cold"] <= 1.05)
}
