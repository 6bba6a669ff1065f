#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree, checks what it holds and declares,
# validates the shipped desktop entry, metainfo, manual page and copyright file, runs lintian, and
# starts the shipped binary in a real X window. Usage: debian_package.sh <build-dir>
set -uo pipefail

source "$(dirname "$0")/../scripts/lib.sh"
app_id=ru.veltaro.veltaro
icon_sizes=(16 22 24 32 48 64 128 256)
# What the binary links, as dpkg-shlibdeps finds it, and what it loads at run time.
wanted_depends=(libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins
  fonts-liberation2 fonts-urw-base35 qt6-translations-l10n)

[[ $# -eq 1 ]] || die "usage: $0 <build-dir>"
build=$(cd "$1" && pwd) || die "no build directory $1"
[[ -f $build/CPackConfig.cmake ]] || die "$build/CPackConfig.cmake is missing: configure first"
for tool in dpkg-deb desktop-file-validate appstreamcli lintian man Xvfb xdotool; do
  command -v "$tool" >/dev/null || die "$tool is not installed"
done
cpack=$(sed -n 's/^CMAKE_CPACK_COMMAND:INTERNAL=//p' "$build/CMakeCache.txt")
[[ -x $cpack ]] || cpack=cpack

# Everything this run writes goes under its own directory, so it can run beside other tests
# and leaves any package the teacher built in the build directory alone.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/veltaro-package.XXXXXX")
at_exit rm -rf "$scratch"

# --- build the package -------------------------------------------------------------------------
if ! (cd "$build" && "$cpack" -G DEB -B "$scratch/cpack") >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  die "cpack -G DEB failed"
fi
debs=("$scratch"/cpack/veltaro_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || die "expected one veltaro_*.deb, found: ${debs[*]}"
deb=${debs[0]}

# --- contents ----------------------------------------------------------------------------------
in_c_locale dpkg-deb -c "$deb" >"$scratch/contents" || die "dpkg-deb -c cannot read $deb"
# "mode owner size date time path" -> "mode path"
awk '{print $1, $6}' "$scratch/contents" >"$scratch/files"
wanted_files=(
  ./usr/bin/veltaro
  "./usr/share/applications/$app_id.desktop"
  "./usr/share/metainfo/$app_id.metainfo.xml"
  ./usr/share/icons/hicolor/scalable/apps/veltaro.svg
  ./usr/share/doc/veltaro/copyright
  ./usr/share/doc/veltaro/changelog.gz
  ./usr/share/man/man1/veltaro.1.gz
  ./usr/share/man/ru/man1/veltaro.1.gz
)
for size in "${icon_sizes[@]}"; do
  wanted_files+=("./usr/share/icons/hicolor/${size}x${size}/apps/veltaro.png")
done
for path in "${wanted_files[@]}"; do
  awk -v p="$path" '$2 == p { found = 1 } END { exit !found }' "$scratch/files" ||
    fail "the package lacks $path"
done
awk '$2 == "./usr/bin/veltaro" && $1 !~ /^-rwx/ { exit 1 }' "$scratch/files" ||
  fail "usr/bin/veltaro is not executable in the package"
# A stray install rule or a wrong prefix shows up as a path outside /usr or under /usr/local.
strays=$(awk '$2 != "./" && $2 !~ /^\.\/usr\// || $2 ~ /^\.\/usr\/local\// { print $2 }' \
  "$scratch/files")
[[ -z $strays ]] || fail "files outside /usr or under /usr/local: $strays"

# --- control fields ----------------------------------------------------------------------------
field() { in_c_locale dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == veltaro ]] || fail "Package is '$(field Package)', not veltaro"
[[ $(field Section) == education ]] || fail "Section is '$(field Section)', not education"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
depends=$(field Depends)
# Names only: "a (>= 1), b | c" -> one name per line.
depend_names=$(tr ',|' '\n' <<<"$depends" | sed 's/(.*)//; s/\[.*\]//; s/[[:space:]]//g')
# Debian 13 renamed the libraries of the 64-bit time transition (libqt6core6t64).
for name in "${wanted_depends[@]}"; do
  grep -qxF -e "$name" -e "${name}t64" <<<"$depend_names" ||
    fail "Depends does not name $name: $depends"
done
version=$(field Version)

# --- shipped desktop entry and metainfo ----------------------------------------------------------
root=$scratch/root
dpkg-deb -x "$deb" "$root" || die "dpkg-deb -x failed"
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
# Hints count too: a missing main category is only a hint, yet it hides the entry in a
# catch-all corner of the menu.
if desktop_out=$(desktop-file-validate "$desktop" 2>&1) && [[ -z $desktop_out ]]; then
  desktop_result="ok (no errors, warnings or hints)"
else
  fail "desktop-file-validate: $desktop_out"
  desktop_result=failed
fi
# With the network, so that any address the metainfo lists is fetched and checked. A build told no
# home page has none (no address is invented), which AppStream 1.0 warns about: that one warning
# is then only noted (AppStream 0.16, Debian 12's, has no such warning), and lintian, which
# repeats AppStream's verdict as one tag, is not asked for that tag: the metainfo is validated
# here, with every other warning still failing.
appstream_options=()
lintian_options=()
if [[ -z $(sed -n 's/^VELTARO_HOMEPAGE:STRING=//p' "$build/CMakeCache.txt") ]] &&
  [[ $(in_c_locale appstreamcli --version | sed -n 's/^AppStream version: \([0-9]*\).*/\1/p') -ge 1 ]]; then
  appstream_options=(--override=url-homepage-missing=info)
  lintian_options=(--suppress-tags appstream-metadata-validation-failed)
fi
if appstream_out=$(appstreamcli validate "${appstream_options[@]}" "$metainfo" 2>&1); then
  appstream_result="ok ($(tail -n 1 <<<"$appstream_out"))"
else
  fail "appstreamcli validate: $appstream_out"
  appstream_result=failed
fi
# The menu entry must start the shipped binary and show the shipped icon.
exec_cmd=$(sed -n 's/^Exec=//p' "$desktop")
[[ -x $root/usr/bin/${exec_cmd%% *} ]] || fail "Exec=$exec_cmd is not a binary in the package"
# Menus that have sections (Xfce, MATE, KDE) show the entry under Образование, as the README says.
grep -qE '^Categories=(.*;)?Education;' "$desktop" || fail "the desktop entry is not in Education"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[[ -f $root/usr/share/icons/hicolor/scalable/apps/$icon.svg ]] ||
  fail "Icon=$icon has no scalable icon in the package"
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"
grep -qF "<release version=\"$version\"" "$metainfo" ||
  fail "the metainfo has no release entry for package version $version"
# No placeholder addresses: a field without a real value is left out.
grep -n '\.example\b' "$metainfo" && fail "the metainfo names a placeholder address"
grep -n '\.example\b' <(in_c_locale dpkg-deb -f "$deb") && fail "the control fields name a placeholder address"

# --- Debian's own checks: lintian, the manual page, the copyright file -------------------------
lintian_out=$(in_c_locale lintian --pedantic --display-info "${lintian_options[@]}" "$deb" 2>&1 | grep -v '^running with root privileges')
if grep -qE '^[EW]: ' <<<"$lintian_out"; then
  fail "lintian: $lintian_out"
  lintian_result=failed
else
  others=$(grep -cE '^[IPX]: ' <<<"$lintian_out")
  lintian_result="ok (no errors or warnings; $others info or pedantic tags)"
  [[ $others -eq 0 ]] || lintian_result+=": $lintian_out"
fi
# Both manual pages render without a troff warning in the C locale, the Russian one to UTF-8
# (the C locale's ASCII has no Cyrillic letters; its text is read in C.UTF-8); man picks the
# Russian page in a Russian locale and the English one elsewhere.
# page (under usr/share/man) | man's extra options | locale to read it in | name line | sections
man_pages=(
  "man1/veltaro.1.gz||C|veltaro - grade-7 physics lab works|OPTIONS,EXIT STATUS"
  "ru/man1/veltaro.1.gz|-E UTF-8|C.UTF-8|veltaro - лабораторный практикум по физике|ПАРАМЕТРЫ,ОКРУЖЕНИЕ"
)
man_result=ok
for row in "${man_pages[@]}"; do
  IFS='|' read -r page options locale name_line sections <<<"$row"
  for warn_locale in C "$locale"; do
    # shellcheck disable=SC2086 # the options are words
    man_warnings=$(LC_ALL=$warn_locale MANWIDTH=80 man --warnings $options \
      -l "$root/usr/share/man/$page" 2>&1 >"$scratch/man.txt")
    [[ -z $man_warnings ]] || fail "man -l $page warns in the locale $warn_locale: $man_warnings"
  done
  [[ -z $man_warnings ]] || { man_result=failed; continue; }
  if ! grep -qF "$name_line" "$scratch/man.txt"; then
    fail "$page does not render its name line: $(head -n 5 "$scratch/man.txt")"
    man_result=failed
  fi
  grep -q "veltaro $version" "$scratch/man.txt" || fail "$page is not of version $version"
  IFS=, read -ra wanted_sections <<<"$sections"
  for section in "${wanted_sections[@]}"; do
    grep -q "^$section" "$scratch/man.txt" || fail "$page has no section $section"
  done
  man_result+=" $page: $(wc -l <"$scratch/man.txt") lines;"
done
for row in "C|man1/veltaro.1.gz" "ru_RU.UTF-8|ru/man1/veltaro.1.gz"; do
  IFS='|' read -r locale page <<<"$row"
  # scripts/test.sh generates the Russian locale; a machine without it cannot choose by it.
  in_c_locale locale -a 2>/dev/null | grep -qix "${locale/UTF-8/utf-\?8}" || [[ $locale == C ]] || continue
  found=$(env -u LANGUAGE -u LANG LC_ALL=$locale MANPATH="$root/usr/share/man" man -w veltaro 2>&1)
  [[ $found == "$root/usr/share/man/$page" ]] ||
    fail "in the locale $locale, man finds '$found', not usr/share/man/$page"
done
zcat "$root/usr/share/doc/veltaro/changelog.gz" | head -n 1 | grep -qF "veltaro ($version)" ||
  fail "the changelog's last entry is not of version $version"
# Every licence the package's files are under is named, with its text, in the copyright file:
# those of its Files paragraphs and those the metainfo declares (SPDX MIT is Debian's Expat).
copyright=$root/usr/share/doc/veltaro/copyright
spdx_to_debian() { sed 's/^MIT$/Expat/'; }
used=$( {
  awk '/^Files:/ { files = 1 } /^$/ { files = 0 } files && /^License:/ { print $2 }' "$copyright"
  sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p; s:.*<metadata_license>\(.*\)</metadata_license>.*:\1:p' \
    "$metainfo" | spdx_to_debian
} | sort -u)
# A stand-alone licence paragraph: "License: name" as its first line, followed by its text.
described=$(awk 'BEGIN { RS = "" } /^License: [^\n]+\n / { split($0, l, "\n"); sub(/^License: /, "", l[1]); print l[1] }' \
  "$copyright" | sort -u)
unlicensed=$(comm -23 <(echo "$used") <(echo "$described"))
[[ -z $unlicensed ]] || fail "the copyright file has no licence text for: $unlicensed"
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
copyright_result="ok (licences: $(tr '\n' ' ' <<<"$used"))"

# Each PNG must really be the size its folder names: width and height sit at bytes 16-23.
for size in "${icon_sizes[@]}"; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/veltaro.png
  [[ -f $png ]] || continue
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  [[ $w == "$size" && $h == "$size" ]] || fail "${size}x${size}/veltaro.png is ${w}x${h}"
done

# --- start the shipped binary --------------------------------------------------------------------
start_result=failed
if ! start_xvfb; then
  fail "Xvfb did not start"
else
  # An empty home of its own shows whether the program leaves settings or files behind.
  mkdir -p "$scratch/home" "$scratch/runtime"
  chmod 700 "$scratch/runtime"
  (
    export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
    unset QT_QPA_PLATFORM XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
    exec "$root/usr/bin/veltaro"
  ) >"$scratch/app.log" 2>&1 &
  app_pid=$!
  at_exit stop "$app_pid"
  if win=$(wait_menu 20 "$app_pid") && [[ -n $win ]]; then
    if kill -0 "$app_pid" 2>/dev/null; then
      start_result="ok (main menu window $win on $DISPLAY)"
    else
      fail "the program exited after showing the main menu: $(cat "$scratch/app.log")"
    fi
  else
    fail "the main menu did not appear within 20 s: $(cat "$scratch/app.log")"
  fi
  # Font caches belong to fontconfig, not to the program.
  left=$(cd "$scratch/home" && find . -type f ! -path './.cache/fontconfig/*')
  [[ -z $left ]] || fail "the program wrote into its home: $left"
fi

echo "package:    $(basename "$deb") ($(stat -c %s "$deb") bytes), version $version"
echo "contents:   ${#wanted_files[@]} required files checked"
echo "Depends:    $depends"
echo "desktop:    $desktop_result"
echo "metainfo:   $appstream_result"
echo "lintian:    $lintian_result"
echo "man page:   $man_result"
echo "copyright:  $copyright_result"
echo "start:      $start_result"
checks_done "all package checks passed"
