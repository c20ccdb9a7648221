// The target that builds the precompiled headers the test programs share
// (cmake/KelmoCompilerSettings.cmake); it needs a file of its own to compile.
