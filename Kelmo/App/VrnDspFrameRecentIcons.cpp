// The frame's user tool bars and the recently-used-icons bar: the last few
// actions the user ran, newest last, one click away.
#include "GlHeaders.h"

#include <algorithm>

#include <wx/aui/aui.h>
#include <wx/toolbar.h>

#include "VrnDspBindings.h"
#include "VrnDspFrame.h"
#include "VrnDspIconConfig.h"
#include "VrnDspToolBarConfig.h"
#include "VrnDspUtf8Wx.h"
#include "VrnMdlrRegistry.h"

int VrnDspFrameClass::BuildUserToolBars(const std::string &Positions)
{
    int highestRow = 0;
    if (MainPanel == nullptr || MainManager == nullptr || !UserToolBars.empty())
        return highestRow;
    const std::vector<VrnDspUserToolBarDef> bars = VrnDspConfigReadUserToolBars();
    UserToolBars = VrnDspCreateUserToolBars(MainPanel);
    for (size_t i = 0; i < UserToolBars.size() && i < bars.size(); i++) {
        if (bars[i].RecentlyUsed)
            // No capacity (0 or less) would let the bar grow without bound.
            RecentIconsCapacity =
                bars[i].MaxTools >= 1 ? bars[i].MaxTools : kVrnDspDefaultRecentlyUsedTools;
        highestRow = std::max(highestRow, DockUserToolBar(UserToolBars[i], Positions));
    }
    // A tool carries its action's id: a click runs the action as a plain
    // command would (the recently-used bar's placeholder runs nothing).
    for (wxToolBar *bar : UserToolBars)
        bar->Bind(wxEVT_TOOL, [this](wxCommandEvent &Event) {
            ExecuteAction(Event.GetId(), 0, static_cast<const char *>(nullptr));
        });
    return highestRow;
}

int VrnDspFrameClass::FindRecentIconsBar() const
{
    for (size_t i = 0; i < UserToolBars.size(); i++)
        if (UserToolBars[i]->GetName() == kVrnDspRecentlyUsedBarName)
            return static_cast<int>(i);
    return -1;
}

void VrnDspFrameClass::AddRecentlyUsedIcon(int ActionId)
{
    const int index = FindRecentIconsBar();
    if (index < 0)
        return;
    wxToolBar *bar = UserToolBars[static_cast<size_t>(index)];
    // An action already on the bar keeps its place.
    if (bar->FindById(ActionId) != nullptr)
        return;
    const int capacity = RecentIconsCapacity >= 1 ? RecentIconsCapacity : kVrnDspDefaultRecentlyUsedTools;
    while (static_cast<int>(bar->GetToolsCount()) >= capacity && bar->GetToolsCount() > 0)
        bar->DeleteToolByPos(0);
    const wxSize size = bar->GetToolBitmapSize();
    // A modelling function shows its tool tip, a command its description.
    const VrnMdlrFuncTableStruct *row = VrnMdlrRegistry().GetFuncTableById(ActionId);
    const std::string help = row != nullptr ? std::string(row->ToolTip != nullptr ? row->ToolTip : "")
                                            : VrnDspConfigGetActionDescription(ActionId).value_or(std::string());
    bar->AddTool(ActionId, wxEmptyString, VrnDspConfigGetActionIcon(ActionId, size.GetWidth()),
                 VrnDspUtf8ToWx(help.c_str()));
    bar->Realize();
    ShowRecentIconsBar(true);
}

void VrnDspFrameClass::ShowRecentIconsBar(bool Show)
{
    const int index = FindRecentIconsBar();
    if (index < 0 || MainManager == nullptr)
        return;
    wxToolBar *bar = UserToolBars[static_cast<size_t>(index)];
    wxAuiPaneInfo &pane = MainManager->GetPane(bar);
    if (!pane.IsOk())
        return;
    pane.BestSize(bar->GetBestSize()).Show(Show);
    MainManager->Update();
}

std::vector<int> VrnDspToolIds(const wxToolBar &Bar)
{
    std::vector<int> ids;
    for (size_t i = 0; i < Bar.GetToolsCount(); i++)
        ids.push_back(Bar.GetToolByPos(static_cast<int>(i))->GetId());
    return ids;
}
