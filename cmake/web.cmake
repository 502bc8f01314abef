# The web build: Emscripten's compiler, and SDL2, SDL2_image, SDL2_mixer,
# SDL2_ttf and freetype built for the web by tools/web.sh into a prefix
# outside the source tree (the preset "web" points CMAKE_FIND_ROOT_PATH at
# it, which keeps the host's /usr/include out of the build).
#
# What this toolchain lacks and how the build makes up for it:
# - C++ exceptions are off by default: every target compiles and links with
#   wasm exceptions.
# - Its standard library has coroutines only as <experimental/coroutine>
#   (engine/script/coroutine.hpp picks them up; the deprecation note is
#   silenced), and no floating-point from_chars/to_chars (engine/core/decimal).
# - No threads: nothing links -pthread, and the SDL backend rasterises on
#   the main thread.

add_compile_options(-fwasm-exceptions)
# Its clang also takes a sequence that starts itself anew for endless recursion.
target_compile_options(choco_warnings INTERFACE -Wno-deprecated-experimental-coroutine -Wno-infinite-recursion)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

# The page is downloaded before it plays: the optimised build is made for
# size first (-Oz: the compiler and, at the link, wasm-opt) and takes the
# smaller of Emscripten's two allocators.
add_compile_options($<$<CONFIG:MinSizeRel>:-Oz>)
add_link_options($<$<CONFIG:MinSizeRel>:-Oz> -sMALLOC=emmalloc)

# Library functions that SDL's audio and main loop call from JavaScript but
# that this Emscripten does not pull in by itself. Passed as a file, since a
# literal '$' does not survive CMake, the build tool and the shell.
set(CHOCO_WEB_JS_FUNCS ${CMAKE_BINARY_DIR}/web_js_functions.json)
file(WRITE ${CHOCO_WEB_JS_FUNCS} "[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
add_link_options("-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CHOCO_WEB_JS_FUNCS}")

# nlohmann-json is header-only: its Debian headers are used from a folder
# that holds them alone, not from all of /usr/include.
find_path(CHOCO_HOST_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT CHOCO_HOST_JSON_DIR)
  message(FATAL_ERROR "nlohmann/json.hpp was not found: apt-get install nlohmann-json3-dev")
endif()
set(json_include ${CMAKE_BINARY_DIR}/host-json/include)
file(MAKE_DIRECTORY ${json_include})
if(NOT EXISTS ${json_include}/nlohmann)
  file(CREATE_LINK ${CHOCO_HOST_JSON_DIR}/nlohmann ${json_include}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${json_include})

# xxHash, whose checksums guard the rasters kept between visits, compiled
# from Debian's header alone (libxxhash-dev) into the code that uses it,
# with no library to build or link; its header is used from a folder of its
# own, like the JSON headers.
find_path(CHOCO_HOST_XXHASH_DIR xxhash.h PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT CHOCO_HOST_XXHASH_DIR)
  message(FATAL_ERROR "xxhash.h was not found: apt-get install libxxhash-dev")
endif()
set(xxhash_include ${CMAKE_BINARY_DIR}/host-xxhash/include)
file(MAKE_DIRECTORY ${xxhash_include})
if(NOT EXISTS ${xxhash_include}/xxhash.h)
  file(CREATE_LINK ${CHOCO_HOST_XXHASH_DIR}/xxhash.h ${xxhash_include}/xxhash.h SYMBOLIC)
endif()
add_library(choco_inline_xxhash INTERFACE IMPORTED)
target_include_directories(choco_inline_xxhash INTERFACE ${xxhash_include})
target_compile_definitions(choco_inline_xxhash INTERFACE XXH_INLINE_ALL)

# GoogleTest from Debian's source package (libgtest-dev ships it in
# /usr/src/googletest), built without threads for tests run under node.
if(CHOCO_BUILD_TESTS)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
