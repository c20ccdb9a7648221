/*
 * Finds one shown, enabled control by name or label and works it as a script line asks. The search
 * walks down from the top-level windows and demands exactly one match; Work then tells the kind of
 * control by dynamic_cast, checks the line's Item or Text against it, sets the value and sends the
 * matching event. Why is filled only on failure, with a phrase that reads on after the control's
 * name, such as "is disabled".
 */
#include "VrnDspTestScriptControls.h"

#include <vector>

#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

namespace
{

bool Named(wxWindow *Window, const wxString &Name)
{
    if (Window->GetName() == Name)
        return true;
    // Buttons and check boxes go by what they show as well.
    if (dynamic_cast<wxAnyButton *>(Window) == nullptr &&
        dynamic_cast<wxCheckBox *>(Window) == nullptr)
        return false;
    const wxString label = Window->GetLabel();
    // A button labelled "&Play" matches both "&Play" and "Play", since the menu codes are stripped
    // for the second comparison.
    return !label.empty() && (label == Name || wxStripMenuCodes(label) == Name);
}

void FindShown(wxWindow *Window, const wxString &Name, std::vector<wxWindow *> &Found)
{
    // A hidden window ends the search of its whole branch, so pages that are not showing cannot
    // make a name ambiguous.
    if (!Window->IsShownOnScreen())
        return;
    if (Named(Window, Name))
        Found.push_back(Window);
    for (wxWindow *child : Window->GetChildren())
        FindShown(child, Name, Found);
}

bool Send(wxWindow *Window, wxEvent &Event)
{
    Event.SetEventObject(Window);
    Window->HandleWindowEvent(Event);
    // True means that the event was sent, not that a handler took it; a control without a handler
    // still counts as worked.
    return true;
}

bool SendCommand(wxWindow *Window, wxEventType Type, int Number)
{
    wxCommandEvent event(Type, Window->GetId());
    event.SetInt(Number);
    return Send(Window, event);
}

// An Item within Minimum .. Maximum, or false with the reason.
bool InRange(const VrnDspTestControlLine &Control, int Minimum, int Maximum, std::string &Why)
{
    // The missing Item is tested first because the range test below dereferences it.
    if (!Control.Item) {
        Why = "needs an Item";
        return false;
    }
    if (*Control.Item < Minimum || *Control.Item > Maximum) {
        Why = "has no item " + std::to_string(*Control.Item);
        return false;
    }
    return true;
}

// Items count from 0, so a box of 3 takes 0 to 2. An empty one gives a maximum of -1 and refuses
// every Item.
bool ItemWithin(const VrnDspTestControlLine &Control, int Count, std::string &Why)
{
    return InRange(Control, 0, Count - 1, Why);
}

// Each branch sets the value before it sends the event, so a handler that reads the control sees
// the new state. The event is sent by hand because wxWidgets reports no change for values set by
// program in these controls; the text control is the exception.
bool Work(wxWindow *Window, const VrnDspTestControlLine &Control, std::string &Why)
{
    const bool plain = !Control.Item && !Control.Text;
    if (auto *button = dynamic_cast<wxAnyButton *>(Window)) {
        if (!plain) {
            Why = "is a button: it is only pressed";
            return false;
        }
        return SendCommand(button, wxEVT_BUTTON, 0);
    }
    if (auto *check = dynamic_cast<wxCheckBox *>(Window)) {
        if (Control.Text) {
            Why = "is a check box: it takes no text";
            return false;
        }
        // Item 0 clears the box and any other Item sets it; without an Item the box is toggled, as
        // a click would do.
        check->SetValue(Control.Item ? *Control.Item != 0 : !check->GetValue());
        return SendCommand(check, wxEVT_CHECKBOX, check->GetValue() ? 1 : 0);
    }
    if (auto *radio = dynamic_cast<wxRadioBox *>(Window)) {
        if (!ItemWithin(Control, static_cast<int>(radio->GetCount()), Why))
            return false;
        // SetSelection would accept a disabled item, which a person could not choose.
        if (!radio->IsItemEnabled(static_cast<unsigned>(*Control.Item))) {
            Why = "has item " + std::to_string(*Control.Item) + " disabled";
            return false;
        }
        radio->SetSelection(*Control.Item);
        wxCommandEvent event(wxEVT_RADIOBOX, radio->GetId());
        event.SetInt(*Control.Item);
        event.SetString(radio->GetString(static_cast<unsigned>(*Control.Item)));
        return Send(radio, event);
    }
    if (auto *choice = dynamic_cast<wxChoice *>(Window)) {
        if (!ItemWithin(Control, static_cast<int>(choice->GetCount()), Why))
            return false;
        choice->SetSelection(*Control.Item);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetInt(*Control.Item);
        event.SetString(choice->GetString(static_cast<unsigned>(*Control.Item)));
        return Send(choice, event);
    }
    if (auto *spin = dynamic_cast<wxSpinCtrl *>(Window)) {
        if (!InRange(Control, spin->GetMin(), spin->GetMax(), Why))
            return false;
        spin->SetValue(*Control.Item);
        // Handlers of wxEVT_SPINCTRL take a wxSpinEvent, so a plain command event would be the
        // wrong type for them.
        wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
        event.SetPosition(*Control.Item);
        return Send(spin, event);
    }
    if (auto *slider = dynamic_cast<wxSlider *>(Window)) {
        if (!InRange(Control, slider->GetMin(), slider->GetMax(), Why))
            return false;
        slider->SetValue(*Control.Item);
        return SendCommand(slider, wxEVT_SLIDER, *Control.Item);
    }
    if (auto *text = dynamic_cast<wxTextCtrl *>(Window)) {
        if (!Control.Text || !text->IsEditable()) {
            Why = text->IsEditable() ? "needs a Text" : "is read-only";
            return false;
        }
        // Typed (each change of the text is reported), then Enter.
        text->SetValue(wxString::FromUTF8(Control.Text->c_str()));
        wxKeyEvent enter(wxEVT_KEY_DOWN);
        enter.m_keyCode = WXK_RETURN;
        Send(text, enter);
        // wxWidgets sends wxEVT_TEXT_ENTER only for controls with this style, so the script keeps
        // to the same rule.
        if (text->HasFlag(wxTE_PROCESS_ENTER))
            SendCommand(text, wxEVT_TEXT_ENTER, 0);
        return true;
    }
    Why = "cannot be worked by a script";
    return false;
}

} // namespace

bool VrnDspWorkTestControl(const VrnDspTestControlLine &Control, std::string &Why)
{
    const wxString name = wxString::FromUTF8(Control.Name.c_str());
    std::vector<wxWindow *> found;
    for (wxWindow *top : wxTopLevelWindows)
        FindShown(top, name, found);
    if (found.size() != 1) {
        Why = found.empty() ? "is not shown" : "is not the only one of its name";
        return false;
    }
    if (!found.front()->IsEnabled()) {
        Why = "is disabled";
        return false;
    }
    return Work(found.front(), Control, Why);
}
