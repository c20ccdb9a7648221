/*
 * Passes the frame's and file commands' list operations on to the configuration object, which
 * holds the entries. Paths are UTF-8 on this side and wide strings there, so the path functions
 * convert on the way. The object is fetched anew in each operation and may be null.
 */
#include "VrnDspRecentLists.h"

#include "VrnDspBindingsHost.h"
#include "VrnDspBindingsPrompts.h"
#include "VrnDspConfig.h"
#include "VrnDspLog.h"
#include "VrnDspUtf8.h"

void VrnDspNoteRecentFile(const std::string &Path)
{
    if (VrnDspConfigClass *config = VrnDspGetConfig(); config != nullptr && !Path.empty())
        config->AddRecentFile(VrnDspUtf8ToWide(Path.c_str()));
}

std::vector<std::string> VrnDspRecentFileNames()
{
    std::vector<std::string> names;
    if (VrnDspConfigClass *config = VrnDspGetConfig())
        for (const std::wstring &name : config->RecentFiles())
            names.push_back(VrnDspWideToUtf8(name));
    return names;
}

bool VrnDspForgetRecentFile(const std::string &Path)
{
    VrnDspConfigClass *config = VrnDspGetConfig();
    return config != nullptr && config->RemoveRecentFile(VrnDspUtf8ToWide(Path.c_str()));
}

// Load runs first and its success ends the call without touching the list. Any false result leads
// to the question, whatever the cause, and the function still returns false after the entry is
// removed.
bool VrnDspOpenRecentFile(const std::string &Path,
                          const std::function<bool(const std::string &)> &Load)
{
    if (Load(Path))
        return true;
    if (VrnDspAskConfirm("A recently loaded file was not found:\n" + Path +
                             "\nDo you want to remove it from the list?",
                         false))
        VrnDspForgetRecentFile(Path);
    return false;
}

// Text is passed on unconverted, as the combo already supplies wide text. An unknown control or
// operation falls through without effect or message.
void VrnDspEditComboEntry(int ControlId, int Operation, const std::wstring &Text)
{
    VrnDspConfigClass *config = VrnDspGetConfig();
    if (config == nullptr)
        return;
    if (ControlId == kVrnDspRecentFilesControlId) {
        if (Operation == kVrnDspComboEditDelete)
            config->RemoveRecentFile(Text);
        else if (Operation == kVrnDspComboEditRename)
            KelmoLogPrintMsg("Rename of recently loaded file is not supported.\n", kKelmoLogStatus);
        else if (Operation == kVrnDspComboEditDuplicate)
            KelmoLogPrintMsg("Duplicate of recently loaded file is not supported.\n",
                             kKelmoLogStatus);
    } else if (ControlId == kVrnDspWindowSetupsControlId) {
        if (Operation == kVrnDspComboEditDelete)
            config->DeleteWindowSetup(Text);
        else if (Operation == kVrnDspComboEditRename)
            config->RenameWindowSetup(Text);
        else if (Operation == kVrnDspComboEditDuplicate)
            config->DuplicateWindowSetup(Text);
    }
}
