// The embedded Python runtime of the console: started once while the
// plug-in registers, never finalised; everything here runs on the GUI
// thread, which holds the interpreter lock throughout.
#ifndef KELMO_DLL_PYTHON_RUNTIME_H
#define KELMO_DLL_PYTHON_RUNTIME_H

#include <string>

#define PY_SSIZE_T_CLEAN
#include <Python.h>

// The Python home to start with: Path64 (the value of PYTHONPATH64) when it
// holds Python 3.11's standard library, else Default (Debian's). A Path64
// that is set but holds no standard library is ignored with *Warning set.
std::string PythonChooseHome(const char *Path64, const std::string &Default, std::string *Warning);

// Starts the runtime with the modules "stdeo" and "vorn" built in, the
// program's signal handlers and standard streams left alone and an empty
// standard input; then runs the start-up imports. A failure is written to
// standard error and leaves the runtime unavailable. Later calls do nothing.
void PythonRuntimeStart();

// The dictionary of "__main__" every statement runs in (borrowed), or null
// when the runtime did not start.
PyObject *PythonMainNamespace();

#endif
