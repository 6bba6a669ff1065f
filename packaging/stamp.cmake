# Runs inside CPack on the staged files before they are packed (CPACK_PRE_BUILD_SCRIPTS): the
# setup program and the archives record each file's time, which is otherwise the time of the
# build, so every file and folder gets the commit's time instead.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  file(GLOB_RECURSE staged LIST_DIRECTORIES TRUE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
  # "@seconds" names the moment itself, whatever the time zone.
  if(staged)
    execute_process(COMMAND touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" ${staged}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()
