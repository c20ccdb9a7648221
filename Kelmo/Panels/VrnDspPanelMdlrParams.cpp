// The controls of one parameter by its kind, and the values moved between
// them and the plug-in's value holders: one row per kind.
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
#include "VrnDspPanelMdlrParamRows.h"
#include "VrnDspPanelValueMaps.h"
#include "VrnDspParamOptions.h"
#include "VrnDspSpin.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrParamValues.h"
#include "misc.h"

namespace
{

using Kind = VrnMdlrParamKind;

// The item map of the kinds shown as a fixed choice.
VrnDspChoiceMapKind ChoiceMapOf(Kind K)
{
    // The default covers SrfDir, the remaining kind whose row uses this map. BuildChoiceMap,
    // SetChoiceMap, GetChoiceMap and ShowsChoiceMap all ask here with the record's Class, so a
    // list position and the value it stands for are always translated by the same map. A new
    // fixed-choice kind needs a case here, or it silently gets the row and column items.
    switch (K) {
    case Kind::TrivDir:
        return VrnDspChoiceMapKind::RowColDepth;
    case Kind::EndCond:
        return VrnDspChoiceMapKind::EndCondition;
    case Kind::Parameterize:
        return VrnDspChoiceMapKind::Parametrization;
    default:
        return VrnDspChoiceMapKind::RowCol;
    }
}

// Texts of string-like controls: what the holder's first field leads to.
const char *HeldText(const void *Value)
{
    // Value is the address of a char pointer, not the text itself, so it is followed once. The
    // result is null both for a null holder and for a holder whose pointer is null, and callers
    // must handle that.
    return Value != nullptr ? *static_cast<char *const *>(Value) : nullptr;
}

// Value must be the address of the holder's char pointer and must not be null; GetParamControl
// turns null holders away before a row's Get is called.
void ReplaceHeldText(void *Value, const wxString &Text)
{
    char *&held = *static_cast<char **>(Value);
    // The holder owns its text: the old string is given back to the Vorn allocator before the
    // pointer is overwritten, and the new one comes from VornStrdup, so the next replacement can
    // free it the same way. A string from another allocator must not be stored in such a holder.
    VornFree(held);
    held = VornStrdup(Text.utf8_str().data());
}

// Lists of curves, surfaces and trivariates take dropped object names.
int ObjectListDropKind(VrnMdlrExprType Kind)
{
    // The cases match the whole type word, table bit plus one object bit. A word with any further
    // bit set falls to 0, which BuildTable takes as "no drop target".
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

// Replaces the whole list and then selects Index, falling back to the first item when Index is out
// of range. With three items, an Index of 1 selects the second, while -1 and 3 both select item 0.
// BuildSelect uses it for the first fill and SetSelect for a changed list.
void VrnDspFillChoiceItems(wxChoice *Choice, const char *Items, int Index)
{
    Choice->Clear();
    for (const std::string &item : VrnDspSplitChoiceItems(Items))
        Choice->Append(wxString::FromUTF8(item));
    Choice->SetSelection(Index >= 0 && Index < static_cast<int>(Choice->GetCount()) ? Index : 0);
}

void VrnDspAtLeastBestSize(wxWindow *Control)
{
    // Width and height are compared separately, so a control asked to be 50 by 20 whose best size
    // is 80 by 18 ends up 80 by 20. SetInitialSize also makes the result the minimum size, which
    // keeps the sizer from squeezing the control below it.
    const wxSize asked = Control->GetSize();
    const wxSize best = Control->GetBestSize();
    Control->SetInitialSize(wxSize(std::max(asked.GetWidth(), best.GetWidth()),
                                   std::max(asked.GetHeight(), best.GetHeight())));
}

// What a kind's factory works with: the panel and record being built, the
// parameter's description, and where the controls go.
struct VrnDspParamBuild {
    // The reference members point at AddParamControls' arguments and locals, so this struct is
    // only valid during that one Build call. It is filled as an aggregate there: the members'
    // order must match the initializer's order.
    VrnDspPanelMdlrFuncClass &Panel;
    VrnMdlrPanelParamStruct &Record;
    VrnMdlrExprType Word;
    const std::string &Label;
    const VrnDspParamOptions &Options;
    wxSizer *Parent;
    // The starting value, or null for none. What it points at depends on the kind: a double for a
    // number, the text itself for a string, the address of a pointer for a wide string, a holder
    // object for a file or a selection.
    void *Value;
    // Either a row made for this parameter alone or one the caller shares between several
    // parameters; AddParamControls decides when it joins Parent.
    wxBoxSizer *Row;
    // Marks the field that TextCtrl records as the panel's NameCtrl, so it matters only for kinds
    // built through TextCtrl.
    bool IsName;
    wxString Tip;
    // Layout units from the panel: U is the character width that field widths are multiplied by, H
    // the line height that field and grid heights are built from.
    int U;
    int H;
    // A control that goes below the row (tables), with its sizer flags.
    wxWindow *BelowGrid = nullptr;
    // Read only when BelowGrid is set: whether the grid takes spare height and width, and the
    // border around it.
    bool BelowExpand = false;
    int BelowBorder = 0;

    // The width the plug-in asked for, else Default.
    int Width(int Default) const { return Options.Width >= 0 ? Options.Width : Default; }
};

// The factories and value movers of the rows; a friend of the panel, whose
// control ids and pickers they use.
struct VrnDspParamControls {
    using Panel = VrnDspPanelMdlrFuncClass;
    using Record = VrnMdlrPanelParamStruct;

    static VrnDspWxRealSpinCtrlClass *RealField(VrnDspParamBuild &B, double V, int Width)
    {
        // A step given in the options serves as both the small and the large step; a negative one
        // means none was given, and the two fall back to 0.01 and 0.05. A step of 0.25 therefore
        // gives 0.25 for both.
        const double smallStep = B.Options.Step >= 0.0 ? B.Options.Step : 0.01;
        const double largeStep = B.Options.Step >= 0.0 ? B.Options.Step : 0.05;
        auto *field = new VrnDspWxRealSpinCtrlClass(V, 0.0, -1e30, 1e30, smallStep, largeStep,
                                                    B.Panel.ControlParent(), B.Panel.NewControlId(),
                                                    0, wxSize(Width, B.H + 2), 0, false);
        field->SetToolTip(B.Tip);
        return field;
    }

    static wxTextCtrl *TextCtrl(VrnDspParamBuild &B, const wxString &Text, int Width)
    {
        // Any line count from 1 up gives a multi-line control, so a count of 1 differs from 0 in
        // style though both are one line high. With H at 16, three lines make a height of 3 * 18 =
        // 54.
        const bool multi = B.Options.Lines >= 1;
        auto *text =
            new wxTextCtrl(B.Panel.ControlParent(), B.Panel.NewControlId(), Text, wxDefaultPosition,
                           wxSize(Width, std::max(B.Options.Lines, 1) * (B.H + 2)),
                           multi ? wxTE_MULTILINE | wxTE_DONTWRAP : 0);
        text->SetToolTip(B.Tip);
        // AddParamControls looks at NameCtrl after every parameter and disables it when the
        // function already has a result name.
        if (B.IsName)
            B.Panel.NameCtrl = text;
        return text;
    }

    // A path-like text field (shown below the label's row); its chooser
    // button follows it.
    static void PathField(VrnDspParamBuild &B, const wxString &Text)
    {
        // The field is stored but not put in any sizer here. AddParamControls adds Controls[0] to
        // Parent under the row for the kinds in its textBelow list, so a kind that uses PathField
        // must be in that list.
        B.Record.Controls[0] = new wxTextCtrl(B.Panel.ControlParent(), B.Panel.NewControlId(), Text,
                                              wxDefaultPosition, wxSize(30 * B.U, B.H + 2));
        B.Record.Controls[0]->SetToolTip(B.Tip);
    }

    // ---- making the controls

    static void BuildNumber(VrnDspParamBuild &B)
    {
        const double v = B.Value != nullptr ? *static_cast<double *>(B.Value) : 0.0;
        B.Record.Controls[0] = RealField(B, v, B.Width(6 * B.U));
        B.Row->Add(B.Record.Controls[0], 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    }

    static void BuildPointVector(VrnDspParamBuild &B)
    {
        B.Row->Add(5, -1);
        const auto *v = static_cast<const double *>(B.Value);
        // Only the first Fields slots are filled. SetPointVector skips an empty slot, and
        // GetPointVector and ShowsPointVector read it as 0.0, so a two-field point still moves as
        // three doubles.
        for (int i = 0; i < B.Options.Fields; i++) {
            wxWindow *&field = B.Record.Controls[static_cast<std::size_t>(i)];
            // Three fields get 6 character widths each, 18 in total; any other count gets 8 each,
            // so two fields take 16 and the row stays about as wide.
            field = RealField(B, v != nullptr ? v[i] : 0.0,
                              B.Options.Fields == 3 ? 6 * B.U : 8 * B.U);
            B.Row->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
        }
    }

    static void BuildString(VrnDspParamBuild &B)
    {
        // At build time Value is the text itself, whereas SetText and GetText of the same row take
        // the address of a char pointer. Passing one form where the other is expected would read
        // the characters as a pointer.
        B.Record.Controls[0] =
            TextCtrl(B, wxString::FromUTF8(B.Value != nullptr ? static_cast<char *>(B.Value) : ""),
                     B.Width(20 * B.U));
        B.Row->Add(B.Record.Controls[0], 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    static void BuildWideString(VrnDspParamBuild &B)
    {
        // Unlike the narrow string kinds, the wide string is already passed as the address of its
        // pointer at build time, the same form SetWideString and GetWideString use.
        const wchar_t *wide = B.Value != nullptr ? *static_cast<wchar_t **>(B.Value) : nullptr;
        B.Record.Controls[0] =
            TextCtrl(B, wide != nullptr ? wxString(wide) : wxString(), B.Width(30 * B.U));
        // Only the optional button joins the row. The text field itself is left for
        // AddParamControls to place below, since WideString is one of its textBelow kinds.
        if (B.Options.SymbolButton) {
            auto *button = new wxButton(B.Panel.ControlParent(), kVrnDspPanelMdlrSymbolButtonId,
                                        "Symbol", wxDefaultPosition, wxSize(7 * B.U, -1));
            B.Record.Controls[1] = button;
            B.Row->Add(button, 0, wxALIGN_CENTER_VERTICAL);
        }
    }

    static void BuildFile(VrnDspParamBuild &B)
    {
        const auto *file = static_cast<const VrnMdlrFileParam *>(B.Value);
        // A null holder gives an empty path and an empty filter, so the field and its button exist
        // in either case.
        PathField(B, wxString::FromUTF8(file != nullptr ? file->GetFileName() : ""));
        // The dialog reads the filter from the button's window name.
        auto *button = new wxButton(
            B.Panel.ControlParent(), kVrnDspPanelMdlrFileButtonId, "File", wxDefaultPosition,
            wxSize(7 * B.U, -1), 0, wxDefaultValidator,
            wxString::FromUTF8(file != nullptr && file->Filter != nullptr ? file->Filter : ""));
        B.Record.Controls[1] = button;
        B.Row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    }

    static void BuildDirectory(VrnDspParamBuild &B)
    {
        // "<filter>,<folder>": the button's window name carries the filter.
        const std::string text = B.Value != nullptr ? static_cast<char *>(B.Value) : "";
        // The first comma splits the text, so later commas stay in the folder: "a,b,c" gives
        // filter "a" and folder "b,c". Without a comma the whole text is the filter and the path
        // field starts empty.
        const std::size_t comma = text.find(',');
        PathField(B, wxString::FromUTF8(comma == std::string::npos ? "" : text.substr(comma + 1)));
        auto *button = new wxButton(
            B.Panel.ControlParent(), kVrnDspPanelMdlrDirectoryButtonId, "Directory",
            wxDefaultPosition, wxSize(10 * B.U, -1), 0, wxDefaultValidator,
            wxString::FromUTF8(comma == std::string::npos ? text : text.substr(0, comma)));
        B.Record.Controls[1] = button;
        B.Row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    }

    static void BuildFont(VrnDspParamBuild &B)
    {
        PathField(B, wxString::FromUTF8(B.Value != nullptr ? static_cast<char *>(B.Value) : ""));
        auto *button = new wxButton(B.Panel.ControlParent(), kVrnDspPanelMdlrFontButtonId, "Font",
                                    wxDefaultPosition, wxSize(7 * B.U, -1));
        B.Record.Controls[1] = button;
        B.Row->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    }

    static void BuildSelect(VrnDspParamBuild &B)
    {
        auto *choice = new wxChoice(B.Panel.ControlParent(), B.Panel.NewControlId(),
                                    wxDefaultPosition, wxSize(B.Width(110), -1));
        const auto *selection = static_cast<const VrnMdlrSelectionParam *>(B.Value);
        // Without a holder the list is filled from a null item string with index 0. The holder's
        // OptionsChanged flag is left alone here; SetSelect is the one that clears it.
        VrnDspFillChoiceItems(choice, selection != nullptr ? selection->Options : nullptr,
                              selection != nullptr ? selection->Selected : 0);
        choice->SetToolTip(B.Tip);
        B.Record.Controls[0] = choice;
        B.Row->Add(choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    static void BuildInteger(VrnDspParamBuild &B)
    {
        const int v = B.Value != nullptr ? *static_cast<int *>(B.Value) : 0;
        // Both spin kinds, Integer and MvarDir, come through here, and wrapping is decided by the
        // type word rather than by the kind.
        long style = wxSP_ARROW_KEYS;
        // Type-word bit 34: the value wraps at its ends.
        if ((B.Word & (1ULL << 34)) != 0)
            style |= wxSP_WRAP;
        // The limits are symmetric, so the lowest one is one above the smallest 32-bit int. The
        // value is given both as text and as the initial number.
        auto *spin = new wxSpinCtrl(
            B.Panel.ControlParent(), B.Panel.NewControlId(), wxString::Format("%d", v),
            wxDefaultPosition, wxSize(B.Width(7 * B.U), -1), style, -2147483647, 2147483647, v);
        spin->SetToolTip(B.Tip);
        // The asked width may be too small for the platform's arrows and text; this only ever
        // enlarges the spin, and it must run after the control exists because it asks the control
        // for its best size.
        VrnDspAtLeastBestSize(spin);
        B.Record.Controls[0] = spin;
        B.Row->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    }

    static void BuildBoolean(VrnDspParamBuild &B)
    {
        auto *check = new wxCheckBox(B.Panel.ControlParent(), B.Panel.NewControlId(), wxString());
        // The holder is an int, not a bool: any non-zero value ticks the box, while GetBoolean
        // writes back exactly 0 or 1.
        check->SetValue(B.Value != nullptr && *static_cast<int *>(B.Value) != 0);
        check->SetToolTip(B.Tip);
        B.Record.Controls[0] = check;
        B.Row->Add(check, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    static void BuildSeparatorOrTitle(VrnDspParamBuild &B)
    {
        // One factory serves both kinds. A separator is an empty read-only text control 5 pixels
        // high whose background colour draws the bar; a title is the same control at its default
        // height with the label as its text.
        const bool title = B.Record.Class == VrnMdlrParamKind::Title;
        auto *text =
            new wxTextCtrl(B.Panel.ControlParent(), wxID_ANY,
                           title ? wxString::FromUTF8(B.Label) : "", wxDefaultPosition,
                           wxSize(200, title ? -1 : 5), wxTE_READONLY | wxTE_RICH | wxTE_CENTRE);
        // Either settings flag of the function turns titles grey instead of blue-grey; separators
        // keep their own colour regardless.
        const bool settings =
            (B.Panel.FuncTbl->Flags & (VRN_MDLR_FLAG_SETTINGS | VRN_MDLR_FLAG_SETTINGS2)) != 0;
        text->SetBackgroundColour(!title     ? wxColour(230, 130, 230)
                                  : settings ? wxColour(230, 230, 230)
                                             : wxColour(210, 210, 240));
        if (title) {
            wxFont bold = text->GetFont();
            bold.SetWeight(wxFONTWEIGHT_BOLD);
            text->SetFont(bold);
            text->SetForegroundColour(wxColour(70, 70, 0));
        }
        B.Record.Controls[0] = text;
        B.Row->Add(text, 0, title ? wxALL : (wxALIGN_CENTER_VERTICAL | wxALL), 5);
    }

    static void BuildButton(VrnDspParamBuild &B)
    {
        auto *button = new wxButton(
            B.Panel.ControlParent(), kVrnDspPanelMdlrParamButtonId + B.Panel.ButtonCounter,
            wxString::FromUTF8(B.Label), wxDefaultPosition, wxSize(200, -1));
        // The counter runs from 0 to 4 and starts again, so parameter buttons use at most five
        // consecutive ids and the sixth button takes the id of the first. It must be advanced
        // after the id is formed.
        B.Panel.ButtonCounter = (B.Panel.ButtonCounter + 1) % 5;
        button->SetToolTip(B.Tip);
        B.Record.Controls[0] = button;
        B.Row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    static void BuildMultiSelect(VrnDspParamBuild &B)
    {
        const auto *group = static_cast<const VrnMdlrCheckGroupParam *>(B.Value);
        // The names string carries labels, row breaks and starting states together; the parsed
        // layout is what the boxes are made from, and the holder's Options are not read until
        // SetMultiSelect.
        const VrnDspCheckGroupLayout layout =
            VrnDspParseCheckGroupNames(group != nullptr ? group->Names : nullptr);
        // Slot 0 is Select All, slots 1 to Count the item boxes, and the last slot stays null as
        // an end mark. Three items need five slots: Select All, three boxes and the null.
        // SetMultiSelect and GetMultiSelect stop at that null.
        B.Record.Controls.assign(static_cast<std::size_t>(layout.Count()) + 2, nullptr);
        auto *box =
            new wxStaticBoxSizer(wxVERTICAL, B.Panel.ControlParent(), wxString::FromUTF8(B.Label));
        // The grid is as wide as the longest row, so every shorter row has to be padded below to
        // keep the following row from sliding up into it.
        auto *grid = new wxFlexGridSizer(static_cast<int>(layout.Rows.size()),
                                         layout.LongestRow(), 2, 0);
        auto *selectAll = new wxCheckBox(box->GetStaticBox(), kVrnDspPanelMdlrSelectAllId,
                                         "Select All");
        selectAll->SetForegroundColour(wxColour(0, 160, 0));
        B.Record.Controls[0] = selectAll;
        std::size_t slot = 1;
        for (const auto &labels : layout.Rows) {
            for (const std::string &label : labels) {
                auto *item = new wxCheckBox(box->GetStaticBox(), B.Panel.NewControlId(),
                                            wxString::FromUTF8(label));
                // States has no entry for Select All, hence the shift by one: slot 1 shows
                // States[0]. The slot must be read here before it is advanced below.
                item->SetValue(layout.States[slot - 1] == 1);
                item->SetToolTip(B.Tip);
                B.Record.Controls[slot++] = item;
                grid->Add(item);
            }
            // With rows of three and one labels, the second row gets two spacers, which makes both
            // rows three cells wide.
            for (std::size_t pad = labels.size();
                 pad < static_cast<std::size_t>(layout.LongestRow()); pad++)
                grid->Add(5, -1);
        }
        selectAll->SetValue(layout.AllChecked());
        box->Add(grid);
        box->Add(selectAll, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 5);
        B.Row->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    static void BuildAnimPlayer(VrnDspParamBuild &B)
    {
        auto *box = new wxStaticBoxSizer(wxVERTICAL, B.Panel.ControlParent(), "Animation Control");
        const double v = B.Value != nullptr ? *static_cast<double *>(B.Value) : 0.0;
        auto *slider = new wxSlider(box->GetStaticBox(), B.Panel.NewControlId(),
                                    VrnDspAnimSliderPosition(v), 0, VRN_DSP_ANIM_SLIDER_MAX);
        slider->SetToolTip("Slider to set the current animation location.");
        // The list is resized before anything is stored because assign wipes every slot. The
        // slider must be in slot 0, where SetAnimPlayer and GetAnimPlayer look for it; the record
        // then goes to AddPlayerButtons with the other nine slots still null.
        B.Record.Controls.assign(10, nullptr);
        B.Record.Controls[0] = slider;
        auto *sliderRow = new wxBoxSizer(wxHORIZONTAL);
        sliderRow->Add(slider, 1);
        box->Add(sliderRow, 0, wxEXPAND | wxBOTTOM, 10);
        B.Panel.AddPlayerButtons(B.Record, box->GetStaticBox(), box);
        B.Row->Add(box, 1, wxEXPAND);
    }

    static void BuildTable(VrnDspParamBuild &B)
    {
        VrnMdlrPanelParamStruct &record = B.Record;
        const bool held = B.Value != nullptr;
        // The holder is converted once into plain list values, the same form SetTable loads.
        // Without a holder the grid gets a null pointer instead of an empty list, so the
        // constructor can tell the two apart.
        const VrnDspListValues initial =
            held ? VrnDspListValuesFromHolder(*static_cast<KelmoMdlrDllListValsClass *>(B.Value))
                 : VrnDspListValues{};
        // Type-word bit 35: the grid holds the values but is not shown.
        const bool hidden = (record.HighFlags & (VrnMdlrExprType(1) << 35)) != 0;
        // The format comes from the plug-in: one real conversion or the default.
        const std::string format = VornIsValidFloatFormat(B.Options.Format)
                                       ? B.Options.Format
                                       : std::string(VRN_DSP_DEFAULT_CELL_FORMAT);
        // A visible grid's height is its rows at H + 4 each plus 45 pixels. With H at 16 and five
        // rows that is 5 * 20 + 45 = 145.
        const wxSize size = hidden ? wxSize(0, 0)
                                   : wxSize(B.Width(200), B.Options.TableRows() * (B.H + 4) + 45);
        auto *grid = new VrnDspPanelMdlrListClass(
            B.Panel.ControlParent(), &B.Panel, record.Kind, size, held ? &initial : nullptr,
            B.Options.PointType, B.Options.PairMode, format.c_str());
        // Columns size themselves unless the options ask for a fixed grid; a hidden grid does so
        // regardless of that option.
        grid->AutoColWidth = hidden || !B.Options.FixedGrid;
        // A label width of 0 in the options means none was asked for and gives 20 pixels, as a
        // hidden grid does.
        grid->SetRowLabelSize(hidden || B.Options.RowLabelWidth == 0 ? 20
                                                                     : B.Options.RowLabelWidth);
        grid->GetGridWindow()->SetToolTip(B.Tip);
        // Stored before the early return for hidden grids, so SetTable and GetTable work on a
        // hidden table exactly as on a visible one.
        record.Controls[0] = grid;
        // The drop target sits on the grid's inner cell window, and each dropped name becomes a
        // new row. The lambda holds a bare pointer to the grid, which stays usable because that
        // inner window is a child of the grid and goes with it.
        if (const int dropKind = ObjectListDropKind(record.Kind); dropKind != 0)
            VrnDspAddListDropTarget(grid->GetGridWindow(), dropKind,
                                    [grid](const std::string &Name) { grid->AppendObjectRow(Name); });
        // Returning here leaves BelowGrid null, so AddParamControls puts the hidden grid in no
        // sizer and it takes up no space.
        if (hidden) {
            grid->Hide();
            return;
        }
        const bool numeric = record.Kind == VRN_MDLR_NUMERIC_TABLE_EXPR ||
                             record.Kind == VRN_MDLR_PT_VEC_TABLE_EXPR ||
                             record.Kind == VRN_MDLR_CTLPT_TABLE_EXPR ||
                             record.Kind == VRN_MDLR_2D_TABLE_EXPR;
        // AddParamControls makes no label for tables, so a 2D table adds its own. It goes straight
        // into Parent during Build, and the grid follows after Build returns, which puts the label
        // above the grid.
        if (record.Kind == VRN_MDLR_2D_TABLE_EXPR && VrnDspLabelIsShown(B.Label)) {
            B.Parent->Add(-1, 5);
            record.Label =
                new wxStaticText(B.Panel.ControlParent(), wxID_ANY, wxString::FromUTF8(B.Label));
            record.Label->SetToolTip(B.Tip);
            B.Parent->Add(record.Label, 0, wxLEFT, 20);
        }
        B.BelowGrid = grid;
        // A numeric grid stretches with the panel unless it is fixed; an object list never does.
        // The border follows numeric alone, so a fixed numeric grid still gets 10 and an object
        // list 5.
        B.BelowExpand = numeric && !B.Options.FixedGrid;
        B.BelowBorder = numeric ? 10 : 5;
    }

    static void BuildChoiceMap(VrnDspParamBuild &B)
    {
        const VrnDspChoiceMapKind map = ChoiceMapOf(B.Record.Class);
        auto *choice = new wxChoice(B.Panel.ControlParent(), B.Panel.NewControlId(),
                                    wxDefaultPosition, wxSize(B.Width(110), -1));
        for (const char *item : VrnDspChoiceMapItems(map))
            choice->Append(item);
        // The holder keeps a value, not a list position, so it is translated through the map; a
        // missing holder is treated as value 0.
        choice->SetSelection(VrnDspChoiceSelectionOfValue(
            map, B.Value != nullptr ? *static_cast<int *>(B.Value) : 0));
        choice->SetToolTip(B.Tip);
        B.Record.Controls[0] = choice;
        B.Row->Add(choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    // Object and hierarchy pickers, the colour-map button; nothing for kinds
    // without controls.
    static void BuildPicker(VrnDspParamBuild &B)
    {
        // The raw Width is passed instead of the result of Width(), so a negative "not asked for"
        // reaches the panel, which has its own defaults to choose from.
        B.Panel.AddPickerControls(B.Record, B.Label, B.Tip, B.Value, B.Options.Width, B.Row);
    }

    // ---- showing a holder's value

    static void SetNumber(Panel &, Record &R, const void *Value)
    {
        // The cast is unchecked. It holds because the record's Class picks one row for both making
        // and setting, and BuildNumber stored a real spin in slot 0; a row that paired this
        // function with another factory would break it.
        if (Value != nullptr)
            static_cast<VrnDspWxRealSpinCtrlClass *>(R.Controls[0])
                ->SetValue(*static_cast<const double *>(Value));
    }

    static void SetPointVector(Panel &, Record &R, const void *Value)
    {
        // The null test is part of the loop condition, so a null holder changes nothing. Otherwise
        // the holder must have a double for each field that was made.
        for (std::size_t i = 0; i < 3 && Value != nullptr; i++)
            if (R.Controls[i] != nullptr)
                static_cast<VrnDspWxRealSpinCtrlClass *>(R.Controls[i])
                    ->SetValue(static_cast<const double *>(Value)[i]);
    }

    // A null holder does not leave this control alone: a null Value and a null text inside the
    // holder both empty the field. The same goes for SetWideString and SetFile.
    static void SetText(Panel &, Record &R, const void *Value)
    {
        // ChangeValue: setting a control runs nothing (no text event).
        const char *text = HeldText(Value);
        static_cast<wxTextCtrl *>(R.Controls[0])
            ->ChangeValue(wxString::FromUTF8(text != nullptr ? text : ""));
    }

    static void SetWideString(Panel &, Record &R, const void *Value)
    {
        const wchar_t *wide = Value != nullptr ? *static_cast<wchar_t *const *>(Value) : nullptr;
        auto *text = static_cast<wxTextCtrl *>(R.Controls[0]);
        // ChangeValue moves the caret, so its place is saved first and put back afterwards, cut to
        // the new length. A caret at 8 goes to 5 when the new text has five characters. This keeps
        // typing possible while the panel shows the values again.
        const long caret = text->GetInsertionPoint();
        text->ChangeValue(wide != nullptr ? wxString(wide) : wxString());
        text->SetInsertionPoint(std::min(caret, text->GetLastPosition()));
    }

    static void SetFile(Panel &, Record &R, const void *Value)
    {
        const auto *file = static_cast<const VrnMdlrFileParam *>(Value);
        static_cast<wxTextCtrl *>(R.Controls[0])
            ->ChangeValue(wxString::FromUTF8(file != nullptr ? file->GetFileName() : ""));
    }

    static void SetSelect(Panel &, Record &R, const void *Value)
    {
        // The const is cast away because showing the value also changes the holder: OptionsChanged
        // is reset once the new list has been taken over, so the list is not rebuilt on every
        // later call.
        auto *selection = static_cast<VrnMdlrSelectionParam *>(const_cast<void *>(Value));
        if (selection == nullptr)
            return;
        auto *choice = static_cast<wxChoice *>(R.Controls[0]);
        if (selection->OptionsChanged != 0) {
            VrnDspFillChoiceItems(choice, selection->Options, 0);
            selection->OptionsChanged = 0;
        }
        // An out-of-range Selected is ignored rather than corrected: the choice keeps what it had,
        // or item 0 if the list was just refilled. The test comes after the refill so that it uses
        // the new item count.
        if (selection->Selected >= 0 && selection->Selected < static_cast<int>(choice->GetCount()))
            choice->SetSelection(selection->Selected);
    }

    static void SetInteger(Panel &, Record &R, const void *Value)
    {
        if (Value == nullptr)
            return;
        auto *spin = static_cast<wxSpinCtrl *>(R.Controls[0]);
        const int value = *static_cast<const int *>(Value);
        // The panel shows the values again after every run, and each typed
        // key runs the function: a spin that already reads this value keeps
        // its text, so an emptied field stays empty (rewritten, it would show
        // "0" with the caret in front) and the text being typed keeps its
        // caret.
        if (spin->GetValue() != value)
            spin->SetValue(value);
    }

    static void SetBoolean(Panel &, Record &R, const void *Value)
    {
        if (Value != nullptr)
            static_cast<wxCheckBox *>(R.Controls[0])
                ->SetValue(*static_cast<const int *>(Value) != 0);
    }

    static void SetButton(Panel &, Record &R, const void *Value)
    {
        // Value is the label text itself here, not the address of a pointer as in SetText. A
        // button's only value is its caption, and its row has no Get.
        if (Value != nullptr)
            static_cast<wxButton *>(R.Controls[0])
                ->SetLabel(wxString::FromUTF8(static_cast<const char *>(Value)));
    }

    static void SetMultiSelect(Panel &, Record &R, const void *Value)
    {
        // Slot i shows Options[i - 1], as slot 0 is Select All. With four boxes and a holder
        // counting two, only slots 1 and 2 are set and the rest keep their state.
        const auto *group = static_cast<const VrnMdlrCheckGroupParam *>(Value);
        if (group == nullptr || group->Options == nullptr)
            return;
        // Only the item boxes the panel made, and no more states than the
        // holder counts.
        for (std::size_t i = 1; i + 1 < R.Controls.size() && R.Controls[i] != nullptr &&
                                static_cast<int>(i) <= group->NumMultiOptions;
             i++)
            static_cast<wxCheckBox *>(R.Controls[i])->SetValue(group->Options[i - 1] != 0);
    }

    static void SetTable(Panel &, Record &R, const void *Value)
    {
        if (Value != nullptr)
            static_cast<VrnDspPanelMdlrListClass *>(R.Controls[0])
                ->LoadValues(VrnDspListValuesFromHolder(*static_cast<KelmoMdlrDllListValsClass *>(
                                 const_cast<void *>(Value))),
                             false);
    }

    static void SetAnimPlayer(Panel &, Record &R, const void *Value)
    {
        // The holder keeps a double while the slider works in whole positions, so a value read
        // back by GetAnimPlayer can differ slightly from the one set here.
        if (Value != nullptr)
            static_cast<wxSlider *>(R.Controls[0])
                ->SetValue(VrnDspAnimSliderPosition(*static_cast<const double *>(Value)));
    }

    static void SetChoiceMap(Panel &, Record &R, const void *Value)
    {
        if (Value != nullptr)
            static_cast<wxChoice *>(R.Controls[0])
                ->SetSelection(VrnDspChoiceSelectionOfValue(ChoiceMapOf(R.Class),
                                                            *static_cast<const int *>(Value)));
    }

    // The separator and title rows use this as well, since every row needs a Set: SetParamControl
    // calls it without a null test.
    static void SetPicker(Panel &P, Record &R, const void *Value) { P.SetPickerValue(R, Value); }

    // ---- reading the controls into a holder

    static void GetNumber(Panel &, Record &R, void *Value)
    {
        *static_cast<double *>(Value) =
            static_cast<VrnDspWxRealSpinCtrlClass *>(R.Controls[0])->GetRealValue();
    }

    static void GetPointVector(Panel &, Record &R, void *Value)
    {
        // Three doubles are written whatever the number of fields, so the holder must have room
        // for three even when the panel shows two.
        for (std::size_t i = 0; i < 3; i++)
            static_cast<double *>(Value)[i] =
                R.Controls[i] != nullptr
                    ? static_cast<VrnDspWxRealSpinCtrlClass *>(R.Controls[i])->GetRealValue()
                    : 0.0;
    }

    static void GetText(Panel &, Record &R, void *Value)
    {
        // The holder's previous text is freed here, so a plug-in must not keep a pointer to it
        // across a read. String, Directory and Font share this function because each has its text
        // control in slot 0.
        ReplaceHeldText(Value, static_cast<wxTextCtrl *>(R.Controls[0])->GetValue());
    }

    static void GetWideString(Panel &, Record &R, void *Value)
    {
        wchar_t *&held = *static_cast<wchar_t **>(Value);
        // The text is copied out of the control before the held string is freed, and the holder
        // then owns the new block.
        const std::wstring text = static_cast<wxTextCtrl *>(R.Controls[0])->GetValue().ToStdWstring();
        VornFree(held);
        // Room is made for the characters plus two, of which one holds the terminator and one is
        // spare. For "ab" four wide characters are allocated and three are copied.
        held = static_cast<wchar_t *>(VornMalloc((text.size() + 2) * sizeof(wchar_t)));
        std::wmemcpy(held, text.c_str(), text.size() + 1);
    }

    static void GetFile(Panel &, Record &R, void *Value)
    {
        static_cast<VrnMdlrFileParam *>(Value)->SetFileName(
            static_cast<wxTextCtrl *>(R.Controls[0])->GetValue().utf8_str());
    }

    static void GetSelect(Panel &, Record &R, void *Value)
    {
        // wxChoice reports wxNOT_FOUND, which is -1, when nothing is selected, so SetIndex can be
        // handed -1.
        static_cast<VrnMdlrSelectionParam *>(Value)->SetIndex(
            static_cast<wxChoice *>(R.Controls[0])->GetSelection());
    }

    static void GetInteger(Panel &, Record &R, void *Value)
    {
        *static_cast<int *>(Value) = static_cast<wxSpinCtrl *>(R.Controls[0])->GetValue();
    }

    static void GetBoolean(Panel &, Record &R, void *Value)
    {
        *static_cast<int *>(Value) = static_cast<wxCheckBox *>(R.Controls[0])->GetValue() ? 1 : 0;
    }

    static void GetMultiSelect(Panel &, Record &R, void *Value)
    {
        auto *group = static_cast<VrnMdlrCheckGroupParam *>(Value);
        if (group->Options == nullptr)
            return;
        // Written only up to the holder's Count, then the closing byte.
        int i = 0;
        // The null end slot stops the loop for a full set of boxes and NumMultiOptions stops it
        // earlier for a smaller holder. Slot and i advance together, with i always one behind.
        for (std::size_t slot = 1; slot < R.Controls.size() && R.Controls[slot] != nullptr &&
                                   i < group->NumMultiOptions;
             slot++, i++)
            group->Options[i] = static_cast<wxCheckBox *>(R.Controls[slot])->GetValue();
        // The end byte goes right after the last state written, so Options needs NumMultiOptions +
        // 1 bytes: a holder counting four gets states in 0 to 3 and the end mark at 4.
        group->Options[i] = VRN_MDLR_CHECK_GROUP_END;
    }

    static void GetTable(Panel &, Record &R, void *Value)
    {
        // Values travel through the same plain list form as in SetTable, but in the other
        // direction, and the holder object is filled in place.
        VrnDspListValuesToHolder(static_cast<VrnDspPanelMdlrListClass *>(R.Controls[0])->ReadValues(),
                                 *static_cast<KelmoMdlrDllListValsClass *>(Value));
    }

    static void GetAnimPlayer(Panel &, Record &R, void *Value)
    {
        *static_cast<double *>(Value) =
            VrnDspAnimSliderValue(static_cast<wxSlider *>(R.Controls[0])->GetValue());
    }

    static void GetChoiceMap(Panel &, Record &R, void *Value)
    {
        *static_cast<int *>(Value) = VrnDspChoiceValueOfSelection(
            ChoiceMapOf(R.Class), static_cast<wxChoice *>(R.Controls[0])->GetSelection());
    }

    static void GetPicker(Panel &P, Record &R, void *Value) { P.GetPickerValue(R, Value); }

    // ---- comparing with the local data

    static bool ShowsNumber(const Record &R, const void *Held)
    {
        // The comparison is exact, with no tolerance, so any rounding done by the control counts
        // as a difference. Held is never null here, since ShowsLocalValue has already tested it.
        return static_cast<const VrnDspWxRealSpinCtrlClass *>(R.Controls[0])->GetRealValue() ==
               *static_cast<const double *>(Held);
    }

    static bool ShowsPointVector(const Record &R, const void *Held)
    {
        // A field that was not made counts as 0.0, just as GetPointVector would write it. A
        // two-field point therefore matches only if the held third component is 0.
        for (std::size_t i = 0; i < 3; i++) {
            const double shown =
                R.Controls[i] != nullptr
                    ? static_cast<const VrnDspWxRealSpinCtrlClass *>(R.Controls[i])->GetRealValue()
                    : 0.0;
            if (shown != static_cast<const double *>(Held)[i])
                return false;
        }
        return true;
    }

    static bool ShowsSelect(const Record &R, const void *Held)
    {
        // Only the index is compared; a change in the option texts does not show up here.
        return static_cast<const wxChoice *>(R.Controls[0])->GetSelection() ==
               static_cast<const VrnMdlrSelectionParam *>(Held)->Selected;
    }

    static bool ShowsChoiceMap(const Record &R, const void *Held)
    {
        // The selection is turned back into its value first, as the held int is a value of the map
        // and not a list position.
        return VrnDspChoiceValueOfSelection(
                   ChoiceMapOf(R.Class),
                   static_cast<const wxChoice *>(R.Controls[0])->GetSelection()) ==
               *static_cast<const int *>(Held);
    }

    // Declared without a size; the definition below fixes it. As a member of this struct the table
    // can name the functions directly, and the range loop in VrnDspParamControlRowOf works because
    // it comes after the definition.
    static const VrnDspParamControlRow Rows[];
};

// The columns are Kind, Build, Set, Get and Shows. Each kind has one row, and the functions in a
// row must agree on the control types they cast to and on the holder's type. A new kind may also
// need entries in ChoiceMapOf and in the textBelow and ownLabel lists of AddParamControls.
const VrnDspParamControlRow VrnDspParamControls::Rows[] = {
    {Kind::None, BuildPicker, SetPicker, GetPicker, nullptr},
    {Kind::Number, BuildNumber, SetNumber, GetNumber, ShowsNumber},
    {Kind::PointVector, BuildPointVector, SetPointVector, GetPointVector, ShowsPointVector},
    {Kind::String, BuildString, SetText, GetText, nullptr},
    {Kind::WideString, BuildWideString, SetWideString, GetWideString, nullptr},
    {Kind::Select, BuildSelect, SetSelect, GetSelect, ShowsSelect},
    {Kind::File, BuildFile, SetFile, GetFile, nullptr},
    {Kind::Directory, BuildDirectory, SetText, GetText, nullptr},
    {Kind::Font, BuildFont, SetText, GetText, nullptr},
    {Kind::ColorMap, BuildPicker, SetPicker, GetPicker, nullptr},
    {Kind::Integer, BuildInteger, SetInteger, GetInteger, nullptr},
    {Kind::Boolean, BuildBoolean, SetBoolean, GetBoolean, nullptr},
    {Kind::SrfDir, BuildChoiceMap, SetChoiceMap, GetChoiceMap, ShowsChoiceMap},
    {Kind::TrivDir, BuildChoiceMap, SetChoiceMap, GetChoiceMap, ShowsChoiceMap},
    {Kind::MvarDir, BuildInteger, SetInteger, GetInteger, nullptr},
    {Kind::EndCond, BuildChoiceMap, SetChoiceMap, GetChoiceMap, ShowsChoiceMap},
    {Kind::Parameterize, BuildChoiceMap, SetChoiceMap, GetChoiceMap, ShowsChoiceMap},
    {Kind::Separator, BuildSeparatorOrTitle, SetPicker, nullptr, nullptr},
    {Kind::Title, BuildSeparatorOrTitle, SetPicker, nullptr, nullptr},
    {Kind::Button, BuildButton, SetButton, nullptr, nullptr},
    {Kind::MultiSelect, BuildMultiSelect, SetMultiSelect, GetMultiSelect, nullptr},
    {Kind::Hierarchy, BuildPicker, SetPicker, GetPicker, nullptr},
    {Kind::AnimPlayer, BuildAnimPlayer, SetAnimPlayer, GetAnimPlayer, nullptr},
    {Kind::ObjListGrid, BuildPicker, SetPicker, GetPicker, nullptr},
    {Kind::Table, BuildTable, SetTable, GetTable, nullptr},
    {Kind::Object, BuildPicker, SetPicker, GetPicker, nullptr},
    {Kind::Unknown, BuildPicker, SetPicker, GetPicker, nullptr},
};

const VrnDspParamControlRow *VrnDspParamControlRowOf(VrnMdlrParamKind Kind)
{
    // A linear search by kind, so the order of the rows has no meaning. The pointer leads into a
    // static table: it stays valid and must not be freed.
    for (const VrnDspParamControlRow &row : VrnDspParamControls::Rows)
        if (row.Kind == Kind)
            return &row;
    return nullptr;
}

void VrnDspPanelMdlrFuncClass::AddParamControls(VrnMdlrExprType Word, const std::string &Label,
                                                const std::string &Options, const char *Help,
                                                wxSizer *Parent, void *Value, wxBoxSizer *Row,
                                                bool IsName)
{
    // Parameters beyond the limit get neither a record nor controls, and the caller is not told.
    if (ParamRecords.size() >= VRN_DSP_PANEL_MAX_PARAM_RECORDS)
        return;
    // The record is made before the row is looked up, so a kind the table lacks still has its
    // record, just without controls. SetParamControl and GetParamControl handle such a record by
    // its missing row.
    VrnMdlrPanelParamStruct &record = NewParamRecord(Word);
    const Kind kind = record.Class;
    const VrnDspParamControlRow *controls = VrnDspParamControlRowOf(kind);
    if (controls == nullptr)
        return;
    const VrnDspParamOptions options = VrnDspParseParamOptions(Options);
    // A null Row means the parameter gets a row of its own; otherwise its controls join the
    // caller's row next to those already there.
    const bool madeRow = Row == nullptr;
    wxBoxSizer *row = madeRow ? new wxBoxSizer(wxHORIZONTAL) : Row;
    const wxString tip = wxString::FromUTF8(Help != nullptr ? Help : "");
    // For these kinds the row holds the label and button, and the text control goes under it. The
    // factories of these kinds leave Controls[0] out of the row, so this list and those factories
    // must be changed together.
    const bool textBelow = kind == Kind::WideString || kind == Kind::File ||
                           kind == Kind::Directory || kind == Kind::Font;
    // Kinds that show the label themselves or show none; without this list a button, for example,
    // would have its caption twice.
    const bool ownLabel = kind == Kind::ColorMap || kind == Kind::Separator ||
                          kind == Kind::Title || kind == Kind::Button ||
                          kind == Kind::MultiSelect || kind == Kind::AnimPlayer ||
                          kind == Kind::Table;
    if (!ownLabel && VrnDspLabelIsShown(Label)) {
        record.Label = new wxStaticText(Body, wxID_ANY, wxString::FromUTF8(Label));
        record.Label->SetToolTip(tip);
        row->Add(record.Label, 0, wxALIGN_CENTER_VERTICAL | (textBelow ? wxLEFT : wxALL), 5);
    }
    VrnDspParamBuild build{*this,  record, Word, Label, options,
                           Parent, Value,  row,  IsName, tip,
                           GetLayoutCharWidth(), GetLineHeight()};
    controls->Build(build);
    // A sizer may be added to its parent only once. A shared row is added when it holds exactly
    // two items, as after a first parameter that put in a label and one control; the next such
    // parameter makes it four and adds nothing. Testing madeRow first also keeps a null Row from
    // being followed.
    if (madeRow || Row->GetItemCount() == 2)
        Parent->Add(row, 0, wxALL, 5);
    // A table goes below its row.
    if (build.BelowGrid != nullptr)
        Parent->Add(build.BelowGrid, build.BelowExpand ? 1 : 0,
                    (build.BelowExpand ? wxEXPAND : 0) | wxALL, build.BelowBorder);
    // This comes after the row has been added to Parent, which is what puts the text under its
    // label and button.
    if (textBelow && record.Controls[0] != nullptr) {
        Parent->Add(record.Controls[0], 0, wxLEFT | wxBOTTOM, 5);
        Parent->Add(-1, 5);
    }
    // NameCtrl may have been set by an earlier parameter; the test simply runs again after each
    // one, and disabling twice changes nothing.
    if (NameCtrl != nullptr && FuncInfo->ResultName != nullptr)
        NameCtrl->Disable();
}

void VrnDspPanelMdlrFuncClass::SetParamControl(int Index, const void *Value)
{
    // An index outside the records is ignored without a message, so a caller can offer values for
    // parameters that have no controls.
    if (Index < 0 || Index >= VRN_MDLR_MAX_PARAMS || Index >= ParamRecordCount())
        return;
    VrnMdlrPanelParamStruct &record = ParamRecords[static_cast<std::size_t>(Index)];
    wxWindow *first = record.Controls.empty() ? nullptr : record.Controls[0];
    const VrnDspParamControlRow *controls = VrnDspParamControlRowOf(record.Class);
    if (first == nullptr || controls == nullptr)
        return;
    // The controls' own change events must not run the function.
    const bool updates = SetUpdatesEnabled(false);
    controls->Set(*this, record, Value);
    // The earlier state is put back instead of plain true, so a call made while updates are
    // already off does not turn them on for its caller.
    SetUpdatesEnabled(updates);
    first->Refresh();
}

VrnMdlrExprType VrnDspPanelMdlrFuncClass::GetParamControl(int Index, void *Value)
{
    // VRN_MDLR_NO_EXPR is returned only for a bad index. From here on the record's type word is
    // returned whether or not a value was written, so the result alone does not tell that Value
    // was filled.
    if (Index < 0 || Index >= VRN_MDLR_MAX_PARAMS || Index >= ParamRecordCount())
        return VRN_MDLR_NO_EXPR;
    VrnMdlrPanelParamStruct &record = ParamRecords[static_cast<std::size_t>(Index)];
    wxWindow *first = record.Controls.empty() ? nullptr : record.Controls[0];
    const VrnDspParamControlRow *controls = VrnDspParamControlRowOf(record.Class);
    if (controls == nullptr || controls->Get == nullptr) {
        KelmoLogErrPrintf("Invalid DLL extension request of a parameter for separator, button, "
                          "and/or title.\n");
        return record.Kind;
    }
    // With a null Value nothing is read and only the type is returned. The test follows the one
    // for a missing Get, so asking for a separator, title or button logs the error even with a
    // null Value.
    if (first == nullptr || Value == nullptr)
        return record.Kind;
    controls->Get(*this, record, Value);
    return record.Kind;
}

bool VrnDspPanelMdlrFuncClass::ShowsLocalValue(int Index) const
{
    // True only when the controls can be compared and match the local data. False covers both a
    // real difference and everything that cannot be compared: no record, no local data, no held
    // value, or a kind without a Shows function, such as Integer or String.
    const VrnMdlrPanelParamStruct *record = ParamRecord(Index);
    const VrnMdlrLclDataClass *local = FuncInfo->_LclData;
    if (record == nullptr || local == nullptr || Index >= VRN_MDLR_MAX_PARAMS)
        return false;
    const void *held = local->ParamPtr[Index];
    const VrnDspParamControlRow *controls = VrnDspParamControlRowOf(record->Class);
    if (held == nullptr || controls == nullptr || controls->Shows == nullptr)
        return false;
    return controls->Shows(*record, held);
}
