// The menu tab: the notebook of command pages docked at the top of the main
// frame (and a second one in the Ant Nest pane). Its pages and controls are
// made once, from the configured menus read into data by
// VrnDspBuildMenuTabPages; a click or a change reaches the tool bar of the
// control, which runs the action. The tab also reads and sets the values of
// its controls by action id, for the frame, the configuration and plug-ins.
#ifndef VRN_DSP_MENU_TAB_PAGES_H
#define VRN_DSP_MENU_TAB_PAGES_H

#include <array>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>

#include "VrnDspMenuTabModel.h"

class wxCheckBox;
class wxComboCtrl;
class wxFlexGridSizer;
class wxRadioBox;
class wxSizer;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;
class VrnDspWxListBoxComboPopupClass;
class VrnDspWxRealSpinCtrlClass;
class wxMenu;
struct VPObjectStruct;

// Fills Menu with the items of the sibling list that starts at First: commands
// and modelling functions as items with their icons, separators, and the
// children of Tab, Menu and Grid entries as submenus. With an Object that has
// geometry (an object popup menu, WindowType the clicked window) only
// modelling functions that accept it get items, key bindings are shown only
// for that window, and separators never double nor end a submenu.
void VrnDspBuildMenu(wxMenu *Menu, const VrnDspMenuEntryStruct *First,
                     const VPObjectStruct *Object, int WindowType);

class VrnDspMenuTabClass : public wxAuiNotebook
{
  public:
    // Creates the tab and all its pages from the configured menu tree.
    // Source answers the queries (the program's by default).
    VrnDspMenuTabClass(wxWindow *Parent, const char *Name, const wxSize &Size,
                       VrnDspMenuEntryStruct *Tree, VrnDspMenuTabSource *Source = nullptr);

    wxString Name;

    // ---- control values by action id, in the layout of the action value
    // record (kind 2 bool, 3 and 6 int32, 4 and 5 a wide string of at most
    // 511 characters, 7 a double, 8 three doubles).
    // Sets every control of the id on every page; ValueBeingSet is raised
    // around each change of a real field, so that its tool bar drops the
    // change notice instead of running the action again. False only when a
    // selection's list has no combo control.
    bool SetControlValue(int Id, const VrnDspActionArgStruct &Value, int Kind, bool &ValueBeingSet);
    // The value of the first control of the id, on the selected page first.
    // Value starts with the double -1.0; false (reported) when none is found.
    bool GetControlValue(int Id, int Kind, VrnDspActionArgStruct &Value);
    // Replaces the list of every selection of the id; its text becomes the
    // first item (empty for an empty list).
    void SetComboItems(int Id, const std::vector<std::wstring> &Items);
    // Enables or disables every control of the id (each field of a vector).
    void EnableControls(int Id, bool Enable);

    // What a control of the id is on the pages (for tests and logs): the
    // window names in page order ("check", "radioBox", "comboBox", "text",
    // "wxSpinCtrl", "real", "vector", "tool").
    std::vector<std::string> ControlNames(int Id) const;
    // The radio box of the id, or null.
    wxRadioBox *FindRadioBox(int Id) const;

  private:
    // One control made on a page, by the id it carries.
    struct ControlRecord {
        int Id = -1;
        int Kind = 0;
        wxWindow *Page = nullptr;
        wxCheckBox *Check = nullptr;
        wxRadioBox *Radio = nullptr;
        wxComboCtrl *Combo = nullptr;
        VrnDspWxListBoxComboPopupClass *List = nullptr;
        wxTextCtrl *Text = nullptr;
        wxSpinCtrl *Spin = nullptr;
        std::array<VrnDspWxRealSpinCtrlClass *, 3> Reals{};
        wxWindow *Tool = nullptr; // the tool bar of a button or a drop-down
    };

    void BuildPages(wxWindow *Page, wxSizer *Sizer, const std::vector<VrnDspMenuTabControl> &Controls,
                    wxFlexGridSizer *Grid);
    void AddControl(wxWindow *Page, wxSizer *Sizer, const VrnDspMenuTabControl &Control,
                    wxFlexGridSizer *Grid);
    void AddVector(wxWindow *Page, wxSizer *Sizer, const VrnDspMenuTabControl &Control,
                   wxFlexGridSizer *Grid);
    void AddSeparator(wxWindow *Page, wxSizer *Sizer, const VrnDspMenuTabControl &Control);
    void AddGrid(wxWindow *Page, wxSizer *Sizer, const VrnDspMenuTabControl &Control);
    long ToolBarStyle(const VrnDspMenuTabControl &Control) const;

    std::vector<ControlRecord> Controls;
    int CharWidth = 8;
    int CharHeight = 16;
};

#endif
