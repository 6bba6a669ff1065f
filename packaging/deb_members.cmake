# Runs inside CPack once the .deb is written (CPACK_POST_BUILD_SCRIPTS). CPack gives the three
# members of the .deb's outer archive the modes the builder's umask left on their files; packed
# again by `ar` in its deterministic mode, they have mode 644, owner 0 and time 0 whoever builds.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(work "${deb}.members")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}")
  execute_process(COMMAND ar x "${deb}" WORKING_DIRECTORY "${work}" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ar t "${deb}" OUTPUT_VARIABLE members COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "\n$" "" members "${members}")
  string(REPLACE "\n" ";" members "${members}")
  file(REMOVE "${deb}")
  # S: no symbol table, which dpkg would take for a member; D: deterministic headers.
  execute_process(COMMAND ar rcSD "${deb}" ${members} WORKING_DIRECTORY "${work}"
                  COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${work}")
endforeach()
