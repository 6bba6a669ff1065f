# shellcheck shell=bash
# shellcheck disable=SC2034 # what it sets is for the scripts that source it
# The shared part of every script and test script; sourced, never run:
#   source "$(dirname "$0")/lib.sh"              (from scripts/)
#   source "$(dirname "$0")/../scripts/lib.sh"   (from elsewhere)
# It gives: repo (the tree's top folder), a UTF-8 locale, in_c_locale, die/fail/skip/checks_done, at_exit,
# as_root and the apt helpers, start_xvfb, wait_window and wait_menu with the windows' titles, and
# new_wine_prefix. Sourced without arguments it sees the caller's, so that a script can tell the
# user which command to run again.

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The command the user typed, quoted for a shell: the first of our scripts names it, and the scripts
# it starts keep it, so that a message from deps.sh under run.sh says to run run.sh again.
if [[ -z ${VELTARO_TYPED:-} ]]; then
  VELTARO_TYPED=$(printf '%q ' "$0" "$@")
  export VELTARO_TYPED=${VELTARO_TYPED% }
fi

# A machine with no locale set gets a UTF-8 one: Russian text (the window titles the scripts
# search for, the messages they print) passes through intact.
[[ -n ${LC_ALL:-}${LC_CTYPE:-}${LANG:-} ]] || export LANG=C.UTF-8

# Runs a tool whose output a script reads in the C locale: a translated message («Имя DLL:» for
# "DLL Name:", apt's Russian hints) would match nothing the script looks for. What is meant for
# the user (our own messages, apt's errors shown as they come) keeps the user's language.
in_c_locale() { LC_ALL=C.UTF-8 LANGUAGE='' "$@"; }

# --- messages and ending -----------------------------------------------------------------------
die() {
  echo "${0##*/}: $*" >&2
  exit 1
}
# A test's check that failed: said and counted, and the test goes on; checks_done ends it.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
checks_done() {  # what to say when every check passed
  if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "$1"
}
# A test that cannot run here: CTest counts exit code 77 as skipped (SKIP_RETURN_CODE).
skip() {
  echo "SKIP: $*"
  exit 77
}

# Commands run when the script ends, however it ends, the last added first: a program is
# stopped before the display it draws on. The script's exit code is kept.
veltaro_at_exit=()
at_exit() {
  veltaro_at_exit=("$*" "${veltaro_at_exit[@]}")
  trap veltaro_run_at_exit EXIT
}
veltaro_run_at_exit() {
  local command
  for command in "${veltaro_at_exit[@]}"; do
    eval "$command" 2>/dev/null || true
  done
}
# Stops a process the script started, if it still runs, and waits for it.
stop() {  # pid...
  local pid
  for pid; do
    [[ -n $pid ]] || continue
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  return 0
}

# --- root and the package manager --------------------------------------------------------------
# Words quoted for a shell, blank-separated.
quoted_words() {
  local quoted
  quoted=$(printf '%q ' "$@")
  echo "${quoted% }"
}
# A text in single quotes, as any shell reads it back whole (blanks and apostrophes included).
single_quoted() {
  local q="'\''"
  printf "'%s'" "${1//\'/$q}"
}
# What a user without administrator rights is to run as root (a shell command) instead of the step
# that needs them; a script that does several such steps names the one command that does them all.
veltaro_root_command=
# Says how to run that as root with su -c, and then the command the user typed once more.
root_hint() {  # shell command
  echo "Выполните от имени root (su спросит пароль root):" >&2
  echo "  su -c $(single_quoted "$1")" >&2
  [[ $1 == "$VELTARO_TYPED" ]] || echo "а затем снова запустите: $VELTARO_TYPED" >&2
}
# Makes sure the script can act as root: it is root, or sudo lets it (asking the user's password
# once, with a prompt in Russian). Otherwise it says why not and how to do it with su -c, and ends
# the script. What sudo answers is read in the C locale.
veltaro_root_ok=
become_root() {  # shell command that needs root, for the hint (unless the script named one)
  [[ -z $veltaro_root_ok && $(id -u) -ne 0 ]] || return 0
  local reply=
  if ! command -v sudo >/dev/null; then
    echo "Нужны права администратора, а команды sudo на этом компьютере нет." >&2
  elif in_c_locale sudo -n true 2>/dev/null ||
    reply=$(in_c_locale sudo -p "[sudo] пароль пользователя %p: " -v 2>&1); then
    veltaro_root_ok=1
    return 0
  elif grep -q 'may not run sudo\|not in the sudoers\|not allowed to' <<<"$reply"; then
    echo "Нужны права администратора, а sudo не даёт их пользователю $(id -un)." >&2
  else
    echo "Нужны права администратора, а sudo их не дал (${reply##*$'\n'})." >&2
  fi
  root_hint "${veltaro_root_command:-$1}"
  exit 1
}
# Runs a command as root: directly when the script is root, else through sudo (see become_root).
as_root() {
  become_root "$(quoted_words "$@")"
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}
# apt-get as root, waiting for the package manager while another program (an update running in
# the background, a second terminal) holds it, up to VELTARO_APT_WAIT seconds (600). apt's errors
# are shown in the user's language once it ends, and kept in memory (no file to leave behind)
# to be read for the lock's path, which every language names.
apt_get() {
  local wait=${VELTARO_APT_WAIT:-600} errors status start=$SECONDS
  become_root "$(quoted_words apt-get "$@")"
  # DPkg::Lock::Timeout waits for dpkg's lock only: the package lists' lock (apt-get update)
  # fails at once, so that one is waited for here, within the same time.
  while :; do
    status=0
    { errors=$(as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$wait" \
      "$@" 2>&1 >&3 3>&-); } 3>&1 || status=$?
    ((status != 0)) && grep -q '/var/lib/apt/lists/lock' <<<"$errors" &&
      ((SECONDS - start < wait)) || break
    sleep 1
  done
  [[ -z $errors ]] || printf '%s\n' "$errors" >&2
  if ((status != 0)) && grep -q '/var/lib/\(dpkg\|apt/lists\)/lock' <<<"$errors"; then
    local waited="$((wait / 60)) мин"
    ((wait >= 60)) || waited="$wait с"
    echo "Менеджер пакетов занят другой программой (например, обновлением системы) дольше" \
      "$waited. Дождитесь её окончания и запустите снова: $VELTARO_TYPED" >&2
  fi
  return "$status"
}
apt_update() { apt_get update -qq; }
apt_install() {  # package...
  apt_get install -y -qq --no-install-recommends "$@" >/dev/null
}
# What installing the packages would bring, by apt's own simulation with the lists it has now:
# prints "packages, MB to download, MB on disk"; fails when apt cannot install them from those lists
# (none yet, or a package unknown to them). Needs no root.
apt_plan() {  # package...
  local simulated names download disk
  simulated=$(in_c_locale apt-get -s -q --no-install-recommends install "$@" 2>/dev/null) || return 1
  names=$(sed -n 's/^Inst \([^ ]*\) .*/\1/p' <<<"$simulated")
  [[ -n $names ]] || return 1
  download=$(in_c_locale apt-get --print-uris -qq --no-install-recommends install "$@" 2>/dev/null |
    in_c_locale awk '{ s += $3 } END { printf "%d", (s + 999999) / 1e6 }') || return 1
  # shellcheck disable=SC2086 # one name a word
  disk=$(in_c_locale apt-cache show --no-all-versions $names 2>/dev/null |
    in_c_locale awk '/^Installed-Size:/ { s += $2 } END { printf "%d", (s + 1023) / 1024 }')
  echo "$(wc -l <<<"$names") $download $disk"
}
# Installs those of the named Debian packages that the machine lacks, the package lists updated
# first. Before any password is asked it says what is missing and that administrator rights are
# needed; once the lists are current, how many packages come and how much is downloaded.
install_missing() {  # package...
  local missing=() arches=() p arch plan count download disk setup=
  for p; do
    [[ $(in_c_locale dpkg-query -W -f='${Status}' "$p" 2>/dev/null) == "install ok installed" ]] ||
      missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  # A package of another architecture (wine32:i386) needs that architecture added first.
  for arch in $(printf '%s\n' "${missing[@]}" | sed -n 's/.*:\([a-z0-9]*\)$/\1/p' | sort -u); do
    in_c_locale dpkg --print-foreign-architectures | grep -qx "$arch" || arches+=("$arch")
  done
  echo "Не хватает пакетов Debian (${#missing[@]}): ${missing[*]}" >&2
  if plan=$(apt_plan "${missing[@]}"); then
    read -r count download disk <<<"$plan"
    echo "С зависимостями это пакетов: $count, загрузка около $download МБ, на диске около" \
      "$disk МБ (по нынешним спискам пакетов)." >&2
  fi
  if [[ $(id -u) -ne 0 ]]; then
    echo "Чтобы обновить списки пакетов (apt-get update) и установить их, нужны права" \
      "администратора." >&2
    for arch in "${arches[@]}"; do setup+="dpkg --add-architecture $arch && "; done
    setup+="apt-get update && apt-get install --no-install-recommends $(quoted_words "${missing[@]}")"
    become_root "$setup"
  fi
  for arch in "${arches[@]}"; do as_root dpkg --add-architecture "$arch"; done
  echo "Обновляются списки пакетов." >&2
  apt_update
  if plan=$(apt_plan "${missing[@]}"); then
    read -r count download disk <<<"$plan"
    echo "Устанавливаются пакеты ($count): загрузка около $download МБ, на диске около $disk МБ." >&2
  fi
  apt_install "${missing[@]}"
}

# --- build folders -----------------------------------------------------------------------------
# A build folder whose cache holds another value of the variable (a Qt built anew, with other
# options or another compiler) is configured anew: CMake would go on with what it cached.
configure_anew_unless() {  # build folder, cache variable, value
  local cache=$1/CMakeCache.txt
  if [[ -f $cache ]] && ! grep -qx "$2:[A-Z]*=$3" "$cache"; then
    echo "$2 is $3 now: configuring $1 anew"
    rm -rf "$cache" "$1/CMakeFiles"
  fi
}

# --- steps side by side -------------------------------------------------------------------------
# Starts a command in the background, in a session of its own so that it stops, whole, with this
# script, its output kept in a file; beside_wait waits for it and shows that output. Steps that
# mostly wait on programs (under Wine, in virtual displays, in clean systems) leave cores idle
# that a step beside them can use.
# With --idle, the step gets only what the others leave: the lowest priority, for its session as
# well (a session is a scheduling group of its own, which gets an equal share of the cores
# whatever its processes' nice values).
beside() {  # [--idle] log file, command...
  local idle=()
  if [[ $1 == --idle ]]; then
    idle=(bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null || true; exec nice -n 19 "$@"' idle)
    shift
  fi
  local log=$1
  shift
  setsid "${idle[@]}" "$@" >"$log" 2>&1 &
  beside_pid=$!
  at_exit "kill -- -$beside_pid"
}
beside_wait() {  # pid, log file, what the step is
  local status=0
  wait "$1" || status=$?
  cat "$2"
  ((status == 0)) || die "$3 failed (exit code $status)"
}

# --- clean Debian systems ------------------------------------------------------------------------
# A scratch folder for clean systems, in scratch, and the list of what is mounted inside them, in
# mounted (each caller adds its mounts): when the script ends, however it ends, the mounts are
# undone and the folder removed, but never while something is still mounted there (/dev inside a
# clean system is the machine's own).
clean_scratch() {  # name
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/veltaro-$1.XXXXXX")
  mounted=()
  at_exit veltaro_clean_scratch
  trap 'exit 1' INT TERM
}
veltaro_clean_scratch() {
  local m
  for m in "${mounted[@]}"; do mountpoint -q "$m" && umount "$m"; done
  for m in "${mounted[@]}"; do
    if mountpoint -q "$m"; then
      echo "left $scratch in place: $m is still mounted" >&2
      return
    fi
  done
  rm -rf --one-file-system "$scratch"
}
# Unpacks a clean Debian base system (mmdebstrap's minbase: what every Debian machine has, with the
# packages named, if any) of the release named into the folder. Each is made once and kept as a
# tarball in the cache (${VELTARO_CACHE:-~/.cache/veltaro}/debian-<codename>-minbase.tar, or
# -minbase+<key>.tar keyed by the packages); a lock makes a second caller wait rather than make it
# twice. Needs root and mmdebstrap; the system has no package lists yet.
debian_base() {  # codename, folder, [package...]
  local codename=$1 folder=$2 cache=${VELTARO_CACHE:-$HOME/.cache/veltaro}
  local mirror=${VELTARO_DEBIAN_MIRROR:-http://deb.debian.org/debian}
  local tarball=$cache/debian-$codename-minbase.tar include=()
  shift 2
  if (($#)); then
    tarball=$cache/debian-$codename-minbase+$(sha256sum <<<"$*" | cut -c1-12).tar
    include=(--include="$(IFS=, && echo "$*")")
  fi
  mkdir -p "$cache" "$folder"
  (
    flock 9
    [[ -s $tarball ]] && exit 0
    if ! (veltaro_only_standard_fds mmdebstrap --variant=minbase "${include[@]}" --format=tar \
      "$codename" "$tarball.part" "$mirror") >"$tarball.log" 2>&1; then
      tail -n 5 "$tarball.log" >&2
      rm -f "$tarball.part" "$tarball.log"
      exit 1
    fi
    mv "$tarball.part" "$tarball" && rm -f "$tarball.log"
  ) 9>"$tarball.lock" || return 1
  # A system's root is open to its users, whatever the folder was made with.
  tar -C "$folder" -xf "$tarball" && chmod 755 "$folder"
}
# Runs the command with only descriptors 0 to 2 open: mmdebstrap hands apt the first free one
# above them for a shell that, as dash, reads only one digit (Debian 13's fails on a «>&11»).
veltaro_only_standard_fds() {  # command...
  local fd
  for fd in /proc/"$BASHPID"/fd/*; do
    fd=${fd##*/}
    ((fd <= 2)) || eval "exec $fd>&-"
  done
  exec "$@"
}
# Where a clean system of the release with the named package lists (build, the default, or more,
# as scripts/deps.sh takes them) is kept, keyed by the lists' contents:
# `tests/debian_release.sh system <codename> [list...]` makes it once.
debian_build_image() {  # codename, [list...]
  local codename=$1 key name
  shift
  (($#)) || set -- build
  key=$(cd "$repo/scripts/packages" && cat "${@/%/.txt}" | sha256sum | cut -c1-12)
  name=$(IFS=+ && echo "$*")
  echo "${VELTARO_CACHE:-$HOME/.cache/veltaro}/debian-$codename-$name-$key.tar"
}

# What an offline folder for the release is gathered from: the package built here installs on this
# release and later ones; for an earlier release, the tree, built anew inside that release's
# clean system (packaging/gather-offline.sh).
offline_package() {  # release's number, package built here
  local host
  host=$(sed -n 's/^VERSION_ID=//p' /etc/os-release | tr -d '"')
  if ((${host:-0} <= $1)); then echo "$2"; else echo "$repo"; fi
}

# --- Debian 12 as the builder ----------------------------------------------------------------
# The Windows programs, their Qt and the self-contained tarball are made on Debian 12 whatever the
# host: a later release's compiler, C library and Qt source would make other programs than the
# ones tried (newer symbol versions than the floor, another Qt). builds_here says whether this
# machine is that builder: Debian 12 is, unless VELTARO_BUILDER=debian12 sends the build to the
# clean system there too; VELTARO_BUILDER=here builds on this machine whatever it is (as the
# clean system itself does).
builds_here() {
  case ${VELTARO_BUILDER:-} in
    here) return 0 ;;
    debian12) return 1 ;;
    "") [[ $(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release | tr -d '"') == bookworm ]] ;;
    *) die "VELTARO_BUILDER is '$VELTARO_BUILDER'; values: debian12, here" ;;
  esac
}
# Runs a command of the tree as root inside a clean Debian 12 system with the named package lists
# (tests/debian_release.sh makes it once and keeps it), the tree and the cache folder bound at
# their own paths, so that what it builds lands here and a Qt built inside is kept. The mounts
# live in a mount namespace of their own: they go with the command, and removing the copy of
# the system afterwards can never reach into the tree, the cache or /dev.
in_debian12() {  # lists (comma-separated), command...
  local lists=$1 cache=${VELTARO_CACHE:-$HOME/.cache/veltaro} image work status=0 epoch
  shift
  if [[ $(id -u) -ne 0 ]]; then
    echo "Это собирается в чистой системе Debian 12 (chroot): нужны права администратора." >&2
    root_hint "$VELTARO_TYPED"
    exit 1
  fi
  install_missing mmdebstrap
  # shellcheck disable=SC2086 # one list a word
  "$repo/tests/debian_release.sh" system bookworm ${lists//,/ } >&2 ||
    die "no clean Debian 12 system to build in"
  # shellcheck disable=SC2086
  image=$(debian_build_image bookworm ${lists//,/ })
  mkdir -p "$cache"
  # On disk: the system is about 4 GB, and Debian 13 keeps /tmp in memory.
  work=$(mktemp -d /var/tmp/veltaro-debian12.XXXXXX)
  at_exit "rm -rf --one-file-system $(printf %q "$work")"
  mkdir "$work/root" && tar -C "$work/root" -xf "$image" || die "cannot unpack $image"
  mkdir -p "$work/root$cache" "$work/root$repo"
  cp /etc/resolv.conf "$work/root/etc/resolv.conf"
  # The tree inside has no git: the packages' time stamps come from this checkout's commit.
  epoch=${SOURCE_DATE_EPOCH:-$(git -C "$repo" log -1 --format=%ct 2>/dev/null || true)}
  unshare --mount --propagation private bash -c '
    root=$1 cache=$2 tree=$3
    shift 3
    mount -t proc proc "$root/proc" && mount -t sysfs sysfs "$root/sys" &&
      mount --bind /dev "$root/dev" && mount --bind /dev/pts "$root/dev/pts" &&
      mount -t tmpfs tmpfs "$root/dev/shm" && mount --bind "$cache" "$root$cache" &&
      mount --bind "$tree" "$root$tree" || exit 1
    exec chroot "$root" "$@"' debian12 "$work/root" "$cache" "$repo" \
    env -i HOME=/root PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin LANG=ru_RU.UTF-8 \
    TERM=dumb VELTARO_BUILDER=here VELTARO_CACHE="$cache" VELTARO_TYPED="$VELTARO_TYPED" \
    ${VELTARO_JOBS:+VELTARO_JOBS="$VELTARO_JOBS"} ${epoch:+SOURCE_DATE_EPOCH="$epoch"} \
    bash -c 'cd "$0" && exec "$@"' "$repo" "$@" || status=$?
  rm -rf --one-file-system "$work"
  return "$status"
}

# --- a virtual display -------------------------------------------------------------------------
# Starts Xvfb on a free display, exports DISPLAY and sets xvfb_pid; the server stops when the
# script ends. Returns 1 if it did not start within 20 s.
start_xvfb() {
  # -noreset: by default the server resets when its last client leaves, and a program started
  # during the reset cannot connect (a test that starts the program twice failed that way).
  exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null)
  xvfb_pid=$!
  at_exit stop "$xvfb_pid"
  local display
  if ! read -r -t 20 -u 3 display; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$display"
}

# The windows' titles, as the program's tables give them.
menu_title='Лабораторный практикум. 7 класс.'
menu_pattern='^Лабораторный практикум\. 7 класс\.$'
lab_title() { echo "Лабораторная работа №$1"; }  # lab number
lab_pattern() { echo "^$(lab_title "$1")\$"; }

# Waits until a visible X window whose title matches the pattern exists, and prints its id.
# Given the program's pid, it stops as soon as the program has exited, prints what the program
# said (from the file) and fails.
# Polls instead of xdotool's --sync: a window that vanishes while it is being searched (the
# program hides and shows windows as the pupil moves between them) makes one search fail.
wait_window() {  # title pattern, [seconds (20), [program's pid, [file of its output]]]
  local pattern=$1 tries=$((${2:-20} * 10)) pid=${3:-} output=${4:-} id
  for _ in $(seq "$tries"); do
    id=$(in_c_locale xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
    if [[ -n $id ]]; then
      echo "$id"
      return 0
    fi
    if [[ -n $pid ]] && ! kill -0 "$pid" 2>/dev/null; then
      echo "the program ended before a window matching $pattern appeared" >&2
      [[ -n $output && -s $output ]] && cat "$output" >&2
      return 1
    fi
    sleep 0.1
  done
  return 1
}
wait_menu() { wait_window "$menu_pattern" "$@"; }  # [seconds, [pid, [output]]]

# Saves a picture of the X window once it has drawn: two captures in a row the same, and more
# than one colour (a window just mapped is still blank). Fails after the seconds given.
same_picture() {  # picture, picture
  [[ -f $1 && -f $2 && $(in_c_locale compare -metric AE "$1" "$2" null: 2>&1) == 0 ]]
}
settled_picture() {  # X window, picture file, [seconds (20)]
  local deadline=$((SECONDS + ${3:-20})) previous=$2.previous.png
  rm -f "$previous"
  while ((SECONDS < deadline)); do
    in_c_locale import -window "$1" "$2" 2>/dev/null || break
    if same_picture "$2" "$previous" && (($(in_c_locale identify -format %k "$2") > 1)); then
      rm -f "$previous"
      return 0
    fi
    cp "$2" "$previous"
    sleep 0.1
  done
  rm -f "$previous"
  return 1
}
# Runs the command every 0.1 s until it succeeds, for up to the seconds given; fails after.
wait_until() {  # seconds, command...
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}
# Waits until the window manager has made the X window the active one: placed, framed and given
# the keyboard, so that a click lands where the window's places say and keys reach it.
wait_focused() {  # X window id, [seconds (20)]
  wait_until "${2:-20}" veltaro_focused "$1"
}
veltaro_focused() { [[ $(in_c_locale xdotool getactivewindow 2>/dev/null) == "$1" ]]; }
# Waits until the X window is no longer shown (unmapped or destroyed).
wait_gone() {  # X window id, [seconds (20)]
  wait_until "${2:-20}" veltaro_gone "$1"
}
veltaro_gone() {
  ! in_c_locale xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}
# Waits until the X window holds the X input focus. Where no window manager runs, Qt gives its
# window the focus itself when it is clicked; keys sent before that may reach no box of it.
wait_input_focus() {  # X window id, [seconds (20)]
  wait_until "${2:-20}" veltaro_input_focus "$1"
}
veltaro_input_focus() { [[ $(in_c_locale xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }
# Runs the command that makes a program copy a text, and prints the text once it is in the
# clipboard. The clipboard first holds a text no program shows (xclip keeps it until the program
# takes the clipboard over), so that the program's text is seen arriving, not an older one. Fails,
# saying what did not happen, if the clipboard cannot be marked or nothing comes in the seconds.
copied_by() {  # seconds, command...
  local seconds=$1 marker status=0
  shift
  printf %s "$veltaro_no_text" | in_c_locale xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
  marker=$!
  if ! wait_until 10 veltaro_clipboard_is "$veltaro_no_text"; then
    stop "$marker"
    echo "the clipboard could not be marked" >&2
    return 1
  fi
  "$@"
  if wait_until "$seconds" veltaro_clipboard_is_not "$veltaro_no_text"; then
    veltaro_clipboard
  else
    echo "nothing came to the clipboard in $seconds s after: $*" >&2
    status=1
  fi
  stop "$marker"
  return "$status"
}
veltaro_no_text='(в буфере ничего не скопировано)'
veltaro_clipboard() { in_c_locale xclip -o -selection clipboard 2>/dev/null; }
veltaro_clipboard_is() { [[ $(veltaro_clipboard) == "$1" ]]; }
veltaro_clipboard_is_not() { ! veltaro_clipboard_is "$1"; }

# Where a window's controls are, as the program lays out its table: read from the screenshot
# tool's --places (places_tool holds the command, e.g. (build/release/tools/veltaro_screenshots)
# or (wine .../veltaro_screenshots.exe)), and kept per window in places["window control"] as
# "left top width height" in pixels from the client area's top-left.
declare -A places=()
places_tool=()
read_places() {  # table window's name (Frm1, Flr1 ...)
  local name left top width height
  while read -r name left top width height; do
    places["$1 $name"]="$left $top $width $height"
  done < <("${places_tool[@]}" --places "$1" 2>/dev/null | tr -d '\r')
  [[ -n ${places["$1 client"]:-} ]] || die "${places_tool[*]} --places $1 told nothing"
}
# A control's centre in the X window that shows the table's window, counted from the X window's
# top-left: what the X window holds above the client area (the menu bar) is measured there.
# Call read_places first in the script itself: a command substitution keeps nothing it reads.
control_point() {  # X window id, table window's name, control's name
  [[ -n ${places["$2 client"]:-} ]] || read_places "$2"
  local left top width height client_height x_height
  read -r left top width height <<<"${places["$2 $3"]:?no control $3 in $2}"
  read -r _ _ _ client_height <<<"${places["$2 client"]}"
  x_height=$(in_c_locale xwininfo -id "$1" | sed -n 's/^ *Height: //p')
  echo $((left + width / 2)) $((top + height / 2 + x_height - client_height))
}

# --- Wine --------------------------------------------------------------------------------------
# A virtual display for programs under Wine, with a window manager (without one, Wine takes
# seconds over every window it shows), and none of this machine's fonts: Windows has neither P052
# nor Liberation Sans, so the windows can only be drawn in the faces built into the program.
start_wine_display() {  # folder for the font configuration
  start_xvfb
  openbox >/dev/null 2>&1 &
  at_exit stop $!
  # A window mapped before the window manager runs is neither placed nor given the keyboard.
  wait_until 20 veltaro_window_manager_runs || die "the window manager (openbox) did not start"
  printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' \
    "$1/fontconfig-cache" >"$1/fonts.conf"
  export FONTCONFIG_FILE=$1/fonts.conf
}
# A window manager that runs names its check window on the root window.
veltaro_window_manager_runs() {
  in_c_locale xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Makes a fresh Wine prefix in the folder and exports WINEPREFIX. Wine stays quiet, needs no
# .NET or browser of its own, and writes no menu entries into the user's ~/.local; the prefix's
# server is stopped when the script ends. Given a Windows version as Wine names it (win7, win10),
# the prefix plays that one; by default, Wine's own choice. Given win32 as well, the prefix is a
# 32-bit Windows (Wine's i386 part, wine32), else a 64-bit one.
new_wine_prefix() {  # folder, [Windows version, [win32|win64]]
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export WINEPREFIX=$1 WINEARCH=${3:-win64}
  at_exit "WINEPREFIX='$1' wineserver -k"
  wineboot -i >/dev/null 2>&1
  wineserver -w
  if [[ -n ${2:-} ]]; then
    wine winecfg -v "$2" >/dev/null 2>&1
    wineserver -w
  fi
}
