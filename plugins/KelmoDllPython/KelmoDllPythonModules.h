// The modules the console builds into the runtime: "stdeo", whose stream
// type takes over sys.stdout and sys.stderr while a command runs, and
// "vorn", whose wrapper objects hold kernel objects for scripts.
#ifndef KELMO_DLL_PYTHON_MODULES_H
#define KELMO_DLL_PYTHON_MODULES_H

#include <cstddef>

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "vp.h"

// The module initialisers, registered before the runtime starts.
PyObject *PythonInitStdeo();
PyObject *PythonInitVorn();

// Where a stream hands what is written to it.
using PythonWriteFunc = void (*)(const char *Text, size_t Length);

// A new stream object of "stdeo" handing its text to Write; null (a Python
// error pending) on failure.
PyObject *PythonNewStdeoStream(PythonWriteFunc Write);

// The kernel object a "vorn" wrapper owns, or null when Obj is no wrapper.
VPObjectStruct *PythonVornObjectOf(PyObject *Obj);
// A new wrapper taking Obj over; null (and Obj freed) on failure.
PyObject *PythonNewVornObject(VPObjectStruct *Obj);

#endif
