# Installs the build into PREFIX and checks that what a packager ships is
# there: the program, which runs and tells its version, its window module,
# which the installed program finds and draws with, its data, the font with
# its licence, the game's licence and changelog, the desktop file, the
# metainfo and the icon.
#   cmake -DBUILD=<build folder> -DPREFIX=<empty folder> -DVERSION=<x.y> -DMODULE=<module, from the prefix>
#         -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(expected
  bin/choco-cake
  ${MODULE}
  share/choco-cake/assets/scenes/scene0.json
  share/choco-cake/fonts/DejaVuSans-Bold.ttf
  share/choco-cake/fonts/LICENSE
  share/doc/choco-cake/LICENSE
  share/doc/choco-cake/CHANGELOG.md
  share/applications/choco-cake.desktop
  share/metainfo/org.chococake.ChocoCake.metainfo.xml
  share/icons/hicolor/scalable/apps/choco-cake.svg)
foreach(file IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

file(READ ${PREFIX}/share/choco-cake/fonts/LICENSE font_licence)
if(NOT font_licence MATCHES "DejaVu" OR NOT font_licence MATCHES "Bitstream")
  message(FATAL_ERROR "share/choco-cake/fonts/LICENSE is not the DejaVu fonts' licence")
endif()
file(READ ${PREFIX}/share/doc/choco-cake/LICENSE licence)
if(NOT licence MATCHES "^MIT License")
  message(FATAL_ERROR "share/doc/choco-cake/LICENSE is not the MIT licence")
endif()
file(READ ${PREFIX}/share/metainfo/org.chococake.ChocoCake.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"${VERSION}\"")
  message(FATAL_ERROR "the metainfo does not name the release ${VERSION}")
endif()

execute_process(COMMAND ${PREFIX}/bin/choco-cake --version RESULT_VARIABLE status OUTPUT_VARIABLE told)
if(NOT status EQUAL 0 OR NOT told STREQUAL "choco-cake ${VERSION}\n")
  message(FATAL_ERROR "the installed choco-cake --version said '${told}' (status ${status})")
endif()

# The installed program draws with the installed module: a headless
# screenshot, and a window (SDL's offscreen driver, no sound).
file(WRITE ${PREFIX}/screenshot.txt "screenshot ${PREFIX}/headless.png\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${PREFIX}/data
                        ${PREFIX}/bin/choco-cake --headless --input ${PREFIX}/screenshot.txt
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR out MATCHES "\"error\"" OR NOT EXISTS ${PREFIX}/headless.png)
  message(FATAL_ERROR "the installed choco-cake took no headless screenshot (status ${status})\n${out}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME=${PREFIX}/data
                        XDG_CACHE_HOME=${PREFIX}/cache ${PREFIX}/bin/choco-cake --frames 2 --screenshot ${PREFIX}/window.png
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT EXISTS ${PREFIX}/window.png)
  message(FATAL_ERROR "the installed choco-cake did not open its window (status ${status})\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${PREFIX})
