// The Ant Nest pane: a menu tab of component tools above the canvas. The
// frame makes the menu tab (it belongs to the shell) through MakeMenuTab.
// Names of commands and modelling functions dropped on the canvas add their
// components at the drop point.
#ifndef VRN_DSP_AN_PANEL_H
#define VRN_DSP_AN_PANEL_H

#include <functional>

#include <wx/dnd.h>
#include <wx/panel.h>

class VrnDspANOglWindowClass;

class VrnDspANPanelClass : public wxPanel
{
  public:
    using MenuTabMaker = std::function<wxWindow *(wxWindow *Parent, const wxSize &Size)>;
    VrnDspANPanelClass(wxWindow *Parent, const wxSize &Size, const wxPoint &Position,
                       const MenuTabMaker &MakeMenuTab);

    VrnDspANOglWindowClass *Canvas = nullptr;
    wxWindow *MenuTab = nullptr;
};

// Takes a dropped command or function name for the canvas.
class VrnDspANDropTargetClass : public wxDropTarget
{
  public:
    explicit VrnDspANDropTargetClass(VrnDspANOglWindowClass *Canvas);
    wxDragResult OnData(wxCoord X, wxCoord Y, wxDragResult Suggested) override;
    // The drop of Name at window point (X, Y from the top).
    wxDragResult Take(const wxString &Name, wxCoord X, wxCoord Y, wxDragResult Suggested);

  private:
    VrnDspANOglWindowClass *Canvas;
    wxTextDataObject *Text;
};

#endif
