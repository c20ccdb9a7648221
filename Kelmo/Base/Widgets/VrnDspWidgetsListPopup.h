// The list popup of the frame's combo controls (recent files, window setups):
// a list box made when the combo control first asks for its popup. Hovering
// selects, a left click chooses, a right click offers to delete, rename or
// duplicate the entry (the frame edits its list).
#ifndef VRN_DSP_WIDGETS_LIST_POPUP_H
#define VRN_DSP_WIDGETS_LIST_POPUP_H

#include <wx/combo.h>
#include <wx/listbox.h>

class VrnDspWxListBoxComboPopupClass : public wxListBox, public wxComboPopup
{
  public:
    // Menu ids of the right-click menu.
    static constexpr int kDeleteItem = 0;
    static constexpr int kRenameItem = 1;
    static constexpr int kDuplicateItem = 2;

    // Id: the id with which the list box is made and which its events carry.
    explicit VrnDspWxListBoxComboPopupClass(int Id);

    void Init() override {}
    bool Create(wxWindow *Parent) override;
    wxWindow *GetControl() override { return this; }
    void SetStringValue(const wxString &Text) override;
    wxString GetStringValue() const override;

    int GetPopupId() const { return PopupId; }

  private:
    void OnMouseMotion(wxMouseEvent &Event);
    void OnLeftDown(wxMouseEvent &Event);
    void OnRightDown(wxMouseEvent &Event);
    void OnEditMenu(wxCommandEvent &Event);

    int PopupId;

    wxDECLARE_EVENT_TABLE();
};

#endif
