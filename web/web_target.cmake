# The target `web`: the program as one page for the browser,
# build/web/pierlive.html, made by emscripten in a build tree of its own
# (build/web-tree) from web/CMakeLists.txt. Included by the top-level build
# only when em++ is there; with the tests it is part of the whole build, for
# the page's browser test (not in the sanitizer and fuzzing builds, whose
# browser test says SKIPPED).
get_filename_component(PIERLIVE_EMSCRIPTEN ${PIERLIVE_EMXX} REALPATH)
get_filename_component(PIERLIVE_EMSCRIPTEN ${PIERLIVE_EMSCRIPTEN} DIRECTORY)
set(PIERLIVE_EMSCRIPTEN_TOOLCHAIN ${PIERLIVE_EMSCRIPTEN}/cmake/Modules/Platform/Emscripten.cmake)
set(PIERLIVE_WEB_PAGE ${CMAKE_BINARY_DIR}/web/pierlive.html)
# emscripten's JavaScript tools need Debian's node modules (acorn).
set(PIERLIVE_WEB_ENV ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(PIERLIVE_WEB_LAUNCHER "")
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(PIERLIVE_WEB_LAUNCHER -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
if(PIERLIVE_TESTS AND NOT PIERLIVE_SANITIZE AND NOT PIERLIVE_FUZZ)
  set(PIERLIVE_WEB_ALL ALL)
endif()
add_custom_target(web ${PIERLIVE_WEB_ALL}
  COMMAND ${PIERLIVE_WEB_ENV} ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR}/web -B ${CMAKE_BINARY_DIR}/web-tree
          -DCMAKE_TOOLCHAIN_FILE=${PIERLIVE_EMSCRIPTEN_TOOLCHAIN} -DCMAKE_BUILD_TYPE=Release
          -DPIERLIVE_VERSION=${PROJECT_VERSION} -DPIERLIVE_PAGE=${PIERLIVE_WEB_PAGE}
          -DPIERLIVE_HOST_INCLUDE=/usr/include ${PIERLIVE_WEB_LAUNCHER}
  COMMAND ${PIERLIVE_WEB_ENV} --unset=MAKEFLAGS ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR}/web-tree --parallel 2
  COMMENT "The page: ${PIERLIVE_WEB_PAGE}"
  USES_TERMINAL VERBATIM)
