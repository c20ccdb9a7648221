/*
 * Turns the program's arguments into one installed configuration object.
 * VrnDspConfigCreateFromCommandLine picks the file name and constructs the object; its constructor
 * fills the process-wide variables from the files and the flags, then copies the recent files and
 * window setups into its own members as wide text. The two Take methods must therefore come after
 * ReadGuiFile, whose lists they read. VrnDspSetConfig takes over ownership, while VrnDspGetConfig
 * lends a plain pointer that callers must test for null.
 */
#include "VrnDspConfig.h"

#include <cstring>

#include "VrnDspCmdLine.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "VrnDspScanIntegers.h"
#include "VrnDspUtf8.h"

namespace
{

constexpr const char *kConfigFileMarker = ".cfg";

std::unique_ptr<VrnDspConfigClass> &InstalledConfig()
{
    static std::unique_ptr<VrnDspConfigClass> config;
    return config;
}

} // namespace

VrnDspConfigClass::VrnDspConfigClass(int Argc, char **Argv, const char *Name)
{
    if (Name != nullptr)
        ReadMainFile(Name);
    ReadGuiFile();
    PendingExitStatus = VrnDspConfigParseCmdLine(Argc, Argv);
    TakeRecentFiles();
    TakeWindowSetups();
}

void VrnDspConfigClass::ReadMainFile(const char *Name)
{
    // A name without an extension is the program's own name, which the search
    // path would find as the program itself: the file is "<name>.cfg".
    std::string file = Name;
    // Only a dot after the last separator counts as an extension: "/opt/v1.2/Kelmo" still becomes
    // "/opt/v1.2/Kelmo.cfg", although its directory holds a dot.
    const size_t slash = file.find_last_of("/\\");
    if (file.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos)
        file += kConfigFileMarker;
    const char *read =
        VornConfig(file.c_str(), VrnDspConfigMainKeyTable(), kVrnDspConfigMainKeyCount);
    if (read != nullptr) {
        MainFile = read;
        return;
    }
    std::string message =
        VrnDspFormatText("Configuration: Failed to load \"Kelmo.cfg\" for \"%s\".\n", Name);
    KelmoLogPrintMsg(message.c_str(), kKelmoLogError);
}

const char *VrnDspConfigClass::MainFileName() const
{
    return MainFile ? MainFile->c_str() : nullptr;
}

const char *VrnDspConfigClass::GuiFileName() const
{
    return GuiFile ? GuiFile->c_str() : nullptr;
}

void VrnDspConfigClass::TakeRecentFiles()
{
    Recent.clear();
    char **files = VrnDspGuiConfig().RcntLoadedFiles;
    for (size_t i = 0; files != nullptr && files[i] != nullptr && i < kMaxRecentFiles; i++)
        Recent.push_back(VrnDspUtf8ToWide(files[i]));
}

// The list holds pairs (name, layout); a name without its layout ends it. A
// name given twice keeps its later layout and one place in the names.
void VrnDspConfigClass::TakeWindowSetups()
{
    SetupNames.clear();
    char **setups = VrnDspGuiConfig().WindowsManagerSetups;
    for (size_t pair = 0; setups != nullptr && pair < kMaxWindowSetups; pair++) {
        const char *name = setups[2 * pair];
        // The name is tested first because a null name is the end of the list, and the slot behind
        // it must not be read.
        if (name == nullptr || setups[2 * pair + 1] == nullptr)
            break;
        std::wstring wideName = VrnDspUtf8ToWide(name);
        if (Setups.count(wideName) == 0)
            SetupNames.push_back(wideName);
        Setups[wideName] = VrnDspUtf8ToWide(setups[2 * pair + 1]);
    }
}

VrnDspConfigClass *VrnDspGetConfig()
{
    return InstalledConfig().get();
}

void VrnDspSetConfig(std::unique_ptr<VrnDspConfigClass> Config)
{
    // The assignment destroys the object installed before, so pointers obtained earlier from
    // VrnDspGetConfig dangle afterwards.
    InstalledConfig() = std::move(Config);
}

std::string VrnDspConfigProgramBaseName(const char *Argv0)
{
    if (Argv0 == nullptr)
        return std::string();
    std::string path(Argv0);
    size_t separator = path.rfind('/');
    if (separator == std::string::npos)
        separator = path.rfind('\\');
    // A path that ends in its separator gives an empty name, for which the caller builds no
    // object.
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::optional<int> VrnDspConfigCreateFromCommandLine(int Argc, char **Argv)
{
    bool builtFromArgument = false;
    for (int i = 1; i < Argc; i++) {
        if (Argv[i] == nullptr || std::strstr(Argv[i], kConfigFileMarker) == nullptr)
            continue;
        VrnDspSetConfig(std::make_unique<VrnDspConfigClass>(Argc, Argv, Argv[i]));
        builtFromArgument = true;
        // The first rejected command line ends the loop; later ".cfg" arguments are not tried, and
        // the object just built stays installed.
        if (std::optional<int> status = VrnDspGetConfig()->ExitStatus())
            return status;
    }
    if (builtFromArgument || Argc < 1)
        return std::nullopt;
    std::string programName = VrnDspConfigProgramBaseName(Argv[0]);
    if (programName.empty())
        return std::nullopt;
    VrnDspSetConfig(std::make_unique<VrnDspConfigClass>(Argc, Argv, programName.c_str()));
    return VrnDspGetConfig()->ExitStatus();
}

VrnDspThumbnailSetting VrnDspConfigThumbnailSetting()
{
    VrnDspThumbnailSetting setting;
    const char *text = VrnDspConfigMain().ThumbnailProperties;
    int values[2];
    // The values are uninitialised until both numbers were scanned, so neither is used alone:
    // "128, 75" gives 128 and 75, but "128" keeps 256 and 90.
    if (VrnDspScanIntegers(text, ',', 2, values) == 2) {
        setting.Edge = values[0];
        setting.Quality = values[1];
    }
    return setting;
}
