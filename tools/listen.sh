#!/usr/bin/env bash
# What a pupil with a screen reader hears: runs the program and the Orca screen reader together
# on a virtual display, drives one window by keys and prints what Orca says, one utterance a line
# (Orca's "SPEECH OUTPUT:" lines from its debug log). A tool for a developer; not run in CI.
#   tools/listen.sh [PROGRAM] [LAB]        LAB 1..8 (default 1)
#   KEEP=dir keeps the logs there. Orca now and then fails to come up on a fresh session bus;
#   when it says nothing at all, run the tool again.
# Needs: orca speech-dispatcher speech-dispatcher-espeak-ng xvfb openbox xdotool (Debian packages).
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
root=$repo
program=${1:-$root/build/release/src/veltaro}
lab=${2:-1}
for tool in orca speech-dispatcher Xvfb openbox xdotool dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "listen.sh: $tool is not installed" >&2; exit 1; }
done
[[ -x $program ]] || { echo "listen.sh: no program at $program (build it first)" >&2; exit 1; }

work=${KEEP:-$(mktemp -d)}
mkdir -p "$work"
[[ -n ${KEEP:-} ]] || at_exit rm -rf "$work"

# Speech-dispatcher with espeak-ng and a sound device that accepts everything: without a device
# it stalls, and Orca with it.
mkdir -p "$work/speechd" "$work/orca" "$work/runtime"
chmod 700 "$work/runtime"
cp -r /etc/speech-dispatcher/. "$work/speechd/"
cat >"$work/speechd/speechd.conf" <<CONF
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "ru"
LogLevel 1
CONF
# Orca's preferences of its own: speech on, braille off, Russian voice.
cat >"$work/orca/user-settings.conf" <<'CONF'
{
  "general": {"enableBraille": false, "enableBrailleMonitor": false, "enableSpeech": true,
              "speechServerFactory": "orca.speechdispatcherfactory",
              "voices": {"default": {"established": false, "family": {"name": "ru", "lang": "ru", "locale": "ru", "dialect": ""}}}},
  "keybindings": {}, "pronunciations": {},
  "profiles": {"default": {"profile": ["Default", "default"]}}
}
CONF

session() {
  set -euo pipefail
  source "$root/scripts/lib.sh"
  start_xvfb
  at_exit 'kill $(jobs -p) $(cat "$work/speechd.pid" 2>/dev/null)'
  export XDG_RUNTIME_DIR="$work/runtime" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  # A window manager, so that the program's window becomes active and takes the focus, as on a
  # desktop: without one Qt reports no focus and Orca follows nothing.
  openbox >"$work/openbox.log" 2>&1 &
  speech-dispatcher -d -C "$work/speechd" -t 0 -P "$work/speechd.pid" >"$work/speechd.log" 2>&1 || true
  # Orca as its launcher starts it, but with its debug log written line by line (it is block
  # buffered otherwise, and what Orca said would only reach the file at its end). Never
  # `orca -r`, which ends every process named orca.
  /usr/bin/python3 - "$work/orca" "$work/orca.log" >"$work/orca.out" 2>&1 <<'PY' &
import builtins, runpy, sys
prefs, log = sys.argv[1], sys.argv[2]
real_open = builtins.open
def line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return real_open(file, mode, buffering=1)
    return real_open(file, mode, *args, **kwargs)
builtins.open = line_buffered
sys.argv = ["orca", "-u", prefs, "--debug-file", log]
runpy.run_path("/usr/bin/orca", run_name="__main__")
PY
  # Orca is listening once it has logged its first event.
  for _ in $(seq 100); do grep -q "SPEECH OUTPUT" "$work/orca.log" 2>/dev/null && break; sleep 0.2; done
  LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 "$program" >"$work/program.out" 2>&1 &
  local window
  for _ in $(seq 100); do
    window=$(xdotool search --name "$menu_pattern" 2>/dev/null | head -1) && [[ -n $window ]] && break
    sleep 0.1
  done
  sleep 2
  key() { xdotool key --delay 150 "$@"; sleep 1.2; }
  type_text() { xdotool type --delay 80 "$1"; sleep 0.6; }
  # The menu: Tab to the lab's button (Cmd1..Cmd8 come first, in work order), press it.
  for ((i = 1; i < lab; i++)); do key Tab; done
  key Return
  sleep 1.5
  tabs() { local n; for ((n = 0; n < $1; n++)); do key Tab; done; }
  # Each lab: the boxes filled as a pupil fills them, the buttons pressed from the keyboard.
  case $lab in
    # Lab 1 to its end: the division price, the hint and its message closed, the volume as a
    # sum, then millilitres to cubic centimetres to cubic metres (5,3E-05), and that box read.
    1) type_text 20; key Return; type_text 10; key Return; type_text 4; key Return
       key Return; tabs 1; key Return; key Return; key Return
       tabs 1; type_text 50; key Return; type_text 3; key Return; key Return
       tabs 2; type_text 53; key Return; key Return; tabs 2; key Return; tabs 1 ;;
    3) type_text 27; key Return; type_text 50; key Return; type_text 60; key Return; key Return
       tabs 2; key Return; tabs 2; key Return ;;
    6) type_text 2; key Return; type_text "0,5"; key Return; type_text 1; tabs 5; key Return ;;
    7) type_text 10; key Return; type_text 40; key Return; type_text "0,25"; key Return
       tabs 9; key Return; key Return ;;
    8) type_text 5; key Return; type_text 3; key Return; tabs 1; type_text 4; key Return
       type_text 3; key Return; tabs 1; key Return ;;
    *) tabs 3 ;;
  esac
  sleep 2
}
export -f session
export root work program lab
dbus-run-session -- bash -c session || true
# "SPEECH OUTPUT: 'text'" followed by the voice it was said in.
grep -a "SPEECH OUTPUT:" "$work/orca.log" | sed -E "s/^.*SPEECH OUTPUT: '(.*)' ?(None|\{.*\})?$/\1/" ||
  echo "listen.sh: Orca said nothing; see $work" >&2
