# Replays one input script headless and in a window (SDL's offscreen video
# driver, no sound) and checks that both print the same lines: the same
# scene loads and states at the same frames and game times.
#   cmake -DAPP=<choco-cake> -DASSETS=<dir> -DSCRIPT=<file> -P check_same_frames.cmake
execute_process(COMMAND ${APP} --headless --input ${SCRIPT} --assets ${ASSETS}
                RESULT_VARIABLE headless_status OUTPUT_VARIABLE headless ERROR_VARIABLE headless_err)
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(COMMAND ${APP} --input ${SCRIPT} --assets ${ASSETS}
                RESULT_VARIABLE windowed_status OUTPUT_VARIABLE windowed ERROR_VARIABLE windowed_err)
if(NOT headless_status EQUAL 0 OR NOT windowed_status EQUAL 0)
  message(FATAL_ERROR "exit status ${headless_status} headless, ${windowed_status} in a window\n"
                      "--- headless\n${headless_err}\n--- window\n${windowed_err}")
endif()
if(headless STREQUAL "")
  message(FATAL_ERROR "the headless run printed nothing")
endif()
if(NOT headless STREQUAL windowed)
  message(FATAL_ERROR "the runs differ\n--- headless\n${headless}\n--- in a window\n${windowed}")
endif()
