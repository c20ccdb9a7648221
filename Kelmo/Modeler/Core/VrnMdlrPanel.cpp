/*
 * Keeps the process-wide list of open panels as plain pointers it does not own; adding skips null
 * and duplicates, so one removal takes a panel out completely.
 */
#include "VrnMdlrPanel.h"

#include <algorithm>

namespace
{

std::vector<VrnMdlrPanelInterface *> &Panels()
{
    static std::vector<VrnMdlrPanelInterface *> panels;
    return panels;
}

} // namespace

const std::vector<VrnMdlrPanelInterface *> &VrnMdlrOpenPanels()
{
    return Panels();
}

void VrnMdlrAddOpenPanel(VrnMdlrPanelInterface *Panel)
{
    if (Panel != nullptr && std::find(Panels().begin(), Panels().end(), Panel) == Panels().end())
        Panels().push_back(Panel);
}

void VrnMdlrRemoveOpenPanel(VrnMdlrPanelInterface *Panel)
{
    std::erase(Panels(), Panel);
}
