// What the program's own widgets (panel base, spin control, panel title, list
// popup) need of the main frame and the dialogs, which are built later. The
// frame installs its implementation once it exists; until then, and for every
// operation it does not override, the defaults below do nothing (the
// confirmation question asks through a plain message box, or in test mode
// takes the queued answer).
#ifndef VRN_DSP_WIDGETS_HOST_H
#define VRN_DSP_WIDGETS_HOST_H

#include <wx/string.h>

class wxWindow;

// Button ids with which the program's modal dialogs end.
inline constexpr int kVrnDspDialogOk = 5100;
inline constexpr int kVrnDspDialogCancel = 5101;

class VrnDspWidgetsHost
{
  public:
    virtual ~VrnDspWidgetsHost() = default;

    // A double click on a modelling-function panel's title: the active
    // function's help.
    virtual void ShowActiveMdlrFuncHelp() {}
    // A double click on any other panel title: the help page that the title
    // and its help text name.
    virtual void ShowPanelHelp(const wxString &Title, const wxString &HelpText)
    {
        (void)Title;
        (void)HelpText;
    }
    // "Delete Item" (0), "Rename Item" (1) or "Duplicate Item" (2) chosen in the
    // list popup with id PopupId (the recent files or the window setups).
    virtual void OnComboPopupEdit(int PopupId, int MenuId)
    {
        (void)PopupId;
        (void)MenuId;
    }
    // The panel that currently has the user's attention, or null.
    virtual wxWindow *GetCurrentPanel() { return nullptr; }

    // The modal confirmation dialog titled "Attention!": the non-empty lines
    // are shown, YesNo asks for the "Yes"/"No" pair. Returns the id of the
    // button that ended it (kVrnDspDialogOk for "Yes").
    virtual int ShowConfirmDialog(wxWindow *Parent, const wxString &Line1, const wxString &Line2,
                                  const wxString &Line3, bool YesNo);
};

// The installed host, else a process-wide default one; never null.
VrnDspWidgetsHost &VrnDspGetWidgetsHost();
// The frame installs itself (keeping ownership) and removes itself with null.
void VrnDspSetWidgetsHost(VrnDspWidgetsHost *Host);

#endif
