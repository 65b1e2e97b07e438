# cmake -DFROM=<@ruffle-rs/ruffle folder> -DTO=<program folder>/ruffle -P CopyRuffle.cmake
# Replaces TO with the files a page needs to run Ruffle offline: ruffle.js, the
# core scripts and .wasm files it loads (their names carry content hashes), the
# licences and package.json (for the version). Source maps are left out.
if(NOT EXISTS "${FROM}/ruffle.js")
  message(FATAL_ERROR "Ruffle is not installed in ${FROM}")
endif()
file(GLOB _files LIST_DIRECTORIES false
  "${FROM}/*.js" "${FROM}/*.wasm" "${FROM}/LICENSE*" "${FROM}/package.json")
file(REMOVE_RECURSE "${TO}")
file(MAKE_DIRECTORY "${TO}")
# ruffle.js last: it is the build's mark that the copy is complete.
list(REMOVE_ITEM _files "${FROM}/ruffle.js")
file(COPY ${_files} DESTINATION "${TO}")
file(COPY "${FROM}/ruffle.js" DESTINATION "${TO}")
file(TOUCH "${TO}/ruffle.js")
