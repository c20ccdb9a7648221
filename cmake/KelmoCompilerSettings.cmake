# Warnings, ccache and sanitizers shared by every target.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_compile_options(-Wall -Wextra)

# The default build (RelWithDebInfo) keeps line tables only (-g1): file and
# line in every backtrace and in gdb, no local variables or types. Full debug
# information nearly doubled the compile time of a kernel batch (5.6 -> 3.1
# CPU-s) and makes every link slower, on the CI's two cores as on a desk; no
# -g at all is not faster than -g1. -DKELMO_FULL_DEBUG=ON brings -g back.
option(KELMO_FULL_DEBUG "Full debug information in RelWithDebInfo builds (else line tables only)" OFF)
if(NOT KELMO_FULL_DEBUG)
  foreach(lang C CXX)
    string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2"
           CMAKE_${lang}_FLAGS_RELWITHDEBINFO "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
  endforeach()
endif()

# A faster linker where one is installed (tools/install-deps.sh installs mold):
# the kernel library and some thirty test programs are linked with full debug
# information. KELMO_LINKER=default keeps the compiler's own.
set(KELMO_LINKER "auto" CACHE STRING "Linker: auto (mold, else lld, else the default), mold, lld or default")
if(KELMO_LINKER STREQUAL "auto")
  set(kelmo_linkers mold lld)
elseif(KELMO_LINKER STREQUAL "default")
  set(kelmo_linkers "")
else()
  set(kelmo_linkers ${KELMO_LINKER})
endif()
include(CheckLinkerFlag)
foreach(linker IN LISTS kelmo_linkers)
  check_linker_flag(CXX -fuse-ld=${linker} KELMO_HAVE_LD_${linker})
  if(KELMO_HAVE_LD_${linker})
    add_link_options(-fuse-ld=${linker})
    break()
  endif()
endforeach()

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

# kelmo_test_support(<name> [DIR dir]): the test helpers (headers) of one
# folder's tests, as an interface library that other folders' tests link
# instead of adding that folder to their include path. DIR defaults to the
# calling folder. It carries no libraries, so a headless test linking the
# helpers of a GUI folder still fails the headless check only if it links the
# GUI library itself.
function(kelmo_test_support name)
  cmake_parse_arguments(ARG "" "DIR" "" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  get_filename_component(dir ${ARG_DIR} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${dir})
endfunction()

# kelmo_add_test(<name> SOURCES ... LIBS ... [UNITY_EXCLUDE file...]): one
# GoogleTest executable registered with CTest, its files compiled in batches
# (kelmo_unity) except those in UNITY_EXCLUDE.
function(kelmo_add_test name)
  cmake_parse_arguments(ARG "" "WORKING_DIRECTORY" "SOURCES;LIBS;LABELS;UNITY_EXCLUDE" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  kelmo_unity(${name} EXCLUDE ${ARG_UNITY_EXCLUDE})
  if(KELMO_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Inside a batch no test file is the main file, and GCC then warns about
    # every test class whose fixture sits in the file's anonymous namespace (as
    # TEST_F's fixtures do); it does not when the file is compiled alone.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  # Test programs get line tables only (file and line in every backtrace, no
  # local variables): full debug information costs a fifth of their compile
  # time. -DKELMO_TESTS_FULL_DEBUG=ON gives them the build type's own.
  if(NOT KELMO_TESTS_FULL_DEBUG AND CMAKE_BUILD_TYPE MATCHES "RelWithDebInfo|Debug")
    target_compile_options(${name} PRIVATE -g1)
  endif()
  target_compile_options(${name} PRIVATE ${KELMO_TESTS_OPTIMIZE})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_property(GLOBAL APPEND PROPERTY KELMO_TEST_TARGETS ${name})
  if(NOT ARG_WORKING_DIRECTORY)
    set(ARG_WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  # A GUI test holds one X display (the resource "display" that
  # tools/xvfb-run-tests hands to ctest) for its whole run, so no window of
  # another test covers the pixels it reads back; tools/on-test-display points
  # the test at the display it was given.
  set(lock "")
  if("gui" IN_LIST ARG_LABELS OR "journey" IN_LIST ARG_LABELS)
    set(lock RESOURCE_GROUPS display:1)
    set_target_properties(${name} PROPERTIES
      CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tools/on-test-display)
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY}
    DISCOVERY_TIMEOUT 60)
  # Labels and the lock are set on the discovered tests by a file read after
  # theirs: handed to the discovery as properties, a list of labels is split
  # into further property names on the way, and the lock after it was lost.
  set(after "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
  file(WRITE "${after}" "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES\n    LABELS \"${ARG_LABELS}\" ${lock})\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${after}")
endfunction()

# kelmo_unity(<target> [BATCH n] [EXCLUDE file...]): the target's sources are
# compiled in batches of about n files (default 16) of one folder each, so that
# headers are parsed once per batch rather than once per file. Batches are made
# per folder, so that a file added to one folder leaves the other folders'
# batches (and their compiler-cache entries) as they were. A file that clashes
# with another one of its batch (the same file-local name, a macro that leaks)
# is listed in EXCLUDE (paths relative to the calling CMakeLists) and compiled
# alone. -DKELMO_UNITY=OFF compiles every file alone.
option(KELMO_TESTS_FULL_DEBUG "Test programs with full debug information (else line tables only)" OFF)
# Test programs spend their time in the libraries they test (built as
# shipped), not in their own files: those compile at -Og, a third less compile
# time than -O2 with no slower run (README.md, "Build times").
set(KELMO_TESTS_OPTIMIZE "-Og" CACHE STRING
  "Optimisation flag of the test programs' own files (-O2: the build type's)")
if(KELMO_TESTS_OPTIMIZE STREQUAL "")
  set(KELMO_TESTS_OPTIMIZE "-Og" CACHE STRING "" FORCE)
endif()
option(KELMO_UNITY "Compile large targets in batches of files (unity build)" ON)
function(kelmo_unity target)
  cmake_parse_arguments(ARG "" "BATCH" "EXCLUDE" ${ARGN})
  if(NOT KELMO_UNITY)
    return()
  endif()
  if(NOT ARG_BATCH)
    set(ARG_BATCH 16)
  endif()
  get_target_property(srcdir ${target} SOURCE_DIR)
  set(excluded "")
  foreach(src IN LISTS ARG_EXCLUDE)
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT EXISTS ${abs})
      message(FATAL_ERROR "kelmo_unity(${target}): no file ${src} to exclude")
    endif()
    list(APPEND excluded ${abs})
  endforeach()
  # Count the files per folder first, then deal them out evenly.
  get_target_property(sources ${target} SOURCES)
  set(files "")
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.(cpp|cc|cxx)$" OR src MATCHES "^\\$<")
      continue()
    endif()
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${srcdir})
    get_filename_component(dir ${abs} DIRECTORY)
    file(RELATIVE_PATH rel ${srcdir} ${dir})
    string(MAKE_C_IDENTIFIER "f_${rel}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
      set(seen_${key} 0)
    endif()
    math(EXPR count_${key} "${count_${key}} + 1")
    list(APPEND files "${key}|${abs}")
  endforeach()
  list(LENGTH files nfiles)
  if(nfiles LESS 2)
    return()
  endif()
  foreach(entry IN LISTS files)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 key)
    list(GET parts 1 abs)
    math(EXPR batches "(${count_${key}} + ${ARG_BATCH} - 1) / ${ARG_BATCH}")
    math(EXPR batch "${seen_${key}} * ${batches} / ${count_${key}}")
    math(EXPR seen_${key} "${seen_${key}} + 1")
    if(abs IN_LIST excluded)
      set_property(SOURCE ${abs} TARGET_DIRECTORY ${target} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    set_property(SOURCE ${abs} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP "${key}_${batch}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# The test programs' files share precompiled headers: GoogleTest and GMock,
# with wxWidgets for the programs that link it. Every test file parsed them
# anew, 4 CPU-s for GoogleTest and 6 for wxWidgets at -Og, as much as the
# tests themselves in most batches. A precompiled header is used only under
# the flags it was made with (wxWidgets' defines, OpenMP's _OPENMP), so one is
# built for each set of flags the test programs use, once every target is
# defined, and each test program reuses the one that fits.
# -DKELMO_TESTS_PCH=OFF parses the headers in each file.
option(KELMO_TESTS_PCH "Test programs share precompiled GoogleTest (and wxWidgets) headers" ON)
function(_kelmo_test_pch pch wx openmp)
  if(TARGET ${pch})
    return()
  endif()
  add_library(${pch} OBJECT ${CMAKE_SOURCE_DIR}/cmake/kelmo_test_pch.cpp)
  # The test programs are executables (-fPIE), which the header must match.
  set_target_properties(${pch} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${pch} PRIVATE -fPIE ${KELMO_TESTS_OPTIMIZE})
  if(NOT KELMO_TESTS_FULL_DEBUG AND CMAKE_BUILD_TYPE MATCHES "RelWithDebInfo|Debug")
    target_compile_options(${pch} PRIVATE -g1)
  endif()
  target_link_libraries(${pch} PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(${pch} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  if(wx)
    target_link_libraries(${pch} PRIVATE kelmo_wx)
    target_precompile_headers(${pch} PRIVATE <wx/wx.h>)
  endif()
  if(openmp)
    target_link_libraries(${pch} PRIVATE OpenMP::OpenMP_CXX)
  endif()
endfunction()

# The libraries whose usage requirements (flags, defines) reach Target's own
# compiles: those it links, and what they link publicly, into ${OutVar}.
function(_kelmo_usage_closure Target OutVar)
  get_target_property(pending ${Target} LINK_LIBRARIES)
  set(seen "")
  while(pending)
    list(POP_FRONT pending item)
    if(item IN_LIST seen OR item MATCHES "^\\$<LINK_ONLY:")
      continue()
    endif()
    list(APPEND seen ${item})
    if(TARGET ${item})
      get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
      if(interface)
        list(APPEND pending ${interface})
      endif()
    endif()
  endwhile()
  set(${OutVar} ${seen} PARENT_SCOPE)
endfunction()

function(_kelmo_assign_test_pch)
  if(NOT KELMO_TESTS_PCH)
    return()
  endif()
  get_property(targets GLOBAL PROPERTY KELMO_TEST_TARGETS)
  foreach(target IN LISTS targets)
    _kelmo_usage_closure(${target} closure)
    set(wx OFF)
    set(openmp OFF)
    set(pch kelmo_test)
    if("kelmo_wx" IN_LIST closure)
      set(wx ON)
      string(APPEND pch _wx)
    endif()
    if("OpenMP::OpenMP_CXX" IN_LIST closure)
      set(openmp ON)
      string(APPEND pch _omp)
    endif()
    string(APPEND pch _pch)
    _kelmo_test_pch(${pch} ${wx} ${openmp})
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _kelmo_assign_test_pch)
