// Small scoped helpers shared by the base-service tests: process state that a
// test changes is put back when the helper goes out of scope.
#ifndef KELMO_BASE_TESTS_BASE_TEST_SUPPORT_H
#define KELMO_BASE_TESTS_BASE_TEST_SUPPORT_H

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "VrnDspLog.h"
#include "VrnDspTestMode.h"

// How much longer than usual a test may wait for the program or the toolkit:
// KELMO_TEST_TIME_SCALE (a number from 1 to 100), else 1. The sanitizer test
// preset sets it, as everything runs several times slower there.
inline double TestTimeScale()
{
    const char *text = std::getenv("KELMO_TEST_TIME_SCALE");
    if (text == nullptr)
        return 1.0;
    char *end = nullptr;
    const double scale = std::strtod(text, &end);
    return end != text && *end == '\0' && scale >= 1.0 && scale <= 100.0 ? scale : 1.0;
}

// Sets (or, with null, unsets) an environment variable for one scope.
class ScopedEnv
{
  public:
    ScopedEnv(const char *Name, const char *Value) : Name(Name)
    {
        if (const char *old = std::getenv(Name))
            Old = old;
        if (Value != nullptr)
            setenv(Name, Value, 1);
        else
            unsetenv(Name);
    }
    ~ScopedEnv()
    {
        if (Old)
            setenv(Name.c_str(), Old->c_str(), 1);
        else
            unsetenv(Name.c_str());
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

  private:
    std::string Name;
    std::optional<std::string> Old;
};

class ScopedTestMode
{
  public:
    explicit ScopedTestMode(bool On) : Was(VrnDspTestMode::IsOn()) { VrnDspTestMode::Set(On); }
    ~ScopedTestMode() { VrnDspTestMode::Set(Was); }

  private:
    bool Was;
};

class ScopedEcho
{
  public:
    explicit ScopedEcho(int Echo) : Was(KelmoLogGetEcho()) { KelmoLogSetEcho(Echo); }
    ~ScopedEcho() { KelmoLogSetEcho(Was); }

  private:
    int Was;
};

// Everything written to standard error while it lives; Text() ends the capture.
class StderrCapture
{
  public:
    StderrCapture() { testing::internal::CaptureStderr(); }
    ~StderrCapture()
    {
        if (!Taken)
            testing::internal::GetCapturedStderr();
    }
    std::string Text()
    {
        Taken = true;
        return testing::internal::GetCapturedStderr();
    }

  private:
    bool Taken = false;
};

// A fresh folder of its own under the system's temporary folder, removed with
// the object: parallel tests and two runs on one machine never share a file.
class TempFolder
{
  public:
    TempFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kelmo-test-XXXXXX").string();
        Path = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!Path.empty())
            std::filesystem::remove_all(Path, ignored);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    std::string Path;
};

// The process state of a test that builds configuration objects: a program
// name for the command line, a home folder of its own (so no real GUI-state
// file is read), no XDG config home, test mode on and no echo.
struct ConfigTestState {
    char ProgramName[6] = "Kelmo";
    char *Argv[2] = {ProgramName, nullptr};
    TempFolder Home;
    ScopedEnv HomeEnv{"HOME", Home.Path.c_str()};
    ScopedEnv ConfigHome{"XDG_CONFIG_HOME", nullptr};
    ScopedTestMode TestMode{true};
    ScopedEcho Echo{0};
};

// While it lives, no file of this process may grow beyond Bytes (a full disk
// as a writer sees it: the write fails with EFBIG).
class FileSizeLimit
{
  public:
    explicit FileSizeLimit(rlim_t Bytes)
    {
        Previous = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &Saved);
        rlimit limited = Saved;
        limited.rlim_cur = Bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &Saved);
        std::signal(SIGXFSZ, Previous);
    }

  private:
    rlimit Saved{};
    void (*Previous)(int) = nullptr;
};

#endif
