# Sourced by the scripts that need a virtual X display: starts Xvfb on a free display, exports
# DISPLAY and sets xvfb_pid. The caller's EXIT trap stops it. Also chooses a UTF-8 locale when
# none is set, as the window titles the scripts search for are Russian.
[[ -n ${LC_ALL:-}${LC_CTYPE:-}${LANG:-} ]] || export LANG=C.UTF-8
start_xvfb() {
  # -noreset: by default the server resets when its last client leaves, and a program started
  # during the reset cannot connect (a test that starts the program twice failed that way).
  exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null)
  xvfb_pid=$!
  local display
  if ! read -r -t 20 -u 3 display; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$display"
}
