// What the menu-tab tool bar needs of the main frame, which is built later:
// whether the configured menus exist, the tree they were built from, the
// action dispatcher, the values of the menu-tab controls and the tool-drag
// flag. The frame installs its implementation; until then the
// defaults say the menus are not built, so clicks do nothing.
#ifndef VRN_DSP_MENU_TAB_HOST_H
#define VRN_DSP_MENU_TAB_HOST_H

#include <wx/bitmap.h>
#include <wx/string.h>

struct VrnDspMenuEntryStruct;

class VrnDspMenuTabHost
{
  public:
    virtual ~VrnDspMenuTabHost() = default;

    // The frame has built its configured menus.
    virtual bool MenusBuilt() { return false; }
    // The configured-menu tree the menus were built from, or null.
    virtual const VrnDspMenuEntryStruct *GetMenuTree() { return nullptr; }
    // The action dispatcher: Value is null for a plain command, else the
    // value of the menu-tab control that ran it.
    virtual void ExecuteAction(int ActionId, int Kind, const wxString *Value)
    {
        (void)ActionId;
        (void)Kind;
        (void)Value;
    }
    // The value of the menu-tab control with that id, and writing it back.
    virtual wxString GetMenuControlValue(int ActionId)
    {
        (void)ActionId;
        return wxString();
    }
    virtual void SetMenuControlValue(int ActionId, const wxString &Value, int Kind)
    {
        (void)ActionId;
        (void)Value;
        (void)Kind;
    }
    // Raised while the program sets a real field of the menu tab: taking it
    // tells the field's tool bar to drop that change notice, and clears it.
    virtual bool TakeMenuValueBeingSet() { return false; }
    // The tool-drag flag: set while a menu-tab tool is dragged; taking it
    // tells whether a drag has just ended and clears it.
    virtual void SetToolDragFlag() {}
    virtual bool TakeToolDragFlag() { return false; }
    // A Size by Size icon of the action (by default the configured one).
    virtual wxBitmap GetActionIcon(int ActionId, int Size);
};

// The installed host, else the default one; never null.
VrnDspMenuTabHost &VrnDspGetMenuTabHost();
// The frame installs itself (keeping ownership) and removes itself with null.
void VrnDspSetMenuTabHost(VrnDspMenuTabHost *Host);

#endif
