# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): every time stamp in a package is the
# time of the commit it is built from, so that two builds of one commit give the same bytes.
# SOURCE_DATE_EPOCH from the environment wins; then the commit of a git checkout; then the time
# `git archive` wrote into source-date (a source archive has no history).
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_VELTARO_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT epoch MATCHES "^[0-9]+$")
    file(READ "${CPACK_VELTARO_SOURCE_DIR}/packaging/source-date" epoch)
    string(STRIP "${epoch}" epoch)
  endif()
  if(epoch MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
  else()
    message(WARNING "No commit time found: this package carries today's time stamps")
  endif()
endif()
# A zip records local times (DOS dates): those of UTC, whatever the builder's time zone.
set(ENV{TZ} "UTC")
