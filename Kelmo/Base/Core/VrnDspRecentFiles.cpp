// The recent-file list of the configuration object: newest first, at most
// five, names compared exactly.
#include <algorithm>

#include "VrnDspBindingsHost.h"
#include "VrnDspConfig.h"

void VrnDspConfigClass::RefreshRecentFiles()
{
    VrnDspGetBindingsFrame().SetMenuComboItems(kVrnDspRecentFilesControlId, Recent);
}

// A file already listed keeps its place.
bool VrnDspConfigClass::AddRecentFile(const std::wstring &Name)
{
    if (std::find(Recent.begin(), Recent.end(), Name) != Recent.end())
        return false;
    if (Recent.size() >= kMaxRecentFiles)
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
