/*
 * Stacks an optional menu tab above an OpenGL canvas, where dropped text passes from OnData to
 * Take and is looked up as an action id for the canvas to add as a component.
 */
#include "VrnDspANPanel.h"

#include <wx/sizer.h>

#include "VrnDspANOglWindow.h"
#include "VrnDspBindings.h"
#include "VrnDspConfigKeys.h"

namespace
{

constexpr int kDefaultWidth = 1200;
constexpr int kDefaultHeight = 950;
constexpr int kMenuTabExtra = 20;

} // namespace

VrnDspANPanelClass::VrnDspANPanelClass(wxWindow *Parent, const wxSize &Size,
                                       const wxPoint &Position, const MenuTabMaker &MakeMenuTab)
    : wxPanel(Parent, wxID_ANY, Position, Size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel")
{
    auto *sizer = new wxBoxSizer(wxVERTICAL);
    const int width = Size.GetWidth() > 0 ? Size.GetWidth() : kDefaultWidth;
    const int inputHeight = VrnDspConfigMain().InputWinHeight > 0 ? VrnDspConfigMain().InputWinHeight : 100;
    // The maker may be unset or return null, and the canvas then has the pane to itself. With an
    // input height of 100 the tab is asked for at 120 pixels.
    if (MakeMenuTab) {
        MenuTab = MakeMenuTab(this, wxSize(width, inputHeight + kMenuTabExtra));
        if (MenuTab != nullptr)
            sizer->Add(MenuTab, 0, wxEXPAND, 0);
    }
    Canvas = new VrnDspANOglWindowClass(this, wxDefaultPosition,
                                        wxSize(width, kDefaultHeight));
    sizer->Add(Canvas, 1, wxEXPAND, 0);
    Canvas->SetDropTarget(new VrnDspANDropTargetClass(Canvas));
    SetSizer(sizer);
    Canvas->SetFocusAndContext();
}

VrnDspANDropTargetClass::VrnDspANDropTargetClass(VrnDspANOglWindowClass *Owner)
    : Canvas(Owner), Text(new wxTextDataObject)
{
    // The drop target owns the data object from here on, so Text must not be deleted; GetData
    // fills it.
    SetDataObject(Text);
}

wxDragResult VrnDspANDropTargetClass::OnData(wxCoord X, wxCoord Y, wxDragResult Suggested)
{
    if (!GetData())
        return wxDragNone;
    return Take(Text->GetText(), X, Y, Suggested);
}

wxDragResult VrnDspANDropTargetClass::Take(const wxString &Name, wxCoord X, wxCoord Y,
                                           wxDragResult Suggested)
{
    const int id = VrnDspConfigGetActionId(Name.utf8_str(), "Ant Nest drop");
    // Window y runs down but the canvas counts from the bottom: at Height 950, a drop at Y 50
    // lands at 900.
    Canvas->AddCommandComponent(id, X, Canvas->Height - Y, Suggested == wxDragMove);
    Canvas->Refresh(true);
    return wxDragMove;
}
