# kelmo_add_plugin(<target> SOURCES ... [OUTPUT_NAME name] [OUTPUT_DIRECTORY dir]
#                  [RELEASE_SUFFIX]): a plug-in library of the program. It is named
# <name>_64.so (<name>_D64.so in a Debug build unless RELEASE_SUFFIX; no "lib"
# prefix), sees only the plug-in API library and the kernel, exports nothing
# but what it marks, and lands in the data folder's Extensions/ unless
# OUTPUT_DIRECTORY says otherwise.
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
endfunction()
