// What a running function may change on its panel's controls: ranges,
// enabling.
#include <algorithm>

#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspRangeToolTip.h"
#include "VrnDspSpin.h"

namespace
{

using Kind = VrnMdlrParamKind;

wxWindow *Slot(const VrnMdlrPanelParamStruct &Record, int SubIndex)
{
    if (SubIndex < 0 || SubIndex >= static_cast<int>(Record.Controls.size()))
        return nullptr;
    return Record.Controls[static_cast<std::size_t>(SubIndex)];
}

void SetRangeTip(wxWindow *Control, const std::string &Tip)
{
    Control->UnsetToolTip();
    Control->SetToolTip(wxString::FromUTF8(Tip));
}

} // namespace

bool VrnDspPanelMdlrFuncClass::SetParamRange(double Minimum, double Maximum, int Index,
                                             int SubIndex)
{
    const VrnMdlrPanelParamStruct *record = ParamRecord(Index);
    if (record == nullptr)
        return false;
    wxWindow *control = nullptr;
    if (record->Class == Kind::Number)
        control = Slot(*record, 0);
    else if (record->Class == Kind::PointVector)
        control = SubIndex <= 2 ? Slot(*record, SubIndex) : nullptr;
    auto *field = dynamic_cast<VrnDspWxRealSpinCtrlClass *>(control);
    if (field == nullptr)
        return false;
    field->Minimum = Minimum;
    field->Maximum = Maximum;
    // The minimum first, so that a minimum above the maximum ends at the
    // maximum.
    if (Minimum > field->GetRealValue())
        field->SetValue(Minimum);
    if (field->GetRealValue() > Maximum)
        field->SetValue(Maximum);
    SetRangeTip(field, VrnDspRealRangeToolTip(field->GetToolTipText().utf8_str().data(),
                                              Minimum, Maximum));
    return true;
}

bool VrnDspPanelMdlrFuncClass::SetIntParamRange(int Minimum, int Maximum, int Index)
{
    const VrnMdlrPanelParamStruct *record = ParamRecord(Index);
    if (record == nullptr || record->Kind != VRN_MDLR_INTEGER_EXPR)
        return false;
    auto *spin = dynamic_cast<wxSpinCtrl *>(Slot(*record, 0));
    if (spin == nullptr)
        return false;
    spin->SetRange(Minimum, Maximum);
    SetRangeTip(spin, VrnDspIntRangeToolTip(spin->GetToolTipText().utf8_str().data(), Minimum,
                                            Maximum));
    return true;
}

void VrnDspPanelMdlrFuncClass::EnableParamControl(int Index, int SubIndex, bool Enable)
{
    const VrnMdlrPanelParamStruct *record = ParamRecord(Index);
    if (record == nullptr)
        return;
    switch (record->Class) {
    case Kind::String:
    case Kind::WideString:
    case Kind::File:
    case Kind::Directory:
    case Kind::Font:
        if (auto *text = dynamic_cast<wxTextCtrl *>(Slot(*record, 0)))
            text->SetEditable(Enable);
        return;
    case Kind::PointVector:
    case Kind::MultiSelect:
    case Kind::AnimPlayer:
        if (SubIndex >= 0) {
            if (wxWindow *control = Slot(*record, SubIndex))
                control->Enable(Enable);
            return;
        }
        for (wxWindow *control : record->Controls)
            if (control != nullptr)
                control->Enable(Enable);
        return;
    case Kind::Separator:
    case Kind::Title:
    case Kind::Table:
    case Kind::ObjListGrid:
    case Kind::Unknown:
    case Kind::None:
        return;
    default:
        if (wxWindow *control = Slot(*record, 0))
            control->Enable(Enable);
        return;
    }
}
