// The scene-object picker dialog: the choice prompt with the object-picker
// tool bar in place of the combo box; it offers the objects of the active
// scene that match a type mask.
#ifndef VRN_DSP_WX_DLG_HIERARCHY_SELECTION_H
#define VRN_DSP_WX_DLG_HIERARCHY_SELECTION_H

#include <cstdint>

#include "VrnDspWxDlg.h"

class VrnDspWxHierarchyToolBarClass;

class VrnDspWxDlgHierarchySelectionClass : public VrnDspWxDlgClass
{
  public:
    // Label empty: "Select one of the following: ". FirstName: the item shown
    // as picked first (may be null).
    VrnDspWxDlgHierarchySelectionClass(wxWindow *Parent, const wxString &Title, uint64_t Mask,
                                       const char *FirstName, const wxString &Label);

    VrnDspWxHierarchyToolBarClass *Picker = nullptr;
    // -1 until "Ok", then the picked item's id (-1 when none).
    int Selection = -1;

  protected:
    // A typed answer picks the item of that name.
    bool TypeTestAnswer(const wxString &Text) override;

  private:
    void OnOK(wxCommandEvent &Event);
};

#endif
