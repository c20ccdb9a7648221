# wxWidgets for the program's GUI code, as one interface target `kelmo_wx`.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS gl aui html richtext xml adv core base)
add_library(kelmo_wx INTERFACE)
target_include_directories(kelmo_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(kelmo_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(kelmo_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(kelmo_wx INTERFACE ${wxWidgets_LIBRARIES})

# Precompiled wxWidgets headers for GUI-heavy targets.
function(kelmo_use_wx_pch target)
  target_precompile_headers(${target} PRIVATE <wx/wx.h>)
endfunction()
