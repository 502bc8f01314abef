# Runs the real choco-cake headless on an input script and checks its exit
# status and what it printed (standard output and error together).
#   cmake -DAPP=<choco-cake> -DASSETS=<dir> -DSCRIPT=<file> [-DFROM_STDIN=ON]
#         [-DEXTRA=<more options, ;-separated>] -DSTATUS=<n> -DEXPECT=<regex>
#         [-DWRITES=<file>] -P check_run.cmake
if(WRITES)
  file(REMOVE ${WRITES})
endif()
if(FROM_STDIN)
  execute_process(COMMAND ${APP} --headless --input - --assets ${ASSETS} ${EXTRA}
                  INPUT_FILE ${SCRIPT} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
else()
  execute_process(COMMAND ${APP} --headless --input ${SCRIPT} --assets ${ASSETS} ${EXTRA}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "no line matching ${EXPECT}\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
if(WRITES AND NOT EXISTS ${WRITES})
  message(FATAL_ERROR "${WRITES} was not written\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
