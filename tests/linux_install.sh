#!/usr/bin/env bash
# The self-contained build's install.sh and uninstall.sh for one user, each case in a fresh fake
# home with a small stand-in of the build's folder (the scripts, a stand-in program, icon, menu
# entry): what the teacher keeps there or plants in its way is neither replaced nor written
# through nor removed, a home with a space and a data folder with & | " $ ` \ % get a menu entry
# that starts the program (and an action that starts it through the launcher), a line break is
# refused, a folder one cannot write in stops it before anything is copied, a copy failing half
# way is taken back, installing again replaces our own installation, and after uninstall.sh the
# home is as it was before. The cases that need a user who cannot write everywhere run as nobody
# when the test runs as root. Then the launcher's C library check, read from the library's file
# names, in a table of its own.
#   linux_install.sh [<folder holding install.sh, uninstall.sh, launcher.sh, needs.sh, ПРОЧТИТЕ.txt>]
set -uo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
scripts=${1:-$repo/packaging/linux-portable}
for file in install.sh uninstall.sh launcher.sh needs.sh ПРОЧТИТЕ.txt; do
  [[ -f $scripts/$file ]] || die "no $scripts/$file"
done
if [[ $(id -u) -eq 0 ]]; then
  command -v setpriv >/dev/null || skip "running as root, and setpriv to run as another user is missing"
fi
menu_name=$(sed -n 's/^set(VELTARO_MENU_NAME "\(.*\)")$/\1/p' "$repo/CMakeLists.txt")
[[ -n $menu_name ]] || die "no VELTARO_MENU_NAME in CMakeLists.txt"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/veltaro-install.XXXXXX")
at_exit "chmod -R u+rwX '$scratch'; rm -rf '$scratch'"
chmod 755 "$scratch"

# The folder as the tarball holds it, with a program that says it was started.
fixture=$scratch/fixture
mkdir -p "$fixture/bin"
cp "$scripts/install.sh" "$scripts/uninstall.sh" "$scripts/needs.sh" "$scripts/ПРОЧТИТЕ.txt" "$fixture/"
cp "$scripts/launcher.sh" "$fixture/veltaro"
printf '#!/bin/sh\necho "stand-in started: $*"\n' >"$fixture/bin/veltaro"
chmod 755 "$fixture/install.sh" "$fixture/uninstall.sh" "$fixture/veltaro" "$fixture/bin/veltaro"
echo "licences" >"$fixture/LICENSE.txt"
cp "$repo/packaging/icons/256x256/veltaro.png" "$fixture/"
sed "s/@VELTARO_MENU_NAME@/$menu_name/" "$repo/packaging/ru.veltaro.veltaro.desktop.in" \
  >"$fixture/ru.veltaro.veltaro.desktop"
chmod -R go+rX "$fixture"

# Every path under a folder with its type, mode, owner and link target, and every file's
# checksum.
snapshot() {
  (cd "$1" && find . -printf '%y %m %u %p -> %l\n' | LC_ALL=C sort &&
    find . -type f -exec cksum {} + | LC_ALL=C sort)
}

# The arguments a desktop entry's Exec value gives, one a line: first the value's own escapes
# (\s \n \t \r \\) are undone, then its quoting (inside double quotes \ escapes " ` $ \; outside
# them a reserved character is an error) and %% is a %. Fails on what the entry may not hold.
reserved=$' \t\n"\'\\><~|&;$*?#()`'
exec_arguments() {
  local value=$1 text="" c i=0 quoted=no arg="" have=no
  while ((i < ${#value})); do
    c=${value:i:1}
    i=$((i + 1))
    if [[ $c == '\' ]]; then
      c=${value:i:1}
      i=$((i + 1))
      case $c in
        s) c=' ' ;;
        n) c=$'\n' ;;
        t) c=$'\t' ;;
        r) c=$'\r' ;;
        '\') ;;
        *) return 1 ;;
      esac
    fi
    text+=$c
  done
  i=0
  while ((i < ${#text})); do
    c=${text:i:1}
    i=$((i + 1))
    if [[ $c == % ]]; then
      [[ ${text:i:1} == % ]] || return 1
      i=$((i + 1))
      arg+=%
      have=yes
    elif [[ $quoted == yes ]]; then
      case $c in
        '"') quoted=no ;;
        '\')
          c=${text:i:1}
          i=$((i + 1))
          [[ $c == [\"\`\$\\] ]] || return 1
          arg+=$c
          ;;
        *) arg+=$c ;;
      esac
    elif [[ $c == ' ' ]]; then
      [[ $have == no ]] || printf '%s\n' "$arg"
      arg="" have=no
    elif [[ $c == '"' ]]; then
      quoted=yes have=yes
    elif [[ $reserved == *"$c"* ]]; then
      return 1
    else
      arg+=$c have=yes
    fi
  done
  [[ $quoted == no ]] || return 1
  [[ $have == no ]] || printf '%s\n' "$arg"
}
# A value in one group of the entry, as written (the last if written twice).
entry_value() {  # entry group key
  awk -v group="[$2]" -v key="$3=" '
    /^\[/ { inside = $0 == group; next }
    inside && index($0, key) == 1 { value = substr($0, length(key) + 1) }
    END { printf "%s", value }' "$1"
}

# --- what the teacher has or does: set-ups before the install, changes after it ----------------
# A change after the install prints the teacher's path that uninstall must leave and name.
note_in_folder() { mkdir -p "$folder" && echo "teacher's notes" >"$folder/notes.txt"; }
readme_in_folder() { mkdir -p "$folder" && echo "teacher's own text" >"$folder/ПРОЧТИТЕ.txt"; }
own_command() {
  mkdir -p "$home/.local/bin" && printf '#!/bin/sh\necho teacher\n' >"$command" && chmod 755 "$command"
}
link_at_entry() {
  mkdir -p "$(dirname "$entry")" && echo "teacher's notes" >"$home/notes.txt" &&
    ln -s "$home/notes.txt" "$entry"
}
link_at_command() { mkdir -p "$home/tools" "$home/.local/bin" && ln -s "$home/tools" "$command"; }
bin_read_only() { mkdir -p "$data" "$home/.local/bin" && chmod 555 "$home/.local/bin"; }
unreadable_file() {
  src=$dir/fixture
  cp -a "$fixture" "$src" && chmod 000 "$src/LICENSE.txt"
}
# A program the loader cannot start prints the loader's message and ends with 127.
loader_says() {
  src=$dir/fixture
  cp -a "$fixture" "$src" &&
    printf '#!/bin/sh\ncat >&2 <<"EOF"\n%s: %s\nEOF\nexit 127\n' "$src/bin/veltaro" "$1" >"$src/bin/veltaro"
}
old_c_library() {
  loader_says "/lib/x86_64-linux-gnu/libc.so.6: version \`GLIBC_2.28' not found (required by $dir/fixture/bin/veltaro)"
}
no_icccm() {
  loader_says "error while loading shared libraries: libxcb-icccm.so.4: cannot open shared object file: No such file or directory"
}
# Copied from a stick that keeps no modes: the programs are not executable, the notes are.
modes_lost() {
  src=$dir/fixture
  cp -a "$fixture" "$src" && chmod 644 "$src/veltaro" "$src/bin/veltaro" &&
    chmod 755 "$src/ПРОЧТИТЕ.txt"
}
note_after() {
  echo "teacher's notes" >"$folder/notes.txt" && echo "$folder/notes.txt"
}
edit_ours() { echo "teacher's edit" >>"$folder/ПРОЧТИТЕ.txt" && echo "$folder/ПРОЧТИТЕ.txt"; }

# Runs install.sh or uninstall.sh of the case's folder as the case's user, in its home.
run() {  # script; the output in $dir/out, $dir/err
  local as=()
  [[ $who == nobody && $(id -u) -eq 0 ]] && as=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
  local environment=(HOME="$home")
  if [[ $data_kind == unset ]]; then environment=(-u XDG_DATA_HOME "${environment[@]}")
  else environment+=(XDG_DATA_HOME="$data"); fi
  (cd "$dir" && "${as[@]}" env "${environment[@]}" "$src/$1" --user) >"$dir/out" 2>"$dir/err"
}
said() { cat "$dir/out" "$dir/err"; }

# The menu entry starts the program itself from where it now is; its action and the command
# start it through the launcher.
check_installed() {  # what
  local exec arguments icon group wanted started=()
  grep -q "^Программа «Велтаро» установлена для пользователя .*Запускайте её из списка приложений" "$dir/out" ||
    fail "$name: $1: install.sh said: $(said)"
  if [[ ! -f $entry || -L $entry ]]; then
    fail "$name: $1: no menu entry $entry"
    return
  fi
  [[ $(entry_value "$entry" "Desktop Entry" Actions) == "check;" ]] ||
    fail "$name: $1: the entry's Actions are '$(entry_value "$entry" "Desktop Entry" Actions)', not check;"
  for group in "Desktop Entry" "Desktop Action check"; do
    wanted=$folder/bin/veltaro
    [[ $group == "Desktop Entry" ]] || wanted=$folder/veltaro
    exec=$(entry_value "$entry" "$group" Exec)
    arguments=$(exec_arguments "$exec") || fail "$name: $1: [$group] Exec cannot be read: $exec"
    [[ $arguments == "$wanted" ]] || fail "$name: $1: [$group] Exec $exec gives '$arguments', not $wanted"
    started+=("$arguments")
  done
  # Whatever modes the copy from which it was installed had.
  [[ $(stat -c %a "$folder/bin/veltaro" "$folder/veltaro" "$folder/ПРОЧТИТЕ.txt") == $'755\n755\n644' ]] ||
    fail "$name: $1: installed with modes $(stat -c '%a %n' "$folder/bin/veltaro" "$folder/veltaro" "$folder/ПРОЧТИТЕ.txt")"
  icon=$(entry_value "$entry" "Desktop Entry" Icon)
  [[ ${icon//\\\\/\\} == "$folder/veltaro.png" && -f $folder/veltaro.png ]] ||
    fail "$name: $1: the entry's Icon $icon is not $folder/veltaro.png"
  if command -v desktop-file-validate >/dev/null; then
    local problems
    problems=$(in_c_locale desktop-file-validate "$entry" 2>&1) && [[ -z $problems ]] ||
      fail "$name: $1: desktop-file-validate: $problems"
  fi
  for arguments in "${started[@]}"; do
    [[ $("$arguments" first 2>&1) == "stand-in started: first" ]] ||
      fail "$name: $1: the entry's $arguments did not start the program: $("$arguments" 2>&1)"
  done
  [[ -L $command && $("$command" second 2>&1) == "stand-in started: second" ]] ||
    fail "$name: $1: the command $command did not start the program"
}

cases=0
while read -r name home_kind data_kind who setup change again outcome says; do
  [[ -z $name || $name == \#* ]] && continue
  cases=$((cases + 1))
  dir=$scratch/case-$cases
  mkdir "$dir" && chmod 755 "$dir"
  src=$fixture
  case $home_kind in
    plain) home=$dir/teacher ;;
    space) home="$dir/учитель физики" ;;
  esac
  mkdir "$home"
  case $data_kind in
    unset) data=$home/.local/share ;;
    odd) data="$home/данные & | \" \$ \` \\ % 1" ;;
    newline) data="$home/data"$'\n'"more" ;;
  esac
  folder=$data/veltaro
  entry=$data/applications/ru.veltaro.veltaro.desktop
  command=$home/.local/bin/veltaro
  [[ $setup == - ]] || $setup || die "$name: cannot set up the case"
  [[ $who == nobody && $(id -u) -eq 0 ]] && chown -R 65534:65534 "$home"
  before=$(snapshot "$home")

  run install.sh
  rc=$?
  if [[ $outcome != installs ]]; then
    # Refused before anything, or taken back: the home as it was, and why in Russian.
    case $says in
      readme) wanted="«$folder/ПРОЧТИТЕ.txt» уже есть" ;;
      command) wanted="«$command»" ;;
      entry) wanted="«$entry» — ссылка" ;;
      newline) wanted="перевод строки" ;;
      bin) wanted="нет прав на запись в папку «$home/.local/bin»" ;;
      license) wanted="не удалось скопировать $src/LICENSE.txt" ;;
      glibc) wanted="нужна библиотека C (GNU C Library, glibc) версии 2.28 или новее" ;;
      icccm) wanted="libxcb-icccm.so.4 — из пакета libxcb-icccm4" ;;
    esac
    case $outcome in
      refuses) sentence="Установка остановлена, ничего не изменено: " ;;
      fails) sentence="Установка не удалась: " ;;
    esac
    ((rc != 0)) || fail "$name: install.sh ended with 0: $(said)"
    grep -qF "$sentence" "$dir/err" && grep -qF "$wanted" "$dir/err" ||
      fail "$name: install.sh did not say «$sentence…$wanted»: $(said)"
    [[ $(snapshot "$home") == "$before" ]] ||
      fail "$name: the failed install.sh changed the home: $(diff <(echo "$before") <(snapshot "$home") | head -n 20)"
    told=$(<"$dir/err")
    run uninstall.sh
    rc=$?
    ((rc != 0)) && grep -q "не установлена для пользователя .*: удалять нечего" "$dir/err" ||
      fail "$name: uninstall.sh after a failed install ended with $rc: $(said)"
    [[ $(snapshot "$home") == "$before" ]] || fail "$name: uninstall.sh changed the home"
    echo "$name: changed nothing; install.sh said: $told"
    continue
  fi

  ((rc == 0)) || fail "$name: install.sh ended with $rc: $(said)"
  check_installed "installed"
  teachers=""
  [[ $change == - ]] || teachers=$($change) || die "$name: cannot change the installation"
  if [[ $again == yes ]]; then
    run install.sh
    rc=$?
    ((rc == 0)) && grep -q "^Прежняя установка заменена" "$dir/out" ||
      fail "$name: install.sh again ended with $rc: $(said)"
    check_installed "installed again"
  fi
  run uninstall.sh
  rc=$?
  ((rc == 0)) && grep -q "^Программа «Велтаро» удалена (для пользователя " "$dir/out" ||
    fail "$name: uninstall.sh ended with $rc: $(said)"
  # The teacher's file stays, and uninstall.sh says so; then it goes, with the folders it kept.
  if [[ -n $teachers ]]; then
    [[ -f $teachers ]] && grep -q "teacher's" "$teachers" || fail "$name: uninstall.sh removed $teachers"
    grep -qF -e "  $teachers — " -e "  $(dirname "$teachers") — " "$dir/out" ||
      fail "$name: uninstall.sh did not say it left $teachers: $(said)"
    rm -f "$teachers"
    kept=$(dirname "$teachers")
    while [[ $kept != "$home" ]] && rmdir "$kept" 2>/dev/null; do kept=$(dirname "$kept"); done
  fi
  after=$(snapshot "$home")
  [[ $after == "$before" ]] ||
    fail "$name: after uninstall.sh the home differs: $(diff <(echo "$before") <(echo "$after") | head -n 20)"
  echo "$name: installed, started from the menu entry and the command, uninstalled"
done <<'EOF'
# case            home   data     who     set-up before    change after  again  outcome   says
note-before       plain  unset    self    note_in_folder   -             no     installs  -
note-after        plain  unset    self    -                note_after    no     installs  -
edited-after      plain  unset    self    -                edit_ours     no     installs  -
same-name         plain  unset    self    readme_in_folder -             no     refuses   readme
own-command       plain  unset    self    own_command      -             no     refuses   command
link-at-entry     plain  unset    self    link_at_entry    -             no     refuses   entry
link-at-command   plain  unset    self    link_at_command  -             no     refuses   command
space-in-home     space  unset    self    -                -             no     installs  -
odd-data-folder   plain  odd      self    -                -             no     installs  -
newline-in-data   plain  newline  self    -                -             no     refuses   newline
read-only-bin     plain  unset    nobody  bin_read_only    -             no     refuses   bin
copy-fails        plain  unset    nobody  unreadable_file  -             no     fails     license
again-over-ours   plain  unset    self    -                note_after    yes    installs  -
old-c-library     plain  unset    self    old_c_library    -             no     refuses   glibc
missing-library   plain  unset    self    no_icccm         -             no     refuses   icccm
modes-lost        plain  unset    self    modes_lost       -             no     installs  -
EOF

# The launcher's C library check, in a copy that looks in two folders of the case's own: libc.so.6
# there as the file itself (glibc 2.34 and newer), as a link to libc-<version>.so (older ones) or
# to a file elsewhere, and what getconf says, which the launcher asks only when the file names do
# not show the library new enough (so a getconf that says too old is not heard when they do).
launchers=0
while read -r name where libc beside says floor outcome; do
  [[ -z $name || $name == \#* ]] && continue
  launchers=$((launchers + 1))
  dir=$scratch/launcher-$launchers
  mkdir -p "$dir/bin" "$dir/lib-a" "$dir/lib-b" "$dir/tools"
  sed -e "s|^floor=.*|floor=$floor|" -e "s|^folders=.*|folders=\"$dir/lib-a $dir/lib-b\"|" \
    "$scripts/launcher.sh" >"$dir/veltaro"
  cp "$fixture/needs.sh" "$dir/"
  cp "$fixture/bin/veltaro" "$dir/bin/"
  chmod 755 "$dir/veltaro"
  [[ $says == - ]] && says=""
  printf '#!/bin/sh\n[ -n "%s" ] && echo "glibc %s"\n' "$says" "$says" >"$dir/tools/getconf"
  chmod 755 "$dir/tools/getconf"
  case $libc in
    file) echo "C library" >"$dir/$where/libc.so.6" ;;
    elsewhere) echo "C library" >"$dir/elsewhere.so" && ln -s "$dir/elsewhere.so" "$dir/$where/libc.so.6" ;;
    libc-*) ln -s "$libc" "$dir/$where/libc.so.6" ;;
  esac
  [[ $beside == - ]] || for file in ${beside//,/ }; do echo "C library" >"$dir/$where/$file"; done
  heard=$(env -u DISPLAY -u WAYLAND_DISPLAY PATH="$dir/tools:$PATH" "$dir/veltaro" first 2>&1)
  rc=$?
  case $outcome in
    starts) [[ $rc -eq 0 && $heard == "stand-in started: first" ]] ||
      fail "launcher $name: did not start the program (exit code $rc): $heard" ;;
    refuses)
      wanted="нужна библиотека C (GNU C Library, glibc) версии $floor или новее, а в этой системе установлена версия $says."
      [[ -n $says ]] || wanted="нужна библиотека C (GNU C Library, glibc) версии $floor или новее, а в этой системе её нет."
      [[ $rc -eq 1 && $heard == *"$wanted"* && $heard != *"stand-in started"* ]] ||
        fail "launcher $name: exit code $rc, said «$heard», not «…$wanted»" ;;
  esac
  echo "launcher $name: ${heard%%$'\n'*}"
done <<'EOF'
# case              where  libc.so.6       beside                    getconf  floor  outcome
file-itself         lib-a  file            -                         2.27     2.28   starts
link-to-newer       lib-a  libc-2.31.so    libc-2.31.so              2.27     2.28   starts
link-to-older       lib-a  libc-2.27.so    libc-2.27.so              2.27     2.28   refuses
link-minor-9        lib-b  libc-2.9.so     libc-2.9.so               2.9      2.28   refuses
older-left-beside   lib-a  libc-2.31.so    libc-2.31.so,libc-2.19.so 2.19     2.28   refuses
link-elsewhere      lib-b  elsewhere       -                         2.36     2.28   starts
link-elsewhere-old  lib-a  elsewhere       -                         2.17     2.28   refuses
floor-above-2.34    lib-a  file            -                         2.36     2.35   starts
floor-above-older   lib-b  file            -                         2.34     2.35   refuses
no-c-library        lib-a  none            -                         -        2.28   refuses
EOF
checks_done "install.sh and uninstall.sh: $cases cases passed; the launcher's C library check: $launchers cases passed"
