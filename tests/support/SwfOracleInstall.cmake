# cmake -DSRC=... -DDIR=... -DNPM=... -DSTAMP=... -P SwfOracleInstall.cmake
# Copies the oracle parser and installs its npm packages; a failure is a
# warning, never a build error (the tests then run without the oracle).
file(MAKE_DIRECTORY "${DIR}")
file(COPY "${SRC}/oracle.mjs" "${SRC}/package.json" DESTINATION "${DIR}")
execute_process(COMMAND "${NPM}" install --no-package-lock --no-audit --no-fund --loglevel=error
  WORKING_DIRECTORY "${DIR}" RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(_result EQUAL 0)
  file(TOUCH "${STAMP}")
else()
  message(WARNING "SWF oracle parser not installed (npm install failed in ${DIR}): ${_err}")
endif()
