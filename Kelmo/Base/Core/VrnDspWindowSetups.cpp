// The saved window setups of the configuration object: named docking layouts
// in a map, and the names shown (most recent first, at most five). Names are
// compared exactly.
#include <algorithm>

#include "VrnDspBindingsHost.h"
#include "VrnDspBindingsPrompts.h"
#include "VrnDspConfig.h"
#include "VrnDspLog.h"
#include "VrnDspUtf8.h"

namespace
{

constexpr const char *kOverwriteQuestion = "Are you sure you want to overwrite the existing Win SetUp:";

bool ConfirmOverwrite(const std::wstring &Name)
{
    return VrnDspAskYesNo(kOverwriteQuestion, VrnDspWideToUtf8(Name));
}

} // namespace

void VrnDspConfigClass::RefreshWindowSetups()
{
    VrnDspGetBindingsFrame().SetMenuComboItems(kVrnDspWindowSetupsControlId, SetupNames);
}

int VrnDspConfigClass::SaveWindowSetup(const std::wstring &Name, const std::string &Layout)
{
    if (Setups.count(Name) != 0 && !ConfirmOverwrite(Name))
        return 0;
    Setups[Name] = VrnDspUtf8ToWide(Layout.c_str());
    if (std::find(SetupNames.begin(), SetupNames.end(), Name) != SetupNames.end())
        return 1;
    if (SetupNames.size() >= kMaxWindowSetups) {
        Setups.erase(SetupNames.back());
        SetupNames.resize(kMaxWindowSetups - 1);
    }
    SetupNames.insert(SetupNames.begin(), Name);
    RefreshWindowSetups();
    return 1;
}

// A name that was never saved has no layout to apply.
void VrnDspConfigClass::LoadWindowSetup(const std::wstring &Name)
{
    auto found = Setups.find(Name);
    if (found == Setups.end() || found->second.empty())
        return;
    VrnDspGetBindingsFrame().LoadPerspective(VrnDspWideToUtf8(found->second), true);
}

bool VrnDspConfigClass::DuplicateWindowSetup(const std::wstring &Name)
{
    std::optional<std::string> copyName = VrnDspAskText(
        "Duplicate Window Setup", "Name:", VrnDspWideToUtf8(Name) + " - Copy");
    if (!copyName || copyName->empty())
        return false;
    auto found = Setups.find(Name);
    if (found == Setups.end())
        return false;
    const std::string layout = VrnDspWideToUtf8(found->second);
    return SaveWindowSetup(VrnDspUtf8ToWide(copyName->c_str()), layout) == 1;
}

// Renaming onto a name that exists asks as saving does; the renamed setup
// keeps its place and the other entry of that name leaves the list, so no
// name is ever shown twice.
bool VrnDspConfigClass::RenameWindowSetup(const std::wstring &Name)
{
    std::optional<std::string> answer =
        VrnDspAskText("Rename Window Setup", "Name:", VrnDspWideToUtf8(Name));
    if (!answer || answer->empty())
        return false;
    const std::wstring newName = VrnDspUtf8ToWide(answer->c_str());
    if (newName == Name)
        return false;
    const bool nameTaken =
        Setups.count(newName) != 0 ||
        std::find(SetupNames.begin(), SetupNames.end(), newName) != SetupNames.end();
    if (nameTaken && !ConfirmOverwrite(newName))
        return false;
    if (auto found = Setups.find(Name); found != Setups.end()) {
        std::wstring layout = std::move(found->second);
        Setups.erase(found);
        Setups[newName] = std::move(layout);
    }
    auto old = std::find(SetupNames.begin(), SetupNames.end(), Name);
    if (old == SetupNames.end())
        return false;
    *old = newName;
    for (auto other = SetupNames.begin(); other != SetupNames.end(); ++other) {
        if (other != old && *other == newName) {
            SetupNames.erase(other);
            break;
        }
    }
    RefreshWindowSetups();
    return true;
}

bool VrnDspConfigClass::DeleteWindowSetup(const std::wstring &Name)
{
    if (Setups.size() == 1) {
        KelmoLogPrintMsg("Cannot delete the last saved window setup.\n", kKelmoLogError);
        return false;
    }
    Setups.erase(Name);
    auto found = std::find(SetupNames.begin(), SetupNames.end(), Name);
    if (found == SetupNames.end())
        return false;
    SetupNames.erase(found);
    RefreshWindowSetups();
    return true;
}
