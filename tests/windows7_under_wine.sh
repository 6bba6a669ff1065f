#!/usr/bin/env bash
# The 32-bit program (Qt 5) for Windows 7, 8 and 8.1 and for any 32-bit Windows, under Wine:
#   tests/windows7_under_wine.sh <32-bit Windows build folder> [64-bit Windows build folder]
# 1. it imports no function that Windows 7 lacks (the loader of Windows 7 would refuse the
#    whole program before any of its code runs), and the 64-bit program, which needs Windows 10,
#    is caught by the same check;
# 2. it carries its faces and Qt's Russian catalogue and needs no DLL beside it;
# 3. the core, lab, shell and GUI suites in a 32-bit prefix set to Windows 7, in Russian regional
#    settings, the number suite bit for bit as everywhere.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"
out=$(cd "$1" && pwd)
work=$(mktemp -d)
at_exit rm -rf "$work"

# What Windows 7 does not have: whole DLLs (by name) and functions (DLL!function), as extended
# regular expressions. Functions Qt looks up at run time are not imports and need no entry.
windows7_lacks=(
  '^shcore\.dll!'                          # per-monitor DPI (Windows 8.1)
  '^api-ms-win-core-winrt-'                # Windows Runtime (Windows 8)
  '^api-ms-win-core-synch-l1-2-'           # WaitOnAddress and its set (Windows 8)
  '!.*ForDpi$'                             # per-DPI metrics (Windows 10 1607)
  '!.*DpiAwarenessContext$'                # DPI awareness contexts (Windows 10 1607)
  '!GetPointer'                            # pointer input (Windows 8)
  '!(WaitOnAddress|WakeByAddressSingle|WakeByAddressAll)$'
  '!GetSystemTimePreciseAsFileTime$'       # Windows 8
  '!CreateFile2$'                          # Windows 8
  '!(Set|Get)ThreadDescription$'           # Windows 10 1607
)
# "dll!function", lower-case DLL names, one per import (this objdump reads both widths).
imports() {
  in_c_locale x86_64-w64-mingw32-objdump -p "$1" | in_c_locale awk '
    /^\tDLL Name: / { dll = tolower($3); next }
    /^\t[0-9a-f]+\t +[0-9]+  [A-Za-z_]/ && dll != "" { print dll "!" $3 }
  '
}
lacking() { imports "$1" | grep -E "$(IFS='|'; echo "${windows7_lacks[*]}")" || true; }

echo "== the 32-bit executable"
exe=$out/src/veltaro.exe
headers=$(in_c_locale x86_64-w64-mingw32-objdump -p "$exe")
grep -q '^architecture: i386,' < <(in_c_locale x86_64-w64-mingw32-objdump -f "$exe") ||
  fail "veltaro.exe is not a 32-bit program"
count=$(imports "$exe" | wc -l)
((count > 100)) || fail "only $count imports read from veltaro.exe: the import table was not read"
lacked=$(lacking "$exe")
[[ -z $lacked ]] || fail "veltaro.exe imports what Windows 7 lacks: $(tr '\n' ' ' <<<"$lacked")"
dlls=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | in_c_locale sort -u)
[[ -n $dlls ]] || fail "no DLL read from veltaro.exe's import table"
foreign=$(grep -iE '^(qt|lib|mingw)' <<<"$dlls" || true)
[[ -z $foreign ]] || fail "veltaro.exe needs DLLs that Windows lacks: $foreign"
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "veltaro.exe would open a console"
# Windows 7 refuses to start a program whose manifest names another processor.
in_c_locale grep -qa 'processorArchitecture="x86"' "$exe" ||
  fail "veltaro.exe's manifest is not a 32-bit one"
# Qt 5's Russian catalogue and the faces, built in: the resource tree holds their names in
# UTF-16, big-endian.
for name in qtbase_ru.qm LiberationSans-Regular.ttf LiberationSans-Bold.ttf P052-BoldItalic.otf; do
  in_c_locale grep -qaP "$(printf '%s' "$name" | sed 's/./\\x00&/g; s/\./\\./g')" "$exe" ||
    fail "veltaro.exe does not carry $name"
done
echo "veltaro.exe: $count imports from $(tr '\n' ' ' <<<"$dlls")"
if [[ -n ${2:-} ]]; then
  # The check itself: the 64-bit program imports Windows 10's DPI functions, and must be caught.
  [[ -n $(lacking "$2/src/veltaro.exe") ]] ||
    fail "the import check finds nothing in the 64-bit program, which needs Windows 10"
fi

echo "== suites under 32-bit Wine, as Windows 7"
# The prefix and its server start in the pupils' region: Qt 5 reads the separators from the
# user settings the prefix was given then.
export LC_ALL=ru_RU.UTF-8
new_wine_prefix "$work/suites" win7 win32
# The server kept running, so that each suite starts at once (as in windows_under_wine.sh).
wineserver -p
wine cmd /c exit </dev/null >/dev/null 2>&1
[[ $(wine cmd /c ver </dev/null 2>/dev/null | tr -d '\r') == *" 6.1."* ]] ||
  fail "the prefix does not report Windows 7"
# The text-fit and look suites run on the windows platform (tests/CMakeLists.txt says why).
start_wine_display "$work"
(cd "$out" && ctest --output-on-failure --parallel 1) || fail "suites of the 32-bit program"
checks_done "32-bit program for Windows 7: imports, suites passed"
