// The controls of one parameter by its kind, and the values moved between
// them and the plug-in's value holders.
#include <algorithm>
#include <cstring>
#include <cwchar>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "VrnDspObjectDropHooks.h"
#include "VornFormatCheck.h"
#include "VrnDspLog.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspPanelMdlrListValues.h"
#include "VrnDspPanelValueMaps.h"
#include "VrnDspParamOptions.h"
#include "VrnDspSpin.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrParamValues.h"
#include "misc.h"

namespace
{

using Kind = VrnMdlrParamKind;

bool IsChoiceMap(Kind K, VrnDspChoiceMapKind *Map)
{
    switch (K) {
    case Kind::SrfDir:
        *Map = VrnDspChoiceMapKind::RowCol;
        return true;
    case Kind::TrivDir:
        *Map = VrnDspChoiceMapKind::RowColDepth;
        return true;
    case Kind::EndCond:
        *Map = VrnDspChoiceMapKind::EndCondition;
        return true;
    case Kind::Parameterize:
        *Map = VrnDspChoiceMapKind::Parametrization;
        return true;
    default:
        return false;
    }
}

// Texts of string-like controls: what the holder's first field leads to.
const char *HeldText(const void *Value)
{
    return Value != nullptr ? *static_cast<char *const *>(Value) : nullptr;
}

void ReplaceHeldText(void *Value, const wxString &Text)
{
    char *&held = *static_cast<char **>(Value);
    VornFree(held);
    held = VornStrdup(Text.utf8_str().data());
}

// Lists of curves, surfaces and trivariates take dropped object names.
int ObjectListDropKind(VrnMdlrExprType Kind)
{
    switch (Kind) {
    case VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR:
        return 1;
    case VRN_MDLR_TABLE_EXPR | VRN_MDLR_SURFACE_EXPR:
        return 2;
    case VRN_MDLR_TABLE_EXPR | VRN_MDLR_TRIVAR_EXPR:
        return 3;
    default:
        return 0;
    }
}

} // namespace

void VrnDspFillChoiceItems(wxChoice *Choice, const char *Items, int Index)
{
    Choice->Clear();
    for (const std::string &item : VrnDspSplitChoiceItems(Items))
        Choice->Append(wxString::FromUTF8(item));
    Choice->SetSelection(Index >= 0 && Index < static_cast<int>(Choice->GetCount()) ? Index : 0);
}

void VrnDspAtLeastBestSize(wxWindow *Control)
{
    const wxSize asked = Control->GetSize();
    const wxSize best = Control->GetBestSize();
    Control->SetInitialSize(wxSize(std::max(asked.GetWidth(), best.GetWidth()),
                                   std::max(asked.GetHeight(), best.GetHeight())));
}

void VrnDspPanelMdlrFuncClass::AddParamControls(VrnMdlrExprType Word, const std::string &Label,
                                                const std::string &Options, const char *Help,
                                                wxSizer *Parent, void *Value, wxBoxSizer *Row,
                                                bool IsName)
{
    if (ParamRecords.size() >= VRN_DSP_PANEL_MAX_PARAM_RECORDS)
        return;
    VrnMdlrPanelParamStruct &record = NewParamRecord(Word);
    const Kind kind = record.Class;
    const VrnDspParamOptions options = VrnDspParseParamOptions(Options);
    const bool madeRow = Row == nullptr;
    wxBoxSizer *row = madeRow ? new wxBoxSizer(wxHORIZONTAL) : Row;
    const wxString tip = wxString::FromUTF8(Help != nullptr ? Help : "");
    const int u = GetLayoutCharWidth();
    const int h = GetLineHeight();
    const bool textBelow = kind == Kind::WideString || kind == Kind::File ||
                           kind == Kind::Directory || kind == Kind::Font;
    const bool ownLabel = kind == Kind::ColorMap || kind == Kind::Separator ||
                          kind == Kind::Title || kind == Kind::Button ||
                          kind == Kind::MultiSelect || kind == Kind::AnimPlayer ||
                          kind == Kind::Table;
    if (!ownLabel && VrnDspLabelIsShown(Label)) {
        record.Label = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(Label));
        record.Label->SetToolTip(tip);
        row->Add(record.Label, 0, wxALIGN_CENTER_VERTICAL | (textBelow ? wxLEFT : wxALL), 5);
    }
    const double smallStep = options.Step >= 0.0 ? options.Step : 0.01;
    const double largeStep = options.Step >= 0.0 ? options.Step : 0.05;
    auto realField = [&](double V, int Width) {
        auto *field = new VrnDspWxRealSpinCtrlClass(V, 0.0, -1e30, 1e30, smallStep, largeStep,
                                                    this, NewControlId(), 0,
                                                    wxSize(Width, h + 2), 0, false);
        field->SetToolTip(tip);
        return field;
    };
    auto textCtrl = [&](const wxString &Text, int Width) {
        const bool multi = options.Lines >= 1;
        auto *text = new wxTextCtrl(this, NewControlId(), Text, wxDefaultPosition,
                                    wxSize(Width, std::max(options.Lines, 1) * (h + 2)),
                                    multi ? wxTE_MULTILINE | wxTE_DONTWRAP : 0);
        text->SetToolTip(tip);
        if (IsName)
            NameCtrl = text;
        return text;
    };
    const int width = options.Width;
    VrnDspChoiceMapKind map{};
    struct {
        wxWindow *Grid = nullptr;
        bool Expand = false;
        int Border = 0;
    } below;
    switch (kind) {
    case Kind::Number: {
        const double v = Value != nullptr ? *static_cast<double *>(Value) : 0.0;
        record.Controls[0] = realField(v, width >= 0 ? width : 6 * u);
        row->Add(record.Controls[0], 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        break;
    }
    case Kind::PointVector: {
        row->Add(5, -1);
        const auto *v = static_cast<const double *>(Value);
        for (int i = 0; i < options.Fields; i++) {
            record.Controls[static_cast<std::size_t>(i)] =
                realField(v != nullptr ? v[i] : 0.0, options.Fields == 3 ? 6 * u : 8 * u);
            row->Add(record.Controls[static_cast<std::size_t>(i)], 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, 1);
        }
        break;
    }
    case Kind::String:
        record.Controls[0] =
            textCtrl(wxString::FromUTF8(Value != nullptr ? static_cast<char *>(Value) : ""),
                     width >= 0 ? width : 20 * u);
        row->Add(record.Controls[0], 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        break;
    case Kind::WideString: {
        const wchar_t *wide = Value != nullptr ? *static_cast<wchar_t **>(Value) : nullptr;
        record.Controls[0] = textCtrl(wide != nullptr ? wxString(wide) : wxString(),
                                      width >= 0 ? width : 30 * u);
        if (options.SymbolButton) {
            auto *button = new wxButton(this, kVrnDspPanelMdlrSymbolButtonId, "Symbol",
                                        wxDefaultPosition, wxSize(7 * u, -1));
            record.Controls[1] = button;
            row->Add(button, 0, wxALIGN_CENTER_VERTICAL);
        }
        break;
    }
    case Kind::File: {
        const auto *file = static_cast<const VrnMdlrFileParam *>(Value);
        record.Controls[0] = new wxTextCtrl(
            this, NewControlId(),
            wxString::FromUTF8(file != nullptr ? file->GetFileName() : ""),
            wxDefaultPosition, wxSize(30 * u, h + 2));
        record.Controls[0]->SetToolTip(tip);
        // The dialog reads the filter from the button's window name.
        auto *button = new wxButton(this, kVrnDspPanelMdlrFileButtonId, "File", wxDefaultPosition,
                                    wxSize(7 * u, -1), 0, wxDefaultValidator,
                                    wxString::FromUTF8(file != nullptr && file->Filter != nullptr
                                                           ? file->Filter
                                                           : ""));
        record.Controls[1] = button;
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
        break;
    }
    case Kind::Directory: {
        const std::string text = Value != nullptr ? static_cast<char *>(Value) : "";
        const std::size_t comma = text.find(',');
        record.Controls[0] = new wxTextCtrl(
            this, NewControlId(),
            wxString::FromUTF8(comma == std::string::npos ? "" : text.substr(comma + 1)),
            wxDefaultPosition, wxSize(30 * u, h + 2));
        record.Controls[0]->SetToolTip(tip);
        auto *button = new wxButton(
            this, kVrnDspPanelMdlrDirectoryButtonId, "Directory", wxDefaultPosition,
            wxSize(10 * u, -1), 0, wxDefaultValidator,
            wxString::FromUTF8(comma == std::string::npos ? text : text.substr(0, comma)));
        record.Controls[1] = button;
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
        break;
    }
    case Kind::Font: {
        record.Controls[0] = new wxTextCtrl(
            this, NewControlId(),
            wxString::FromUTF8(Value != nullptr ? static_cast<char *>(Value) : ""),
            wxDefaultPosition, wxSize(30 * u, h + 2));
        record.Controls[0]->SetToolTip(tip);
        auto *button = new wxButton(this, kVrnDspPanelMdlrFontButtonId, "Font",
                                    wxDefaultPosition, wxSize(7 * u, -1));
        record.Controls[1] = button;
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL);
        break;
    }
    case Kind::Select: {
        auto *choice = new wxChoice(this, NewControlId(), wxDefaultPosition,
                                    wxSize(width >= 0 ? width : 110, -1));
        const auto *selection = static_cast<const VrnMdlrSelectionParam *>(Value);
        VrnDspFillChoiceItems(choice, selection != nullptr ? selection->Options : nullptr,
                              selection != nullptr ? selection->Selected : 0);
        choice->SetToolTip(tip);
        record.Controls[0] = choice;
        row->Add(choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        break;
    }
    case Kind::Integer:
    case Kind::MvarDir: {
        const int v = Value != nullptr ? *static_cast<int *>(Value) : 0;
        long style = wxSP_ARROW_KEYS;
        if ((Word & (1ULL << 34)) != 0)
            style |= wxSP_WRAP;
        auto *spin = new wxSpinCtrl(this, NewControlId(), wxString::Format("%d", v),
                                    wxDefaultPosition, wxSize(width >= 0 ? width : 7 * u, -1),
                                    style, -2147483647, 2147483647, v);
        spin->SetToolTip(tip);
        VrnDspAtLeastBestSize(spin);
        record.Controls[0] = spin;
        row->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        break;
    }
    case Kind::Boolean: {
        auto *check = new wxCheckBox(this, NewControlId(), wxString());
        check->SetValue(Value != nullptr && *static_cast<int *>(Value) != 0);
        check->SetToolTip(tip);
        record.Controls[0] = check;
        row->Add(check, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        break;
    }
    case Kind::Separator:
    case Kind::Title: {
        const bool title = kind == Kind::Title;
        auto *text = new wxTextCtrl(this, wxID_ANY, title ? wxString::FromUTF8(Label) : "",
                                    wxDefaultPosition, wxSize(200, title ? -1 : 5),
                                    wxTE_READONLY | wxTE_RICH | wxTE_CENTRE);
        const bool settings =
            (FuncTbl->Flags & (VRN_MDLR_FLAG_SETTINGS | VRN_MDLR_FLAG_SETTINGS2)) != 0;
        text->SetBackgroundColour(!title             ? wxColour(230, 130, 230)
                                  : settings ? wxColour(230, 230, 230)
                                             : wxColour(210, 210, 240));
        if (title) {
            wxFont bold = text->GetFont();
            bold.SetWeight(wxFONTWEIGHT_BOLD);
            text->SetFont(bold);
            text->SetForegroundColour(wxColour(70, 70, 0));
        }
        record.Controls[0] = text;
        row->Add(text, 0, title ? wxALL : (wxALIGN_CENTER_VERTICAL | wxALL), 5);
        break;
    }
    case Kind::Button: {
        auto *button = new wxButton(this, kVrnDspPanelMdlrParamButtonId + ButtonCounter,
                                    wxString::FromUTF8(Label), wxDefaultPosition,
                                    wxSize(200, -1));
        ButtonCounter = (ButtonCounter + 1) % 5;
        button->SetToolTip(tip);
        record.Controls[0] = button;
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        break;
    }
    case Kind::MultiSelect: {
        const auto *group = static_cast<const VrnMdlrCheckGroupParam *>(Value);
        const VrnDspCheckGroupLayout layout =
            VrnDspParseCheckGroupNames(group != nullptr ? group->Names : nullptr);
        record.Controls.assign(static_cast<std::size_t>(layout.Count()) + 2, nullptr);
        auto *box = new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8(Label));
        auto *grid = new wxFlexGridSizer(static_cast<int>(layout.Rows.size()),
                                         layout.LongestRow(), 2, 0);
        auto *selectAll = new wxCheckBox(box->GetStaticBox(), kVrnDspPanelMdlrSelectAllId,
                                         "Select All");
        selectAll->SetForegroundColour(wxColour(0, 160, 0));
        record.Controls[0] = selectAll;
        std::size_t slot = 1;
        for (const auto &labels : layout.Rows) {
            for (const std::string &label : labels) {
                auto *item = new wxCheckBox(box->GetStaticBox(), NewControlId(),
                                            wxString::FromUTF8(label));
                item->SetValue(layout.States[slot - 1] == 1);
                item->SetToolTip(tip);
                record.Controls[slot++] = item;
                grid->Add(item);
            }
            for (std::size_t pad = labels.size();
                 pad < static_cast<std::size_t>(layout.LongestRow()); pad++)
                grid->Add(5, -1);
        }
        selectAll->SetValue(layout.AllChecked());
        box->Add(grid);
        box->Add(selectAll, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 5);
        row->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        break;
    }
    case Kind::AnimPlayer: {
        auto *box = new wxStaticBoxSizer(wxVERTICAL, this, "Animation Control");
        const double v = Value != nullptr ? *static_cast<double *>(Value) : 0.0;
        auto *slider = new wxSlider(box->GetStaticBox(), NewControlId(),
                                    VrnDspAnimSliderPosition(v), 0, VRN_DSP_ANIM_SLIDER_MAX);
        slider->SetToolTip("Slider to set the current animation location.");
        record.Controls.assign(10, nullptr);
        record.Controls[0] = slider;
        auto *sliderRow = new wxBoxSizer(wxHORIZONTAL);
        sliderRow->Add(slider, 1);
        box->Add(sliderRow, 0, wxEXPAND | wxBOTTOM, 10);
        AddPlayerButtons(record, box->GetStaticBox(), box);
        row->Add(box, 1, wxEXPAND);
        break;
    }
    case Kind::Table: {
        const bool held = Value != nullptr;
        const VrnDspListValues initial =
            held ? VrnDspListValuesFromHolder(*static_cast<KelmoMdlrDllListValsClass *>(Value))
                 : VrnDspListValues{};
        // Type-word bit 35: the grid holds the values but is not shown.
        const bool hidden = (record.HighFlags & (VrnMdlrExprType(1) << 35)) != 0;
        // The format comes from the plug-in: one real conversion or the default.
        const std::string format = VornIsValidFloatFormat(options.Format)
                                       ? options.Format
                                       : std::string(VRN_DSP_DEFAULT_CELL_FORMAT);
        const wxSize size = hidden ? wxSize(0, 0)
                                   : wxSize(width >= 0 ? width : 200,
                                            options.TableRows() * (h + 4) + 45);
        auto *grid = new VrnDspPanelMdlrListClass(this, this, record.Kind, size,
                                                  held ? &initial : nullptr, options.PointType,
                                                  options.PairMode, format.c_str());
        grid->AutoColWidth = hidden || !options.FixedGrid;
        grid->SetRowLabelSize(hidden || options.RowLabelWidth == 0 ? 20 : options.RowLabelWidth);
        grid->GetGridWindow()->SetToolTip(tip);
        record.Controls[0] = grid;
        if (const int dropKind = ObjectListDropKind(record.Kind); dropKind != 0)
            VrnDspAddListDropTarget(grid->GetGridWindow(), dropKind,
                                    [grid](const std::string &Name) { grid->AppendObjectRow(Name); });
        if (hidden) {
            grid->Hide();
            break;
        }
        const bool numeric = record.Kind == VRN_MDLR_NUMERIC_TABLE_EXPR ||
                             record.Kind == VRN_MDLR_PT_VEC_TABLE_EXPR ||
                             record.Kind == VRN_MDLR_CTLPT_TABLE_EXPR ||
                             record.Kind == VRN_MDLR_2D_TABLE_EXPR;
        if (record.Kind == VRN_MDLR_2D_TABLE_EXPR && VrnDspLabelIsShown(Label)) {
            Parent->Add(-1, 5);
            record.Label = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(Label));
            record.Label->SetToolTip(tip);
            Parent->Add(record.Label, 0, wxLEFT, 20);
        }
        below = {grid, numeric && !options.FixedGrid, numeric ? 10 : 5};
        break;
    }
    default:
        if (IsChoiceMap(kind, &map)) {
            auto *choice = new wxChoice(this, NewControlId(), wxDefaultPosition,
                                        wxSize(width >= 0 ? width : 110, -1));
            for (const char *item : VrnDspChoiceMapItems(map))
                choice->Append(item);
            choice->SetSelection(VrnDspChoiceSelectionOfValue(
                map, Value != nullptr ? *static_cast<int *>(Value) : 0));
            choice->SetToolTip(tip);
            record.Controls[0] = choice;
            row->Add(choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        }
        else
            AddPickerControls(record, Label, tip, Value, width, row);
        break;
    }
    if (madeRow || Row->GetItemCount() == 2)
        Parent->Add(row, 0, wxALL, 5);
    // A table goes below its row.
    if (below.Grid != nullptr)
        Parent->Add(below.Grid, below.Expand ? 1 : 0, (below.Expand ? wxEXPAND : 0) | wxALL,
                    below.Border);
    if (textBelow && record.Controls[0] != nullptr) {
        Parent->Add(record.Controls[0], 0, wxLEFT | wxBOTTOM, 5);
        Parent->Add(-1, 5);
    }
    if (NameCtrl != nullptr && FuncInfo->ResultName != nullptr)
        NameCtrl->Disable();
}

void VrnDspPanelMdlrFuncClass::SetParamControl(int Index, const void *Value)
{
    if (Index < 0 || Index >= VRN_MDLR_MAX_PARAMS || Index >= ParamRecordCount())
        return;
    VrnMdlrPanelParamStruct &record = ParamRecords[static_cast<std::size_t>(Index)];
    wxWindow *first = record.Controls.empty() ? nullptr : record.Controls[0];
    if (first == nullptr)
        return;
    // The controls' own change events must not run the function.
    const bool updates = SetUpdatesEnabled(false);
    VrnDspChoiceMapKind map{};
    switch (record.Class) {
    case Kind::Number:
        if (Value != nullptr)
            static_cast<VrnDspWxRealSpinCtrlClass *>(first)->SetValue(
                *static_cast<const double *>(Value));
        break;
    case Kind::PointVector:
        for (std::size_t i = 0; i < 3 && Value != nullptr; i++)
            if (record.Controls[i] != nullptr)
                static_cast<VrnDspWxRealSpinCtrlClass *>(record.Controls[i])
                    ->SetValue(static_cast<const double *>(Value)[i]);
        break;
    case Kind::String:
    case Kind::Font:
    case Kind::Directory: {
        // ChangeValue: setting a control runs nothing (no text event).
        const char *text = HeldText(Value);
        static_cast<wxTextCtrl *>(first)->ChangeValue(wxString::FromUTF8(text != nullptr ? text
                                                                                          : ""));
        break;
    }
    case Kind::WideString: {
        const wchar_t *wide = Value != nullptr ? *static_cast<wchar_t *const *>(Value) : nullptr;
        auto *text = static_cast<wxTextCtrl *>(first);
        const long caret = text->GetInsertionPoint();
        text->ChangeValue(wide != nullptr ? wxString(wide) : wxString());
        text->SetInsertionPoint(std::min(caret, text->GetLastPosition()));
        break;
    }
    case Kind::File: {
        const auto *file = static_cast<const VrnMdlrFileParam *>(Value);
        static_cast<wxTextCtrl *>(first)->ChangeValue(
            wxString::FromUTF8(file != nullptr ? file->GetFileName() : ""));
        break;
    }
    case Kind::Select: {
        auto *selection = static_cast<VrnMdlrSelectionParam *>(const_cast<void *>(Value));
        if (selection == nullptr)
            break;
        auto *choice = static_cast<wxChoice *>(first);
        if (selection->OptionsChanged != 0) {
            VrnDspFillChoiceItems(choice, selection->Options, 0);
            selection->OptionsChanged = 0;
        }
        if (selection->Selected >= 0 && selection->Selected < static_cast<int>(choice->GetCount()))
            choice->SetSelection(selection->Selected);
        break;
    }
    case Kind::Integer:
    case Kind::MvarDir:
        if (Value != nullptr)
            static_cast<wxSpinCtrl *>(first)->SetValue(*static_cast<const int *>(Value));
        break;
    case Kind::Boolean:
        if (Value != nullptr)
            static_cast<wxCheckBox *>(first)->SetValue(*static_cast<const int *>(Value) != 0);
        break;
    case Kind::Button:
        if (Value != nullptr)
            static_cast<wxButton *>(first)->SetLabel(
                wxString::FromUTF8(static_cast<const char *>(Value)));
        break;
    case Kind::MultiSelect: {
        const auto *group = static_cast<const VrnMdlrCheckGroupParam *>(Value);
        if (group == nullptr || group->Options == nullptr)
            break;
        // Only the item boxes the panel made, and no more states than the
        // holder counts.
        for (std::size_t i = 1; i + 1 < record.Controls.size() && record.Controls[i] != nullptr &&
                                static_cast<int>(i) <= group->NumMultiOptions;
             i++)
            static_cast<wxCheckBox *>(record.Controls[i])->SetValue(group->Options[i - 1] != 0);
        break;
    }
    case Kind::Table:
        if (Value != nullptr)
            static_cast<VrnDspPanelMdlrListClass *>(first)->LoadValues(
                VrnDspListValuesFromHolder(
                    *static_cast<KelmoMdlrDllListValsClass *>(const_cast<void *>(Value))),
                false);
        break;
    case Kind::AnimPlayer:
        if (Value != nullptr)
            static_cast<wxSlider *>(first)->SetValue(
                VrnDspAnimSliderPosition(*static_cast<const double *>(Value)));
        break;
    default:
        if (IsChoiceMap(record.Class, &map) && Value != nullptr)
            static_cast<wxChoice *>(first)->SetSelection(
                VrnDspChoiceSelectionOfValue(map, *static_cast<const int *>(Value)));
        else
            SetPickerValue(record, Value);
        break;
    }
    SetUpdatesEnabled(updates);
    first->Refresh();
}

VrnMdlrExprType VrnDspPanelMdlrFuncClass::GetParamControl(int Index, void *Value)
{
    if (Index < 0 || Index >= VRN_MDLR_MAX_PARAMS || Index >= ParamRecordCount())
        return VRN_MDLR_NO_EXPR;
    VrnMdlrPanelParamStruct &record = ParamRecords[static_cast<std::size_t>(Index)];
    wxWindow *first = record.Controls.empty() ? nullptr : record.Controls[0];
    if (record.Class == Kind::Separator || record.Class == Kind::Title ||
        record.Class == Kind::Button) {
        KelmoLogErrPrintf("Invalid DLL extension request of a parameter for separator, button, "
                          "and/or title.\n");
        return record.Kind;
    }
    if (first == nullptr || Value == nullptr)
        return record.Kind;
    VrnDspChoiceMapKind map{};
    switch (record.Class) {
    case Kind::Number:
        *static_cast<double *>(Value) =
            static_cast<VrnDspWxRealSpinCtrlClass *>(first)->GetRealValue();
        break;
    case Kind::PointVector:
        for (std::size_t i = 0; i < 3; i++)
            static_cast<double *>(Value)[i] =
                record.Controls[i] != nullptr
                    ? static_cast<VrnDspWxRealSpinCtrlClass *>(record.Controls[i])->GetRealValue()
                    : 0.0;
        break;
    case Kind::String:
    case Kind::Font:
    case Kind::Directory:
        ReplaceHeldText(Value, static_cast<wxTextCtrl *>(first)->GetValue());
        break;
    case Kind::WideString: {
        wchar_t *&held = *static_cast<wchar_t **>(Value);
        const std::wstring text = static_cast<wxTextCtrl *>(first)->GetValue().ToStdWstring();
        VornFree(held);
        held = static_cast<wchar_t *>(VornMalloc((text.size() + 2) * sizeof(wchar_t)));
        std::wmemcpy(held, text.c_str(), text.size() + 1);
        break;
    }
    case Kind::File: {
        auto *file = static_cast<VrnMdlrFileParam *>(Value);
        file->SetFileName(static_cast<wxTextCtrl *>(first)->GetValue().utf8_str());
        break;
    }
    case Kind::Select:
        static_cast<VrnMdlrSelectionParam *>(Value)->SetIndex(
            static_cast<wxChoice *>(first)->GetSelection());
        break;
    case Kind::Integer:
    case Kind::MvarDir:
        *static_cast<int *>(Value) = static_cast<wxSpinCtrl *>(first)->GetValue();
        break;
    case Kind::Boolean:
        *static_cast<int *>(Value) = static_cast<wxCheckBox *>(first)->GetValue() ? 1 : 0;
        break;
    case Kind::MultiSelect: {
        auto *group = static_cast<VrnMdlrCheckGroupParam *>(Value);
        if (group->Options == nullptr)
            break;
        // Written only up to the holder's Count, then the closing byte.
        int i = 0;
        for (std::size_t slot = 1; slot < record.Controls.size() &&
                                   record.Controls[slot] != nullptr && i < group->NumMultiOptions;
             slot++, i++)
            group->Options[i] = static_cast<wxCheckBox *>(record.Controls[slot])->GetValue();
        group->Options[i] = VRN_MDLR_CHECK_GROUP_END;
        break;
    }
    case Kind::Table:
        VrnDspListValuesToHolder(static_cast<VrnDspPanelMdlrListClass *>(first)->ReadValues(),
                                 *static_cast<KelmoMdlrDllListValsClass *>(Value));
        break;
    case Kind::AnimPlayer:
        *static_cast<double *>(Value) =
            VrnDspAnimSliderValue(static_cast<wxSlider *>(first)->GetValue());
        break;
    default:
        if (IsChoiceMap(record.Class, &map))
            *static_cast<int *>(Value) = VrnDspChoiceValueOfSelection(
                map, static_cast<wxChoice *>(first)->GetSelection());
        else
            GetPickerValue(record, Value);
        break;
    }
    return record.Kind;
}

bool VrnDspPanelMdlrFuncClass::ShowsLocalValue(int Index) const
{
    const VrnMdlrPanelParamStruct *record = ParamRecord(Index);
    const VrnMdlrLclDataClass *local = FuncInfo->_LclData;
    if (record == nullptr || local == nullptr || Index >= VRN_MDLR_MAX_PARAMS)
        return false;
    const void *held = local->ParamPtr[Index];
    if (held == nullptr)
        return false;
    VrnDspChoiceMapKind map{};
    switch (record->Class) {
    case Kind::Number:
        return static_cast<const VrnDspWxRealSpinCtrlClass *>(record->Controls[0])
                   ->GetRealValue() == *static_cast<const double *>(held);
    case Kind::PointVector:
        for (std::size_t i = 0; i < 3; i++) {
            const double shown =
                record->Controls[i] != nullptr
                    ? static_cast<const VrnDspWxRealSpinCtrlClass *>(record->Controls[i])
                          ->GetRealValue()
                    : 0.0;
            if (shown != static_cast<const double *>(held)[i])
                return false;
        }
        return true;
    case Kind::Select:
        return static_cast<const wxChoice *>(record->Controls[0])->GetSelection() ==
               static_cast<const VrnMdlrSelectionParam *>(held)->Selected;
    default:
        if (IsChoiceMap(record->Class, &map))
            return VrnDspChoiceValueOfSelection(
                       map, static_cast<const wxChoice *>(record->Controls[0])->GetSelection()) ==
                   *static_cast<const int *>(held);
        return false;
    }
}
