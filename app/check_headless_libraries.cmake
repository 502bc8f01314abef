# Plays a whole round headless, with folders of its own, and checks from the
# dynamic loader's own report that it loaded no SDL, no media library and
# not the window module: a run that draws nothing needs none of them.
#   cmake -DAPP=<choco-cake> -DOUT=<dir> -P check_headless_libraries.cmake
file(REMOVE_RECURSE ${OUT})
set(ENV{XDG_DATA_HOME} ${OUT}/data)
set(ENV{XDG_PICTURES_DIR} ${OUT}/Pictures)
set(ENV{LD_DEBUG} files)
execute_process(COMMAND ${APP} --headless --autoplay --seed 1
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE report)
unset(ENV{LD_DEBUG})
if(NOT status EQUAL 0 OR NOT out MATCHES "\"round\":{\"number\":1")
  message(FATAL_ERROR "the headless round did not play through (status ${status})\n--- stdout\n${out}")
endif()
string(REGEX MATCHALL "calling init: [^\n]*" loaded "${report}")
if(NOT loaded MATCHES "libc\\.so")
  message(FATAL_ERROR "the dynamic loader did not say what it loaded:\n${report}")
endif()
foreach(library IN LISTS loaded)
  if(library MATCHES "SDL|choco-cake-window|png|jpeg|tiff|webp|avif|jxl|ogg|vorbis|opus|FLAC|mpg123|freetype|harfbuzz|pulse|asound|X11|wayland")
    string(REPLACE ";" "\n" all "${loaded}")
    message(FATAL_ERROR "a headless run loaded ${library}\n--- everything it loaded\n${all}")
  endif()
endforeach()
