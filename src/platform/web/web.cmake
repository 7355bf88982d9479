# The web page: the program compiled by emscripten into one self-contained
# build-web/torvex.html (the WebAssembly and the script inlined). Included by
# the top-level CMakeLists.txt only when configured with emcmake; the native
# build never reads it.

# The program as the terminal's build has it (TORVEX_PROGRAM_SOURCES, every
# folder of src/ but the platforms), the page's platform, and the pieces of
# the system's the page's batch worker uses on the module's memory file system.
file(GLOB TORVEX_WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
set(TORVEX_WEB_SYSTEM_SOURCES
    ${CMAKE_SOURCE_DIR}/src/platform/cp437.cpp ${CMAKE_SOURCE_DIR}/src/platform/batch_files.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/batch_stops.cpp ${CMAKE_SOURCE_DIR}/src/platform/visible_text.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/file_time_log.cpp)
set(TORVEX_WEB_SOURCES ${TORVEX_PROGRAM_SOURCES} ${TORVEX_WEB_PLATFORM_SOURCES}
    ${TORVEX_WEB_SYSTEM_SOURCES} ${CMAKE_SOURCE_DIR}/src/web_main.cpp)

set(TORVEX_WEB_SHELL ${CMAKE_SOURCE_DIR}/src/platform/web/shell.html)
add_executable(torvex ${TORVEX_WEB_SOURCES})
set_target_properties(torvex PROPERTIES SUFFIX ".html" LINK_DEPENDS ${TORVEX_WEB_SHELL})
target_include_directories(torvex PRIVATE ${CMAKE_SOURCE_DIR}/src)
# Exceptions as emscripten's JavaScript-based ones: the F10 and F1 traps are
# thrown across the key wait, which Asyncify sets aside while the page runs.
target_compile_options(torvex PRIVATE -fexceptions -Wall -Wextra -Wpedantic -Wfloat-conversion)
target_link_options(torvex PRIVATE
  -fexceptions
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
  -sSINGLE_FILE=1 -sMINIFY_HTML=0 -sENVIRONMENT=web,worker
  -sALLOW_MEMORY_GROWTH=1
  -sINVOKE_RUN=0 --no-entry -sEXPORTED_RUNTIME_METHODS=ccall,FS,UTF8ToString,stringToUTF8,lengthBytesUTF8
  -sEXPORTED_FUNCTIONS=_malloc,_free -sFORCE_FILESYSTEM=1
  --shell-file ${TORVEX_WEB_SHELL})

# The unit tests of the program (not of the terminal platform) compiled by the
# same compiler and C library as the page and run under Node: the number texts
# and every screen come out the same as on the machine's own build.
set(TORVEX_GTEST_SOURCE /usr/src/googletest/googletest)
if(EXISTS ${TORVEX_GTEST_SOURCE}/src/gtest-all.cc)
  # The native build's tests of every folder but the terminal's platform and
  # its pseudo-terminals (tests/platform, tests/pty) and the two of the sources
  # themselves (tests/*_test.cpp: the layering and the fuzz regressions).
  file(GLOB_RECURSE TORVEX_WEB_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
  list(FILTER TORVEX_WEB_TEST_SOURCES EXCLUDE REGEX "/tests/(platform|pty)/|/tests/[^/]+$")
  file(GLOB TORVEX_WEB_TEST_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  list(APPEND TORVEX_WEB_TEST_SOURCES ${TORVEX_WEB_TEST_SUPPORT})
  set(TORVEX_WEB_PROGRAM_SOURCES ${TORVEX_PROGRAM_SOURCES} ${TORVEX_WEB_SYSTEM_SOURCES})
  add_executable(torvex_web_unit_tests ${TORVEX_WEB_TEST_SOURCES} ${TORVEX_WEB_PROGRAM_SOURCES}
                 ${CMAKE_SOURCE_DIR}/src/platform/file_time_log.cpp
                 ${CMAKE_SOURCE_DIR}/src/platform/file_printer.cpp
                 ${TORVEX_GTEST_SOURCE}/src/gtest-all.cc ${TORVEX_GTEST_SOURCE}/src/gtest_main.cc)
  target_include_directories(torvex_web_unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/src
                             ${CMAKE_SOURCE_DIR}/tests ${TORVEX_GTEST_SOURCE}/include
                             ${TORVEX_GTEST_SOURCE})
  target_compile_options(torvex_web_unit_tests PRIVATE -fexceptions)
  target_compile_definitions(torvex_web_unit_tests PRIVATE
                             TORVEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}/src")
  target_link_options(torvex_web_unit_tests PRIVATE -fexceptions -sENVIRONMENT=node
                      -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sNODERAWFS=1
                      # the WebAssembly inlined: Node newer than this emscripten
                      # would fetch a file beside it as a URL
                      -sSINGLE_FILE=1)
endif()
