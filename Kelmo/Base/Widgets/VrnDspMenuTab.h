// The tool bar of the menu-tab pages. A click on a tool, or a change of a
// control placed on the bar (check box, radio box, choice, text, list), runs
// the tool's action through the frame's dispatcher, with the control's value
// for typed controls. A bar may carry a recently-used tool (id 10000) whose
// drop-down menu lists actions; the action last chosen becomes the tool's
// action, icon and label. The Ant Nest page's bar runs nothing: its tools are
// dragged onto the Ant Nest canvas.
#ifndef VRN_DSP_MENU_TAB_H
#define VRN_DSP_MENU_TAB_H

#include <memory>

#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/stattext.h>

struct VrnDspMenuEntryStruct;

inline constexpr const char *kVrnDspAntNestBarOwner = "Ant Nest Window";
inline constexpr const char *kVrnDspAntNestDragHint =
    "Drag-and-drop requested tool to add compenent into the graphics window.";
inline constexpr const char *kVrnDspDragRefused = "The type of dragged object doesn't match.";

class VrnDspAuiToolBarClass : public wxAuiToolBar
{
  public:
    static constexpr int kRecentToolId = 10000;

    VrnDspAuiToolBarClass(wxWindow *Parent, long Style, const wxString &OwnerName,
                          const wxPoint &Position, const wxSize &Size);
    ~VrnDspAuiToolBarClass() override = default;

    // The label beside the recently-used tool, made on the parent window;
    // Colour is used when it is set (IsOk).
    void CreateLabel(const wxString &Text, const wxColour &Colour);
    void SetLabelText(const wxString &Text);

    bool IsAntNestBar() const { return OwnerName == kVrnDspAntNestBarOwner; }
    wxStaticText *GetLabelWindow() const { return Label; }

    // Set by the menu-tab builder for a bar with a recently-used tool: the
    // menu of tool 10000, the action it stands for, and the configured entry
    // that describes it (its action, kind, Size and the entries below it).
    std::unique_ptr<wxMenu> DropDownMenu;
    int LastAction = -1;
    const VrnDspMenuEntryStruct *RecentEntry = nullptr;

  private:
    void OnToolClick(wxCommandEvent &Event);
    void OnToolDropDown(wxAuiToolBarEvent &Event);
    void OnMouseEvent(wxMouseEvent &Event);
    void OnKeyDown(wxKeyEvent &Event);
    // An entry of the recently-used tool's menu was chosen.
    void TakeRecentAction(int ActionId);
    void DragTool();

    wxWindow *ParentWindow;
    wxString OwnerName;
    wxStaticText *Label = nullptr;

    wxDECLARE_EVENT_TABLE();
};

#endif
