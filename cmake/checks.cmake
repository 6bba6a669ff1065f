# Every step of the test command as a CTest test of its own (the `checks` presets): the builds and
# suites of the other presets, the fuzzers, the Windows programs under Wine, the self-contained
# Linux build on clean systems, the current Debian and the reproducibility check. CTest, not a
# script, decides what runs beside what: a step waits for the fixtures it needs, and the
# processors each declares keep the builds from running all at once. The steps that mostly wait
# (Wine, virtual displays, clean systems) share the cores the builds leave; those that would only
# slow the others down run at the lowest priority.
enable_testing()

execute_process(COMMAND nproc OUTPUT_VARIABLE cores OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT cores MATCHES "^[0-9]+$")
  set(cores 2)
endif()
# A build takes all the cores but one, which is left to a step that waits beside it.
if(cores GREATER 1)
  math(EXPR build_cores "${cores} - 1")
else()
  set(build_cores 1)
endif()
set(root ${PROJECT_SOURCE_DIR})
set(idle nice -n 19)

# check(<name> PROCESSORS <n> [TIMEOUT <s>] [SETUP <fixture>] [REQUIRES <fixture>...]
#       [ENVIRONMENT <var=value>...] COMMAND <command>...)
function(check name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PROCESSORS;TIMEOUT;SETUP" "REQUIRES;ENVIRONMENT;COMMAND")
  add_test(NAME ${name} COMMAND ${arg_COMMAND} WORKING_DIRECTORY ${root})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 3600)
  endif()
  # The parallel level the test command gives this CTest is not the steps' own: a step's CTest
  # runs its tests one at a time unless it says otherwise (the Wine suites must: a prefix keeps
  # one region at a time).
  set_tests_properties(${name} PROPERTIES PROCESSORS ${arg_PROCESSORS} TIMEOUT ${arg_TIMEOUT}
                                          LABELS checks
                                          ENVIRONMENT_MODIFICATION CTEST_PARALLEL_LEVEL=unset:)
  if(arg_SETUP)
    set_tests_properties(${name} PROPERTIES FIXTURES_SETUP ${arg_SETUP})
  endif()
  if(arg_REQUIRES)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${arg_REQUIRES}")
  endif()
  if(arg_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
endfunction()

# The three static Qt builds: on a machine without them, the longest step, beside the suites.
check(qt_toolchains PROCESSORS 1 TIMEOUT 5400 SETUP qt
      COMMAND ${idle} bash -c "for target; do scripts/qt-build.sh \"$target\" >/dev/null || exit 1; done"
              qt windows-x86_64 windows-i686 linux-x86_64)

# The release build and its suites (but for the current Debian's, a step below), from scratch.
check(release PROCESSORS ${build_cores} SETUP release
      COMMAND bash -c "rm -rf build/release && scripts/build.sh release &&
                       ctest --preset release --parallel ${cores} --label-exclude debian13")
# Another compiler optimises the guarded evaluation differently.
check(clang PROCESSORS ${build_cores}
      COMMAND bash -c "rm -rf build/clang && scripts/build.sh clang &&
                       ctest --preset clang --parallel ${cores}")
check(sanitize PROCESSORS ${build_cores}
      ENVIRONMENT ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
                  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
                  LSAN_OPTIONS=suppressions=${root}/tests/lsan.supp
      COMMAND bash -c "rm -rf build/sanitize && scripts/build.sh sanitize &&
                       ctest --preset sanitize --parallel ${cores}")
# The fuzz targets, all three at once, each for VELTARO_FUZZ_SECONDS (60).
set(fuzz_cores 3)
if(cores LESS 3)
  set(fuzz_cores ${cores})
endif()
check(fuzz PROCESSORS ${fuzz_cores}
      COMMAND bash -c "scripts/fuzz.sh \"\${VELTARO_FUZZ_SECONDS:-60}\"")

# The current Debian: the release preset built and its suites run in a clean Debian 13.
check(debian13 PROCESSORS 1 REQUIRES release
      COMMAND ${idle} ${CMAKE_CTEST_COMMAND} --preset release --label-regex debian13
              --output-on-failure)
# The self-contained Linux build, tried on clean Debian 11, 12 and 13 systems without Qt; the
# Debian package it also tries, and the controls' places, come from the release build.
check(linux_portable PROCESSORS 1 REQUIRES qt release
      COMMAND scripts/linux-portable.sh --test)
# The Windows programs, cross-built; then their suites under Wine and the setup program tried.
check(windows_build PROCESSORS ${build_cores} SETUP windows REQUIRES qt
      COMMAND scripts/windows.sh)
check(windows_wine PROCESSORS 1 REQUIRES windows
      COMMAND scripts/windows.sh --test-built)
# Every package once more from this commit, in other folders at another time: the same bytes as
# the packages built here and tried.
check(reproducible PROCESSORS 1 REQUIRES release windows
      COMMAND ${idle} tests/reproducible.sh --first-from-tree deb windows)
