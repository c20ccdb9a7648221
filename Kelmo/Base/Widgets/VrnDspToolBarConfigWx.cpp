// The toolkit's tool bars made from the user tool-bar records.
#include <wx/toolbar.h>

#include "VrnDspIconConfig.h"
#include "VrnDspToolBarConfig.h"
#include "VrnDspUtf8Wx.h"

// Makes one tool bar per record, in record order. The bars are children of Parent, which destroys
// them, so the returned pointers do not own them.
std::vector<wxToolBar *> VrnDspCreateUserToolBars(wxWindow *Parent)
{
    std::vector<wxToolBar *> created;
    for (const VrnDspUserToolBarDef &bar : VrnDspConfigReadUserToolBars()) {
        auto *toolBar =
            new wxToolBar(Parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          (bar.Vertical ? wxTB_VERTICAL : wxTB_HORIZONTAL) | wxTB_FLAT, "toolbar");
        toolBar->SetName(VrnDspUtf8ToWx(bar.Name.c_str()));
        if (bar.Background)
            toolBar->SetBackgroundColour(
                wxColour((*bar.Background)[0], (*bar.Background)[1], (*bar.Background)[2], 255));
        // Set before the tools are added, so that the bar lays them out for this size.
        toolBar->SetToolBitmapSize(wxSize(bar.IconSize, bar.IconSize));
        for (const VrnDspUserToolDef &tool : bar.Tools) {
            if (tool.Separator) {
                toolBar->AddSeparator();
                continue;
            }
            // The action id doubles as the tool id, so a click event carries it. The icon uses the
            // tool's own size.
            toolBar->AddTool(tool.ActionId, wxEmptyString,
                             VrnDspConfigGetActionIcon(tool.ActionId, tool.IconSize),
                             VrnDspUtf8ToWx(tool.ToolTip.c_str()));
        }
        // wxWidgets needs this call after the last tool is added.
        toolBar->Realize();
        created.push_back(toolBar);
    }
    return created;
}
