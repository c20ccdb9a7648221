# kelmo_add_plugin(<target> SOURCES ... [OUTPUT_NAME name] [OUTPUT_DIRECTORY dir]
#                  [RELEASE_SUFFIX] [UNITY_EXCLUDE file...]): a plug-in library of the program. It is named
# <name>_64.so (<name>_D64.so in a Debug build unless RELEASE_SUFFIX; no "lib"
# prefix), sees only the plug-in API library and the kernel, exports nothing
# but what it marks, and lands in the data folder's Extensions/ (shipped:
# KelmoShippedPlugins depends on it, and the global property
# KELMO_SHIPPED_PLUGIN_TARGETS lists it) unless OUTPUT_DIRECTORY says otherwise.
# Its files are compiled in batches (kelmo_unity) but for those in
# UNITY_EXCLUDE.
function(kelmo_add_plugin target)
  cmake_parse_arguments(ARG "RELEASE_SUFFIX" "OUTPUT_NAME;OUTPUT_DIRECTORY" "SOURCES;UNITY_EXCLUDE" ${ARGN})
  if(NOT ARG_OUTPUT_NAME)
    set(ARG_OUTPUT_NAME ${target})
  endif()
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY ${KELMO_EXTENSIONS_DIR})
  endif()
  if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT ARG_RELEASE_SUFFIX)
    set(suffix "_D64.so")
  else()
    set(suffix "_64.so")
  endif()
  add_library(${target} MODULE ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE KelmoDllExtensions_64 vorn64)
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME ${ARG_OUTPUT_NAME} SUFFIX ${suffix}
    LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    BUILD_RPATH "${CMAKE_BINARY_DIR}")
  kelmo_forbid_wx(${target})
  set_property(TARGET ${target} PROPERTY KELMO_UNITY_EXCLUDE ${ARG_UNITY_EXCLUDE})
  _kelmo_plugin_unity(${target})
  if(ARG_OUTPUT_DIRECTORY STREQUAL KELMO_EXTENSIONS_DIR)
    if(TARGET KelmoShippedPlugins)
      add_dependencies(KelmoShippedPlugins ${target})
    endif()
    # The shipped plug-ins, for the tests that run them all.
    set_property(GLOBAL APPEND PROPERTY KELMO_SHIPPED_PLUGIN_TARGETS ${target})
  endif()
endfunction()

# kelmo_add_plugin_tests(<plugin> [HEADLESS src...] [UNITS src...] [TST script...]
#                        [TST_WITH plugin...] [GUI src...] [GUI_WITH plugin...]):
# the tests of a plug-in. HEADLESS sources (tests/*_test.cpp) run on the
# headless harness and see KELMO_PLUGIN_FILE (the built plug-in) and
# KELMO_PLUGIN_TEST_DATA (the plug-in's tests/ folder); UNITS are plug-in
# sources that test links as well, for tests of their own functions.
# Each TST script (tests/<Name>.tst) is played by the real program started
# with "-t" on a data folder of its own holding the plug-in and the testing
# plug-in (tools/run-plugin-tst), and the plug-ins TST_WITH names; it passes
# when the program ends with 0. GUI sources (tests/*_guitest.cpp) drive the
# real program (its frame, menu tab and panels, with the journey support) on
# a test display they hold alone; the program and its data folder, the
# plug-in and those GUI_WITH names are built first.
function(kelmo_add_plugin_tests plugin)
  if(NOT KELMO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "HEADLESS;UNITS;TST;TST_WITH;GUI;GUI_WITH" ${ARGN})
  set(with_files)
  foreach(other ${ARG_TST_WITH})
    list(APPEND with_files $<TARGET_FILE:${other}>)
  endforeach()
  if(ARG_HEADLESS)
    kelmo_add_test(${plugin}_tests SOURCES ${ARG_HEADLESS}
                   LIBS KelmoPluginHarness vorn64 LABELS plugins)
    # The test files of one plug-in share file-local helper names: each is
    # compiled alone.
    set_target_properties(${plugin}_tests PROPERTIES UNITY_BUILD OFF)
    if(ARG_UNITS)
      # The units are compiled once, into an object library that the plug-in
      # and its test both link: the test runs the very code the plug-in ships.
      set(units ${plugin}_units)
      add_library(${units} OBJECT ${ARG_UNITS})
      target_link_libraries(${units} PRIVATE KelmoDllExtensions_64 vorn64)
      # They see what the plug-in's own files see, also what the plug-in's
      # folder adds to it after kelmo_add_plugin (include folders, defines).
      target_include_directories(${units} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
        $<TARGET_PROPERTY:${plugin},INCLUDE_DIRECTORIES>)
      target_compile_definitions(${units} PRIVATE
        $<TARGET_PROPERTY:${plugin},COMPILE_DEFINITIONS>)
      set_target_properties(${units} PROPERTIES
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
      get_target_property(excluded ${plugin} KELMO_UNITY_EXCLUDE)
      set_property(TARGET ${units} PROPERTY KELMO_UNITY_EXCLUDE ${excluded})
      kelmo_forbid_wx(${units})
      get_target_property(sources ${plugin} SOURCES)
      list(REMOVE_ITEM sources ${ARG_UNITS})
      set_property(TARGET ${plugin} PROPERTY SOURCES ${sources})
      target_link_libraries(${plugin} PRIVATE ${units})
      target_link_libraries(${plugin}_tests PRIVATE ${units})
      _kelmo_plugin_unity(${plugin})
      _kelmo_plugin_unity(${units})
    endif()
    target_include_directories(${plugin}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_definitions(${plugin}_tests PRIVATE
      KELMO_PLUGIN_FILE="$<TARGET_FILE:${plugin}>"
      KELMO_PLUGIN_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests")
    add_dependencies(${plugin}_tests ${plugin})
    kelmo_forbid_wx(${plugin}_tests)
  endif()
  foreach(script ${ARG_TST})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME ${plugin}.tst.${name}
      COMMAND ${CMAKE_SOURCE_DIR}/tools/on-test-display
              ${CMAKE_SOURCE_DIR}/tools/run-plugin-tst $<TARGET_FILE:Kelmo>
              $<TARGET_FILE:${plugin}> $<TARGET_FILE:KelmoDllTesting>
              ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${with_files})
    set_tests_properties(${plugin}.tst.${name} PROPERTIES LABELS "plugins;gui" RESOURCE_GROUPS display:1)
  endforeach()
  if(ARG_GUI)
    kelmo_add_test(${plugin}_guitests SOURCES ${ARG_GUI}
      LIBS kelmo_journey_support LABELS "gui;journey;plugins")
    target_compile_definitions(${plugin}_guitests PRIVATE
      KELMO_PROGRAM="$<TARGET_FILE:Kelmo>" KELMO_DATA_DIR="${KELMO_DATA_DIR}"
      KELMO_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/Testing/screenshots")
    add_dependencies(${plugin}_guitests Kelmo KelmoDataCopy ${plugin} ${ARG_GUI_WITH})
  endif()
endfunction()

# The plug-in target's files in batches (kelmo_unity), but for those listed in
# its KELMO_UNITY_EXCLUDE property. Called again once the units are taken out
# of the plug-in, so that the batches are dealt over the files it still has.
function(_kelmo_plugin_unity target)
  get_target_property(excluded ${target} KELMO_UNITY_EXCLUDE)
  if(NOT excluded)
    set(excluded "")
  endif()
  kelmo_unity(${target} EXCLUDE ${excluded})
  if(KELMO_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # As for the batched test programs: in a batch no file is the main file,
    # and GCC then warns about classes that use a file's anonymous namespace.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
