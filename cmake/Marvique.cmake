# Helpers shared by the folder builds. Each subsystem folder is one library whose
# sources are every .cpp in it, so adding a source needs no edit of a CMake file.

# marvique_library(NAME DEPS dep...)
# Builds the .cpp files of the calling folder into the static library NAME.
function(marvique_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# marvique_program(NAME SOURCES...) places an executable in the program folder.
function(marvique_program name)
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${MARVIQUE_PROGRAM_DIR}")
endfunction()
