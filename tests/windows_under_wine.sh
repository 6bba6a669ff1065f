#!/usr/bin/env bash
# The Windows build under Wine: the suites, then the setup program as a school would use it.
#   tests/windows_under_wine.sh <Windows build folder>
#   tests/windows_under_wine.sh <Windows build folder> --windows7 <32-bit Windows build folder>
# 1. the core, lab, shell and offscreen GUI suites (ctest runs them through Wine);
# 2. a silent install into a fresh Wine prefix, the installed program driven in a real window
#    in Russian regional settings, its exit code, that it wrote nothing, a clean uninstall;
# 3. pictures of the main menu and two labs under Wine, in <folder>/screenshots;
# 4. the nine windows drawn with Windows' dark app mode chosen, compared with light apps;
# 5. the setup program clicked through page by page, each page pictured.
# With --windows7, step 2 alone in a 32-bit prefix playing Windows 7, where the same setup
# program must install the 32-bit program; its suites are tests/windows7_under_wine.sh's.
set -euo pipefail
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
  headers=$(x86_64-w64-mingw32-objdump -p "$exe_built")
  # Only what every Windows has: no Qt, C++ runtime or threads DLL to carry beside it.
  foreign=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | grep -iE '^(qt|lib|mingw)' || true)
  [[ -z $foreign ]] || { echo "veltaro.exe needs DLLs that Windows lacks: $foreign" >&2; exit 1; }
  grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" ||
    { echo "veltaro.exe is not a window program: it would open a console" >&2; exit 1; }
  grep -q 'PerMonitorV2' "$exe_built" ||
    { echo "veltaro.exe has no DPI-aware manifest" >&2; exit 1; }
  dlls=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | sort -u | tr '\n' ' ')
  echo "veltaro.exe: imports only $dlls"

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
  (cd "$out" && ctest --output-on-failure)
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
    differing=$(compare -metric AE "$light_picture" "$work/apps-light-0/$name" null: 2>&1 || true)
    [[ $differing == 0 ]] || fail "$name with dark apps: $differing pixels differ from light apps"
    pictures=$((pictures + 1))
  done
  ((pictures == 9)) || fail "$pictures pictures of windows drawn with light apps, not 9"
  for name in main-menu lab1; do
    cp "$work/apps-light-0/$name.png" "$shots/wine-dark-apps-$name.png" 2>/dev/null || true
  done
  checks_done "dark app mode: the nine windows are the same pictures as with light apps"
fi
# Russian regional settings, as a school's Windows has them.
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
files_before=$(cd "$c" && find . | sort)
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
installed_architecture=$(x86_64-w64-mingw32-objdump -f "$exe" |
  sed -n 's/^architecture: \([^,]*\).*/\1/p')
[[ $installed_architecture == "$program_architecture" ]] ||
  die "installed a program for $installed_architecture, not $program_architecture"
echo "the program installed is the one for $program_architecture"
# The size the list of installed programs shows, in KiB: the installed files'.
entry=$(sed -n '/Uninstall\\\\Veltaro\]/,/^$/p' "$WINEPREFIX/system.reg")
listed=$(sed -n 's/^"EstimatedSize"=dword:\([0-9a-f]*\)\r*$/\1/p' <<<"$entry")
installed_bytes=$(( $(find "$c/Program Files/Veltaro" -type f -printf '%s+') 0 ))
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

# What the prefix holds before the program runs: files, and registry keys with their values.
# Left out: the times Wine stamps on keys, and the date its display driver writes into its own
# device entry whenever a program opens a window.
snapshot() {
  (cd "$c" && find . -path ./windows/temp -prune -o -path ./users -prune -o -print | sort)
  (cd "$c" && find users -type f -newer "$setup" 2>/dev/null | sort)
  cat "$WINEPREFIX"/*.reg | grep -v '^#time=\|^"DriverDateData"=' | sed 's/^\(\[.*\]\) [0-9]*$/\1/' | sort
}
# Where the controls the test uses are, as the Windows build lays out its tables (read before
# the snapshot below: the screenshot tool is a program run in the prefix too).
places_tool=(wine "$program_build/tools/veltaro_screenshots.exe" "${places_platform[@]}")
for window in Frm1 Flr1 Flr6; do read_places "$window"; done
# The server writes the registry out when it ends.
wineserver -k || true
state_before=$(snapshot)

wine "$exe" >"$work/program.log" 2>&1 &
app=$!
# A control's centre in the X window showing that table's window.
at() { control_point "$1" "$2" "$3"; }  # X window, table window, control
click() { xdotool mousemove --window "$1" $2 $3 click 1; sleep 0.3; }
type_into() { click "$1" $2 $3; xdotool key --window "$1" ctrl+a; xdotool type --delay 30 "$4"; }
# A box's text, read through the clipboard as a pupil would copy it.
read_box() {
  click "$1" $2 $3
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard 2>/dev/null || true
}

# Waits for the menu of the program just started.
menu_shown() {
  menu=$(wait_menu 60) ||
    { echo "the main menu did not appear; the program said:"; cat "$work/program.log"; exit 1; }
  sleep 1
}
# From the menu to Lab 1, where 20 and 10 over 4 divisions give the price of a division.
lab1_price() {
  click "$menu" $(at "$menu" Frm1 Cmd1)
  lab1=$(wait_window "$(lab_pattern 1)" 20) || { echo "Lab 1 did not appear" >&2; exit 1; }
  sleep 0.5
  type_into "$lab1" $(at "$lab1" Flr1 Text1) 20
  type_into "$lab1" $(at "$lab1" Flr1 Text2) 10
  type_into "$lab1" $(at "$lab1" Flr1 Text3) 4
  click "$lab1" $(at "$lab1" Flr1 Command4)
  price=$(read_box "$lab1" $(at "$lab1" Flr1 Text7))
}
# «ВЫХОД» from the menu: the program ends with exit code 0.
quit_from_menu() {
  click "$menu" $(at "$menu" Frm1 Command1)
  rc=0
  wait "$app" || rc=$?
  [[ $rc -eq 0 ]] || { echo "«ВЫХОД» ended the program with exit code $rc" >&2; exit 1; }
}

menu_shown
import -window "$menu" "$shots/$shot-main-menu.png"
# The title bar's icon is the program's own: the 32x32 picture Wine gives the window manager is
# the icon file's, pixel for pixel (without the icon Qt looks for, it is Windows' generic one).
icon_file=$repo/packaging/windows/veltaro.ico
icon_index=$(identify -format '%w %p\n' "$icon_file" | awk '$1 == 32 { print $2; exit }')
icon_pixels=$(convert "$icon_file[$icon_index]" -depth 8 RGBA:- | od -An -tu1 -v |
  tr -s ' ' '\n' | sed '/^$/d' |
  awk '{ v[NR % 4] = $1 } NR % 4 == 0 { printf "%.0f\n", v[0] * 16777216 + v[1] * 65536 + v[2] * 256 + v[3] }')
title_icon=$(xprop -id "$menu" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr ',' '\n' | tr -d ' ')
[[ $(sed -n '1,2p' <<<"$title_icon" | tr '\n' x) == 32x32x ]] ||
  fail "the title bar's first icon is not 32x32 pixels"
[[ $(sed -n '3,1026p' <<<"$title_icon") == "$icon_pixels" ]] ||
  fail "the title bar shows another icon than the program's"
echo "the title bar shows the program's icon"
lab1_price
import -window "$lab1" "$shots/$shot-lab1.png"
[[ $price == "2,5" ]] || { echo "price of a division: got '$price', expected '2,5'" >&2; exit 1; }
echo "Lab 1: (20 - 10) / 4 = $price"
click "$lab1" $(at "$lab1" Flr1 Command1)
menu=$(wait_menu 20)
click "$menu" $(at "$menu" Frm1 Cmd6)
lab6=$(wait_window "$(lab_pattern 6)" 20) || { echo "Lab 6 did not appear" >&2; exit 1; }
sleep 0.5
type_into "$lab6" $(at "$lab6" Flr6 Text1) "б"
click "$lab6" $(at "$lab6" Flr6 Command2)
box=$(wait_window '^Велтаро$' 20) || { echo "no message for a letter in Lab 6" >&2; exit 1; }
sleep 0.5
import -window root "$shots/$shot-lab6-message.png"
xdotool key Return
sleep 0.5
import -window "$lab6" "$shots/$shot-lab6.png"
echo "Lab 6: a letter gives the message box"
click "$lab6" $(at "$lab6" Flr6 Command1)
menu=$(wait_menu 20)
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
click "$lab1" $(at "$lab1" Flr1 Command1)
menu_shown
quit_from_menu
wineserver -w

wine "$c/Program Files/Veltaro/Uninstall.exe" /S
# The uninstaller copies itself away and runs from there; wait for it.
sleep 1
wineserver -w
files_after=$(cd "$c" && find . | sort)
left=$(comm -13 <(echo "$files_before") <(echo "$files_after") | grep -iv '^./windows\|^./users' || true)
if [[ -n $left ]]; then
  echo "left behind by the uninstaller:" >&2
  echo "$left" >&2
  exit 1
fi
if grep -q 'Uninstall\\\\Veltaro\]' "$WINEPREFIX/system.reg"; then
  echo "the entry among the installed programs is still there" >&2
  exit 1
fi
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
pictured=0
# Pictures the page the window shows once it has settled, then presses Enter.
page() {  # window title pattern, picture's name, [seconds to wait for the page]
  local window geometry width height
  wait_window "$1" 60 >/dev/null || die "no window '$1' for the page $2"
  sleep "${3:-1.5}"
  # Found again once settled: a window of that title may have come and gone meanwhile.
  for _ in 1 2 3 4 5; do
    window=$(wait_window "$1" 60) || die "no window '$1' for the page $2"
    geometry=$(xwininfo -id "$window" 2>/dev/null) && break
    sleep 1
  done
  width=$(sed -n 's/.*Width: //p' <<<"$geometry")
  height=$(sed -n 's/.*Height: //p' <<<"$geometry")
  ((width >= 400 && height >= 300)) || fail "the page $2 is ${width}x$height pixels"
  pictured=$((pictured + 1))
  import -window "$window" "$shots/setup-$pictured-$2.png"
  xdotool key --window "$window" Return
}
wine "$setup" >/dev/null 2>&1 &
setup_pid=$!
page '^Установка Велтаро' welcome
page '^Установка Велтаро' licence
page '^Установка Велтаро' folder
# Copying the files, then the finish page.
page '^Установка Велтаро' finish 5
wait "$setup_pid" || fail "the setup program ended with exit code $?"
wineserver -w
[[ -f "$c/Program Files/Veltaro/veltaro.exe" ]] || fail "the setup program clicked through installed nothing"
checks_done "every page of the setup program pictured: $shots/setup-*.png"
echo "pictures under Wine: $shots"
