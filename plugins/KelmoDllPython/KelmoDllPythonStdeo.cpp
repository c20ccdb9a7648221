// The module "stdeo": the stream type that stands in for sys.stdout and
// sys.stderr while a command runs, and its viewobj, which shows a kernel
// object held by a script in the scene.
#include "KelmoDllExtensions.h"
#include "KelmoDllPythonModules.h"
#include "KelmoDllPythonRuntime.h"

namespace
{

struct StdeoStream {
    PyObject_HEAD
    PythonWriteFunc Write;
};

PyObject *StreamType = nullptr;

// write(text): hands the text on and returns its length in characters.
PyObject *StreamWrite(PyObject *Self, PyObject *Args)
{
    PyObject *text = nullptr;
    if (!PyArg_ParseTuple(Args, "U", &text))
        return nullptr;
    Py_ssize_t bytes = 0;
    const char *utf8 = PyUnicode_AsUTF8AndSize(text, &bytes);
    if (utf8 == nullptr)
        return nullptr;
    auto *stream = reinterpret_cast<StdeoStream *>(Self);
    if (stream->Write == nullptr)
        return PyLong_FromSize_t(0);
    stream->Write(utf8, static_cast<size_t>(bytes));
    return PyLong_FromSsize_t(PyUnicode_GetLength(text));
}

PyObject *StreamFlush(PyObject *, PyObject *)
{
    Py_RETURN_NONE;
}

// The name of the first variable of the main namespace that holds Obj, or
// null (borrowed).
PyObject *VariableHolding(PyObject *Obj)
{
    PyObject *names = PythonMainNamespace();
    PyObject *key = nullptr, *value = nullptr;
    Py_ssize_t at = 0;
    while (names != nullptr && PyDict_Next(names, &at, &key, &value))
        if (value == Obj && PyUnicode_Check(key))
            return key;
    return nullptr;
}

// viewobj(obj): a copy of the kernel object of a "vorn" wrapper inserted
// into the scene, named after the variable that holds it. The wrapper keeps
// its own object, so the script and the scene never free the same one.
PyObject *StreamViewObj(PyObject *, PyObject *Args)
{
    PyObject *held = nullptr;
    if (!PyArg_ParseTuple(Args, "O", &held))
        return nullptr;
    const VPObjectStruct *object = PythonVornObjectOf(held);
    if (object == nullptr) {
        PyErr_SetString(PyExc_TypeError, "viewobj expects a vorn object");
        return nullptr;
    }
    VPObjectStruct *copy = VPCopyObject(nullptr, object, TRUE);
    if (copy == nullptr) {
        PyErr_SetString(PyExc_RuntimeError, "viewobj: the object could not be copied");
        return nullptr;
    }
    if (PyObject *name = VariableHolding(held))
        if (const char *text = PyUnicode_AsUTF8(name))
            KelmoMdlrDllSetUniqueName(nullptr, copy, text);
    if (!KelmoMdlrDllInsertModelingNewObj(nullptr, copy)) {
        VPFreeObject(copy);
        PyErr_SetString(PyExc_RuntimeError, "viewobj: the scene did not take the object");
        return nullptr;
    }
    Py_RETURN_NONE;
}

PyMethodDef StreamMethods[] = {
    {"write", StreamWrite, METH_VARARGS, "sys.stdout.write"},
    {"flush", StreamFlush, METH_VARARGS, nullptr},
    {"viewobj", StreamViewObj, METH_VARARGS, "push object to DB"},
    {nullptr, nullptr, 0, nullptr}};

PyType_Slot StreamSlots[] = {{Py_tp_new, reinterpret_cast<void *>(&PyType_GenericNew)},
                             {Py_tp_methods, StreamMethods},
                             {0, nullptr}};

PyType_Spec StreamSpec = {"stdeo.stdoutType", sizeof(StdeoStream), 0, Py_TPFLAGS_DEFAULT,
                          StreamSlots};

PyModuleDef StdeoModule = {PyModuleDef_HEAD_INIT, "stdeo", nullptr, -1, nullptr,
                           nullptr, nullptr, nullptr, nullptr};

} // namespace

PyObject *PythonInitStdeo()
{
    if (StreamType == nullptr)
        StreamType = PyType_FromSpec(&StreamSpec);
    if (StreamType == nullptr)
        return nullptr;
    PyObject *module = PyModule_Create(&StdeoModule);
    if (module == nullptr)
        return nullptr;
    Py_INCREF(StreamType);
    if (PyModule_AddObject(module, "Stdout", StreamType) != 0) {
        Py_DECREF(StreamType);
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}

PyObject *PythonNewStdeoStream(PythonWriteFunc Write)
{
    if (StreamType == nullptr) {
        PyErr_SetString(PyExc_RuntimeError, "stdeo is not loaded");
        return nullptr;
    }
    PyObject *stream = PyObject_CallNoArgs(StreamType);
    if (stream != nullptr)
        reinterpret_cast<StdeoStream *>(stream)->Write = Write;
    return stream;
}
