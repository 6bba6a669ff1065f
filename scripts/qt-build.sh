#!/usr/bin/env bash
# Builds a static Qt from Debian's own source package for one target, once, and prints its prefix:
#   scripts/qt-build.sh windows-x86_64   Qt 6 for 64-bit Windows (MinGW-w64), for scripts/windows.sh
#   scripts/qt-build.sh linux-x86_64     Qt 6 for the self-contained Linux build (xcb, fontconfig)
#   scripts/qt-build.sh windows-i686     Qt 5.15 for 32-bit Windows 7 and later (MinGW-w64), for
#                                        scripts/windows.sh's second program
#   scripts/qt-build.sh --prepare TARGET only install what its build needs and fetch its source,
#                                        so that the build itself can run unattended later
# The prefix is ~/.cache/veltaro (or $VELTARO_CACHE)/qt-<version>-<target>-<key>, where the key
# covers the source version, the configure options, the toolchain file and the compiler's version:
# a change to any of them builds anew, otherwise the build is reused. Only the prefix goes to
# standard output; progress goes to standard error. VELTARO_JOBS sets the build's cores (all).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$repo"

prepare_only=
if [[ ${1:-} == --prepare ]]; then
  prepare_only=1
  shift
fi
target=${1:-}
# Every target's Qt is built by the Debian 12 builder (scripts/lib.sh, builds_here), which on
# another host is the clean Debian 12 system: the programs built with it are made there too.
if ! builds_here; then
  lists=build
  [[ $target == linux-x86_64 ]] || lists=build,windows,display,checks
  in_debian12 "$lists" scripts/qt-build.sh ${prepare_only:+--prepare} "$target"
  exit 0
fi
jobs=${VELTARO_JOBS:-$(nproc)}
multiarch=$(in_c_locale dpkg-architecture -qDEB_HOST_MULTIARCH)
# Building for another system: Debian's Qt of the same version provides the host tools
# (moc, rcc, uic) and their description.
host_tools=(-qt-host-path /usr)
host_cmake=(-DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake"
  -DQt6HostInfo_DIR="/usr/lib/$multiarch/cmake/Qt6HostInfo")
# Features the program does not use, left out of every target: less to build. The program draws
# with the Fusion style and uses labels, line edits, push buttons, a scroll area, a menu bar with
# menus and message boxes; no item view, dialog beyond the message box, graphics view or style
# sheet. (Item views as a whole cannot go: Qt 6.4's styles do not compile without them.)
# Compiled for size (-Os): with what is left out below, about a quarter less to build than Qt's
# default and a smaller program; the start-up benchmark shows what it costs at run time.
unused=(-optimize-size -nomake examples -nomake tests -no-opengl -no-feature-sql -no-feature-network
  -no-feature-printsupport -no-feature-concurrent -no-feature-xml -no-feature-jpeg
  -no-feature-gif -no-feature-ico
  -no-feature-listview -no-feature-tableview -no-feature-treeview -no-feature-columnview
  -no-feature-listwidget -no-feature-tablewidget -no-feature-treewidget
  -no-feature-datawidgetmapper -no-feature-completer -no-feature-combobox -no-feature-fontcombobox
  -no-feature-graphicsview -no-feature-style-stylesheet -no-feature-textbrowser
  -no-feature-splashscreen -no-feature-lcdnumber -no-feature-toolbox -no-feature-dockwidget
  -no-feature-mdiarea -no-feature-dial -no-feature-syntaxhighlighter -no-feature-calendarwidget
  -no-feature-keysequenceedit -no-feature-colordialog -no-feature-filedialog
  -no-feature-fontdialog -no-feature-progressdialog -no-feature-inputdialog
  -no-feature-errormessage -no-feature-wizard -no-feature-undoview -no-feature-datetimeedit
  -no-feature-tabwidget -no-feature-commandlinkbutton -no-feature-pdf -no-feature-textodfwriter
  -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-movie
  -no-feature-systemtrayicon -no-feature-undocommand -no-feature-undostack -no-feature-undogroup
  -no-feature-filesystemmodel -no-feature-mimetype -no-feature-jalalicalendar
  -no-feature-islamiccivilcalendar -no-feature-hijricalendar -no-feature-sharedmemory
  -no-feature-systemsemaphore)
# Debian's source has the tablet header removed, so tablet events are off.
no_tablet=(-DFEATURE_tabletevent=OFF)

# Qt 5 for Windows is left with less still: its configure takes features one by one, and the
# program uses none of these widgets, dialogs, models, modules or services (no style sheets, no
# item views, no file, colour or font dialogs), so neither Qt nor the link carries them.
unused5=(-optimize-size -nomake examples -nomake tests -no-opengl -no-dbus -no-direct2d
  -no-feature-vulkan -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent
  -no-feature-printer -no-feature-tabletevent -no-libjpeg -no-gif -no-ico -no-icu
  -no-feature-itemviews -no-feature-graphicsview -no-feature-style-stylesheet
  -no-feature-textbrowser -no-feature-splashscreen -no-feature-lcdnumber -no-feature-fontcombobox
  -no-feature-toolbox -no-feature-dockwidget -no-feature-mdiarea -no-feature-dial
  -no-feature-syntaxhighlighter -no-feature-calendarwidget -no-feature-keysequenceedit
  -no-feature-colordialog -no-feature-filedialog -no-feature-fontdialog -no-feature-progressdialog
  -no-feature-inputdialog -no-feature-errormessage -no-feature-wizard -no-feature-undoview
  -no-feature-undogroup -no-feature-undostack -no-feature-undocommand -no-feature-datetimeedit
  -no-feature-tabwidget -no-feature-commandlinkbutton -no-feature-pdf -no-feature-textodfwriter
  -no-feature-movie -no-feature-systemtrayicon -no-feature-filesystemmodel -no-feature-mimetype
  -no-feature-sharedmemory -no-feature-systemsemaphore -no-feature-style-windowsvista)

# Per target: the source package and its version, the packages the build needs, the configure
# options, the CMake options after them (Qt 6) or none (Qt 5, whose configure writes Makefiles),
# the toolchain file (if any), the compiler it uses and the file whose presence says the build
# was installed whole.
case $target in
  windows-x86_64)
    source_package=qt6-base
    version=$(in_c_locale dpkg-query -W -f='${source:Version}' qt6-base-dev)
    needs=(g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools)
    # Direct2D stays: DirectWrite's font engine comes with it. Direct2D 1.1 only adds the direct2d
    # platform, an alternative to the windows one the program uses, built anew from its sources.
    options=(-release -static -static-runtime -xplatform win32-g++
      -device-option CROSS_COMPILE=x86_64-w64-mingw32- "${host_tools[@]}" "${unused[@]}"
      -no-dbus -qt-zlib -qt-libpng -qt-pcre -qt-freetype -qt-harfbuzz
      -no-feature-style-windowsvista -no-feature-direct2d1_1)
    cmake_options=("${host_cmake[@]}" "${no_tablet[@]}")
    toolchain=$repo/cmake/mingw-w64-x86_64.cmake
    compiler=x86_64-w64-mingw32-g++-posix
    installed=lib/cmake/Qt6/Qt6Config.cmake
    ;;
  linux-x86_64)
    source_package=qt6-base
    version=$(in_c_locale dpkg-query -W -f='${source:Version}' qt6-base-dev)
    # The X client libraries' headers, fontconfig and freetype, D-Bus and the accessibility
    # bridge's library (without it configure quietly leaves the bridge out).
    needs=(g++ qt6-base-dev qt6-base-dev-tools libx11-dev libx11-xcb-dev libxcb1-dev
      libxcb-icccm4-dev libxcb-image0-dev libxcb-keysyms1-dev libxcb-randr0-dev
      libxcb-render-util0-dev libxcb-render0-dev libxcb-shape0-dev libxcb-shm0-dev
      libxcb-sync-dev libxcb-xfixes0-dev libxcb-xinerama0-dev libxcb-xkb-dev libxcb-xinput-dev
      libxkbcommon-dev libxkbcommon-x11-dev libfontconfig-dev libfreetype-dev libdbus-1-dev
      libatspi2.0-dev)
    # No session management: the program keeps nothing between runs, so a desktop's session
    # manager has nothing to save or restore, and the program needs neither libSM nor libICE.
    options=(-release -static "${host_tools[@]}" "${unused[@]}" -xcb -fontconfig
      -system-freetype -qt-harfbuzz -qt-pcre -qt-zlib -qt-libpng -dbus-runtime -no-glib -no-icu
      -no-feature-vulkan -accessibility -no-feature-testlib -no-feature-linuxfb -no-feature-evdev
      -no-feature-libinput -no-feature-tslib -no-feature-mtdev -no-feature-kms
      -no-feature-sessionmanager)
    cmake_options=("${host_cmake[@]}" "${no_tablet[@]}" -DFEATURE_accessibility_atspi_bridge=ON)
    toolchain=
    compiler=g++
    installed=lib/cmake/Qt6/Qt6Config.cmake
    ;;
  windows-i686)
    source_package=qtbase-opensource-src
    version=$(in_c_locale dpkg-query -W -f='${source:Version}' qtbase5-dev)
    needs=(g++-mingw-w64-i686-posix qtbase5-dev)
    # Qt 5 builds its own host tools (qmake, moc, rcc) with the machine's g++; doubles in SSE2
    # registers, as the program's own code has them (cmake/mingw-w64-i686.cmake).
    options=(-release -static -static-runtime -opensource -confirm-license -platform linux-g++
      -xplatform win32-g++ -device-option CROSS_COMPILE=i686-w64-mingw32- "${unused5[@]}"
      -qt-zlib -qt-libpng -qt-pcre -qt-freetype -qt-harfbuzz
      "QMAKE_CFLAGS+=-msse2 -mfpmath=sse" "QMAKE_CXXFLAGS+=-msse2 -mfpmath=sse")
    cmake_options=()
    toolchain=
    compiler=i686-w64-mingw32-g++-posix
    installed=lib/cmake/Qt5/Qt5Config.cmake
    ;;
  *)
    die "unknown target '$target'; targets: windows-x86_64, linux-x86_64, windows-i686"
    ;;
esac

install_missing "${needs[@]}"

key=$(
  printf '%s\n' "$source_package" "$version" "${options[@]}" -- "${cmake_options[@]}"
  [[ -z $toolchain ]] || cat "$toolchain"
  in_c_locale "$compiler" --version | head -n 1
)
key=$(sha256sum <<<"$key" | cut -c1-12)
cache=${VELTARO_CACHE:-$HOME/.cache/veltaro}
upstream=${version#*:}
upstream=${upstream%%[+-]*}
qt=$cache/qt-$upstream-$target-$key
mkdir -p "$cache"

# The source package, fetched once into the cache beside the builds (a folder per version).
source_folder=$cache/source-$source_package-${version//:/_}
fetch_source() {
  # Both Qt 6 targets share one source: a lock keeps two fetches apart.
  (
    flock 8
    [[ -f $source_folder/done ]] && exit 0
    made=$(mktemp -d "$source_folder.XXXXXX")
    errors=$made/apt-source.log
    # It comes from the deb-src twin of the archive the machine already uses; without source
    # entries apt says so (read in English), and they are added once.
    if ! (cd "$made" && in_c_locale apt-get source --download-only "$source_package=$version") \
      >&2 2>"$errors"; then
      cat "$errors" >&2
      grep -q "deb-src\|Unable to find a source package" "$errors" || exit 1
      echo "Adding the source entries of the machine's Debian archive" >&2
      # set -e does not hold in this subshell, run as the left side of ||.
      scripts/deb-src.sh || exit 1
      apt_update || exit 1
      (cd "$made" && apt-get source --download-only "$source_package=$version") >&2 || exit 1
    fi
    rm -f "$errors"
    touch "$made/done"
    rm -rf "$source_folder"
    mv "$made" "$source_folder"
  ) 8>"$source_folder.lock" || die "could not fetch the source of $source_package $version"
}

build_qt() {
  local work=$cache/qt-build-$target-$key
  rm -rf "$work"
  mkdir -p "$work"
  (cd "$work" && dpkg-source --no-check -x "$source_folder"/*.dsc src >unpack.log 2>&1) ||
    { cat "$work/unpack.log" >&2; die "could not unpack the source of $source_package"; }
  mkdir -p "$work/build" "$work/bin"
  echo "Configuring Qt $version for $target (once; kept in $qt)" >&2
  local start=$SECONDS
  if [[ $source_package == qtbase-opensource-src ]]; then
    # Qt 5 calls the cross compilers by CROSS_COMPILE's plain names: here they are the
    # POSIX-thread ones, whatever the machine's alternatives say.
    ln -s "$(command -v "${compiler%++-posix}cc-posix")" "$work/bin/${compiler%++-posix}cc"
    ln -s "$(command -v "$compiler")" "$work/bin/${compiler%-posix}"
    # Its configure builds qmake first, with make: on every core too.
    (cd "$work/build" && PATH=$work/bin:$PATH MAKEFLAGS=-j$jobs ../src/configure -prefix "$qt" \
      "${options[@]}" >configure.log 2>&1) ||
      { tail -40 "$work/build/configure.log" >&2; die "Qt's configure failed"; }
    echo "Building Qt for $target on $jobs cores" >&2
    (cd "$work/build" && PATH=$work/bin:$PATH make -j"$jobs" >"$work/build.log" 2>&1) ||
      { tail -40 "$work/build.log" >&2; die "Qt's build failed"; }
    (cd "$work/build" && PATH=$work/bin:$PATH make install >/dev/null 2>&1) ||
      die "Qt's install failed"
  else
    (cd "$work/build" && ../src/configure -prefix "$qt" "${options[@]}" -- \
      ${toolchain:+-DCMAKE_TOOLCHAIN_FILE="$toolchain"} "${cmake_options[@]}" \
      >configure.log 2>&1) ||
      { tail -40 "$work/build/configure.log" >&2; die "Qt's configure failed"; }
    echo "Building Qt for $target on $jobs cores" >&2
    cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 ||
      { tail -40 "$work/build.log" >&2; die "Qt's build failed"; }
    cmake --install "$work/build" >/dev/null
  fi
  cp "$work/build/config.summary" "$qt/config.summary" 2>/dev/null || true
  echo "Qt for $target configured and built in $((SECONDS - start)) s" >&2
  rm -rf "$work"
}

# Two scripts wanting the same Qt at once: the second waits for the first's build.
exec 9>"$qt.lock"
if ! flock -n 9; then
  echo "Waiting for the build of Qt for $target that is already running" >&2
  flock 9
fi
if [[ ! -f $qt/$installed ]]; then
  fetch_source
  [[ -n $prepare_only ]] || build_qt
fi
[[ -n $prepare_only ]] || echo "$qt"
