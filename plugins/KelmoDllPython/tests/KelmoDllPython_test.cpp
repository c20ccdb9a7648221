// The Python console plug-in on the headless harness: the statement
// splitter alone, then the plug-in loaded as the program loads it (its
// symbols local) with texts handed to its interpreter as the input window
// hands them. The runtime starts once per process, so the starts under
// other environment variables run in a child process each.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "KelmoDllPythonStatements.h"
#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "vp.h"

namespace
{

const std::string kData = KELMO_PLUGIN_TEST_DATA;
constexpr int kInterpInfo = 3; // the log level of the interpreter's information

std::vector<std::string> Split(const std::string &Text)
{
    std::vector<std::string> statements;
    size_t start = 0, end = 0;
    for (size_t pos = 0; PythonNextStatement(Text, pos, &start, &end); pos = end) {
        EXPECT_EQ(start, pos);
        statements.push_back(Text.substr(start, end - start));
    }
    return statements;
}

// The plug-in loaded on a harness, and what its interpreter printed.
class Console
{
  public:
    Console() { Loaded = Host.Load(KELMO_PLUGIN_FILE); }
    // The interpreter's output for one command, in order; "<none>" when the
    // interpreter "Python" is not registered.
    std::string Run(const std::string &Command)
    {
        const size_t before = Host.Messages(kInterpInfo).size();
        if (!Host.Interpret("Python", Command))
            return "<none>";
        const std::vector<std::string> texts = Host.Messages(kInterpInfo);
        std::string all;
        for (size_t i = before; i < texts.size(); i++)
            all += texts[i];
        return all;
    }
    KelmoPluginHarness Host;
    bool Loaded = false;
};

// Whether Parts appear in Text in this order.
bool InOrder(const std::string &Text, const std::vector<std::string> &Parts)
{
    size_t at = 0;
    for (const std::string &part : Parts) {
        at = Text.find(part, at);
        if (at == std::string::npos)
            return false;
        at += part.size();
    }
    return true;
}

// Runs Body in a fresh process (the runtime starts once per process) with
// the environment variable set; the child ends with 0 when Body gives no
// complaint, else writes it to standard error and ends with 1.
#define EXPECT_IN_FRESH_PROCESS(Variable, Value, Body, StderrPattern)                          \
    do {                                                                                       \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                        \
        EXPECT_EXIT(                                                                           \
            {                                                                                  \
                setenv("PYTHONDONTWRITEBYTECODE", "1", 1);                                     \
                setenv(Variable, (Value).c_str(), 1);                                          \
                const std::string complaint = (Body)();                                        \
                if (!complaint.empty())                                                        \
                    std::fprintf(stderr, "%s\n", complaint.c_str());                           \
                std::fflush(stderr);                                                           \
                std::_Exit(complaint.empty() ? 0 : 1);                                         \
            },                                                                                 \
            ::testing::ExitedWithCode(0), StderrPattern);                                      \
    } while (0)

} // namespace

TEST(PythonStatements, EachStatementRunsWithTheLinesThatContinueIt)
{
    struct Case {
        const char *Why;
        std::string Text;
        std::vector<std::string> Statements;
    } cases[] = {
        {"top-level lines are statements of their own", "a=1\nb=2\na+b\n",
         {"a=1\n", "b=2\n", "a+b\n"}},
        {"a def with its indented body is one statement",
         "def f(x):\n    y = x\n    return y\nf(2)\n",
         {"def f(x):\n    y = x\n    return y\n", "f(2)\n"}},
        {"tabs count as indentation", "if x:\n\ty=1\n\tz=2\nw=3\n", {"if x:\n\ty=1\n\tz=2\n", "w=3\n"}},
        {"a comment line joins the statement before it", "a=1\n# note\nb=2\n",
         {"a=1\n# note\n", "b=2\n"}},
        {"without a final line feed the last statement runs to the end", "a=1\nb=a+1",
         {"a=1\n", "b=a+1"}},
        {"a blank line inside a body does not end it", "def f():\n    a=1\n\n    return a\nf()\n",
         {"def f():\n    a=1\n\n    return a\n", "f()\n"}},
        {"else, elif, except and finally belong to their statement",
         "if a:\n  b=1\nelif c:\n  b=2\nelse:\n  b=3\ntry:\n  d\nexcept NameError:\n  pass\n"
         "finally:\n  e=1\nelsewhere=1\n",
         {"if a:\n  b=1\nelif c:\n  b=2\nelse:\n  b=3\n",
          "try:\n  d\nexcept NameError:\n  pass\nfinally:\n  e=1\n", "elsewhere=1\n"}},
        {"a decorator and a backslash continue onto the next line",
         "@staticmethod\ndef g(): pass\nx = 1 + \\\n2\ny=3\n",
         {"@staticmethod\ndef g(): pass\n", "x = 1 + \\\n2\n", "y=3\n"}},
        {"open brackets and triple-quoted strings run on",
         "x = [1,\n2]\ns = \"\"\"a\n# not a comment (\nb\"\"\"\nt = '[' + \"'''\" # (\nu=1\n",
         {"x = [1,\n2]\n", "s = \"\"\"a\n# not a comment (\nb\"\"\"\n", "t = '[' + \"'''\" # (\n",
          "u=1\n"}},
        {"Windows line ends", "a=1\r\nb=2\r\n", {"a=1\r\n", "b=2\r\n"}},
        {"an empty text has none", "", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Split(c.Text), c.Statements) << c.Why;

    EXPECT_FALSE(PythonStatementHasCode("# only a comment\n   \n"));
    EXPECT_FALSE(PythonStatementHasCode("\r\n"));
    EXPECT_TRUE(PythonStatementHasCode("# note\n  x = 1\n"));
}

TEST(PythonConsole, RegistersTheSwitchAndTheInterpreter)
{
    Console console;
    ASSERT_TRUE(console.Loaded) << ::testing::PrintToString(console.Host.Messages(2));
    VrnMdlrFuncTableStruct *row = console.Host.Row("VRN_MDLR_SWITCH_PYTHON_VER");
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->MenuLabel, "Switch Python version");
    EXPECT_EQ(VrnMdlrMenuWidgetKindOf(*row), VRN_MDLR_MENU_TEXT);
    EXPECT_EQ(row->NumParams, 0);
    EXPECT_NE(console.Run("1\n"), "<none>");
}

// "Switch Python version" flips the version chosen on every switch and says
// that only Python 3 is there; the control's query shows the choice.
TEST(PythonConsole, SwitchingTwiceComesBackToPython3AndSaysSoEachTime)
{
    Console console;
    ASSERT_TRUE(console.Loaded);
    auto shown = [&] {
        VrnDspActionArgStruct value{};
        value.Query = true;
        EXPECT_TRUE(console.Host.RunMenuWidget("VRN_MDLR_SWITCH_PYTHON_VER", value));
        return std::u16string(reinterpret_cast<const char16_t *>(value.Value));
    };
    auto switched = [&] {
        VrnDspActionArgStruct value{};
        return console.Host.RunMenuWidget("VRN_MDLR_SWITCH_PYTHON_VER", value);
    };
    EXPECT_EQ(shown(), u"Python 3");
    ASSERT_TRUE(switched());
    EXPECT_EQ(shown(), u"Python 2 (not available)");
    ASSERT_TRUE(switched());
    EXPECT_EQ(shown(), u"Python 3");
    int said = 0;
    for (const std::string &text : console.Host.Messages(0))
        said += text.find("Only Python 3 is available.") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 2);
}

// Commands in turn, each with exactly what the interpreter output shows;
// names persist from one command to the next.
TEST(PythonConsole, CommandsRunInOnePersistentNamespaceAndShowTheirOutput)
{
    Console console;
    ASSERT_TRUE(console.Loaded);
    struct Case {
        const char *Command;
        const char *Shown;
    } cases[] = {
        {"a=1\nb=2\na+b\n", "3\n"},
        {"print('100%')\n", "100%\n"},
        {"print('%s %d %n')", "%s %d %n\n"},
        {"a\n", "1\n"},
        {"7/2\n", "3.5\n"},
        {"'\u00e9t\u00e9'.upper()\n", "'\u00c9T\u00c9'\n"},
        {"def twice(x):\n    # doubles\n    return 2*x\n\ntwice(21)\n", "42\n"},
        {"for i in range(3):\n    print(i)\n", "0\n1\n2\n"},
        {"for i in range(2): print(i)", "0\n1\n"}, // one line, as the caret's line is run
        {"# a comment alone runs nothing\n", ""},
        {"import _ctypes, _json, _decimal\n_decimal.Decimal('1.1') + 2\n", "Decimal('3.1')\n"},
        {"import json\njson.dumps({'k': [1, 2]})\n", "'{\"k\": [1, 2]}'\n"},
        {"vorn.__name__\n", "'vorn'\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(console.Run(c.Command), c.Shown) << c.Command;
    // Nothing went to the warning or error kinds.
    EXPECT_TRUE(console.Host.Messages(4).empty());
    EXPECT_TRUE(console.Host.Messages(5).empty());
}

// A raising statement shows its traceback and the command goes on; input()
// ends at once; a script's exit does not end the program.
TEST(PythonConsole, ARaisingStatementShowsItsTracebackAndTheNextStillRuns)
{
    Console console;
    ASSERT_TRUE(console.Loaded);
    struct Case {
        const char *Command;
        std::vector<std::string> Shown; // in this order
    } cases[] = {
        {"x = 5\n1/0\nprint('after', x)\n",
         {"Traceback (most recent call last):", "ZeroDivisionError: division by zero\n",
          "after 5\n"}},
        {"input()\nprint('not blocked')\n", {"EOFError", "not blocked\n"}},
        {"raise SystemExit(3)\nprint('still here')\n", {"SystemExit: 3\n", "still here\n"}},
        {"undefined_name\n", {"NameError: name 'undefined_name' is not defined"}},
        {"import vorninit\n", {"ModuleNotFoundError: No module named 'vorninit'"}},
        {"if True:\nprint('x')\n", {"IndentationError"}},
    };
    for (const Case &c : cases) {
        const std::string shown = console.Run(c.Command);
        EXPECT_TRUE(InOrder(shown, c.Shown)) << c.Command << "\nshowed:\n" << shown;
    }
    EXPECT_EQ(console.Run("x\n"), "5\n");
}

// A kernel object held by a variable shown in the scene under the variable's
// name: a copy, so the scene and the script each free their own.
TEST(PythonConsole, ViewobjShowsACopyOfAVornObjectNamedAfterItsVariable)
{
    Console console;
    ASSERT_TRUE(console.Loaded);
    const std::string file = kData + "/Data/Wedge.vtd";
    VPObjectStruct *expected = console.Host.ReadFile(file);
    ASSERT_NE(expected, nullptr);

    EXPECT_EQ(console.Run("import sys\nc = vorn.load('" + file + "')\nc.name, c.type\n"),
              std::string("('Wedge', '") + VPGetObjectTypeAsString(expected) + "')\n");
    EXPECT_EQ(console.Run("type(c.this).__name__\nsys.stdout.viewobj(c)\n"), "'PyCapsule'\n");
    VPObjectStruct *shown = console.Host.Result("c");
    ASSERT_NE(shown, nullptr) << ::testing::PrintToString(console.Host.SceneNames());
    // The scene makes the name unique with a suffix of its own.
    EXPECT_EQ(console.Host.SceneNames().back().rfind("c_@", 0), 0u);
    EXPECT_EQ(KelmoHarnessVertices(shown), KelmoHarnessVertices(expected));

    // The scene deletes its object; the script's still reads and goes.
    ASSERT_TRUE(KelmoMdlrDllDeleteModelingFuncObj(nullptr, shown));
    EXPECT_EQ(console.Host.Result("c"), nullptr);
    EXPECT_EQ(console.Run("c.name\nc\ndel c\n"), "'Wedge'\n<vorn " +
                                                     std::string(VPGetObjectTypeAsString(expected)) +
                                                     " \"Wedge\">\n");

    // The kernel's text form gives the same object.
    char *text = VPObjectToString(expected, 0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(console.Run(std::string("t = vorn.fromtext('''") + text + "''')\nt.name\n"),
              "'Wedge'\n");
    VornFree(text);
    EXPECT_EQ(console.Run("sys.stdout.viewobj(t)\n"), "");
    ASSERT_NE(console.Host.Result("t"), nullptr);
    EXPECT_EQ(KelmoHarnessVertices(console.Host.Result("t")), KelmoHarnessVertices(expected));
    VPFreeObject(expected);

    // Anything but a wrapper is refused, and so are texts and files that
    // hold no object.
    EXPECT_TRUE(InOrder(console.Run("sys.stdout.viewobj(3)\n"),
                        {"TypeError: viewobj expects a vorn object\n"}));
    EXPECT_TRUE(InOrder(console.Run("vorn.fromtext('no object')\n"), {"ValueError"}));
    EXPECT_TRUE(InOrder(console.Run("vorn.load('" + kData + "/Data/missing.vtd')\n"),
                        {"OSError", "missing.vtd"}));
    EXPECT_TRUE(InOrder(console.Run("vorn.Object()\n"), {"TypeError"}));
}

// Endless code, in every form a loop takes, ends with KeyboardInterrupt once
// the key is pressed; what the text held after it does not run, the
// namespace keeps what the loop did, and the next command runs as usual.
TEST(PythonConsole, TheAbortKeyInterruptsRunningCodeAndTheNamespaceStays)
{
    Console console;
    ASSERT_TRUE(console.Loaded);
    const struct {
        const char *Why;
        const char *Loop;
    } cases[] = {
        {"a loop at the top level", "n = 0\nwhile True:\n    n += 1\n"},
        {"a loop inside a function", "def spin():\n    global n\n    while True:\n        n += 1\n\nn = 0\nspin()\n"},
        {"a loop that catches the interrupt and loops again",
         "n = 0\ntry:\n    while True:\n        n += 1\nexcept KeyboardInterrupt:\n    while True:\n        n += 1\n"},
    };
    for (const auto &c : cases) {
        // The key is pressed while the program answers its windows, the
        // fifth time it does.
        int answers = 0;
        bool pressed = false;
        console.Host.WhileAnswering([&] {
            if (++answers == 5)
                pressed = console.Host.PressAbortKey();
        });
        const auto start = std::chrono::steady_clock::now();
        const std::string shown = console.Run(std::string(c.Loop) + "after = 'ran'\n");
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        console.Host.WhileAnswering(nullptr);
        EXPECT_TRUE(pressed) << c.Why;
        EXPECT_TRUE(InOrder(shown, {"Traceback (most recent call last):", "KeyboardInterrupt"}))
            << c.Why << "\nshowed:\n" << shown;
        // Five answers a few tens of milliseconds apart, then the stop.
        EXPECT_LT(seconds, 2.0) << c.Why;
        EXPECT_EQ(console.Run("n > 1000, 'after' in globals()\n"), "(True, False)\n") << c.Why;
    }
    // Without a press the code runs to its end.
    EXPECT_EQ(console.Run("total = 0\nfor i in range(3000000):\n    total += i\ntotal\n"),
              "4499998500000\n");
}

TEST(PythonConsoleStart, AModuleInAFolderNamedByPythonpathImports)
{
    EXPECT_IN_FRESH_PROCESS(
        "PYTHONPATH", kData + "/Modules",
        [] {
            Console console;
            const std::string shown =
                console.Run("import kelmo_console_fixture\nkelmo_console_fixture.ANSWER\n");
            return shown == "42\n" ? std::string() : "showed: " + shown;
        },
        "");
}

TEST(PythonConsoleStart, APythonpath64WithoutAStandardLibraryIsIgnoredWithAWarning)
{
    EXPECT_IN_FRESH_PROCESS(
        "PYTHONPATH64", kData + "/Modules",
        [] {
            Console console;
            const std::string shown = console.Run("import os\n6*7\n");
            return shown == "42\n" ? std::string() : "showed: " + shown;
        },
        "PYTHONPATH64 \".*/Modules\" holds no Python 3.11 standard library - ignored.");
}

TEST(PythonConsoleStart, ABrokenStandardLibraryFailsTheStartAndTheConsoleSaysSo)
{
    EXPECT_IN_FRESH_PROCESS(
        "PYTHONPATH64", kData + "/BrokenHome",
        [] {
            Console console;
            if (!console.Loaded)
                return std::string("the plug-in did not register");
            const std::string shown = console.Run("x = 1\nx\n");
            return shown == "Python is not available.\n" ? std::string() : "showed: " + shown;
        },
        "Failed to start Python \\(.+\\) - no python interpreter will be available\\.");
}
