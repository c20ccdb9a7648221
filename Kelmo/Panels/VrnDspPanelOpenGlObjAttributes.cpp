// The object display panel's attributes: the texture row, the advanced
// attribute box, and the attributes recorded for Cancel.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "VrnDspLog.h"
#include "VrnDspPanelOpenGlObj.h"
#include "VrnDspSpin.h"
#include "VrnDspWidgets.h"
#include "VrnDspWxDlgChoosers.h"
#include "VrnDspWxDlgFile.h"
#include "VrnDspWxDlgPrompts.h"
#include "attr.h"
#include "vp.h"

namespace
{

enum : int {
    kAdvancedId = 17074,
    kAttributeNamesId = 17075,
    kAttributeTypeId = 17076,
    kAttributeValueId = 17077,
    kAttributeNewId = 17078,
    kAttributeActionId = 17079,
    kAttributeApplyId = 17080,
};

// Kernel attribute types the type choice carries.
constexpr int kAttrInteger = 1;
constexpr int kAttrFloat = 2;
constexpr int kAttrString = 5;

// wxWidgets reads this as description and pattern pairs parted by bars, with semicolons between
// the patterns of one entry. A description without its pattern would shift all the entries after
// it.
const char *const kTextureWildcard =
    "All Images files|*.png;*.jpg;*.ppm;*.gif;*.rle|GIF file (*.gif)|*.gif|PNG file "
    "(*.png)|*.png|JPEG file (*.jpg)|*.jpg|PPM file (*.ppm)|*.ppm|RLE file (*.rle)|*.rle|All "
    "files (*.*)|*.*";
const char *const kMovieWildcard =
    "GIF file (*.gif)|*.gif|AVI file (*.avi)|*.avi|MPEG file (*.mpg)|*.mpg|MP4 file "
    "(*.mp4)|*.mp4|WMV file (*.wmv)|*.wmv|MKV file (*.mkv)|*.mkv|All files (*.*)|*.*";

// An attribute's value as the value field shows it; nothing for kinds it
// does not show.
std::optional<std::string> AttributeText(const VornAttribStruct *Attribute)
{
    // A missing attribute gives an empty text, which differs from no text at all: the first clears
    // the value field, the second makes callers skip the attribute.
    if (Attribute == nullptr)
        return std::string();
    // The size passed to snprintf bounds the write, so longer text is cut to 63 characters. A real
    // value gets six decimals: 0.5 becomes "0.500000".
    char text[64];
    switch (Attribute->Type) {
    case VORN_ATTR_INT: std::snprintf(text, sizeof text, "%d", Attribute->U.I); return text;
    case VORN_ATTR_REAL: std::snprintf(text, sizeof text, "%f", Attribute->U.R); return text;
    case VORN_ATTR_STR: return std::string(Attribute->U.Str != nullptr ? Attribute->U.Str : "");
    default: return std::nullopt;
    }
}

} // namespace

// Builds the advanced box: a check box above the rows it shows or hides. Type, value, action and
// apply start disabled, and OnAttributeChosen or OnAttributeNew enables them once there is a name
// to work on.
void VrnDspPanelOpenGlObjClass::BuildAttributes()
{
    auto *box = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "");
    AdvancedBox = new wxCheckBox(this, kAdvancedId, "Advance Object Attributes");
    AdvancedBox->Bind(wxEVT_CHECKBOX,
                      [this](wxCommandEvent &) { ShowAdvancedAttributes(AdvancedBox->GetValue()); });
    box->Add(AdvancedBox);
    // The rows have a sizer of their own, so hiding them leaves the check box visible to bring
    // them back.
    auto *rows = new wxBoxSizer(wxVERTICAL);
    AttributeRows = rows;
    auto *choices = new wxBoxSizer(wxHORIZONTAL);
    AttributeNames = new wxChoice(this, kAttributeNamesId);
    for (const char *name : {"rgb", "color", "transp", "ptexture", "pmovie", "intensity"})
        AttributeNames->Append(name);
    AttributeNames->Bind(wxEVT_CHOICE, [this](wxCommandEvent &) { OnAttributeChosen(); });
    AttributeType = new wxChoice(this, kAttributeTypeId);
    // Each entry carries its kernel type as client data, because entry positions and kernel types
    // differ: "String" is entry 2 but type 5. OnAttributeApply casts the pointer back to the
    // number.
    AttributeType->Append("Integer", reinterpret_cast<void *>(static_cast<intptr_t>(kAttrInteger)));
    AttributeType->Append("Float", reinterpret_cast<void *>(static_cast<intptr_t>(kAttrFloat)));
    AttributeType->Append("String", reinterpret_cast<void *>(static_cast<intptr_t>(kAttrString)));
    AttributeType->Disable();
    choices->Add(AttributeNames, 1, wxRIGHT, 2);
    choices->Add(AttributeType, 1);
    rows->Add(choices, 0, wxEXPAND | wxTOP, 2);
    AttributeValue = new wxTextCtrl(this, kAttributeValueId, "");
    AttributeValue->Disable();
    rows->Add(AttributeValue, 0, wxEXPAND | wxTOP, 2);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    auto *add = new wxButton(this, kAttributeNewId, "New");
    add->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnAttributeNew(); });
    AttributeAction = new wxButton(this, kAttributeActionId, "Delete");
    AttributeAction->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnAttributeAction(); });
    AttributeApply = new wxButton(this, kAttributeApplyId, "Apply");
    AttributeApply->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnAttributeApply(); });
    AttributeAction->Disable();
    AttributeApply->Disable();
    for (wxButton *button : {add, AttributeAction, AttributeApply})
        buttons->Add(button, 0, wxRIGHT, 2);
    rows->Add(buttons, 0, wxTOP, 2);
    box->Add(rows, 0, wxEXPAND);
    Body->Add(box, 0, wxEXPAND | wxALL, 3);
}

// Hides the rows through their sizer, then lays the panel out again. Does nothing when the
// attribute box has not been built.
void VrnDspPanelOpenGlObjClass::ShowAdvancedAttributes(bool Show)
{
    if (AttributeRows == nullptr)
        return;
    AttributeRows->ShowItems(Show);
    Layout();
    // Hidden items take no space in the sizer's minimum, so the scrollable height has to be worked
    // out again after each switch.
    SetVirtualSize(220, Body->CalcMin().GetHeight());
}

void VrnDspPanelOpenGlObjClass::OnTextureBrowse()
{
    VrnDspWxDlgFileClass dialog(this, "Please choose a file name to load texture from",
                                kTextureWildcard, wxFD_OPEN, "", "");
    if (dialog.ShowModal() != wxID_OK)
        return;
    // ChangeValue sends no text event, unlike SetValue, so the new path is applied by the explicit
    // call below.
    TextureName->ChangeValue(dialog.GetPath());
    OnTextureApply();
}

// Composes one text from the name and both scales and sets it on every edited object. With no
// objects the loop does nothing, and the host is still told of the change.
void VrnDspPanelOpenGlObjClass::OnTextureApply()
{
    const std::string value =
        VrnDspTextureAttributeText(TextureName->GetValue().ToStdString(),
                                   TextureScaleX->GetRealValue(), TextureScaleY->GetRealValue());
    // An empty value removes the attribute.
    for (VrnDspDbObjectClass *object : Edited)
        object->SetAttribute(kTextureAttributeName, value.c_str(), kAttrString);
    Host.RecordChanged(kVrnDspPanelTypeObjectDisplay);
    if (Edited.empty())
        return;
    RecordAttribute(Edited.front(), kTextureAttributeName);
    if (!ForceWhite->GetValue())
        return;
    // White is stored twice for each object, as the front and back face colours of its display
    // properties and as the "rgb" and "bgrgb" attributes, so both forms hold the same colour.
    for (VrnDspDbObjectClass *object : Edited) {
        object->OglProps.Edit().FFaceClr.SetColour(255, 255, 255, 255);
        object->OglProps.Edit().BFaceClr.SetColour(255, 255, 255, 255);
        object->SetAttribute("rgb", "255,255,255", kAttrString);
        object->SetAttribute("bgrgb", "255,255,255", kAttrString);
    }
}

// A name goes into just one of two lists: a copy of the attribute if the object has it, otherwise
// the bare name, which Cancel removes. Both lists are searched first, so a repeated call changes
// nothing.
void VrnDspPanelOpenGlObjClass::RecordAttribute(VrnDspDbObjectClass *Object, const char *Name)
{
    if (std::find(NamesToRemove.begin(), NamesToRemove.end(), Name) != NamesToRemove.end())
        return;
    for (const VornAttribStruct *kept : AttributesToRestore)
        if (std::strcmp(AttrGetAttribName(kept), Name) == 0)
            return;
    // The copy belongs to the panel and keeps its value when the object's own attribute is later
    // set or removed.
    if (const VornAttribStruct *attribute = Object->FindAttribute(Name))
        AttributesToRestore.push_back(AttrCopyOneAttribute(attribute));
    else
        NamesToRemove.push_back(Name);
}

// An event other than a button click must first pass ConfirmCancel, and a refusal leaves the
// objects and the panel as they are. The base class handles the event last, after the loop has
// used the recorded lists.
void VrnDspPanelOpenGlObjClass::CancelAndClose(wxEvent &Event)
{
    if (Event.GetEventType() != wxEVT_BUTTON && !ConfirmCancel())
        return;
    for (VrnDspDbObjectClass *object : Edited) {
        for (const std::string &name : NamesToRemove)
            object->SetAttribute(name.c_str(), "", kAttrString);
        for (const VornAttribStruct *attribute : AttributesToRestore) {
            const std::optional<std::string> text = AttributeText(attribute);
            // Maps the stored kind to the type number SetAttribute takes. Kinds other than
            // integer, real and string also fall to the string type here, but they have no text
            // and are skipped below.
            const int type = attribute->Type == VORN_ATTR_INT    ? kAttrInteger
                             : attribute->Type == VORN_ATTR_REAL ? kAttrFloat
                                                                 : kAttrString;
            if (text)
                object->SetAttribute(AttrGetAttribName(attribute), text->c_str(), type);
        }
    }
    VrnDspPropertyPanelClass::CancelAndClose(Event);
}

// Sets the action button, type and value field up for the chosen name. The value shown comes from
// the first edited object only, though Apply writes to all of them.
void VrnDspPanelOpenGlObjClass::OnAttributeChosen()
{
    if (Edited.empty())
        return;
    AttributeValue->Enable();
    const std::string name = AttributeNames->GetStringSelection().ToStdString();
    struct Fixed {
        const char *Name, *Action;
        int Type; // entry of the type choice
    };
    // These names have a fixed type and mostly an action of their own. Choosing "transp", for
    // example, selects entry 1, "Float", and locks the type choice.
    static const Fixed kFixed[] = {{"rgb", "Color", 2},
                                   {"color", "Table", 0},
                                   {"transp", "Delete", 1},
                                   {"ptexture", "Browse", 2}};
    // The defaults come first because an earlier choice may have changed the label and locked the
    // type. A name outside the table keeps them, along with the type selected before.
    AttributeAction->SetLabel("Delete");
    AttributeType->Enable();
    for (const Fixed &fixed : kFixed)
        if (name == fixed.Name) {
            AttributeAction->SetLabel(fixed.Action);
            AttributeType->SetSelection(fixed.Type);
            AttributeType->Disable();
        }
    AttributeAction->Enable();
    AttributeApply->Enable();
    const std::optional<std::string> text =
        AttributeText(Edited.front()->FindAttribute(name.c_str()));
    // An object without the attribute clears the field; an attribute of a kind that has no text
    // leaves the field's content alone.
    if (text)
        AttributeValue->ChangeValue(wxString::FromUTF8(*text));
}

void VrnDspPanelOpenGlObjClass::OnAttributeNew()
{
    VrnDspWxDlgGetNameClass dialog("Enter New Attribute Name", nullptr);
    if (dialog.ShowModal() != wxID_OK)
        return;
    AttributeValue->Enable();
    if (dialog.Name.empty()) {
        KelmoLogPrintMsg("Cannot use empty name for attribute.\n", kKelmoLogError);
        return;
    }
    const wxString name = wxString::FromUTF8(dialog.Name);
    // The search is case-sensitive, so "RGB" becomes a new entry beside "rgb", while an exact
    // duplicate just selects the existing one.
    int index = AttributeNames->FindString(name, true);
    if (index == wxNOT_FOUND)
        index = AttributeNames->Append(name);
    // Selecting from code sends no choice event, so OnAttributeChosen does not run and the
    // controls are set here.
    AttributeNames->SetSelection(index);
    AttributeAction->SetLabel("Delete");
    AttributeAction->Enable();
    AttributeApply->Enable();
    AttributeType->Enable();
}

// Branches on the selected name, not on the button's label. The colour and file dialogs only fill
// the value field and leave the objects to Apply; the removing branches change the objects at
// once.
void VrnDspPanelOpenGlObjClass::OnAttributeAction()
{
    const std::string name = AttributeNames->GetStringSelection().ToStdString();
    if (name == "rgb") {
        VrnDspWxDlgColorClass dialog(this, nullptr);
        if (dialog.ShowModal() == wxID_OK) {
            // The colour becomes decimal text with commas: pure red gives "255,0,0".
            const wxColour chosen = dialog.GetColourData().GetColour();
            AttributeValue->ChangeValue(
                wxString::Format("%d,%d,%d", chosen.Red(), chosen.Green(), chosen.Blue()));
        }
    } else if (name == "color") {
        // Only logs the colours of indices 0 to 15 for reference; neither the value field nor the
        // objects change.
        for (int index = 0; index < 16; index++) {
            int red = 0, green = 0, blue = 0;
            AttrGetIndexColor(index, &red, &green, &blue);
            KelmoLogPrintMsg(
                wxString::Format("Color %d: %d, %d, %d\n", index, red, green, blue).utf8_str(),
                kKelmoLogInfo);
        }
    } else if (name == "transp") {
        // Removes the attribute from every edited object but keeps the name in the list, unlike
        // the last branch, which drops its entry too.
        for (VrnDspDbObjectClass *object : Edited)
            object->SetAttribute("transp", "", kAttrFloat);
        AttributeValue->ChangeValue("");
        Host.RecordChanged(kVrnDspPanelTypeObjectDisplay);
    } else if (name == "ptexture" || name == "pmovie") {
        VrnDspWxDlgFileClass dialog(this,
                                    name == "ptexture"
                                        ? "Please choose a file name to load texture from"
                                        : "Please choose a file name to load movie from",
                                    name == "ptexture" ? kTextureWildcard : kMovieWildcard,
                                    wxFD_OPEN, "", "");
        if (dialog.ShowModal() == wxID_OK)
            AttributeValue->ChangeValue(wxFileName(dialog.GetPath()).GetFullName());
    } else if (!name.empty()) {
        // The name test above also guards the deletion below: with nothing selected the name is
        // empty, and GetSelection would give wxNOT_FOUND, which is no valid entry.
        for (VrnDspDbObjectClass *object : Edited)
            object->SetAttribute(name.c_str(), "", kAttrString);
        AttributeNames->Delete(static_cast<unsigned>(AttributeNames->GetSelection()));
        Host.RecordChanged(kVrnDspPanelTypeObjectDisplay);
    }
}

// Sends the value field's text, with the chosen type, to every edited object. It stops before any
// change if no type or name is selected or no objects are edited.
void VrnDspPanelOpenGlObjClass::OnAttributeApply()
{
    const int typeIndex = AttributeType->GetSelection();
    if (typeIndex == wxNOT_FOUND) {
        KelmoLogPrintMsg("Must selected attribute type. Operation aborted.\n", kKelmoLogError);
        return;
    }
    // Reads back the kernel type stored by BuildAttributes, so entry 2 yields 5. The selection was
    // checked above because wxNOT_FOUND has no client data.
    const int type = static_cast<int>(
        reinterpret_cast<intptr_t>(AttributeType->GetClientData(static_cast<unsigned>(typeIndex))));
    const std::string name = AttributeNames->GetStringSelection().ToStdString();
    const std::string value = AttributeValue->GetValue().ToStdString();
    if (Edited.empty() || name.empty())
        return;
    for (VrnDspDbObjectClass *object : Edited)
        object->SetAttribute(name.c_str(), value.c_str(), type);
    Host.RecordChanged(kVrnDspPanelTypeObjectDisplay);
}
