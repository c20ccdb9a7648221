// The controls of parameters that pick or hold something richer than a
// value: objects, hierarchy choices, colour maps; the animation player's
// buttons; a parameter button painted with a colour. Values move between
// them and the plug-in's holders here too.
#include <algorithm>

#include <wx/button.h>
#include <wx/sizer.h>

#include "VrnDspObjectDropHooks.h"
#include "VrnDB.h"
#include "VrnDspColorMap.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspObjPicker.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspWidgets.h"
#include "VrnDspWxBitmapButton.h"
#include "VrnDspWidgetsHost.h"
#include "VrnDspWxColorMap.h"
#include "VrnMdlrParamValues.h"
#include "misc.h"

namespace
{

using Kind = VrnMdlrParamKind;

// The animation player's buttons in their order, with ids and tool tips.
struct PlayerButton {
    int Id;
    const char *Tip;
};
// The array index ties three things together: entry i gets drawing i from PlayerPicture and
// control slot i + 1 in AddPlayerButtons, so entries cannot be reordered alone. The ids do not run
// in this order: entry 2, backward play, has id 20519 and sits in slot 3.
constexpr PlayerButton kPlayerButtons[8] = {
    {20514, "Click to fast rewind the animation."},
    {20515, "Click to backward single step animation."},
    {20519, "Click to playback the animation at -normal speed."},
    {20518, "Click to stop the animation completely."},
    {20517, "Click to pause the animation."},
    {20516, "Click to play the animation at normal speed."},
    {20521, "Click to forward single step animation."},
    {20520, "Click to fast forward the animation."},
};

// The 24 x 24 picture of player button Order: triangles and bars in dark grey.
wxBitmap PlayerPicture(int Order)
{
    wxImage image(24, 24);
    image.SetRGB(wxRect(0, 0, 24, 24), 235, 235, 235);
    auto bar = [&image](int X, int Width) { image.SetRGB(wxRect(X, 6, Width, 12), 60, 60, 60); };
    // A triangle pointing right (Right) or left with its base at X.
    auto triangle = [&image](int X, bool Right) {
        // Each step draws one column, 2 pixels shorter than the last and starting 1 lower, so the
        // tip stays centred. triangle(9, true) fills columns 9 to 14, from rows 6 to 17 at the
        // base to rows 11 and 12 at the tip.
        for (int step = 0; step < 6; step++) {
            const int height = 12 - 2 * step;
            image.SetRGB(wxRect(Right ? X + step : X - step, 6 + step, 1, height), 60, 60, 60);
        }
    };
    switch (Order) {
    case 0: triangle(11, false); triangle(17, false); break; // fast rewind
    case 1: bar(5, 2); triangle(15, false); break;            // step back
    case 2: triangle(14, false); break;                       // play backwards
    case 3: bar(6, 12); break;                                // stop
    case 4: bar(7, 3); bar(14, 3); break;                     // pause
    case 5: triangle(9, true); break;                         // play
    case 6: triangle(8, true); bar(17, 2); break;             // step forward
    default: triangle(6, true); triangle(12, true); break;    // fast forward
    }
    return wxBitmap(image);
}

void CopyMap(const VrnMdlrColorMapList &From, VrnDspColorMapStruct &To)
{
    // Clearing first makes this a replacement; without it each refresh of the button would append
    // to the colours already there.
    To.Clear();
    for (uint32_t i = 0; i < From.GetNumItems(); i++)
        To.Append(VrnDspRGBColorStruct(From[i].Red, From[i].Green, From[i].Blue));
}

void CopyMap(const VrnDspColorMapStruct &From, VrnMdlrColorMapList &To)
{
    To.DeleteAll(false);
    for (uint32_t i = 0; i < From.Count(); i++) {
        VrnMdlrColorEntryStruct entry;
        entry.Red = From[i].Red, entry.Green = From[i].Green, entry.Blue = From[i].Blue;
        To.Append(entry);
    }
}

// The first scene (in order) that holds an object of that name hides it.
void HideObjectNamed(const std::string &Name)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr || Name.empty())
        return;
    for (const auto &scene : db->Scenes)
        if (scene != nullptr)
            if (VrnDspDbObjectClass *object = scene->FindObject(Name.c_str(), false)) {
                object->SetVisible(0, false);
                return;
            }
}

// A picker whose label changed takes the room the new label needs.
void FitPicker(wxWindow *Picker)
{
    // wxWidgets caches a window's best size, so the cache has to go before GetBestSize can measure
    // the new label.
    Picker->InvalidateBestSize();
    Picker->SetMinSize(Picker->GetBestSize());
    // The picker's parent is the static box made in AddPickerControls, and the box's parent is the
    // panel body; the layout has to run there for the box to grow with its picker.
    if (wxWindow *panel = Picker->GetParent() != nullptr ? Picker->GetParent()->GetParent() : nullptr)
        panel->Layout();
}

} // namespace

// Takes names from two kinds of control: the chosen entry of an object picker, and the rows of a
// table of object names. A name that no scene knows changes nothing. The views are redrawn once,
// after the loop.
void VrnDspPanelMdlrFuncClass::HideParamObjects()
{
    for (const VrnMdlrPanelParamStruct &record : ParamRecords) {
        wxWindow *first = record.Controls.empty() ? nullptr : record.Controls[0];
        if (first == nullptr)
            continue;
        if (record.Class == Kind::Object) {
            // The unchecked cast holds because AddPickerControls puts this picker type in slot 0
            // of an Object record; other classes keep other widgets there, hence the dynamic_cast
            // below.
            auto *picker = static_cast<VrnDspWxHierarchyToolBarClass *>(first);
            if (picker->GetSelectedItemId() >= 0)
                HideObjectNamed(picker->GetObjectName().utf8_string());
        } else if (auto *grid = dynamic_cast<VrnDspPanelMdlrListClass *>(first);
                   grid != nullptr && grid->Model().Kind() == VrnDspListKind::Objects) {
            for (const std::string &name : grid->ReadValues().Strings)
                HideObjectNamed(name);
        }
    }
    VrnDspGetFrameHooks().RefreshAllViews();
}

// Stores the new control in Record.Controls[0], where the set and get methods look for it; that
// slot must exist before the call. False means the class is not handled here and nothing was
// added. With a null Value the picker starts without options or name, and a colour map button
// keeps its own maps.
bool VrnDspPanelMdlrFuncClass::AddPickerControls(VrnMdlrPanelParamStruct &Record,
                                                 const std::string &Label, const wxString &Tip,
                                                 void *Value, int Width, wxBoxSizer *Row)
{
    switch (Record.Class) {
    case Kind::Object:
    case Kind::Hierarchy: {
        const bool objects = Record.Class == Kind::Object;
        auto *box = new VrnDspColoredStaticBoxSizer(wxVERTICAL, Body, wxString());
        const auto *object = static_cast<const VrnMdlrObjectParam *>(Value);
        const auto *choices = static_cast<const VrnMdlrSelectionParam *>(Value);
        // Bits 32 and up of the type word never reach the picker.
        auto *picker = new VrnDspWxHierarchyToolBarClass(
            box->GetStaticBox(), NewControlId(),
            objects || choices == nullptr ? nullptr : choices->Options,
            objects ? (Record.Kind & 0xffffffffu) : VRN_MDLR_HIERARCHY_SELECT_EXPR,
            objects || choices == nullptr ? 0 : choices->Selected, 0,
            objects && object != nullptr ? object->Name : nullptr);
        picker->SetToolTip(Tip);
        if (objects)
            VrnDspAddPickerDropTarget(picker);
        Record.Controls[0] = picker;
        box->Add(picker, 0, wxBOTTOM, 3);
        Row->Add(box, 1, wxEXPAND | wxALL, 5);
        return true;
    }
    case Kind::ColorMap: {
        auto *button = new VrnDspWxColorMapButtonClass(
            Body, VrnDspWxColorMapButtonClass::kControlId, wxString::FromUTF8(Label));
        button->SetMinSize(wxSize(Width >= 0 ? Width : 200, -1));
        button->SetToolTip(Tip);
        if (const auto *maps = static_cast<const VrnMdlrColorMapParam *>(Value)) {
            CopyMap(maps->Map, button->Maps->Map);
            CopyMap(maps->Copy, button->Maps->Samples);
        }
        Record.Controls[0] = button;
        Row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        return true;
    }
    default:
        return false;
    }
}

// Record.Controls needs nine slots before the call: the buttons fill 1 to 8, and slot 0 is left as
// it is.
void VrnDspPanelMdlrFuncClass::AddPlayerButtons(VrnMdlrPanelParamStruct &Record,
                                                wxWindow *Box, wxSizer *Sizer)
{
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 8; i++) {
        const wxBitmap picture = PlayerPicture(i);
        // The width follows the font but does not go below 30 pixels: a character width of 7 gives
        // max(28, 30) = 30, one of 9 gives 36.
        auto *button = new VrnDspWxBitmapButton(Box, kPlayerButtons[i].Id, wxDefaultPosition,
                                                wxSize(std::max(4 * GetLayoutCharWidth(), 30), 30),
                                                0, &picture);
        button->SetToolTip(kPlayerButtons[i].Tip);
        Record.Controls[static_cast<size_t>(i) + 1] = button;
        buttons->Add(button);
    }
    Sizer->Add(buttons);
}

// True says that the class was dealt with here, even if a null Value left the control unchanged.
// An object picker treats null differently: its choice is cleared.
bool VrnDspPanelMdlrFuncClass::SetPickerValue(VrnMdlrPanelParamStruct &Record, const void *Value)
{
    wxWindow *first = Record.Controls.empty() ? nullptr : Record.Controls[0];
    switch (Record.Class) {
    case Kind::Object: {
        auto *picker = static_cast<VrnDspWxHierarchyToolBarClass *>(first);
        const auto *object = static_cast<const VrnMdlrObjectParam *>(Value);
        if (object != nullptr && object->Name != nullptr)
            picker->SelectItemByName(wxString::FromUTF8(object->Name));
        else
            picker->SelectItem(-1);
        FitPicker(picker);
        return true;
    }
    case Kind::Hierarchy: {
        auto *picker = static_cast<VrnDspWxHierarchyToolBarClass *>(first);
        // The const is cast away because OptionsChanged is cleared below, so the holder must be
        // writable despite the signature.
        auto *choices = static_cast<VrnMdlrSelectionParam *>(const_cast<void *>(Value));
        if (choices == nullptr)
            return true;
        // A changed list replaces the whole menu together with its selection. Clearing the flag
        // afterwards lets the next call take the other path, which only moves the selection.
        if (choices->OptionsChanged != 0) {
            picker->SetChoicesMenu(choices->Options, choices->Selected, choices->IconFolder);
            choices->OptionsChanged = 0;
        } else {
            picker->SelectItem(choices->Selected);
        }
        FitPicker(picker);
        return true;
    }
    case Kind::ColorMap: {
        auto *button = static_cast<VrnDspWxColorMapButtonClass *>(first);
        if (const auto *maps = static_cast<const VrnMdlrColorMapParam *>(Value)) {
            CopyMap(maps->Map, button->Maps->Map);
            CopyMap(maps->Copy, button->Maps->Samples);
        }
        return true;
    }
    default:
        return false;
    }
}

// The reverse of SetPickerValue, with the same meaning of the result. True can also mean that the
// holder was left alone, as when no object is chosen or the colour map was not accepted.
bool VrnDspPanelMdlrFuncClass::GetPickerValue(VrnMdlrPanelParamStruct &Record, void *Value)
{
    wxWindow *first = Record.Controls.empty() ? nullptr : Record.Controls[0];
    switch (Record.Class) {
    case Kind::Object: {
        auto *picker = static_cast<VrnDspWxHierarchyToolBarClass *>(first);
        // Without a chosen entry the holder keeps its name.
        if (picker->GetSelectedItemId() < 0)
            return true;
        auto *object = static_cast<VrnMdlrObjectParam *>(Value);
        // The holder owns its name: the old string is freed and a fresh copy put in, as the
        // picker's UTF-8 text is a temporary that dies with the next statement.
        VornFree(object->Name);
        object->Name = VornStrdup(picker->GetObjectName().utf8_string().c_str());
        return true;
    }
    case Kind::Hierarchy: {
        auto *picker = static_cast<VrnDspWxHierarchyToolBarClass *>(first);
        static_cast<VrnMdlrSelectionParam *>(Value)->SetIndex(picker->GetSelectedItemId());
        return true;
    }
    case Kind::ColorMap: {
        auto *button = static_cast<VrnDspWxColorMapButtonClass *>(first);
        // Only a map the user accepted reaches the holder.
        if (button->Result != kVrnDspDialogOk)
            return true;
        auto *maps = static_cast<VrnMdlrColorMapParam *>(Value);
        CopyMap(button->Maps->Map, maps->Map);
        CopyMap(button->Maps->Samples, maps->Copy);
        return true;
    }
    default:
        return false;
    }
}

// Turns the control of a Button parameter into a swatch on the first call; later calls find the
// swatch and only recolour it. An unknown index, another class or a missing control gives false.
bool VrnDspPanelMdlrFuncClass::SetParamButtonColor(int Index, const wxColour &Colour)
{
    VrnMdlrPanelParamStruct *record =
        const_cast<VrnMdlrPanelParamStruct *>(ParamRecord(Index));
    if (record == nullptr || record->Class != Kind::Button || record->Controls.empty() ||
        record->Controls[0] == nullptr)
        return false;
    wxWindow *old = record->Controls[0];
    auto *swatch = dynamic_cast<VrnDspWxBitmapButton *>(old);
    if (swatch == nullptr) {
        // A plain button cannot take a bitmap here: a swatch button with the
        // same id takes its place.
        const wxSize size = old->GetSize();
        swatch = new VrnDspWxBitmapButton(old->GetParent(), old->GetId(), wxDefaultPosition,
                                          size, 0, nullptr);
        swatch->SetToolTip(old->GetToolTipText());
        // Replace keeps the button's place in its sizer; a swatch that was simply added would land
        // at the end of the row.
        if (wxSizer *sizer = old->GetContainingSizer())
            sizer->Replace(old, swatch);
        // The window name carries the label from here on: SetColor below draws it, and
        // ChangeButtonText writes to it.
        swatch->SetName(old->GetLabel());
        // The old button goes last, since its size, id, parent, tool tip and label are all read
        // above. Slot 0 must then point at the swatch, or later calls would use a deleted window.
        old->Destroy();
        record->Controls[0] = swatch;
    }
    VrnDspRGBColorStruct colour(Colour.Red(), Colour.Green(), Colour.Blue());
    swatch->SetColor(colour, swatch->GetName().utf8_string().c_str());
    swatch->Refresh();
    Layout();
    return true;
}

bool VrnDspPanelMdlrFuncClass::PaintParamButton(int Index, unsigned char Red, unsigned char Green,
                                                unsigned char Blue)
{
    return SetParamButtonColor(Index, wxColour(Red, Green, Blue));
}

// Slot 0 may hold a plain button or the swatch that SetParamButtonColor put there, and the type
// found at run time decides where the text is kept.
bool VrnDspPanelMdlrFuncClass::ChangeButtonText(int Index, const char *Text)
{
    const VrnMdlrPanelParamStruct *record = ParamRecord(Index);
    if (record == nullptr || record->Class != Kind::Button || record->Controls.empty() ||
        record->Controls[0] == nullptr)
        return false;
    wxWindow *button = record->Controls[0];
    if (dynamic_cast<VrnDspWxBitmapButton *>(button) != nullptr)
        button->SetName(wxString::FromUTF8(Text)); // the swatch's label, drawn when painted next
    else
        button->SetLabel(wxString::FromUTF8(Text));
    return true;
}
