// What the shell's headless tests share: a configuration and a recording
// frame installed for a test, and extensions folders filled with copies of
// the fixture plug-ins.
#ifndef KELMO_APP_TESTS_APP_CORE_TEST_SUPPORT_H
#define KELMO_APP_TESTS_APP_CORE_TEST_SUPPORT_H

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BaseTestSupport.h"
#include "BindingsTestSupport.h"
#include "ModelerTestSupport.h"
#include "RecordingFrameServices.h"
#include "VrnDspConfig.h"
#include "VrnDspConfigKeys.h"

// A configuration object (no files read) with the log recorded.
class ShellFixture : public testing::Test, protected ConfigTestState
{
  protected:
    void SetUp() override
    {
        VrnDspConfigResetDefaults();
        VrnDspSetConfig(std::make_unique<VrnDspConfigClass>(1, Argv, nullptr));
        VrnDspSetBindingsFrame(&Bindings);
        Log.Frame.Outputs.clear();
    }
    void TearDown() override
    {
        VrnDspSetBindingsFrame(nullptr);
        VrnDspSetConfig(nullptr);
        VrnDspConfigResetDefaults();
        VrnDspTestMode::ClearAnswers();
    }
    std::vector<std::string> Errors() const { return Log.Frame.TextsAt(kKelmoLogError); }
    std::vector<std::string> Infos() const { return Log.Frame.TextsAt(kKelmoLogInfo); }

    InstalledRecordingFrame Log;
    RecordingBindingsFrame Bindings;
    ScopedRegistry Fresh; // function ids start at 11000 in every test
};

// Copies a built file into Folder under Name (sub-folders made as needed).
inline std::string CopyInto(const std::string &Folder, const std::string &Name,
                            const char *Built)
{
    const std::filesystem::path target = std::filesystem::path(Folder) / Name;
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(Built, target, std::filesystem::copy_options::overwrite_existing);
    return target.string();
}

inline std::string WriteText(const std::string &Folder, const std::string &Name,
                             const std::string &Text)
{
    const std::filesystem::path target = std::filesystem::path(Folder) / Name;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target) << Text;
    return target.string();
}

#endif
