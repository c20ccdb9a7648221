/*
 * Turns a plain list box into the popup of a combo control. Mouse motion moves the selection, and
 * the left click merely announces it: a list box event is queued on the combo control and the
 * popup closes. The right click runs a menu whose command comes back to the same class through its
 * event table and goes on to the widgets host with the popup's id.
 */
#include "VrnDspWidgetsListPopup.h"

#include <wx/menu.h>

#include "VrnDspWidgetsHost.h"

wxBEGIN_EVENT_TABLE(VrnDspWxListBoxComboPopupClass, wxListBox)
    EVT_MOTION(VrnDspWxListBoxComboPopupClass::OnMouseMotion)
    EVT_LEFT_DOWN(VrnDspWxListBoxComboPopupClass::OnLeftDown)
    EVT_RIGHT_DOWN(VrnDspWxListBoxComboPopupClass::OnRightDown)
    EVT_MENU(VrnDspWxListBoxComboPopupClass::kDeleteItem, VrnDspWxListBoxComboPopupClass::OnEditMenu)
    EVT_MENU(VrnDspWxListBoxComboPopupClass::kRenameItem, VrnDspWxListBoxComboPopupClass::OnEditMenu)
    EVT_MENU(VrnDspWxListBoxComboPopupClass::kDuplicateItem, VrnDspWxListBoxComboPopupClass::OnEditMenu)
wxEND_EVENT_TABLE()

VrnDspWxListBoxComboPopupClass::VrnDspWxListBoxComboPopupClass(int Id) : PopupId(Id) {}

bool VrnDspWxListBoxComboPopupClass::Create(wxWindow *Parent)
{
    return wxListBox::Create(Parent, PopupId, wxPoint(0, 0), wxDefaultSize, 0, nullptr,
                             wxLB_SINGLE | wxLB_HSCROLL, wxDefaultValidator, "listBox");
}

// Ignores case and takes the first match; without a match the selection stays as it was.
void VrnDspWxListBoxComboPopupClass::SetStringValue(const wxString &Text)
{
    for (unsigned i = 0; i < GetCount(); i++)
        if (GetString(i).IsSameAs(Text, false)) {
            SetSelection(int(i));
            return;
        }
}

wxString VrnDspWxListBoxComboPopupClass::GetStringValue() const
{
    return GetStringSelection();
}

void VrnDspWxListBoxComboPopupClass::OnMouseMotion(wxMouseEvent &Event)
{
    const int item = HitTest(Event.GetPosition());
    // Over the empty area below the entries the last hovered entry stays selected.
    if (item != wxNOT_FOUND)
        SetSelection(item);
    Event.Skip();
}

void VrnDspWxListBoxComboPopupClass::OnLeftDown(wxMouseEvent &Event)
{
    if (wxComboCtrl *combo = GetComboCtrl()) {
        // The event carries the popup's id and object but no entry index, so a handler has to ask
        // the popup for its selection. Being queued, it is handled after the popup has been
        // dismissed; the queue owns and deletes it.
        auto *chosen = new wxCommandEvent(wxEVT_LISTBOX, PopupId);
        chosen->SetEventObject(this);
        chosen->ResumePropagation(wxEVENT_PROPAGATE_MAX);
        wxQueueEvent(combo->GetEventHandler(), chosen);
        Dismiss();
    }
    Event.Skip();
}

void VrnDspWxListBoxComboPopupClass::OnRightDown(wxMouseEvent &Event)
{
    wxMenu menu;
    menu.Append(kDeleteItem, "Delete Item");
    menu.Append(kRenameItem, "Rename Item");
    menu.Append(kDuplicateItem, "Duplicate Item");
    // Returns only when the menu has closed, so the menu can live on the stack.
    PopupMenu(&menu, Event.GetPosition());
}

void VrnDspWxListBoxComboPopupClass::OnEditMenu(wxCommandEvent &Event)
{
    VrnDspGetWidgetsHost().OnComboPopupEdit(PopupId, Event.GetId());
    Event.Skip();
}
