#include "KelmoDllPythonConsole.h"

#include <string>
#include <string_view>

#include "KelmoDllExtensions.h"
#include "KelmoDllPythonInterrupt.h"
#include "KelmoDllPythonModules.h"
#include "KelmoDllPythonRuntime.h"
#include "KelmoDllPythonStatements.h"

namespace
{

// What Python wrote while one statement ran.
std::string StdoutText, StderrText;

// The interpreter output's information kind, which also shows errors: the
// traceback reads like the output around it.
constexpr int kOutputKind = 1;

void AppendStdout(const char *Text, size_t Length)
{
    StdoutText.append(Text, Length);
}

void AppendStderr(const char *Text, size_t Length)
{
    StderrText.append(Text, Length);
}

// sys.stdout and sys.stderr taken over by "stdeo" streams for the life of
// one command, then given back.
class OutputCapture
{
  public:
    OutputCapture()
    {
        Take("stdout", SavedOut, AppendStdout);
        Take("stderr", SavedErr, AppendStderr);
    }
    ~OutputCapture()
    {
        Give("stdout", SavedOut);
        Give("stderr", SavedErr);
    }
    OutputCapture(const OutputCapture &) = delete;
    OutputCapture &operator=(const OutputCapture &) = delete;

  private:
    static void Take(const char *Name, PyObject *&Saved, PythonWriteFunc Write)
    {
        PyObject *stream = PythonNewStdeoStream(Write);
        if (stream == nullptr) {
            PyErr_Clear();
            return;
        }
        Saved = PySys_GetObject(Name); // borrowed
        Py_XINCREF(Saved);
        if (PySys_SetObject(Name, stream) != 0) {
            PyErr_Clear();
            Py_CLEAR(Saved);
        }
        Py_DECREF(stream);
    }
    static void Give(const char *Name, PyObject *&Saved)
    {
        if (Saved == nullptr)
            return;
        if (PySys_SetObject(Name, Saved) != 0)
            PyErr_Clear();
        Py_CLEAR(Saved);
    }
    PyObject *SavedOut = nullptr, *SavedErr = nullptr;
};

// A raised error's traceback into the captured error stream. SystemExit is
// shown as any other error: a script does not end the program.
void ShowError()
{
    if (!PyErr_ExceptionMatches(PyExc_SystemExit)) {
        PyErr_Print();
        return;
    }
    PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    if (traceback != nullptr && value != nullptr)
        PyException_SetTraceback(value, traceback);
    PyErr_Display(type, value, traceback);
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
}

bool AnswerTheProgram()
{
    return KelmoMdlrDllInterpKeepAnswering(nullptr);
}

void Show(std::string &Text)
{
    if (!Text.empty())
        KelmoMdlrDllInterpPrintf(nullptr, kOutputKind, "%s", Text.c_str());
    Text.clear();
}

} // namespace

void PythonConsoleRun(const char *Text, void *)
{
    PyObject *names = PythonMainNamespace();
    if (names == nullptr) {
        KelmoMdlrDllInterpPrintf(nullptr, kOutputKind, "%s", "Python is not available.\n");
        return;
    }
    const std::string_view text = Text != nullptr ? Text : "";
    OutputCapture capture;
    PythonInterruptWatch watch(AnswerTheProgram);
    size_t start = 0, end = 0;
    for (size_t pos = 0; !watch.StopAsked() && PythonNextStatement(text, pos, &start, &end);
         pos = end) {
        StdoutText.clear();
        StderrText.clear();
        std::string statement(text.substr(start, end - start));
        if (!PythonStatementHasCode(statement))
            continue;
        // A compound statement on one line (the line at the caret) needs the
        // line end Python's interactive mode ends it with.
        if (statement.back() != '\n')
            statement += '\n';
        PyObject *result = PyRun_StringFlags(statement.c_str(), Py_single_input, names, names, nullptr);
        if (result == nullptr && PyErr_Occurred() != nullptr)
            ShowError();
        Py_XDECREF(result);
        Show(StdoutText);
        Show(StderrText);
    }
}
