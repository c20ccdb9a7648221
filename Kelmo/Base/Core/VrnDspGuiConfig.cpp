// The GUI-state file: its folder, reading it into the GUI-state variables and
// writing them back (SaveGuiConfig).
#include "VrnDspGuiConfig.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "VrnDspConfig.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspFormat.h"
#include "VrnDspFrameServices.h"
#include "VrnDspLog.h"
#include "VrnDspUtf8.h"

namespace
{

// An environment variable that is set to something; an empty one counts as unset.
const char *EnvironmentValue(const char *Name)
{
    // The returned pointer belongs to the environment, so it must be used or copied before the
    // environment changes.
    const char *value = std::getenv(Name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Changes Text in place; the result tells VrnDspGuiConfigFolder whether a second word is still to
// be tried.
bool ReplaceFirst(std::string &Text, std::string_view Word, const char *Replacement)
{
    size_t at = Text.find(Word);
    if (at == std::string::npos)
        return false;
    Text.replace(at, Word.size(), Replacement);
    return true;
}

// Avoids a doubled slash when the folder already ends in one. An empty folder would give "/Name"
// at the file-system root, so callers must settle that case first.
std::string JoinPath(const std::string &Folder, const char *Name)
{
    if (!Folder.empty() && Folder.back() == '/')
        return Folder + Name;
    return Folder + "/" + Name;
}

std::string HomeFolder()
{
    if (const char *home = EnvironmentValue("HOME"))
        return home;
    // The password entry lies in storage the C library reuses, so the folder is returned as a
    // string copy.
    if (const passwd *user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr)
        return user->pw_dir;
    return std::string();
}

// A null-terminated list in the configuration facility's memory; null for no items.
char **MakeConfigList(const std::vector<std::string> &Items)
{
    if (Items.empty())
        return nullptr;
    // One extra slot holds the terminating null: two items take three pointers.
    auto **list = static_cast<char **>(VornMalloc((Items.size() + 1) * sizeof(char *)));
    if (list == nullptr)
        return nullptr;
    // Each string is duplicated, so the list owns its text and Items may be destroyed afterwards.
    for (size_t i = 0; i < Items.size(); i++)
        list[i] = VornStrdup(Items[i].c_str());
    list[Items.size()] = nullptr;
    return list;
}

// Variable takes over List. The old list is freed first, so List must not be the one Variable
// already holds.
void ReplaceConfigList(char **&Variable, char **List)
{
    VornConfigFreeStrList(Variable);
    Variable = List;
}

} // namespace

std::string VrnDspGuiConfigDefaultFolder()
{
    const char *configHome = EnvironmentValue("XDG_CONFIG_HOME");
    if (configHome != nullptr && configHome[0] == '/')
        return JoinPath(configHome, "Kelmo");
    std::string home = HomeFolder();
    // Without any home folder the current folder is the only safe place.
    if (home.empty())
        return ".config/Kelmo";
    return JoinPath(home, ".config/Kelmo");
}

std::string VrnDspGuiConfigFolder(const char *KeyValue)
{
    std::string folder = KeyValue != nullptr ? KeyValue : "";
    const char *home = EnvironmentValue("HOME");
    const char *user = EnvironmentValue("USER");
    // USER is tried only when HOME is unset or does not occur in the text. With $HOME set to
    // /home/a, "HOME/USER/cfg" becomes "/home/a/USER/cfg" and USER stays as it is.
    if (!(home != nullptr && ReplaceFirst(folder, "HOME", home)) && user != nullptr)
        ReplaceFirst(folder, "USER", user);
    // Tested after the replacement, so a missing key value and an empty one both end in the
    // default folder.
    if (folder.empty())
        return VrnDspGuiConfigDefaultFolder();
    return folder;
}

std::string VrnDspGuiConfigFilePath(const char *KeyValue)
{
    return JoinPath(VrnDspGuiConfigFolder(KeyValue), kVrnDspGuiConfigFileName);
}

std::string VrnDspGuiConfigCurrentFilePath()
{
    return VrnDspGuiConfigFilePath(VrnDspConfigMain().KelmoUNXGuiCfg);
}

// Ends in one of three ways: the path is noted in MissingGui, the loader's result is kept in
// GuiFile, or an error is logged.
void VrnDspConfigClass::ReadGuiFile()
{
    const std::string path = VrnDspGuiConfigCurrentFilePath();
    // No file yet is the normal first start: the start-up says so once the
    // frame exists, at information level.
    std::error_code error;
    // The overload with an error code does not throw on a file-system error.
    if (!std::filesystem::exists(path, error)) {
        MissingGui = path;
        return;
    }
    const char *read =
        VornConfig(path.c_str(), VrnDspConfigGuiKeyTable(), kVrnDspConfigGuiKeyCount);
    if (read != nullptr) {
        GuiFile = read;
        return;
    }
    std::string message = VrnDspFormatText("Configuration: Failed to load \"KelmoGui.cfg\" from "
                                           "\"%s\".\nMake sure directory exists.\n",
                                           path.c_str());
    KelmoLogPrintMsg(message.c_str(), kKelmoLogError);
}

void VrnDspConfigClass::PutRecentFiles()
{
    // Takes entries from the front up to the cap; those beyond it stay in Recent but are not
    // written.
    std::vector<std::string> files;
    for (size_t i = 0; i < Recent.size() && i < kMaxRecentFiles; i++)
        files.push_back(VrnDspWideToUtf8(Recent[i]));
    ReplaceConfigList(VrnDspGuiConfig().RcntLoadedFiles, MakeConfigList(files));
}

// The current setup becomes the first one and takes the current layout.
void VrnDspConfigClass::PutWindowSetups(const std::string &CurrentLayout,
                                        const std::string &CurrentSetup)
{
    const std::wstring current = VrnDspUtf8ToWide(CurrentSetup.c_str());
    auto found = std::find(SetupNames.begin(), SetupNames.end(), current);
    // The swap leaves the other entries in place: with A, B, C and C current, the order becomes C,
    // B, A. The front position matters because the layout is stored under the front name just
    // below.
    if (found != SetupNames.end() && found != SetupNames.begin())
        std::iter_swap(SetupNames.begin(), found);
    else if (SetupNames.empty() && !current.empty())
        SetupNames.push_back(current);
    if (!SetupNames.empty())
        Setups[SetupNames.front()] = VrnDspUtf8ToWide(CurrentLayout.c_str());

    std::vector<std::string> pairs;
    // Names and layouts alternate in one flat list, so two setups give four strings. The cap
    // counts setups, not strings.
    for (size_t i = 0; i < SetupNames.size() && i < kMaxWindowSetups; i++) {
        pairs.push_back(VrnDspWideToUtf8(SetupNames[i]));
        pairs.push_back(VrnDspWideToUtf8(Setups[SetupNames[i]]));
    }
    ReplaceConfigList(VrnDspGuiConfig().WindowsManagerSetups, MakeConfigList(pairs));
}

bool VrnDspConfigClass::SaveGuiConfig()
{
    VrnDspFrameServices *frame = VrnDspGetFrameServices();
    const std::string layout = frame != nullptr ? frame->GetMainLayout() : std::string();
    // The list variables must be filled before VornConfigSave, which writes the GUI-state
    // variables through the key table.
    PutRecentFiles();
    const std::string currentSetup =
        frame != nullptr ? frame->GetCurrentWindowSetupName() : std::string();
    PutWindowSetups(layout, currentSetup);

    const std::string folder = VrnDspGuiConfigFolder(VrnDspConfigMain().KelmoUNXGuiCfg);
    // The default folder is ours to choose, so it is made on the first save;
    // a folder the user named must exist.
    if (folder == VrnDspGuiConfigDefaultFolder()) {
        std::error_code ignored;
        // The error is dropped because a folder that could not be made shows up as a failed save
        // below.
        std::filesystem::create_directories(folder, ignored);
    }
    const std::string path = VrnDspGuiConfigCurrentFilePath();
    const bool saved =
        VornConfigSave(path.c_str(), VrnDspConfigGuiKeyTable(), kVrnDspConfigGuiKeyCount) != 0;
    if (saved) {
        std::string message =
            VrnDspFormatText("Configuration: saved \"KelmoGui*.cfg\" to \"%s\".\n", path.c_str());
        KelmoLogPrintMsg(message.c_str(), kKelmoLogInfo);
    } else {
        std::string message = VrnDspFormatText(
            "Configuration: failed to save \"KelmoGui*.cfg\" to \"%s\".\nMake sure directory "
            "exists.\n",
            path.c_str());
        KelmoLogPrintMsg(message.c_str(), kKelmoLogError);
    }
    // The lists are needed only for the write; Recent, SetupNames and Setups remain the working
    // data. Passing null frees each list and clears its variable, after a failed save as well.
    ReplaceConfigList(VrnDspGuiConfig().RcntLoadedFiles, nullptr);
    ReplaceConfigList(VrnDspGuiConfig().WindowsManagerSetups, nullptr);
    return saved;
}
