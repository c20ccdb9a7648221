// The recent-file list of the configuration object: newest first, at most
// five, names compared exactly.
#include <algorithm>

#include "VrnDspBindingsHost.h"
#include "VrnDspConfig.h"

void VrnDspConfigClass::RefreshRecentFiles()
{
    VrnDspGetBindingsFrame().SetMenuComboItems(kVrnDspRecentFilesControlId, Recent);
}

// Loading a listed file again moves it to the front, so the list stays in
// order of use; the result is false only when nothing changed (already first).
bool VrnDspConfigClass::AddRecentFile(const std::wstring &Name)
{
    auto found = std::find(Recent.begin(), Recent.end(), Name);
    if (found == Recent.begin() && found != Recent.end())
        return false;
    if (found != Recent.end())
        Recent.erase(found);
    else if (Recent.size() >= kMaxRecentFiles)
        Recent.resize(kMaxRecentFiles - 1);
    Recent.insert(Recent.begin(), Name);
    RefreshRecentFiles();
    return true;
}

bool VrnDspConfigClass::RemoveRecentFile(const std::wstring &Name)
{
    auto found = std::find(Recent.begin(), Recent.end(), Name);
    if (found == Recent.end())
        return false;
    Recent.erase(found);
    RefreshRecentFiles();
    return true;
}
