# The program copied on its own into <OUT>/bin, with its window module
# missing and then broken (a file that is no module): a windowed start says
# what is wrong with the module and ends with status 1, and a headless
# screenshot's error line says it while the replay goes on; neither crashes.
#   cmake -DAPP=<choco-cake> -DASSETS=<dir> -DOUT=<dir> -P check_window_module.cmake
file(REMOVE_RECURSE ${OUT})
file(COPY ${APP} DESTINATION ${OUT}/bin)
get_filename_component(name ${APP} NAME)
set(program ${OUT}/bin/${name})
file(WRITE ${OUT}/screenshot.txt "screenshot ${OUT}/shot.png\n")
set(module ${OUT}/lib/choco-cake/choco-cake-window.so)

# case: what the module is, what is said
set(cases "missing|window module is missing: there is no [^\n]*lib/choco-cake/choco-cake-window.so"
          "broken|window module cannot be loaded: [^\n]*choco-cake-window.so")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 what)
  list(GET case 1 said)
  if(what STREQUAL broken)
    file(WRITE ${module} "not a module\n")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
                          ${program} --assets ${ASSETS} --frames 1
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 1 OR NOT err MATCHES "^choco-cake: [^\n]*${said}")
    message(FATAL_ERROR "${what} module, in a window: status ${status}\n--- stdout\n${out}\n--- stderr\n${err}")
  endif()
  execute_process(COMMAND ${program} --assets ${ASSETS} --headless --input ${OUT}/screenshot.txt
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT out MATCHES "\"error\":\"screenshot [^\n]*${said}")
    message(FATAL_ERROR "${what} module, headless screenshot: status ${status}\n--- stdout\n${out}\n--- stderr\n${err}")
  endif()
endforeach()
