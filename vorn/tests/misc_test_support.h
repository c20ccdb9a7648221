// Fixtures for the tests of the kernel's basic services: a scratch folder that
// removes itself, a guard that restores the current folder, and a capture of
// the messages the kernel reports.
#ifndef VORN_TESTS_MISC_TEST_SUPPORT_H
#define VORN_TESTS_MISC_TEST_SUPPORT_H

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "misc.h"

namespace vorn_test {

class ScratchDir {
public:
    ScratchDir()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vorn-misc-XXXXXX").string();
        Root = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        if (!Root.empty())
            std::filesystem::remove_all(Root, ignored);
    }
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    std::string Path(const std::string &Name) const { return Root + "/" + Name; }
    const std::string &Dir() const { return Root; }

    std::string Write(const std::string &Name, const std::string &Text) const
    {
        std::string path = Path(Name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << Text;
        return path;
    }

private:
    std::string Root;
};

// A file name in this test program's own scratch folder (made on first use,
// removed at exit), so that parallel runs never share a file.
inline std::string ScratchPath(const std::string &Name)
{
    static const ScratchDir dir;
    return dir.Path(Name);
}

class CurrentDirGuard {
public:
    CurrentDirGuard() : Saved(std::filesystem::current_path()) {}
    ~CurrentDirGuard() { std::filesystem::current_path(Saved); }

private:
    std::filesystem::path Saved;
};

// Collects warnings and fatal errors while alive; the previous handlers come back after.
class CapturedMessages {
public:
    CapturedMessages()
    {
        Current() = this;
        OldWarning = VornSetWarningMsgFunc(Record);
        OldFatal = VornSetFatalErrorFunc(Record);
    }
    ~CapturedMessages()
    {
        VornSetWarningMsgFunc(OldWarning);
        VornSetFatalErrorFunc(OldFatal);
        Current() = nullptr;
    }
    CapturedMessages(const CapturedMessages &) = delete;
    CapturedMessages &operator=(const CapturedMessages &) = delete;

    std::vector<std::string> Messages;

private:
    static CapturedMessages *&Current()
    {
        static CapturedMessages *current = nullptr;
        return current;
    }
    static void Record(const char *Msg)
    {
        if (Current() != nullptr)
            Current()->Messages.emplace_back(Msg);
    }

    VornPrintFuncType OldWarning;
    VornPrintFuncType OldFatal;
};

} // namespace vorn_test

#endif
