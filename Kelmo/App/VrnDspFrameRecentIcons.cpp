// The frame's user tool bars, where they dock, and the recently-used-icons
// bar: the last few actions the user ran, newest last, one click away.
#include "GlHeaders.h"

#include <algorithm>

#include <wx/aui/aui.h>
#include <wx/toolbar.h>

#include "VrnDspBindings.h"
#include "VrnDspFrame.h"
#include "VrnDspFrameRecentIcons.h"
#include "VrnDspIconConfig.h"
#include "VrnDspToolBarConfig.h"
#include "VrnDspToolBarPositions.h"
#include "VrnDspUtf8Wx.h"
#include "VrnMdlrRegistry.h"

namespace
{

// The dock layer of the user tool bars, outside the program's own bars.
constexpr int kToolBarLayer = 10;

} // namespace

int VrnDspUserToolBarsClass::Build(const std::string &Positions)
{
    int highestRow = 0;
    const VrnDspFramePanes panes = Frame.Panes();
    if (panes.MainPanel == nullptr || panes.MainManager == nullptr || !UserBars.empty())
        return highestRow;
    const std::vector<VrnDspUserToolBarDef> bars = VrnDspConfigReadUserToolBars();
    UserBars = VrnDspCreateUserToolBars(panes.MainPanel);
    for (size_t i = 0; i < UserBars.size() && i < bars.size(); i++) {
        if (bars[i].RecentlyUsed)
            // No capacity (0 or less) would let the bar grow without bound.
            RecentIconsCapacity =
                bars[i].MaxTools >= 1 ? bars[i].MaxTools : kVrnDspDefaultRecentlyUsedTools;
        highestRow = std::max(highestRow, Dock(UserBars[i], Positions));
    }
    // A tool carries its action's id: a click runs the action as a plain
    // command would (the recently-used bar's placeholder runs nothing).
    for (wxToolBar *bar : UserBars)
        bar->Bind(wxEVT_TOOL, [this](wxCommandEvent &Event) {
            Frame.ExecuteAction(Event.GetId(), 0, static_cast<const char *>(nullptr));
        });
    return highestRow;
}

int VrnDspUserToolBarsClass::FindRecentIconsBar() const
{
    for (size_t i = 0; i < UserBars.size(); i++)
        if (UserBars[i]->GetName() == kVrnDspRecentlyUsedBarName)
            return static_cast<int>(i);
    return -1;
}

void VrnDspUserToolBarsClass::AddRecentlyUsedIcon(int ActionId)
{
    const int index = FindRecentIconsBar();
    if (index < 0)
        return;
    wxToolBar *bar = UserBars[static_cast<size_t>(index)];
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

void VrnDspUserToolBarsClass::ShowRecentIconsBar(bool Show)
{
    const int index = FindRecentIconsBar();
    wxAuiManager *manager = Frame.Panes().MainManager;
    if (index < 0 || manager == nullptr)
        return;
    wxToolBar *bar = UserBars[static_cast<size_t>(index)];
    wxAuiPaneInfo &pane = manager->GetPane(bar);
    if (!pane.IsOk())
        return;
    pane.BestSize(bar->GetBestSize()).Show(Show);
    manager->Update();
}

int VrnDspUserToolBarsClass::Dock(wxToolBar *Bar, const std::string &Positions)
{
    wxAuiManager *manager = Frame.Panes().MainManager;
    Bar->Realize();
    const wxString name = Bar->GetName();
    wxAuiPaneInfo pane = wxAuiPaneInfo()
                             .Name(name)
                             .Caption(name)
                             .ToolbarPane()
                             .Left()
                             .Gripper(true)
                             .CaptionVisible(false)
                             .Resizable(false)
                             .BestSize(Bar->GetBestSize());
    if (pane.dock_layer == 0)
        pane.Layer(kToolBarLayer);
    const std::optional<VrnDspToolBarSlot> slot =
        VrnDspFindToolBarPosition(Positions, name.utf8_string());
    if (!slot) {
        manager->AddPane(Bar, pane.Hide());
        return -1;
    }
    // Explicit places, without moving the bars already docked: equal places
    // then keep the bars' order when the rows are renumbered.
    manager->AddPane(Bar, pane.Row(slot->Row).Position(slot->Position).Show());
    return slot->Row;
}

void VrnDspUserToolBarsClass::RenumberRows(int HighestRow)
{
    wxAuiManager *manager = Frame.Panes().MainManager;
    std::vector<VrnDspToolBarDock> docks;
    for (wxToolBar *bar : UserBars) {
        const wxAuiPaneInfo &pane = manager->GetPane(bar);
        docks.push_back({bar->GetName().utf8_string(), pane.dock_row, pane.dock_pos});
    }
    for (size_t index : VrnDspRenumberToolBarRows(docks, HighestRow)) {
        wxToolBar *bar = UserBars[index];
        wxAuiPaneInfo pane = manager->GetPane(bar);
        manager->DetachPane(bar);
        manager->AddPane(bar, pane.Position(docks[index].Position));
    }
    // Each bar takes its size anew from its tools.
    for (wxToolBar *bar : UserBars) {
        wxAuiPaneInfo pane = manager->GetPane(bar);
        manager->DetachPane(bar);
        manager->AddPane(bar, pane.BestSize(bar->GetBestSize()));
    }
}

std::vector<int> VrnDspToolIds(const wxToolBar &Bar)
{
    std::vector<int> ids;
    for (size_t i = 0; i < Bar.GetToolsCount(); i++)
        ids.push_back(Bar.GetToolByPos(static_cast<int>(i))->GetId());
    return ids;
}
