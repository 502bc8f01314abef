# Plays the real final screen headless and in a window (SDL's offscreen
# video driver, no sound) with the pictures folder named by the environment,
# taps the camera button twice, and checks that each run keeps one PNG in
# "Choco Cake" there and says where, once.
#   cmake -DAPP=<choco-cake> -DSCRIPT=<file> -DOUT=<dir> -P check_camera.cmake
foreach(run headless window)
  set(pictures ${OUT}/${run}/Pictures)
  file(REMOVE_RECURSE ${OUT}/${run})
  set(ENV{XDG_PICTURES_DIR} ${pictures})
  set(ENV{XDG_DATA_HOME} ${OUT}/${run}/data)
  if(run STREQUAL headless)
    set(mode --headless)
  else()
    set(mode)
    set(ENV{SDL_VIDEODRIVER} offscreen)
    set(ENV{SDL_AUDIODRIVER} dummy)
  endif()
  execute_process(COMMAND ${APP} ${mode} --scene 9 --input ${SCRIPT}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${run}: exit status ${status}\n--- stdout\n${out}\n--- stderr\n${err}")
  endif()
  file(GLOB kept "${pictures}/Choco Cake/*")
  list(LENGTH kept count)
  if(NOT count EQUAL 1 OR NOT kept MATCHES "/Cake [0-9-]+ [0-9-]+\\.png$")
    message(FATAL_ERROR "${run}: expected one picture in ${pictures}/Choco Cake, found: ${kept}\n--- stderr\n${err}")
  endif()
  string(REGEX MATCHALL "pictures are kept in [^\n]*" told "${err}")
  if(NOT told STREQUAL "pictures are kept in ${pictures}/Choco Cake")
    message(FATAL_ERROR "${run}: not told once where the pictures are\n--- stderr\n${err}")
  endif()
endforeach()
