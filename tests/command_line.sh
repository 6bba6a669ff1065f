#!/usr/bin/env bash
# The command line and a missing display, answered on a text console: exit code, the stream and
# the first line printed; then starts with standard descriptors closed, on a virtual display.
# Usage: command_line.sh <veltaro binary>
set -uo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"
app=$1
export LANG=C.UTF-8
unset LC_ALL QT_QPA_PLATFORM WAYLAND_DISPLAY
scratch=$(mktemp -d)
at_exit rm -rf "$scratch"

# A display that nobody serves: a number no X server here listens on.
dead=
for n in $(seq 90 199); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then
    dead=:$n
    break
  fi
done

# A display that is served, for a window system named that does not run on it.
if ! start_xvfb; then
  fail "no virtual display"
fi
live=$DISPLAY

# name | DISPLAY (- for unset) | arguments | exit code | stream | first line (extended regex)
#   | environment (NAME=value ...), optional
cases=(
  "help|-|--help|0|stdout|^Использование: veltaro "
  "help, short|-|-h|0|stdout|^Использование: veltaro "
  "help with a display|$dead|--help|0|stdout|^Использование: veltaro "
  "help after a Qt option|-|-style Fusion --help|0|stdout|^Использование: veltaro "
  "version|-|--version|0|stdout|^veltaro \(Велтаро\) [0-9]+\.[0-9]+\.[0-9]+$"
  "version with a display|$dead|--version|0|stdout|^veltaro \(Велтаро\) [0-9]+\.[0-9]+\.[0-9]+$"
  "help after a scale|-|--scale 1.5 --help|0|stdout|^Использование: veltaro "
  "scale too large|-|--scale 3|2|stderr|^veltaro: параметру «--scale» нужно число от 1 до 2, например 1\.5, а не «3»$"
  "scale not a number|-|--scale=big|2|stderr|^veltaro: параметру «--scale» нужно число от 1 до 2, например 1\.5, а не «big»$"
  "scale without its value|-|--scale|2|stderr|^veltaro: параметру «--scale» нужно значение, например 1\.5$"
  "unknown option|-|--bogus|2|stderr|^veltaro: неизвестный параметр «--bogus»$"
  "unknown option with a display|$dead|-x|2|stderr|^veltaro: неизвестный параметр «-x»$"
  "a Qt flag given a value|-|-reverse=1|2|stderr|^veltaro: неизвестный параметр «-reverse=1»$"
  "a file|-|lab.txt|2|stderr|^veltaro: лишний аргумент «lab\.txt»: программа не открывает файлов$"
  "an argument after --|-|-- x|2|stderr|^veltaro: лишний аргумент «x»$"
  "a Qt option without its value|-|-platform|2|stderr|^veltaro: параметру «-platform» нужно значение$"
  "no display|-||1|stderr|^veltaro: не удалось открыть окно: программе нужен графический сеанс"
  "a dead display|$dead||1|stderr|^veltaro: не удалось открыть окно: программе нужен графический сеанс"
  "a dead display named by -display|-|-display $dead|1|stderr|^veltaro: не удалось открыть окно: программе нужен графический сеанс"
  "wayland named by QT_QPA_PLATFORM on X|$live||1|stderr|^veltaro: не удалось открыть окно через графическую систему «wayland», заданную в QT_QPA_PLATFORM\.$|QT_QPA_PLATFORM=wayland"
  "wayland named by -platform on X|$live|-platform wayland|1|stderr|^veltaro: не удалось открыть окно через графическую систему «wayland», заданную параметром «-platform»\.$"
  "-platform over QT_QPA_PLATFORM|$live|--platform wayland|1|stderr|^veltaro: не удалось открыть окно через графическую систему «wayland», заданную параметром «--platform»\.$|QT_QPA_PLATFORM=offscreen"
  "an empty QT_QPA_PLATFORM names nothing|-||1|stderr|^veltaro: не удалось открыть окно: программе нужен графический сеанс|QT_QPA_PLATFORM="
)
for row in "${cases[@]}"; do
  IFS='|' read -r name display args code stream pattern environment <<<"$row"
  read -ra argv <<<"$args"
  read -ra variables <<<"$environment"
  (
    if [[ $display == - ]]; then unset DISPLAY; else export DISPLAY=$display; fi
    for variable in "${variables[@]}"; do export "${variable?}"; done
    exec "$app" "${argv[@]}"
  ) >"$scratch/stdout" 2>"$scratch/stderr" </dev/null
  status=$?
  other=stderr
  [[ $stream == stderr ]] && other=stdout
  first=$(head -n 1 "$scratch/$stream")
  if [[ $status -ne $code ]]; then
    fail "$name: exit code $status, not $code; printed: $(cat "$scratch/stdout" "$scratch/stderr")"
  elif ! grep -qE -- "$pattern" <<<"$first"; then
    fail "$name: first line on $stream is '$first'"
  elif [[ $code -ne 1 && -s $scratch/$other ]]; then
    fail "$name: also printed on $other: $(cat "$scratch/$other")"
  else
    echo "ok: $name (exit $status, $stream: $first)"
  fi
done

# Qt's own options reach Qt: with -platform offscreen the program runs without any display, and
# the options beside it are not taken for mistakes.
for args in "-platform offscreen" "--platform offscreen -style Fusion -reverse" \
  "-style=Fusion -platform offscreen -qwindowtitle Велтаро"; do
  read -ra argv <<<"$args"
  (unset DISPLAY; exec "$app" "${argv[@]}") >"$scratch/out" 2>&1 </dev/null &
  pid=$!
  running=yes
  for _ in $(seq 15); do
    sleep 0.1
    kill -0 "$pid" 2>/dev/null || { running=no; break; }
  done
  if [[ $running == yes ]]; then
    echo "ok: $args: running"
    kill "$pid"
    wait "$pid" 2>/dev/null
  else
    wait "$pid"
    fail "$args: ended with code $? at once: $(cat "$scratch/out")"
  fi
done

# Started with standard descriptors closed, or with its output going nowhere. Without
# XDG_RUNTIME_DIR Qt warns at start, on descriptor 2 whatever that is: once the X connection took
# a closed 2, the warning went into the X socket and some starts never showed a window. A start
# must show the main menu every time (the fault came and went, so the start is tried several
# times); --help and --version that cannot write must say so and fail.
# name | arguments | redirections | starts | exit code, or menu | first line on stderr (extended regex)
closed=(
  "version to a full device|--version|>/dev/full|1|1|^veltaro: не удалось вывести версию: на устройстве нет места$"
  "help to a closed stdout|--help|>&-|1|1|^veltaro: не удалось вывести справку: стандартный вывод закрыт$"
  "version to a closed stdout|--version|>&-|1|1|^veltaro: не удалось вывести версию: стандартный вывод закрыт$"
  "start with stderr closed||2>&-|5|menu|"
  "start with stdout and stderr closed||1>&- 2>&-|5|menu|"
  "start with all three closed||0<&- 1>&- 2>&-|5|menu|"
)
export DISPLAY=$live
unset XDG_RUNTIME_DIR
for row in "${closed[@]}"; do
  IFS='|' read -r name args redirect starts code pattern <<<"$row"
  read -ra argv <<<"$args"
  for run in $(seq "$starts"); do
    what=$name
    ((starts == 1)) || what="$name, start $run of $starts"
    # The redirections come from the table, after the ones that keep what the program says.
    (eval 'exec "$app" "${argv[@]}"' "$redirect") \
      >"$scratch/stdout" 2>"$scratch/stderr" </dev/null &
    pid=$!
    if [[ $code == menu ]]; then
      if wait_menu 20 "$pid" "$scratch/stderr" >/dev/null; then
        echo "ok: $what: main menu shown"
      else
        fail "$what: no main menu"
      fi
      stop "$pid"
      # The next start must not find this start's window while the server is still removing it.
      for _ in $(seq 50); do
        xdotool search --name "$menu_pattern" >/dev/null 2>&1 || break
        sleep 0.1
      done
      continue
    fi
    wait "$pid"
    status=$?
    first=$(head -n 1 "$scratch/stderr")
    if [[ $status -ne $code ]]; then
      fail "$what: exit code $status, not $code; printed: $(cat "$scratch/stderr")"
    elif ! grep -qE -- "$pattern" <<<"$first"; then
      fail "$what: first line on stderr is '$first'"
    else
      echo "ok: $what (exit $status, stderr: $first)"
    fi
  done
done

checks_done "all command-line cases passed"
