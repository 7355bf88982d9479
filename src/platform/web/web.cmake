# The web page: the program compiled by emscripten into one self-contained
# build-web/torvex.html (the WebAssembly and the script inlined). Included by
# the top-level CMakeLists.txt only when configured with emcmake; the native
# build never reads it.

file(GLOB_RECURSE TORVEX_WEB_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/core/*.cpp ${CMAKE_SOURCE_DIR}/src/flow/*.cpp
     ${CMAKE_SOURCE_DIR}/src/entry/*.cpp ${CMAKE_SOURCE_DIR}/src/aids/*.cpp
     ${CMAKE_SOURCE_DIR}/src/liquid/*.cpp ${CMAKE_SOURCE_DIR}/src/gas/*.cpp
     ${CMAKE_SOURCE_DIR}/src/program/*.cpp ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
list(APPEND TORVEX_WEB_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/cp437.cpp)

set(TORVEX_WEB_SHELL ${CMAKE_SOURCE_DIR}/src/platform/web/shell.html)
add_executable(torvex ${TORVEX_WEB_SOURCES})
set_target_properties(torvex PROPERTIES SUFFIX ".html" LINK_DEPENDS ${TORVEX_WEB_SHELL})
target_include_directories(torvex PRIVATE ${CMAKE_SOURCE_DIR}/src)
# Exceptions as emscripten's JavaScript-based ones: the F10 and F1 traps are
# thrown across the key wait, which Asyncify sets aside while the page runs.
target_compile_options(torvex PRIVATE -fexceptions)
target_link_options(torvex PRIVATE
  -fexceptions
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
  -sSINGLE_FILE=1 -sMINIFY_HTML=0 -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINVOKE_RUN=0 --no-entry -sEXPORTED_RUNTIME_METHODS=ccall
  --shell-file ${TORVEX_WEB_SHELL})
