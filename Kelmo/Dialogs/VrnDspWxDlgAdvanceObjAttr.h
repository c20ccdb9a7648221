// The object-attribute dialog: reads, creates, changes and deletes the named
// attributes of one scene object's kernel object. "Apply" and the delete
// actions write to the object at once; the colour and file choosers only fill
// the value field; "OK" closes.
#ifndef VRN_DSP_WX_DLG_ADVANCE_OBJ_ATTR_H
#define VRN_DSP_WX_DLG_ADVANCE_OBJ_ATTR_H

#include "VrnDspWxDlg.h"

class wxBoxSizer;
class wxButton;
class wxChoice;
class wxTextCtrl;
class VrnDspDbObjectClass;

class VrnDspWxDlgAdvanceObjAttr : public VrnDspWxDlgClass
{
  public:
    static constexpr int kNameId = 0;
    static constexpr int kTypeId = 1;
    static constexpr int kValueId = 2;
    static constexpr int kNewId = 3;
    static constexpr int kActionId = 4;
    static constexpr int kApplyId = 5;

    // Object must outlive the dialog.
    VrnDspWxDlgAdvanceObjAttr(wxWindow *Parent, VrnDspDbObjectClass *Object);

    wxBoxSizer *FirstRow = nullptr;
    wxBoxSizer *SecondRow = nullptr;
    wxChoice *NameChoice = nullptr;
    wxChoice *TypeChoice = nullptr;
    wxTextCtrl *ValueCtrl = nullptr;
    wxButton *NewButton = nullptr;
    wxButton *ActionButton = nullptr;
    wxButton *ApplyButton = nullptr;
    wxButton *OkButton = nullptr;

    // What choosing a name in the name choice does.
    void SelectName(const wxString &Name);

  protected:
    // A test run logs the name of the object it shows.
    wxString TestPromptText() const override;

  private:
    void OnSelectName(wxCommandEvent &Event);
    void OnNew(wxCommandEvent &Event);
    void OnAction(wxCommandEvent &Event);
    void OnApply(wxCommandEvent &Event);
    void ShowType(int Type);
    // The value field gets the name of a file the user chooses.
    void BrowseFile(const char *Message, const char *Wildcard);

    VrnDspDbObjectClass *Object;
};

#endif
