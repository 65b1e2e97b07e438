# The independent SWF parser the tests check written movies against
# (../shared/tools/swf-oracle, when present): target marvique_swf_oracle copies
# it into ${CMAKE_BINARY_DIR}/swf-oracle and installs its npm packages there.
# npm runs at build time only; a failed install leaves the oracle out, and the
# tests that use it say so and carry on without it (tests/support/MovieCheck.h).

set(_oracle_src "${MARVIQUE_SHARED_DIR}/tools/swf-oracle")
set(_oracle_dir "${CMAKE_BINARY_DIR}/swf-oracle")
find_program(MARVIQUE_NPM npm)
if(EXISTS "${_oracle_src}/oracle.mjs" AND MARVIQUE_NPM)
  set(_oracle_stamp "${_oracle_dir}/node_modules/.marvique-npm-install.stamp")
  add_custom_command(OUTPUT "${_oracle_stamp}"
    COMMAND ${CMAKE_COMMAND} -DSRC=${_oracle_src} -DDIR=${_oracle_dir} -DNPM=${MARVIQUE_NPM}
      -DSTAMP=${_oracle_stamp} -P "${CMAKE_CURRENT_SOURCE_DIR}/support/SwfOracleInstall.cmake"
    DEPENDS "${_oracle_src}/oracle.mjs" "${_oracle_src}/package.json"
      "${CMAKE_CURRENT_SOURCE_DIR}/support/SwfOracleInstall.cmake"
    COMMENT "Installing the SWF oracle parser into ${_oracle_dir}"
    VERBATIM)
  add_custom_target(marvique_swf_oracle DEPENDS "${_oracle_stamp}")
else()
  add_custom_target(marvique_swf_oracle)
endif()
