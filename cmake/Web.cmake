# The web build (emcmake, with the libraries of scripts/setup-web.sh).
#
# Every target is built with WebAssembly's own exceptions: otherwise the
# scene's catch of a behaviour's exception never catches and a throw aborts
# the page.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The static installs name their targets after their kind; the game links
# the plain names. Imported targets link the archives by full path:
# emscripten would swap a bare -lSDL2_ttf for a port it downloads.
foreach(pair SDL2::SDL2=SDL2::SDL2-static SDL2_ttf::SDL2_ttf=SDL2_ttf::SDL2_ttf-static)
  string(REPLACE "=" ";" names ${pair})
  list(GET names 0 plain)
  list(GET names 1 static)
  if(NOT TARGET ${plain})
    add_library(${plain} ALIAS ${static})
  endif()
endforeach()

# SDL 2.26's audio calls these JavaScript helpers without asking for them.
# Through a file, so that the `$` of their names survives every shell and
# CMake quoting on the way to emcc.
set(DRIFTWING_WEB_LIBRARY_FUNCS "${CMAKE_BINARY_DIR}/web_library_funcs.json")
file(WRITE "${DRIFTWING_WEB_LIBRARY_FUNCS}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
add_link_options("SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${DRIFTWING_WEB_LIBRARY_FUNCS}"
                 "SHELL:-s ALLOW_MEMORY_GROWTH=1")

# The unit tests run under node on the real file system (their fonts,
# temporary files and sources are the machine's) and exit with their code.
set(DRIFTWING_NODE_TEST_LINK_OPTIONS
    "SHELL:-s ENVIRONMENT=node" "SHELL:-s NODERAWFS=1" "SHELL:-s EXIT_RUNTIME=1"
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/tests/web/node_environment.js")

# The page's font: DejaVu Sans cut to the glyphs the game's texts use
# (scripts/subset_font.py, which lists the sources it read for the build),
# preloaded by the program at the path the game asks for; the unit tests
# check it against those texts.
set(DRIFTWING_FULL_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(DRIFTWING_WEB_FONT "${CMAKE_BINARY_DIR}/font/DejaVuSans.ttf")
add_custom_command(OUTPUT "${DRIFTWING_WEB_FONT}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/font"
  COMMAND python3 "${PROJECT_SOURCE_DIR}/scripts/subset_font.py" "${PROJECT_SOURCE_DIR}"
          "${DRIFTWING_FULL_FONT}" "${DRIFTWING_WEB_FONT}" "${CMAKE_BINARY_DIR}/font/subset.d"
  DEPENDS "${PROJECT_SOURCE_DIR}/scripts/subset_font.py" "${DRIFTWING_FULL_FONT}"
  DEPFILE "${CMAKE_BINARY_DIR}/font/subset.d"
  COMMENT "Cutting the page's font to the game's glyphs"
  VERBATIM)
add_custom_target(web_font DEPENDS "${DRIFTWING_WEB_FONT}")
