// The target that builds the one precompiled wxWidgets header the GUI targets
// share (cmake/KelmoWx.cmake); it needs a file of its own to compile.
