# Runs inside CPack on the staged files before they are packed: strips the binary of its symbols
# and of the sections that only record which compiler built it.
file(GLOB_RECURSE binaries "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/veltaro")
foreach(binary IN LISTS binaries)
  execute_process(COMMAND strip --strip-all --remove-section=.comment --remove-section=.note
                          "${binary}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "strip failed on ${binary}")
  endif()
endforeach()
if(NOT binaries)
  message(FATAL_ERROR "no bin/veltaro under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
