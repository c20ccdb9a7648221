# Warnings, ccache and sanitizers shared by every target.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_compile_options(-Wall -Wextra)

# GCC 12 warns about correct std::string code once it is inlined at -O2/-O3:
# -Wrestrict on concatenation and append (GCC bugs 105329, 105651), and
# -Wstringop-overflow and -Warray-bounds on the same inlined char_traits
# copies. Off for that compiler only; the code is not bent to avoid them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict -Wno-stringop-overflow -Wno-array-bounds)
endif()

# Warnings are errors in CI (.ci/run turns this on through tools/build.sh);
# developers get them as warnings by default.
option(KELMO_WERROR "Treat compiler warnings as errors" OFF)
if(KELMO_WERROR)
  add_compile_options(-Werror)
endif()

if(KELMO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# kelmo_add_test(<name> SOURCES ... LIBS ...): one GoogleTest executable registered with CTest.
function(kelmo_add_test name)
  cmake_parse_arguments(ARG "" "WORKING_DIRECTORY" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT ARG_WORKING_DIRECTORY)
    set(ARG_WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  # GUI tests share one display: run them one at a time so that no window of
  # another test covers the pixels a test reads back.
  set(lock "")
  if("journey" IN_LIST ARG_LABELS)
    # The real program driven through the X server waits on the pace of the
    # screen: no other test loads the machine meanwhile.
    set(lock RUN_SERIAL TRUE)
  elseif("gui" IN_LIST ARG_LABELS)
    set(lock RESOURCE_LOCK display)
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY}
    DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}" ${lock})
endfunction()
