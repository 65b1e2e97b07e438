# Read by cpack before it packages (CPACK_PROJECT_CONFIG_FILE): the .deb's
# Depends are the libraries the two programs link, as dpkg-shlibdeps names
# them, followed by the fonts and the icon theme. CPack's own shlibdeps step
# runs `file` once per packaged file, and the library has thousands of them.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(_shlibdeps dpkg-shlibdeps)
  if(NOT _shlibdeps)
    message(FATAL_ERROR "dpkg-shlibdeps is missing (package dpkg-dev): the .deb's dependencies cannot be found")
  endif()
  # dpkg-shlibdeps reads debian/control of its working folder.
  set(_scratch "${CPACK_PACKAGE_DIRECTORY}/_shlibdeps")
  file(WRITE "${_scratch}/debian/control" "Source: marvique\n\nPackage: marvique\nArchitecture: any\n")
  execute_process(COMMAND "${_shlibdeps}" -O --ignore-missing-info ${CPACK_MARVIQUE_PROGRAMS}
    WORKING_DIRECTORY "${_scratch}"
    RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _errors)
  file(REMOVE_RECURSE "${_scratch}")
  if(NOT _result EQUAL 0 OR NOT _output MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps failed on ${CPACK_MARVIQUE_PROGRAMS}:\n${_output}${_errors}")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, ${CPACK_MARVIQUE_OTHER_DEPENDS}")
endif()
