// The module "vorn": kernel objects for scripts. load(path) reads a kernel
// data file and fromtext(text) parses the kernel's text form; each gives a
// wrapper that owns its object, shows it through "this" (a capsule of the
// object's address), "name" and "type", and frees it when it goes.
#include <string>

#include "KelmoDllPythonModules.h"

namespace
{

// Obj belongs to the wrapper: PythonNewVornObject stores it, Held lends it out and WrapperDealloc
// frees it.
struct VornObject {
    PyObject_HEAD
    VPObjectStruct *Obj;
};

// Null until PythonInitVorn first succeeds in making it, then kept for the life of the process.
PyObject *WrapperType = nullptr;
// A capsule keeps this pointer and not a copy of the text, so the string must outlive every
// capsule.
constexpr const char *kCapsuleName = "vorn.this";

VPObjectStruct *Held(PyObject *Self)
{
    return reinterpret_cast<VornObject *>(Self)->Obj;
}

void WrapperDealloc(PyObject *Self)
{
    // An instance of a heap type owns a reference to its type. The type is read before tp_free, as
    // Self is gone afterwards, and released last.
    PyTypeObject *type = Py_TYPE(Self);
    VPFreeObject(Held(Self));
    type->tp_free(Self);
    Py_DECREF(type);
}

PyObject *WrapperRepr(PyObject *Self)
{
    const VPObjectStruct *obj = Held(Self);
    return PyUnicode_FromFormat("<vorn %s \"%s\">", VPGetObjectTypeAsString(obj),
                                VPGetObjectName(obj));
}

PyObject *GetThis(PyObject *Self, void *)
{
    // With no destructor the capsule only borrows the object, so its address holds only while the
    // wrapper lives.
    return PyCapsule_New(Held(Self), kCapsuleName, nullptr);
}

PyObject *GetName(PyObject *Self, void *)
{
    return PyUnicode_FromString(VPGetObjectName(Held(Self)));
}

PyObject *GetType(PyObject *Self, void *)
{
    return PyUnicode_FromString(VPGetObjectTypeAsString(Held(Self)));
}

// The null setters make all three attributes read-only.
PyGetSetDef WrapperGetSet[] = {
    {"this", GetThis, nullptr, "the kernel object (a capsule of its address)", nullptr},
    {"name", GetName, nullptr, "the kernel object's name", nullptr},
    {"type", GetType, nullptr, "the kernel object's type", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr}};

PyType_Slot WrapperSlots[] = {{Py_tp_dealloc, reinterpret_cast<void *>(&WrapperDealloc)},
                              {Py_tp_repr, reinterpret_cast<void *>(&WrapperRepr)},
                              {Py_tp_getset, WrapperGetSet},
                              {0, nullptr}};

// Not to be made from Python: a wrapper always holds an object.
PyType_Spec WrapperSpec = {"vorn.Object", sizeof(VornObject), 0,
                           Py_TPFLAGS_DEFAULT | Py_TPFLAGS_DISALLOW_INSTANTIATION, WrapperSlots};

// One object of a chain of read objects: a chain of more becomes a list.
VPObjectStruct *OneObject(VPObjectStruct *Chain)
{
    // Null passes through so that FromText can raise ValueError, and a lone object stays as it is.
    if (Chain == nullptr || Chain->Pnext == nullptr)
        return Chain;
    return VPGenListObject(nullptr, Chain, nullptr);
}

PyObject *Load(PyObject *, PyObject *Args)
{
    const char *path = nullptr;
    if (!PyArg_ParseTuple(Args, "s", &path))
        return nullptr;
    const char *names[1] = {path};
    VPObjectStruct *obj = VPGetDataFiles(names, 1, FALSE, FALSE);
    if (obj == nullptr) {
        PyErr_Format(PyExc_OSError, "vorn.load: \"%s\" could not be read", path);
        return nullptr;
    }
    // Ownership passes on even when wrapping fails, so nothing is freed here.
    return PythonNewVornObject(obj);
}

PyObject *FromText(PyObject *, PyObject *Args)
{
    const char *text = nullptr;
    if (!PyArg_ParseTuple(Args, "s", &text))
        return nullptr;
    VPObjectStruct *obj = OneObject(VPStringToObjects(text, "vorn.fromtext"));
    if (obj == nullptr) {
        PyErr_SetString(PyExc_ValueError, "vorn.fromtext: the text holds no kernel object");
        return nullptr;
    }
    return PythonNewVornObject(obj);
}

PyMethodDef VornMethods[] = {
    {"load", Load, METH_VARARGS, "load(path): the object of a kernel data file"},
    {"fromtext", FromText, METH_VARARGS, "fromtext(text): the object of the kernel's text form"},
    {nullptr, nullptr, 0, nullptr}};

PyModuleDef VornModule = {PyModuleDef_HEAD_INIT, "vorn", "Kernel objects for scripts.", -1,
                          VornMethods, nullptr, nullptr, nullptr, nullptr};

} // namespace

PyObject *PythonInitVorn()
{
    // A repeated init reuses the type, so wrappers made earlier still pass the check in
    // PythonVornObjectOf.
    if (WrapperType == nullptr)
        WrapperType = PyType_FromSpec(&WrapperSpec);
    if (WrapperType == nullptr)
        return nullptr;
    PyObject *module = PyModule_Create(&VornModule);
    if (module == nullptr)
        return nullptr;
    // PyModule_AddObject takes over a reference only on success. This extra one is for the module,
    // WrapperType keeps its own, and the failure path must drop the extra one itself.
    Py_INCREF(WrapperType);
    if (PyModule_AddObject(module, "Object", WrapperType) != 0) {
        Py_DECREF(WrapperType);
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}

// The result is borrowed from the wrapper. Null comes without a Python exception, so the caller
// sets its own, as viewobj does with TypeError.
VPObjectStruct *PythonVornObjectOf(PyObject *Obj)
{
    if (WrapperType == nullptr || Obj == nullptr ||
        !PyObject_TypeCheck(Obj, reinterpret_cast<PyTypeObject *>(WrapperType)))
        return nullptr;
    return Held(Obj);
}

// Takes ownership of Obj in every case: on failure it is freed and an exception is left set.
PyObject *PythonNewVornObject(VPObjectStruct *Obj)
{
    auto *type = reinterpret_cast<PyTypeObject *>(WrapperType);
    // tp_alloc works although scripts cannot instantiate the type, and it takes the type reference
    // that WrapperDealloc gives back.
    PyObject *wrapper = type != nullptr ? type->tp_alloc(type, 0) : nullptr;
    if (wrapper == nullptr) {
        VPFreeObject(Obj);
        // Without a type no exception is pending yet, so MemoryError is raised; one already set by
        // tp_alloc is kept.
        return PyErr_Occurred() != nullptr ? nullptr : PyErr_NoMemory();
    }
    reinterpret_cast<VornObject *>(wrapper)->Obj = Obj;
    return wrapper;
}
