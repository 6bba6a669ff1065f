#!/usr/bin/env bash
# The Windows build under Wine: the suites, then the setup program as a school would use it.
#   tests/windows_under_wine.sh <Windows build folder>
#   tests/windows_under_wine.sh <Windows build folder> --windows7 <32-bit Windows build folder>
# 1. the core, lab, shell and offscreen GUI suites (ctest runs them through Wine);
# 2. a silent install into a fresh Wine prefix, the installed program driven in a real window
#    in Russian regional settings, its exit code, that it wrote nothing; then the setup program
#    and the uninstaller, silent, refused while the program is open, and a clean upgrade and
#    uninstall from Program Files and from other folders, each removing only the folders it made;
# 3. pictures of the main menu and two labs under Wine, in <folder>/screenshots;
# 4. the nine windows drawn with Windows' dark app mode chosen, compared with light apps;
# 5. the setup program clicked through page by page, each page pictured.
# With --windows7, step 2 alone in a 32-bit prefix playing Windows 7, where the same setup
# program must install the 32-bit program; its suites are tests/windows7_under_wine.sh's.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"
out=$(cd "$1" && pwd)
windows7=
if [[ ${2:-} == --windows7 ]]; then
  windows7=$(cd "${3:?the 32-bit build folder}" && pwd)
fi
work=$(mktemp -d)
at_exit rm -rf "$work"

if [[ -z $windows7 ]]; then
  echo "== the executable"
  exe_built=$out/src/veltaro.exe
  headers=$(in_c_locale x86_64-w64-mingw32-objdump -p "$exe_built")
  dlls=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | in_c_locale sort -u)
  [[ -n $dlls ]] || die "no DLL read from veltaro.exe's import table"
  # Only what every Windows has: no Qt, C++ runtime or threads DLL to carry beside it.
  foreign=$(grep -iE '^(qt|lib|mingw)' <<<"$dlls" || true)
  [[ -z $foreign ]] || { echo "veltaro.exe needs DLLs that Windows lacks: $foreign" >&2; exit 1; }
  grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" ||
    { echo "veltaro.exe is not a window program: it would open a console" >&2; exit 1; }
  in_c_locale grep -qa 'PerMonitorV2' "$exe_built" ||
    { echo "veltaro.exe has no DPI-aware manifest" >&2; exit 1; }
  echo "veltaro.exe: imports only $(tr '\n' ' ' <<<"$dlls")"

  echo "== suites under Wine"
  # The Windows the 64-bit program is for.
  new_wine_prefix "$work/suites" win10
  # The server kept running, so that each suite starts at once. Wine's own services start with
  # the first program and keep its output open; they are started here, so that no suite's output
  # stays open behind it.
  wineserver -p
  wine cmd /c exit </dev/null >/dev/null 2>&1
  # One at a time: Wine keeps the regional settings of a prefix in its registry, so suites that
  # start together in different regions could see each other's.
  (cd "$out" && ctest --output-on-failure --parallel 1)
fi

echo "== the setup program in a fresh prefix"
start_wine_display "$work"
shots=$out/screenshots
mkdir -p "$shots"

if [[ -z $windows7 ]]; then
  echo "== dark app mode"
  # With dark apps chosen in Windows' settings, Qt makes its palettes dark. The nine windows drawn
  # in real windows must be the same pictures, pixel for pixel, as with light apps.
  personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
  for light in 1 0; do
    wine reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d "$light" /f >/dev/null 2>&1
    wine "$out/tools/veltaro_screenshots.exe" --fixed-clock -platform windows \
      "$(winepath -w "$work/apps-light-$light")" </dev/null >/dev/null 2>&1 ||
      fail "the windows could not be drawn with AppsUseLightTheme = $light"
  done
  wine reg delete "$personalize" /v AppsUseLightTheme /f >/dev/null 2>&1
  pictures=0
  for light_picture in "$work"/apps-light-1/*.png; do
    name=${light_picture##*/}
    differing=$(in_c_locale compare -metric AE "$light_picture" "$work/apps-light-0/$name" null: \
      2>&1 || true)
    [[ $differing == 0 ]] || fail "$name with dark apps: $differing pixels differ from light apps"
    pictures=$((pictures + 1))
  done
  ((pictures == 9)) || fail "$pictures pictures of windows drawn with light apps, not 9"
  for name in main-menu lab1; do
    cp "$work/apps-light-0/$name.png" "$shots/wine-dark-apps-$name.png" 2>/dev/null || true
  done
  checks_done "dark app mode: the nine windows are the same pictures as with light apps"
fi
# Russian regional settings, as a school's Windows has them. Wine's own tools run in them too
# (cmd's ver, reg): one started in another region would set the prefix's regional settings anew.
wine() { LC_ALL=ru_RU.UTF-8 command wine "$@"; }
# The Windows each program is for, and the build whose tool lays out its tables.
if [[ -z $windows7 ]]; then
  new_wine_prefix "$work/school" win10
  program_build=$out program_architecture=i386:x86-64 shot=wine places_platform=()
else
  new_wine_prefix "$work/school" win7 win32
  [[ $(wine cmd /c ver </dev/null 2>/dev/null | tr -d '\r') == *" 6.1."* ]] ||
    die "the prefix does not report Windows 7"
  # Qt 5's offscreen platform lays the tables out at 100 dpi, Windows at 96: the places are
  # taken on Windows' own platform.
  program_build=$windows7 program_architecture=i386 shot=wine7 places_platform=(-platform windows)
fi
# The setup program of the version just built, whatever older ones lie beside it.
built_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")
setup=$out/veltaro-$built_version-setup.exe
[[ -f $setup ]] || die "no setup program $setup"
c=$WINEPREFIX/drive_c
files_before=$(cd "$c" && find . | in_c_locale sort)
wine "$setup" /S
wineserver -w
exe="$c/Program Files/Veltaro/veltaro.exe"
# The Start menu entry: the menu's title without its closing full stop.
shortcut="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/${menu_title%.}.lnk"
for f in "$exe" "$shortcut" "$c/Program Files/Veltaro/Uninstall.exe" "$c/Program Files/Veltaro/LICENSE.txt"; do
  [[ -f $f ]] || { echo "not installed: $f" >&2; exit 1; }
done
grep -q 'Uninstall\\\\Veltaro\]' "$WINEPREFIX/system.reg" ||
  { echo "no entry among the installed programs" >&2; exit 1; }
echo "installed: $(cd "$c" && find "Program Files/Veltaro" -type f | tr '\n' ' ')"
# The program this Windows runs, of the two the setup program carries.
installed_architecture=$(in_c_locale x86_64-w64-mingw32-objdump -f "$exe" |
  sed -n 's/^architecture: \([^,]*\).*/\1/p')
[[ $installed_architecture == "$program_architecture" ]] ||
  die "installed a program for $installed_architecture, not $program_architecture"
echo "the program installed is the one for $program_architecture"
# The size the list of installed programs shows, in KiB: the installed files'.
entry=$(sed -n '/Uninstall\\\\Veltaro\]/,/^$/p' "$WINEPREFIX/system.reg")
listed=$(sed -n 's/^"EstimatedSize"=dword:\([0-9a-f]*\)\r*$/\1/p' <<<"$entry")
installed_bytes=$(find "$c/Program Files/Veltaro" -type f -printf '%s\n' |
  in_c_locale awk '{ s += $1 } END { printf "%d", s }')
installed_kib=$((installed_bytes / 1024))
installed_files=$(find "$c/Program Files/Veltaro" -type f | wc -l)
[[ -n $listed ]] || die "the entry among the installed programs has no size"
listed=$((16#$listed))
# Rounded down file by file or as a whole.
((listed <= installed_kib && listed + installed_files >= installed_kib)) ||
  die "the entry among the installed programs says $listed KiB, the files take $installed_kib KiB"
echo "listed with its size: $listed KiB"
version=$(wine "$exe" --version </dev/null | head -n 1 | tr -d '\r')
[[ $version == "veltaro (Велтаро) "* ]] || { echo "--version printed '$version'" >&2; exit 1; }
echo "--version: $version"

# The portable folder: its launcher starts the program this Windows runs, with its command line,
# and passes its output and exit code on. The other program is taken away, so that only the right
# one can answer.
other=$([[ -z $windows7 ]] && echo x86 || echo x64)
mkdir -p "$work/portable"
(cd "$work/portable" && unzip -q "$out/veltaro-$built_version-windows.zip")
portable=$work/portable/veltaro-$built_version-windows
rm -r "${portable:?}/$other"
said=$(wine "$portable/veltaro.exe" --version </dev/null | head -n 1 | tr -d '\r') ||
  fail "the portable folder's veltaro.exe --version ended with an error"
[[ $said == "$version" ]] || fail "the portable folder's veltaro.exe --version printed '$said'"
rc=0
wine "$portable/veltaro.exe" --no-such-option </dev/null >/dev/null 2>&1 || rc=$?
((rc != 0)) || fail "the portable folder's launcher did not pass a mistake's exit code on"
echo "the portable folder starts the program without $other: $said; a mistake ends with $rc"

# What the prefix holds before the program runs: files, and registry keys with their values,
# each value beside its key. Left out: the times Wine stamps on keys, and the keys of Wine's own
# display driver, which it writes anew whenever a program opens a window (the monitors' areas and
# work areas, the adapter's driver date), as .reg files name them, a key and all below it.
wine_own_keys=(
  'System\CurrentControlSet\Control\Video'
  'Hardware\DEVICEMAP\VIDEO'
  'System\CurrentControlSet\Enum\DISPLAY'
  'System\CurrentControlSet\Enum\PCI\VEN_0000&DEV_0000&SUBSYS_00000000&REV_00'
  'System\CurrentControlSet\Control\Class\{4D36E968-E325-11CE-BFC1-08002BE10318}'  # adapters
  'System\CurrentControlSet\Control\Class\{4D36E96E-E325-11CE-BFC1-08002BE10318}'  # monitors
  'System\CurrentControlSet\Control\DeviceClasses\{1CA05180-A699-450A-9A0C-DE4FBE3DDD89}'
  'System\CurrentControlSet\Control\DeviceClasses\{5B45201D-F2F2-4F3B-85BB-30FF1F953599}'
  'System\CurrentControlSet\Control\DeviceClasses\{E6F07B5F-EE97-4A90-B076-33F57BF4EAA7}'
)
# The keys of the .reg files, one line each, and their values, one line each after the file and
# key they are in.
registry() {  # .reg file...
  local own key
  own=$(for key in "${wine_own_keys[@]}"; do echo "[${key//\\/\\\\}"; done)
  in_c_locale env own="$own" awk '
    BEGIN { n = split(tolower(ENVIRON["own"]), owns, "\n") }
    FNR == 1 { file = FILENAME; sub(/.*\//, "", file) }
    # A value written over several lines, joined.
    pending != "" { sub(/^ +/, ""); $0 = pending $0; pending = "" }
    /\\$/ { pending = substr($0, 1, length($0) - 1); next }
    /^\[/ {
      key = $0
      sub(/\] [0-9]+$/, "]", key)
      path = tolower(key)
      key = file ": " key
      skipped = 0
      for (i = 1; file == "system.reg" && i <= n; i++) {
        if (index(path, owns[i]) == 1 && index("]\\", substr(path, length(owns[i]) + 1, 1)))
          skipped = 1
      }
      if (!skipped) print key
      next
    }
    /^#time=/ || /^$/ || skipped { next }
    { print key " " $0 }
  ' "$@" | in_c_locale sort
}
snapshot() {
  (cd "$c" && find . -path ./windows/temp -prune -o -path ./users -prune -o -print) | in_c_locale sort
  (cd "$c" && find users -type f -newer "$setup" 2>/dev/null) | in_c_locale sort
  registry "$WINEPREFIX"/*.reg
}
# Where the controls the test uses are, as the Windows build lays out its tables (read before
# the snapshot below: the screenshot tool is a program run in the prefix too).
places_tool=(wine "$program_build/tools/veltaro_screenshots.exe" "${places_platform[@]}")
for window in Frm1 Flr1 Flr6; do read_places "$window"; done
# The server writes the registry out when it ends.
wineserver -k || true
state_before=$(snapshot)
# Read, not empty: the installed program's entry is there.
grep -qF 'Uninstall\\Veltaro] "InstallLocation"=' <<<"$state_before" ||
  die "the prefix's registry was not read: no entry of the installed program in the snapshot"

wine "$exe" >"$work/program.log" 2>&1 &
app=$!
# A click at a control's centre, in the X window showing that table's window. No wait after a
# click or a key: X hands them to Wine in order, and the program handles them in that order. What
# the script then looks at (a window, the clipboard) is waited for.
click() {  # X window, table window, control
  local x y
  read -r x y <<<"$(control_point "$1" "$2" "$3")"
  in_c_locale xdotool mousemove --window "$1" "$x" "$y" click 1
}
type_into() {  # X window, table window, box, text
  click "$1" "$2" "$3"
  in_c_locale xdotool key --window "$1" ctrl+a
  in_c_locale xdotool type --delay 30 "$4"
}
# A box's text, read through the clipboard as a pupil would copy it (copied_by, scripts/lib.sh).
copy_box() {  # X window, table window, box
  click "$1" "$2" "$3"
  in_c_locale xdotool key ctrl+a ctrl+c
}
read_box() { copied_by 20 copy_box "$@" || true; }  # X window, table window, box
# Pictures are taken once a window has drawn itself (settled_picture, scripts/lib.sh).
# The X window shown with that title once the window manager has given it the keyboard.
shown() {  # title pattern, what it is
  local window
  window=$(wait_window "$1" 60 "$app" "$work/program.log") && wait_focused "$window" 20 ||
    { echo "$2 did not appear; the program said:" >&2; cat "$work/program.log" >&2; exit 1; }
  echo "$window"
}
# From the window to the one its button leads to: the first window gone, the second shown.
leave() {  # X window, table window, button, title pattern of the next, what it is
  click "$1" "$2" "$3"
  wait_gone "$1" 20 || { echo "$2 stayed after its button $3" >&2; exit 1; }
  shown "$4" "$5"
}

# Waits for the menu of the program just started.
menu_shown() { menu=$(shown "$menu_pattern" "the main menu"); }
# From the menu to Lab 1, where 20 and 10 over 4 divisions give the price of a division.
lab1_price() {
  lab1=$(leave "$menu" Frm1 Cmd1 "$(lab_pattern 1)" "Lab 1")
  type_into "$lab1" Flr1 Text1 20
  type_into "$lab1" Flr1 Text2 10
  type_into "$lab1" Flr1 Text3 4
  click "$lab1" Flr1 Command4
  price=$(read_box "$lab1" Flr1 Text7)
}
# «ВЫХОД» from the menu: the program ends with exit code 0.
program_ended() { ! kill -0 "$app" 2>/dev/null; }
quit_from_menu() {
  click "$menu" Frm1 Command1
  wait_until 30 program_ended || { echo "«ВЫХОД» did not end the program" >&2; exit 1; }
  rc=0
  wait "$app" || rc=$?
  [[ $rc -eq 0 ]] || { echo "«ВЫХОД» ended the program with exit code $rc" >&2; exit 1; }
}

menu_shown
settled_picture "$menu" "$shots/$shot-main-menu.png" || fail "the main menu could not be pictured"
# The title bar's icon is the program's own: the 32x32 picture Wine gives the window manager is
# the icon file's, pixel for pixel (without the icon Qt looks for, it is Windows' generic one).
icon_file=$repo/packaging/windows/veltaro.ico
icon_index=$(in_c_locale identify -format '%w %p\n' "$icon_file" |
  awk '$1 == 32 { print $2; exit }')
icon_pixels=$(in_c_locale convert "${icon_file}[$icon_index]" -depth 8 RGBA:- |
  in_c_locale od -An -tu1 -v | tr -s ' ' '\n' | sed '/^$/d' |
  in_c_locale awk '{ v[NR % 4] = $1 }
    NR % 4 == 0 { printf "%.0f\n", v[0] * 16777216 + v[1] * 65536 + v[2] * 256 + v[3] }')
[[ -n $icon_pixels ]] || die "no pixels read from $icon_file"
title_icon() {
  in_c_locale xprop -id "$menu" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr ',' '\n' |
    tr -d ' '
}
# Wine hands the icon on to the window manager as the program sets it: waited for.
title_icon_is_programs() {
  local icon
  icon=$(title_icon)
  [[ $(sed -n '1,2p' <<<"$icon" | tr '\n' x) == 32x32x &&
    $(sed -n '3,1026p' <<<"$icon") == "$icon_pixels" ]]
}
if ! wait_until 10 title_icon_is_programs; then
  [[ $(title_icon | sed -n '1,2p' | tr '\n' x) == 32x32x ]] ||
    fail "the title bar's first icon is not 32x32 pixels"
  fail "the title bar shows another icon than the program's"
fi
echo "the title bar shows the program's icon"
lab1_price
settled_picture "$lab1" "$shots/$shot-lab1.png" || fail "Lab 1 could not be pictured"
[[ $price == "2,5" ]] || { echo "price of a division: got '$price', expected '2,5'" >&2; exit 1; }
echo "Lab 1: (20 - 10) / 4 = $price"
menu=$(leave "$lab1" Flr1 Command1 "$menu_pattern" "the main menu from Lab 1")
lab6=$(leave "$menu" Frm1 Cmd6 "$(lab_pattern 6)" "Lab 6")
type_into "$lab6" Flr6 Text1 "б"
click "$lab6" Flr6 Command2
box=$(shown '^Велтаро$' "the message for a letter in Lab 6")
settled_picture "$box" "$work/message.png" || fail "the message box could not be pictured"
in_c_locale import -window root "$shots/$shot-lab6-message.png"
in_c_locale xdotool key Return
wait_gone "$box" 20 || { echo "the message box stayed after Enter" >&2; exit 1; }
wait_focused "$lab6" 20 ||
  { echo "Lab 6 did not get the keyboard back from its message" >&2; exit 1; }
settled_picture "$lab6" "$shots/$shot-lab6.png" || fail "Lab 6 could not be pictured"
echo "Lab 6: a letter gives the message box"
menu=$(leave "$lab6" Flr6 Command1 "$menu_pattern" "the main menu from Lab 6")
quit_from_menu
echo "«ВЫХОД»: exit code 0"
wineserver -w
state_after=$(snapshot)
if [[ $state_before != "$state_after" ]]; then
  echo "the program changed the prefix:" >&2
  diff <(echo "$state_before") <(echo "$state_after") >&2 || true
  exit 1
fi
echo "the program wrote no file and no registry key"

# A decimal separator the user chose in the control panel is the one the program uses.
wine reg add 'HKCU\Control Panel\International' /v sDecimal /d . /f >/dev/null 2>&1
wine "$exe" >"$work/program.log" 2>&1 &
app=$!
menu_shown
lab1_price
[[ $price == "2.5" ]] ||
  { echo "with the point chosen as separator: got '$price', expected '2.5'" >&2; exit 1; }
echo "with the point chosen in the regional settings: $price"
menu=$(leave "$lab1" Flr1 Command1 "$menu_pattern" "the main menu from Lab 1")

# The setup program and the uninstaller run silently, as a school deploys them, during lessons
# too: each case runs one of them with the program open or closed, for a folder, and says what
# must then hold:
#   refused    an exit code other than 0, and the install as it was: its files (the licence
#              notice marked first, so that a half-done upgrade shows), the entry among the
#              installed programs and the Start-menu entry;
#   installed  exit code 0, this setup program's files in the folder and the entry naming it;
#   removed    exit code 0, no entry, and the prefix's files as before that install: the folders
#              the setup program made are gone, one that was there before ("there") stays.
# The first cases take the install above; a folder's parent that is "made" must not exist yet.
entry_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Veltaro'
# In the 64-bit registry on a 64-bit Windows, where the setup program writes it; reg writes into
# a pipe in the OEM code page of the Russian regional settings, 866.
entry_view=()
[[ -n $windows7 ]] || entry_view=(/reg:64)
# Nothing when there is none (reg then says so in the same output).
entry() {
  local said
  said=$(wine reg query "$entry_key" "${entry_view[@]}" </dev/null 2>/dev/null) || return 0
  in_c_locale iconv -f CP866 -t UTF-8 <<<"$said" | tr -d '\r'
}
install_state() {  # folder
  (cd "$1" 2>/dev/null && find . -type f -exec sha256sum {} + | in_c_locale sort)
  [[ -f $shortcut ]] && echo "the Start-menu entry"
  entry
}
# The prefix's files added (+) and taken away (-) since files_before, outside Windows' own and the
# users' folders.
files_changed() {
  in_c_locale diff <(echo "$files_before") <(cd "$c" && find . | in_c_locale sort) |
    sed -n 's/^> /+ /p; s/^< /- /p' | grep -iv '^. ./windows\|^. ./users' || true
}
files_as_before() { [[ -z $(files_changed) ]]; }
# The program started above is still open, at its main menu.
app_open=1
while read -r running program outcome parent folder; do
  [[ -n $running && $running != '#'* ]] || continue
  at="$program /S ($running program) for $folder" failures_before=$failures
  dir=$c/${folder#C:\\}
  dir=${dir//\\//}
  if [[ $running == open && -z $app_open ]]; then
    wine "$exe" >"$work/program.log" 2>&1 &
    app=$!
    menu_shown
    app_open=1
  elif [[ $running == closed && -n $app_open ]]; then
    quit_from_menu
    app_open=
  fi
  if [[ $program == setup && ! -e $dir/veltaro.exe ]]; then
    case $parent in
      made) [[ ! -e ${dir%/*} ]] || die "$at: ${dir%/*} is there before the install" ;;
      there) mkdir -p "${dir%/*}" ;;
    esac
    files_before=$(cd "$c" && find . | in_c_locale sort)
  fi
  if [[ $outcome == refused ]]; then
    printf 'an older version\r\n' >>"$dir/LICENSE.txt"
    state_was=$(install_state "$dir")
  fi
  rc=0
  if [[ $program == setup ]]; then
    into=()
    [[ $folder == 'C:\Program Files\Veltaro' ]] || into=("/D=$folder")
    wine "$setup" /S "${into[@]}" </dev/null >/dev/null 2>&1 || rc=$?
  else
    wine "$dir/Uninstall.exe" /S </dev/null >/dev/null 2>&1 || rc=$?
  fi
  # The uninstall program leaves its own file and the folders to a copy of itself that ends
  # after it: what is left, if anything, is told below.
  [[ $outcome != removed ]] || wait_until 60 files_as_before || true
  case $outcome in
    refused)
      ((rc != 0)) || fail "$at: exit code 0 with the program open"
      [[ $(install_state "$dir") == "$state_was" ]] ||
        fail "$at: the install changed though the program was open"
      ;;
    installed)
      ((rc == 0)) || fail "$at: exit code $rc"
      for f in veltaro.exe Uninstall.exe LICENSE.txt; do
        [[ -f $dir/$f ]] || fail "$at: $f not installed"
      done
      cmp -s "$dir/LICENSE.txt" "$out/packaging/windows/LICENSE.txt" ||
        fail "$at: LICENSE.txt is not this version's"
      grep -qF "InstallLocation    REG_SZ    $folder" <<<"$(entry)" ||
        fail "$at: the entry among the installed programs does not name $folder"
      ;;
    removed)
      ((rc == 0)) || fail "$at: exit code $rc"
      changed=$(files_changed)
      [[ -z $changed ]] ||
        fail "$at: left behind (+) or removed though there before (-): $(tr '\n' ' ' <<<"$changed")"
      [[ -z $(entry) ]] || fail "$at: the entry among the installed programs is still there"
      ;;
  esac
  ((failures > failures_before)) || echo "$at: $outcome, exit code $rc"
done <<'CASES'
# program  what runs  outcome    parent  folder
open       setup      refused    -       C:\Program Files\Veltaro
open       uninstall  refused    -       C:\Program Files\Veltaro
closed     setup      installed  -       C:\Program Files\Veltaro
closed     uninstall  removed    -       C:\Program Files\Veltaro
closed     setup      installed  made    C:\Программы\Veltaro
closed     uninstall  removed    made    C:\Программы\Veltaro
closed     setup      installed  there   C:\Школа\Veltaro
closed     uninstall  removed    there   C:\Школа\Veltaro
CASES
((failures == 0)) || die "the setup program and the uninstaller failed $failures check(s)"
echo "uninstalled: no file of the program is left"
if [[ -n $windows7 ]]; then
  # A Windows older than 7 is refused: the setup program ends with an error and installs nothing.
  new_wine_prefix "$work/xp" winxp win32
  rc=0
  wine "$setup" /S || rc=$?
  wineserver -w
  ((rc != 0)) || fail "the setup program went on under Windows XP"
  [[ ! -e "$WINEPREFIX/drive_c/Program Files/Veltaro" ]] ||
    fail "the setup program installed the program under Windows XP"
  echo "Windows XP: refused (exit code $rc), nothing installed"
  checks_done "the setup program as Windows 7 installed the 32-bit program, which ran; uninstalled"
  exit 0
fi

echo "== the setup program's pages, clicked through"
# As an administrator sees them, in the faces Wine gives its Windows (fonts-wine): every page of
# the setup program, each pressed on with its default button (Enter). (The uninstaller's window
# goes away and comes back as its copy in the temporary folder starts, which Wine does not
# always show again; its pages are not clicked through here.)
# Of this machine's fonts Wine is shown its own (Debian's fonts-wine), in which it draws its
# Windows' dialogs; with none at all every page would be one pixel wide.
printf '<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
  /usr/share/wine/fonts "$work/fontconfig-cache" >"$work/fonts-wine.conf"
export FONTCONFIG_FILE=$work/fonts-wine.conf
[[ -n $(ls /usr/share/wine/fonts 2>/dev/null) ]] || die "Wine's fonts are missing (fonts-wine)"
new_wine_prefix "$work/pages" win10
c=$WINEPREFIX/drive_c
pictured=0 previous_page=
# Pictures the page the window shows once it has drawn it (a picture unlike the page before,
# settled), then presses Enter on it. The window is looked up anew for the picture and for the
# key: Wine may give the setup program's dialog a new X window between pages, and a key sent to
# the old one (gone) is sent again to the new.
page() {  # window title pattern, picture's name, [command that tells the page may come]
  local window picture width height deadline=$((SECONDS + 120))
  pictured=$((pictured + 1))
  picture=$shots/setup-$pictured-$2.png
  if (($# > 2)); then
    wait_until 120 "${@:3}" || die "the page $2 did not come: ${*:3} stayed false"
  fi
  until window=$(wait_window "$1" 10) && settled_picture "$window" "$picture" &&
    ! same_picture "$picture" "$previous_page"; do
    ((SECONDS < deadline)) || die "the setup program did not show its page $2"
  done
  read -r width height <<<"$(in_c_locale identify -format '%w %h' "$picture")"
  ((width >= 400 && height >= 300)) || fail "the page $2 is ${width}x$height pixels"
  until in_c_locale xdotool key --window "$window" Return 2>/dev/null; do
    ((SECONDS < deadline)) || die "Enter could not be pressed on the page $2"
    window=$(wait_window "$1" 10) || true
  done
  previous_page=$work/page-$pictured.png
  cp "$picture" "$previous_page"
}
# The entry among the installed programs, whose size the setup program writes last of all: the
# finish page comes next.
entry_written() {
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Veltaro' \
    /v EstimatedSize /reg:64 </dev/null >/dev/null 2>&1
}
setup_ended() { ! kill -0 "$setup_pid" 2>/dev/null; }
wine "$setup" >/dev/null 2>&1 &
setup_pid=$!
page '^Установка Велтаро' welcome
page '^Установка Велтаро' licence
page '^Установка Велтаро' folder
# Copying the files, then the finish page.
page '^Установка Велтаро' finish entry_written
wait_until 60 setup_ended || die "the setup program stayed open after its finish page"
wait "$setup_pid" || fail "the setup program ended with exit code $?"
wineserver -w
[[ -f "$c/Program Files/Veltaro/veltaro.exe" ]] || fail "the setup program clicked through installed nothing"
checks_done "every page of the setup program pictured: $shots/setup-*.png"
echo "pictures under Wine: $shots"
