# kelmo_add_plugin(<target> SOURCES ... [OUTPUT_NAME name] [OUTPUT_DIRECTORY dir]
#                  [RELEASE_SUFFIX]): a plug-in library of the program. It is named
# <name>_64.so (<name>_D64.so in a Debug build unless RELEASE_SUFFIX; no "lib"
# prefix), sees only the plug-in API library and the kernel, exports nothing
# but what it marks, and lands in the data folder's Extensions/ (shipped:
# KelmoShippedPlugins depends on it) unless OUTPUT_DIRECTORY says otherwise.
function(kelmo_add_plugin target)
  cmake_parse_arguments(ARG "RELEASE_SUFFIX" "OUTPUT_NAME;OUTPUT_DIRECTORY" "SOURCES" ${ARGN})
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
  if(ARG_OUTPUT_DIRECTORY STREQUAL KELMO_EXTENSIONS_DIR AND TARGET KelmoShippedPlugins)
    add_dependencies(KelmoShippedPlugins ${target})
  endif()
endfunction()

# kelmo_add_plugin_tests(<plugin> [HEADLESS src...] [UNITS src...] [TST script...]
#                        [TST_WITH plugin...] [GUI src...] [GUI_WITH plugin...]):
# the tests of a plug-in. HEADLESS sources (tests/*_test.cpp) run on the
# headless harness and see KELMO_PLUGIN_FILE (the built plug-in) and
# KELMO_PLUGIN_TEST_DATA (the plug-in's tests/ folder); UNITS are plug-in
# sources compiled into that test as well, for tests of their own functions.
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
    kelmo_add_test(${plugin}_tests SOURCES ${ARG_HEADLESS} ${ARG_UNITS}
                   LIBS KelmoPluginHarness vorn64 LABELS plugins)
    # The units compile as the plug-in compiles them, one file each: their
    # file-local helpers share names across units.
    set_target_properties(${plugin}_tests PROPERTIES UNITY_BUILD OFF)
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
    set(journeys ${CMAKE_SOURCE_DIR}/tests/journeys)
    set(app_tests ${CMAKE_SOURCE_DIR}/Kelmo/App/tests)
    kelmo_add_test(${plugin}_guitests
      SOURCES ${ARG_GUI} ${journeys}/JourneySupport.cpp ${journeys}/JourneyScreen.cpp
              ${app_tests}/ProgramTestSupport.cpp
      LIBS KelmoBaseCore kelmo_wx X11 Xtst LABELS "gui;journey;plugins")
    target_include_directories(${plugin}_guitests PRIVATE ${journeys} ${app_tests}
      ${CMAKE_SOURCE_DIR}/Kelmo/Base/Core/tests)
    target_compile_definitions(${plugin}_guitests PRIVATE
      KELMO_PROGRAM="$<TARGET_FILE:Kelmo>" KELMO_DATA_DIR="${KELMO_DATA_DIR}"
      KELMO_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/Testing/screenshots")
    add_dependencies(${plugin}_guitests Kelmo KelmoDataCopy ${plugin} ${ARG_GUI_WITH})
  endif()
endfunction()
