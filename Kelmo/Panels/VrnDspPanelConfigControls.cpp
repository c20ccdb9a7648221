// The configuration panel's controls that are neither check boxes nor real
// fields: the colour buttons, the choices, the integer fields and the two
// text fields, with what each does to the record and to the program.
#include <algorithm>
#include <cstring>

#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "VrnDspColorMap.h"
#include "VrnDspColourUtils.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspLog.h"
#include "VrnDspPanelConfig.h"
#include "VrnDspSpin.h"
#include "VrnDspWxBitmapButton.h"
#include "VrnDspWxDlgChoosers.h"
#include "VornFormatCheck.h"
#include "VrnMdlrMessages.h"
#include "vp.h"

namespace
{

// Same order as kColourButtonIds: the first three belong to the highlight colours, the last three
// to the selection colours.
constexpr const char *kColourButtonNames[6] = {"High1", "High2", "High3",
                                               "Slct1", "Slct2", "Slct3"};
constexpr int kCollapseId = 13052;
constexpr int kShapeId = 13041;
constexpr int kScreenIndexId = 13065;
constexpr int kImageNameId = 13050;
constexpr int kNumberFormatId = 13049;
constexpr int kInterpreterId = 13062;
constexpr int kFontSizeId = 13066;

constexpr int kOwnLanguage = 1;
// Stored when the chosen name matches neither the built-in language nor a registered interpreter.
constexpr int kNoInterpreter = -1;
constexpr const char *kOwnLanguageName = "Vorn";
// The two values are also the entry positions in the shape choice, because FillOtherControls
// passes them to SetSelection.
constexpr int kShapeCube = 0;
constexpr int kShapeSphere = 1;

// The screen index's first value; the field brings it within the displays.
constexpr int kScreenIndexInitial = 10;
constexpr int kFontSizeMaximum = 100;

// Gives the position in kColourButtonIds, or -1 for an id that is not there: 13034 gives 4. The
// ids have a gap after 13029, so subtracting the first id would not do.
int IndexOfColourButton(int Id)
{
    const auto *ids = VrnDspPanelConfigClass::kColourButtonIds;
    const auto *found = std::find(ids, ids + 6, Id);
    return found != ids + 6 ? static_cast<int>(found - ids) : -1;
}

// At most Limit bytes of Text, not ending inside a UTF-8 sequence.
std::string CutUtf8(const std::string &Text, size_t Limit)
{
    if (Text.size() <= Limit)
        return Text;
    // Text[end] is the first byte to be dropped. While it is a continuation byte the cut would
    // split a character, so the cut moves back to the lead byte, which is dropped as well. With
    // bytes 61 C3 A9 and a limit of 2, A9 moves the cut to 1 and the result is 61 alone.
    size_t end = Limit;
    while (end > 0 && (static_cast<unsigned char>(Text[end]) & 0xC0) == 0x80)
        end--;
    return Text.substr(0, end);
}

} // namespace

wxWindow *VrnDspPanelConfigClass::Control(int Id) const
{
    // Only direct children are searched, so every control looked up this way must have the panel
    // itself as its parent.
    for (wxWindow *child : GetChildren())
        if (child->GetId() == Id && dynamic_cast<wxStaticText *>(child) == nullptr)
            return child;
    return nullptr;
}

VrnDspWxBitmapButton *VrnDspPanelConfigClass::NewColourButton(int Index)
{
    // The swatch is 8 pixels smaller than the button each way, which leaves it exactly LineHeight
    // high. It starts black, and ShowColour gives it the record's colour at the first fill.
    const wxSize size(7 * CharWidth, LineHeight + 8);
    const unsigned char black[3] = {0, 0, 0};
    const wxBitmap swatch = VrnDspMakeColorBitmap(kColourButtonNames[Index], black,
                                                  size.GetWidth() - 8, size.GetHeight() - 8);
    const int id = kColourButtonIds[Index];
    auto *button = new VrnDspWxBitmapButton(this, id, wxDefaultPosition, size, 0, &swatch);
    button->SetName(kColourButtonNames[Index]);
    button->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent &) { OnColorButton(id); });
    // ShowColour uses this pointer without a check, so all six buttons must exist before SetConfig
    // is given a record.
    ColourButtons[Index] = button;
    return button;
}

VrnDspRGBColorStruct *VrnDspPanelConfigClass::ButtonColour(int Id) const
{
    const int index = IndexOfColourButton(Id);
    if (index < 0 || Props == nullptr)
        return nullptr;
    // Indexes 3 to 5 are shifted down to the selection array: 13035 has index 5 and yields
    // SelectionColor[2]. The result points into the record, so writing through it is the edit
    // itself.
    return index < 3 ? &Props->HighlightColor[index] : &Props->SelectionColor[index - 3];
}

void VrnDspPanelConfigClass::ShowColour(int Id)
{
    const int index = IndexOfColourButton(Id);
    const VrnDspRGBColorStruct *colour = ButtonColour(Id);
    if (index < 0 || colour == nullptr)
        return;
    ColourButtons[index]->SetColor(VrnDspRGBColorStruct(colour->Red, colour->Green, colour->Blue),
                                   kColourButtonNames[index]);
    ColourButtons[index]->Refresh();
}

void VrnDspPanelConfigClass::OnColorButton(int Id)
{
    VrnDspRGBColorStruct *colour = ButtonColour(Id);
    // ButtonColour returns null both for an unknown id and when there is no record. Testing the id
    // first means that only the unknown id is logged.
    if (IndexOfColourButton(Id) < 0) {
        KelmoLogPrintMsg("Illegal color button id.\n", kKelmoLogError);
        KelmoLogPrintMsg("Cannot get bitmap button.\n", kKelmoLogError);
        return;
    }
    if (colour == nullptr)
        return;
    const unsigned char rgb[3] = {colour->Red, colour->Green, colour->Blue};
    VrnDspWxDlgColorClass chooser(this, &VrnDspGetColorDialogData(rgb));
    if (chooser.ShowModal() != wxID_OK)
        return;
    // The chooser sets red, green and blue; the entry's other two bytes stay.
    const wxColour chosen = chooser.GetColourData().GetColour();
    colour->Red = chosen.Red();
    colour->Green = chosen.Green();
    colour->Blue = chosen.Blue();
    // ShowColour reads the colour back from the record, so it must come after the three bytes are
    // stored.
    ShowColour(Id);
    Commit();
}

VrnDspWxRealSpinCtrlClass *VrnDspPanelConfigClass::NewCollapseField()
{
    // A count, edited as a real number: the whole part is stored.
    CollapseField = NewReal({kCollapseId, 1.0, 1000.0, 1.0, 1.0, 5}, nullptr);
    CollapseField->ChangeCallback = [this](double Value, VrnDspWxRealSpinCtrlClass *) {
        if (Props == nullptr || Filling)
            return;
        // The cast drops the fraction: 7.9 is stored as 7. The field's range of 1 to 1000 keeps
        // the value well within 32 bits.
        Props->CollapseHierarchyChildren = static_cast<int32_t>(Value);
        Commit();
    };
    return CollapseField;
}

wxComboBox *VrnDspPanelConfigClass::NewControllerShape()
{
    const wxString shapes[] = {"Cube", "Sphere"};
    ShapeChoice = new wxComboBox(this, kShapeId, shapes[0], wxDefaultPosition,
                                 wxSize(13 * CharWidth, LineHeight + 5), 2, shapes, wxCB_READONLY);
    ShapeChoice->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent &) { OnControllerShape(); });
    return ShapeChoice;
}

void VrnDspPanelConfigClass::OnControllerShape()
{
    if (Props == nullptr || Filling)
        return;
    // The entry is matched by its text, so these strings must equal the ones in
    // NewControllerShape. With no match the stored shape stays, though the change is still
    // reported.
    const wxString shape = ShapeChoice->GetStringSelection();
    if (shape == "Cube")
        Props->ControllerShape = kShapeCube;
    else if (shape == "Sphere")
        Props->ControllerShape = kShapeSphere;
    Commit();
}

wxSpinCtrl *VrnDspPanelConfigClass::NewScreenIndex()
{
    // At least 1, so that the range from 1 stays valid even if no display is counted. With two
    // displays the field starts at min(10, 2) = 2.
    const int displays = std::max(1, static_cast<int>(wxDisplay::GetCount()));
    ScreenIndex = new wxSpinCtrl(this, kScreenIndexId, wxEmptyString, wxDefaultPosition,
                                 wxSize(6 * CharWidth, -1), wxSP_ARROW_KEYS, 1, displays,
                                 std::min(kScreenIndexInitial, displays));
    auto store = [this](wxCommandEvent &) {
        if (Props == nullptr || Filling)
            return;
        Props->FullScreenDisplay = ScreenIndex->GetValue();
        Commit();
    };
    ScreenIndex->Bind(wxEVT_SPINCTRL, store);
    // Typed digits arrive as text events, arrow steps as spin events; binding both stores either
    // kind. One step may therefore commit twice with the same value.
    ScreenIndex->Bind(wxEVT_TEXT, store);
    return ScreenIndex;
}

wxTextCtrl *VrnDspPanelConfigClass::NewImageName()
{
    ImageName = new wxTextCtrl(this, kImageNameId, wxEmptyString, wxDefaultPosition,
                               wxSize(20 * CharWidth, LineHeight + 3));
    ImageName->Bind(wxEVT_TEXT, [this](wxCommandEvent &) { OnImageName(); });
    return ImageName;
}

void VrnDspPanelConfigClass::OnImageName()
{
    if (Props == nullptr || Filling)
        return;
    // One byte is kept back for the terminating null. The limit counts bytes, so a name with
    // accented letters is cut after fewer characters.
    const std::string name =
        CutUtf8(ImageName->GetValue().utf8_string(), sizeof(Props->ImageFileName) - 1);
    // Clearing the whole buffer first terminates the new name and leaves nothing of a longer old
    // one behind it.
    std::memset(Props->ImageFileName, 0, sizeof(Props->ImageFileName));
    std::memcpy(Props->ImageFileName, name.data(), name.size());
    // A new name starts its images from number 1.
    Props->ImageFileNameEdited = 1;
    Commit();
}

wxTextCtrl *VrnDspPanelConfigClass::NewNumberFormat()
{
    // The kernel only tells its format when a new one is set: set one and
    // put the previous one back at once.
    const std::string current = VPSetFloatFormat("%10f");
    VPSetFloatFormat(current.c_str());
    NumberFormat = new wxTextCtrl(this, kNumberFormatId,
                                  wxString::FromUTF8(CutUtf8(current, 255)), wxDefaultPosition,
                                  wxSize(14 * CharWidth, LineHeight + 3));
    // Bound after the control has its first text, so showing the current format does not set it
    // again.
    NumberFormat->Bind(wxEVT_TEXT, [this](wxCommandEvent &) { OnNumberFormat(); });
    return NumberFormat;
}

// The format lives in the kernel, not in the record, so there is no check of Props and no Commit:
// a valid text takes effect as it is typed.
void VrnDspPanelConfigClass::OnNumberFormat()
{
    // Texts typed on the way to a format ("%", "%8.") are shown in red and
    // not handed to the kernel, which would refuse them with a warning each.
    const std::string format = NumberFormat->GetValue().utf8_string();
    const bool valid = VornIsValidFloatFormat(format);
    // The null colour returns the field to its default text colour.
    NumberFormat->SetForegroundColour(valid ? wxNullColour : *wxRED);
    NumberFormat->Refresh();
    if (valid)
        VPSetFloatFormat(format.c_str());
}

wxComboBox *VrnDspPanelConfigClass::NewInterpreterChoice()
{
    wxArrayString names;
    names.Add(kOwnLanguageName);
    // The built-in language holds entry 0, so interpreter i stands at entry i + 1, which
    // FillOtherControls relies on. One without a name still gets a blank entry, or those after it
    // would shift.
    for (const VrnDspInterpreterStruct &entry : VrnMdlrInterpreters())
        names.Add(wxString::FromUTF8(entry.Name != nullptr ? entry.Name : ""));
    InterpreterChoice = new wxComboBox(this, kInterpreterId, kOwnLanguageName, wxDefaultPosition,
                                       wxSize(13 * CharWidth, LineHeight + 5), names,
                                       wxCB_READONLY);
    InterpreterChoice->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent &) { OnInterpreterChoice(); });
    return InterpreterChoice;
}

void VrnDspPanelConfigClass::OnInterpreterChoice()
{
    if (Props == nullptr || Filling)
        return;
    const std::string name = InterpreterChoice->GetStringSelection().utf8_string();
    int kind = kNoInterpreter;
    if (name == kOwnLanguageName) {
        kind = kOwnLanguage;
    } else {
        // The first registered interpreter with this name wins, and one without a name is skipped.
        for (const VrnDspInterpreterStruct &entry : VrnMdlrInterpreters())
            if (entry.Name != nullptr && name == entry.Name) {
                kind = entry.Id;
                break;
            }
    }
    Props->InterpreterType = kind;
    // The comparison is with the kind shown at the last fill, not with the previous choice. Going
    // to another kind and back therefore passes false for the way back.
    if (ScriptWindowKind)
        ScriptWindowKind(kind, kind != InterpTypeAtFill);
    Commit();
}

wxSpinCtrl *VrnDspPanelConfigClass::NewFontSize()
{
    const int configured = VrnDspGuiConfig().GUIFontPointSize;
    // A configured size of 0 or less means none is set, and the panel's own font size is shown
    // instead. The clamp keeps either one within the field's range.
    const int shown = configured > 0 ? configured : GetFont().GetPointSize();
    FontSize = new wxSpinCtrl(this, kFontSizeId, wxEmptyString, wxDefaultPosition,
                              wxSize(6 * CharWidth, -1), wxSP_ARROW_KEYS, 1, kFontSizeMaximum,
                              std::clamp(shown, 1, kFontSizeMaximum));
    // The size is a value of the GUI state: it is saved with the
    // configuration and takes effect at the next start.
    auto store = [this](wxCommandEvent &) {
        // Props is not checked, because the value goes to the GUI state and not to the record.
        if (Filling)
            return;
        VrnDspGuiConfig().GUIFontPointSize = FontSize->GetValue();
        Commit();
    };
    FontSize->Bind(wxEVT_SPINCTRL, store);
    FontSize->Bind(wxEVT_TEXT, store);
    return FontSize;
}

// Called by SetConfig with Props set and Filling true. Fields that report being set from code then
// find Filling set and write nothing back.
void VrnDspPanelConfigClass::FillOtherControls()
{
    for (int id : kColourButtonIds)
        ShowColour(id);
    CollapseField->SetValue(Props->CollapseHierarchyChildren);
    // For any other stored shape the choice keeps the entry it showed before.
    if (Props->ControllerShape == kShapeCube || Props->ControllerShape == kShapeSphere)
        ShapeChoice->SetSelection(Props->ControllerShape);
    ScreenIndex->SetValue(Props->FullScreenDisplay);
    // ChangeValue sends no text event, so a fill is not taken for a new name. The bounded length
    // lets the buffer be full without a terminating null.
    ImageName->ChangeValue(wxString::FromUTF8(
        std::string(Props->ImageFileName, strnlen(Props->ImageFileName, sizeof(Props->ImageFileName)))));
    // A kind no interpreter has shows no entry (the choice offers none for it).
    int selection = wxNOT_FOUND;
    if (Props->InterpreterType == kOwnLanguage) {
        selection = 0;
    } else {
        // Entry 0 is the built-in language, so the second registered interpreter (i = 1) selects
        // entry 2. The count check passes over interpreters registered after the choice was
        // filled.
        const auto &registered = VrnMdlrInterpreters();
        for (size_t i = 0; i < registered.size(); i++)
            if (registered[i].Id == Props->InterpreterType &&
                static_cast<unsigned int>(i + 1) < InterpreterChoice->GetCount()) {
                selection = static_cast<int>(i + 1);
                break;
            }
    }
    InterpreterChoice->SetSelection(selection);
    // From here on, OnInterpreterChoice asks for a warning when the chosen kind differs from this
    // one.
    InterpTypeAtFill = Props->InterpreterType;
}
