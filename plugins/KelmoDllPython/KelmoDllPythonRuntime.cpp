#include "KelmoDllPythonRuntime.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "KelmoDllPythonModules.h"

namespace
{

PyObject *MainNamespace = nullptr;
bool Started = false;

// What marks a folder as a Python 3.11 home: its standard library's os.py.
constexpr const char *kStdlibLandmark = "/lib/python3.11/os.py";

bool IsFile(const std::string &Path)
{
    struct stat info;
    return stat(Path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void ReportFailure(const char *Why)
{
    std::fprintf(stderr, "Failed to start Python (%s) - no python interpreter will be available.\n",
                 Why);
}

// The program loads plug-ins with their symbols kept local, and the compiled
// modules of the standard library (_ctypes, _json, _decimal ...) look
// Python's symbols up in the global scope: the loaded runtime library is
// made global before it starts.
void MakeRuntimeSymbolsGlobal()
{
    Dl_info info;
    if (dladdr(reinterpret_cast<void *>(&Py_InitializeFromConfig), &info) == 0 ||
        info.dli_fname == nullptr)
        return;
    // The handle is kept: the library stays loaded for the whole process.
    (void)dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_GLOBAL);
}

// Starts the runtime through its configuration, which reports failures
// instead of ending the process; false with Why set on failure.
bool Initialize(const std::string &Home, std::string &Why)
{
    // The program's locale and environment stay as they are: Python reads
    // and writes UTF-8 whatever the locale says.
    PyPreConfig preconfig;
    PyPreConfig_InitPythonConfig(&preconfig);
    preconfig.configure_locale = 0;
    preconfig.utf8_mode = 1;
    PyStatus prestatus = Py_PreInitialize(&preconfig);
    if (PyStatus_Exception(prestatus)) {
        Why = prestatus.err_msg != nullptr ? prestatus.err_msg : "exit requested while starting";
        return false;
    }
    PyConfig config;
    PyConfig_InitPythonConfig(&config);
    // The program keeps its own signal handlers and C streams.
    config.install_signal_handlers = 0;
    config.configure_c_stdio = 0;
    config.parse_argv = 0;
    PyStatus status = PyStatus_Ok();
    if (!Home.empty())
        status = PyConfig_SetBytesString(&config, &config.home, Home.c_str());
    if (!PyStatus_Exception(status))
        status = Py_InitializeFromConfig(&config);
    PyConfig_Clear(&config);
    if (PyStatus_Exception(status)) {
        Why = status.err_msg != nullptr ? status.err_msg : "exit requested while starting";
        return false;
    }
    return true;
}

// sys.stdin as an empty stream: input() ends at once with EOFError instead
// of waiting on the program's terminal.
bool EmptyStandardInput()
{
    PyObject *io = PyImport_ImportModule("io");
    PyObject *empty = io != nullptr ? PyObject_CallMethod(io, "StringIO", nullptr) : nullptr;
    const bool set = empty != nullptr && PySys_SetObject("stdin", empty) == 0;
    Py_XDECREF(empty);
    Py_XDECREF(io);
    return set;
}

// The start-up imports; the kernel's own helper modules need not exist, so
// their errors are cleared.
void RunStartupImports()
{
    for (const char *statement : {"import vorn", "from vorninit import *", "import vorninit"}) {
        PyObject *result = PyRun_StringFlags(statement, Py_single_input, MainNamespace,
                                             MainNamespace, nullptr);
        if (result == nullptr)
            PyErr_Clear();
        Py_XDECREF(result);
    }
}

} // namespace

std::string PythonChooseHome(const char *Path64, const std::string &Default, std::string *Warning)
{
    if (Path64 != nullptr && Path64[0] != '\0') {
        if (IsFile(std::string(Path64) + kStdlibLandmark))
            return Path64;
        if (Warning != nullptr)
            *Warning = std::string("PYTHONPATH64 \"") + Path64 +
                       "\" holds no Python 3.11 standard library - ignored.\n";
    }
    return IsFile(Default + kStdlibLandmark) ? Default : std::string();
}

void PythonRuntimeStart()
{
    if (Started)
        return;
    Started = true;
    if (Py_IsInitialized()) {
        ReportFailure("the runtime was already started in this process");
        return;
    }
    std::string warning;
    const std::string home = PythonChooseHome(std::getenv("PYTHONPATH64"), KELMO_PYTHON_HOME, &warning);
    if (!warning.empty())
        std::fputs(warning.c_str(), stderr);
    if (PyImport_AppendInittab("stdeo", &PythonInitStdeo) != 0 ||
        PyImport_AppendInittab("vorn", &PythonInitVorn) != 0) {
        ReportFailure("the built-in modules could not be registered");
        return;
    }
    MakeRuntimeSymbolsGlobal();
    std::string why;
    if (!Initialize(home, why)) {
        ReportFailure(why.c_str());
        return;
    }
    PyObject *stdeo = PyImport_ImportModule("stdeo");
    PyObject *main = PyImport_AddModule("__main__"); // borrowed
    if (stdeo == nullptr || main == nullptr || !EmptyStandardInput()) {
        PyErr_Clear();
        Py_XDECREF(stdeo);
        ReportFailure("its modules did not load");
        return;
    }
    Py_DECREF(stdeo);
    MainNamespace = PyModule_GetDict(main);
    Py_INCREF(MainNamespace);
    RunStartupImports();
}

PyObject *PythonMainNamespace()
{
    return MainNamespace;
}
