// libFuzzer target: the input run as a script from a fresh interpreter with a
// recording host (tests/ScriptFuzzRun.h, as the bounded loop of the test
// program runs it). The program works in a folder of its own, so that a
// script that saves writes nothing elsewhere, and never runs the built-ins that
// reach outside the process. A crash, a leak, an exception
// or undefined behaviour (calls through a pointer of the wrong function type
// included) is the finding; a hang shows as libFuzzer's timeout.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "ScriptFuzzRun.h"
#include "VrnDspLog.h"

namespace
{

class SilentLog : public KelmoLogNoFrameOutput
{
  public:
    void LogText(const char *) override {}
    void ShowText(const char *) override {}
};

// Built-ins that reach outside the process (a shell, other programs, sockets,
// any file by name, the working folder) or only wait: the fuzzer learns
// names from the table lookup's comparisons and would run them.
bool ReachesOutside(std::string Text)
{
    std::transform(Text.begin(), Text.end(), Text.begin(),
                   [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
    for (const char *word : {"system", "chdir", "clnt", "include", "logfile", "msleep"})
        if (Text.find(word) != std::string::npos)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static SilentLog log;
    KelmoLogSetNoFrameOutput(&log);
    const char *dir = std::getenv("TMPDIR");
    std::string folder = std::string(dir != nullptr ? dir : "/tmp") + "/kelmo_script_fuzz_XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr || ::chdir(folder.c_str()) != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    static RecordingInterpHost host;
    const std::string text(reinterpret_cast<const char *>(Data), Size);
    if (!ReachesOutside(text))
        interp_test::RunFuzzedScript(host, text);
    return 0;
}
