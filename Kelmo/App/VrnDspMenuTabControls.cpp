// Reading and setting the menu tab's controls by action id.
#include <array>
#include <cstring>

#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "VrnDspCommandTable.h"
#include "VrnDspLog.h"
#include "VrnDspMenuTabPages.h"
#include "VrnDspSpin.h"
#include "VrnDspWidgetsListPopup.h"

namespace
{

// Copies bytes instead of casting the pointer, so alignment does not matter. T must be trivially
// copyable, fit into Arg.Value and be the type stored there: bool for check boxes, int32_t for
// radio boxes and integers, double for reals, three doubles for vectors.
template <typename T> T Read(const VrnDspActionArgStruct &Arg)
{
    T value{};
    std::memcpy(&value, Arg.Value, sizeof(value));
    return value;
}

// Replaces just the first sizeof(Value) bytes; the rest of Arg.Value keeps what it held.
template <typename T> void Write(VrnDspActionArgStruct &Arg, const T &Value)
{
    std::memcpy(Arg.Value, &Value, sizeof(Value));
}

// Real and vector kinds share the default text, as both are made of real fields.
const char *MissingControlMessage(int Kind)
{
    switch (Kind) {
    case kVrnDspMenuCheckBox: return "Failed to find \"CheckBox\" control.\n";
    case kVrnDspMenuRadioBox: return "Failed to find \"RadioBox\" control.\n";
    case kVrnDspMenuSelection: return "Failed to find \"PopupCtrl\" control.\n";
    case kVrnDspMenuText: return "Failed to find \"Text\" control.\n";
    case kVrnDspMenuInteger: return "Failed to find \"SpinCtrl\" control.\n";
    default: return "Failed to find \"RealSpinCtrl\" control.\n";
    }
}

// Sets a real field without its change notice running the action again.
void SetReal(VrnDspWxRealSpinCtrlClass *Field, double Value, bool &ValueBeingSet)
{
    if (Field == nullptr)
        return;
    ValueBeingSet = true;
    Field->SetValue(Value);
    // The notice is sent while the value is set; a field whose text did not
    // change sends none, and the flag must not swallow the user's next change.
    ValueBeingSet = false;
}

} // namespace

// Sets every record with this Id, not just the first, so copies of a control on several pages stay
// alike. No match still returns true; false comes only from a selection record with a list but no
// combo, and ends the loop at once.
bool VrnDspMenuTabClass::SetControlValue(int Id, const VrnDspActionArgStruct &Value, int Kind,
                                         bool &ValueBeingSet)
{
    for (const ControlRecord &control : Controls) {
        if (control.Id != Id)
            continue;
        switch (Kind) {
        case kVrnDspMenuCheckBox:
            if (control.Check != nullptr)
                control.Check->SetValue(Read<bool>(Value));
            break;
        case kVrnDspMenuRadioBox: {
            // With three buttons, 0 to 2 are accepted; -1 or 3 leaves the selection as it is.
            const int32_t index = Read<int32_t>(Value);
            if (control.Radio != nullptr && index >= 0 &&
                index < static_cast<int32_t>(control.Radio->GetCount()))
                control.Radio->SetSelection(index);
            break;
        }
        case kVrnDspMenuSelection:
            if (control.List == nullptr)
                break;
            if (control.Combo == nullptr) {
                KelmoLogPrintMsg("Failed to find \"ComboCtrl\" control.\n", kKelmoLogError);
                return false;
            }
            control.Combo->SetValue(wxString(VrnDspActionValueString(Value)));
            control.Combo->Refresh();
            break;
        case kVrnDspMenuText:
            // ChangeValue, unlike SetValue, sends no text event, so no change handler runs here.
            if (control.Text != nullptr)
                control.Text->ChangeValue(wxString(VrnDspActionValueString(Value)));
            break;
        case kVrnDspMenuInteger:
            if (control.Spin != nullptr)
                control.Spin->SetValue(Read<int32_t>(Value));
            break;
        case kVrnDspMenuReal:
            SetReal(control.Reals[0], Read<double>(Value), ValueBeingSet);
            break;
        case kVrnDspMenuVector: {
            const auto vector = Read<std::array<double, 3>>(Value);
            // A record with fewer than three fields is accepted, since SetReal skips null ones.
            for (size_t j = 0; j < 3; j++)
                SetReal(control.Reals[j], vector[j], ValueBeingSet);
            break;
        }
        default:
            break;
        }
    }
    return true;
}

// Looks for the record on the current page first, then takes the first match on whatever page,
// because one Id may appear on several and the visible one should win. Tool records are skipped.
bool VrnDspMenuTabClass::GetControlValue(int Id, int Kind, VrnDspActionArgStruct &Value)
{
    // This -1.0 stays when no record is found, or when the record lacks the control that a kind
    // other than vector needs; in the latter case the method still returns true.
    Write(Value, -1.0);
    // A missing page is logged but does not stop the search through the records below.
    wxWindow *selected = GetCurrentPage();
    if (selected == nullptr)
        KelmoLogPrintMsg("Failed to find current selected page.\n", kKelmoLogError);
    const ControlRecord *found = nullptr;
    for (const ControlRecord &control : Controls)
        if (control.Id == Id && control.Page == selected && control.Tool == nullptr) {
            found = &control;
            break;
        }
    for (size_t i = 0; found == nullptr && i < Controls.size(); i++)
        if (Controls[i].Id == Id && Controls[i].Tool == nullptr)
            found = &Controls[i];
    if (found == nullptr) {
        // Kinds outside this range fail without a message.
        if (Kind >= kVrnDspMenuCheckBox && Kind <= kVrnDspMenuVector)
            KelmoLogPrintMsg(MissingControlMessage(Kind), kKelmoLogError);
        return false;
    }
    switch (Kind) {
    case kVrnDspMenuCheckBox:
        if (found->Check != nullptr)
            Write(Value, found->Check->GetValue());
        break;
    case kVrnDspMenuRadioBox:
        if (found->Radio != nullptr)
            Write(Value, static_cast<int32_t>(found->Radio->GetSelection()));
        break;
    case kVrnDspMenuSelection:
        if (found->Combo != nullptr)
            VrnDspSetActionValueString(Value, found->Combo->GetValue().ToStdWstring());
        break;
    case kVrnDspMenuText:
        if (found->Text != nullptr)
            VrnDspSetActionValueString(Value, found->Text->GetValue().ToStdWstring());
        break;
    case kVrnDspMenuInteger:
        if (found->Spin != nullptr)
            Write(Value, static_cast<int32_t>(found->Spin->GetValue()));
        break;
    case kVrnDspMenuReal:
        if (found->Reals[0] != nullptr)
            Write(Value, found->Reals[0]->GetRealValue());
        break;
    case kVrnDspMenuVector: {
        // A missing field reads as 0.0, so fields 1.5 and 2.0 with the third absent give 1.5, 2.0,
        // 0.0.
        std::array<double, 3> vector{};
        for (size_t j = 0; j < 3; j++)
            vector[j] = found->Reals[j] != nullptr ? found->Reals[j]->GetRealValue() : 0.0;
        Write(Value, vector);
        break;
    }
    default:
        break;
    }
    return true;
}

// Items replace the old list in each matching record that has both list and combo. The first item
// becomes the shown value, so "A" and "B" show "A"; an empty Items clears the field too.
void VrnDspMenuTabClass::SetComboItems(int Id, const std::vector<std::wstring> &Items)
{
    for (const ControlRecord &control : Controls) {
        if (control.Id != Id || control.List == nullptr || control.Combo == nullptr)
            continue;
        control.List->Clear();
        for (const std::wstring &item : Items)
            control.List->Append(wxString(item));
        control.Combo->SetValue(Items.empty() ? wxString() : wxString(Items.front()));
        control.Combo->Refresh();
    }
}

// Pointers a record does not use are null and are skipped; the three fields of a vector are
// switched together. Tool records are left alone.
void VrnDspMenuTabClass::EnableControls(int Id, bool Enable)
{
    for (const ControlRecord &control : Controls) {
        if (control.Id != Id || control.Tool != nullptr)
            continue;
        for (wxWindow *window : {static_cast<wxWindow *>(control.Check),
                                 static_cast<wxWindow *>(control.Radio),
                                 static_cast<wxWindow *>(control.Combo),
                                 static_cast<wxWindow *>(control.Text),
                                 static_cast<wxWindow *>(control.Spin),
                                 static_cast<wxWindow *>(control.Reals[0]),
                                 static_cast<wxWindow *>(control.Reals[1]),
                                 static_cast<wxWindow *>(control.Reals[2])})
            if (window != nullptr)
                window->Enable(Enable);
    }
}

// Gives at most one name for a record, by the first test that fits, in the order of Controls. A
// record that fits none adds no name, so the result can be shorter than the number of matches.
std::vector<std::string> VrnDspMenuTabClass::ControlNames(int Id) const
{
    std::vector<std::string> names;
    for (const ControlRecord &control : Controls) {
        if (control.Id != Id)
            continue;
        // Kind is tested for vectors before Reals[0], since a vector also uses Reals[0] and would
        // otherwise be named "real".
        if (control.Check != nullptr)
            names.emplace_back("check");
        else if (control.Radio != nullptr)
            names.emplace_back("radioBox");
        else if (control.Combo != nullptr)
            names.emplace_back("comboBox");
        else if (control.Text != nullptr)
            names.emplace_back("text");
        else if (control.Spin != nullptr)
            names.emplace_back("wxSpinCtrl");
        else if (control.Kind == kVrnDspMenuVector)
            names.emplace_back("vector");
        else if (control.Reals[0] != nullptr)
            names.emplace_back("real");
        else if (control.Tool != nullptr)
            names.emplace_back("tool");
    }
    return names;
}

// Takes the first match in Controls whatever page it is on, unlike GetControlValue; null if the Id
// has no radio box.
wxRadioBox *VrnDspMenuTabClass::FindRadioBox(int Id) const
{
    for (const ControlRecord &control : Controls)
        if (control.Id == Id && control.Radio != nullptr)
            return control.Radio;
    return nullptr;
}
