/*
 * Lets the user look at and edit the named attributes of one kernel object through a name choice,
 * a type choice and a value field. The constructor lists the names and leaves most controls
 * disabled until SelectName or OnNew has settled on a name. From then on the handlers read the
 * name, the type and the value back from the controls themselves, so those widgets are the working
 * state of the dialog. OnAction decides by the name whether to open a chooser, log a colour list
 * or delete, and OnApply writes the value. After a successful change both ask the dialogs host to
 * refresh.
 */
#include "VrnDspWxDlgAdvanceObjAttr.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "VrnDspAttributeEdit.h"
#include "VrnDspAttributeNames.h"
#include "VrnDspDbObject.h"
#include "VrnDspDialogsHost.h"
#include "VrnDspLog.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspWidgets.h"
#include "VrnDspWxDlgChoosers.h"
#include "VrnDspWxDlgFile.h"
#include "VrnDspWxDlgPrompts.h"
#include "attr.h"
#include "vp.h"

namespace
{

constexpr int kOpenMustExistChangeDir = 145;
constexpr int kIndexedColours = 16;

struct TypeEntry {
    const char *Label;
    int Type;
};
// The type choice is filled from this table in this order, and ShowType uses a position in the
// choice as an index here. An entry added to only one of the two would break that match.
// kVrnDspAttrTypeFree has no entry, because it means that the name sets no type.
constexpr TypeEntry kTypes[] = {{"Integer", kVrnDspAttrTypeInteger},
                                {"Float", kVrnDspAttrTypeReal},
                                {"String", kVrnDspAttrTypeString}};

} // namespace

VrnDspWxDlgAdvanceObjAttr::VrnDspWxDlgAdvanceObjAttr(wxWindow *Parent, VrnDspDbObjectClass *Object)
    : VrnDspWxDlgClass(Parent, wxID_ANY, "Advance Object Attributes", wxDefaultPosition,
                       wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "Attributes"),
      Object(Object)
{
    CentreOnParent(wxBOTH);
    const wxSize choiceSize(12 * CharWidth, CharHeight + 4);
    NameChoice = new wxChoice(this, kNameId, wxDefaultPosition, choiceSize);
    NameChoice->SetToolTip("Select the name of the attribute to handle.  An attribute\nis a pair "
                           "of the form (name, data).");
    // In the constructor body Object is the parameter. With a null object, or one without a kernel
    // object, the name helper gets a null attribute list instead of a bad dereference.
    for (const std::string &name :
         VrnDspAttributeNamesOf(Object != nullptr && Object->KernelObj != nullptr
                                    ? Object->KernelObj->Attr
                                    : nullptr))
        NameChoice->Append(VrnDspUtf8ToWx(name.c_str()));
    NameChoice->Bind(wxEVT_CHOICE, &VrnDspWxDlgAdvanceObjAttr::OnSelectName, this);

    TypeChoice = new wxChoice(this, kTypeId, wxDefaultPosition, choiceSize);
    // The type code travels as the entry's client data, packed into the pointer itself, so there
    // is nothing to free. OnApply casts it back through intptr_t; both casts have to stay in step.
    for (const TypeEntry &entry : kTypes)
        TypeChoice->Append(entry.Label, reinterpret_cast<void *>(static_cast<intptr_t>(entry.Type)));
    ValueCtrl = new wxTextCtrl(this, kValueId, wxString(), wxDefaultPosition,
                               wxSize(26 * CharWidth, CharHeight + 2));

    const wxSize buttonSize(8 * CharWidth, CharHeight + 4);
    NewButton = new wxButton(this, kNewId, "New", wxDefaultPosition, buttonSize);
    ActionButton = new wxButton(this, kActionId, "Delete", wxDefaultPosition, buttonSize);
    ApplyButton = new wxButton(this, kApplyId, "Apply", wxDefaultPosition, buttonSize);
    OkButton = new wxButton(this, wxID_OK, "OK");
    NewButton->Bind(wxEVT_BUTTON, &VrnDspWxDlgAdvanceObjAttr::OnNew, this);
    ActionButton->Bind(wxEVT_BUTTON, &VrnDspWxDlgAdvanceObjAttr::OnAction, this);
    ApplyButton->Bind(wxEVT_BUTTON, &VrnDspWxDlgAdvanceObjAttr::OnApply, this);
    OkButton->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnOK, this);
    // Bound on the dialog by id, since no Cancel button is created here.
    Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnCancel, this, wxID_CANCEL);

    auto *top = new wxBoxSizer(wxVERTICAL);
    FirstRow = new wxBoxSizer(wxHORIZONTAL);
    FirstRow->Add(NameChoice, 0, wxLEFT, 15);
    FirstRow->Add(TypeChoice, 0, wxLEFT | wxRIGHT, 15);
    top->Add(FirstRow, 0, wxTOP, 15);
    top->Add(ValueCtrl, 0, wxALL, 15);
    SecondRow = new wxBoxSizer(wxHORIZONTAL);
    SecondRow->Add(NewButton, 0, wxLEFT, 15);
    SecondRow->Add(ActionButton, 0, wxLEFT, 7);
    SecondRow->Add(ApplyButton, 0, wxLEFT | wxRIGHT, 7);
    top->Add(SecondRow, 0, wxBOTTOM, 15);
    top->Add(OkButton, 0, wxALIGN_CENTER | wxBOTTOM, 10);
    SetSizerAndFit(top);

    // There is no name to work on yet. New stays enabled, so an object with an empty list can
    // still get its first attribute.
    TypeChoice->Disable();
    ValueCtrl->Disable();
    ActionButton->Disable();
    ApplyButton->Disable();
}

// Selects the entry whose code equals Type; for kVrnDspAttrTypeReal that is index 1, "Float". A
// code missing from the table leaves the selection as it was.
void VrnDspWxDlgAdvanceObjAttr::ShowType(int Type)
{
    for (unsigned i = 0; i < TypeChoice->GetCount(); i++)
        if (kTypes[i].Type == Type)
            TypeChoice->SetSelection(static_cast<int>(i));
}

void VrnDspWxDlgAdvanceObjAttr::OnSelectName(wxCommandEvent &)
{
    SelectName(NameChoice->GetStringSelection());
}

wxString VrnDspWxDlgAdvanceObjAttr::TestPromptText() const
{
    return Object != nullptr ? VrnDspUtf8ToWx(Object->GetName().c_str()) : wxString();
}

// Brings all controls in line with Name: first the action label and the type from the rule for
// that name, then the present value. OnAction and OnApply read the name from NameChoice, so Name
// has to be a listed entry for them to act on the same attribute.
void VrnDspWxDlgAdvanceObjAttr::SelectName(const wxString &Name)
{
    NameChoice->SetStringSelection(Name);
    const std::string name = VrnDspWxStr2Char(Name);
    ValueCtrl->Enable();
    const VrnDspFixedAttribute &rule = VrnDspAttributeRule(name);
    ActionButton->SetLabel(rule.ActionLabel);
    // A name with a fixed type shows that type and locks the choice. A free name unlocks it for
    // the user and leaves its selection alone.
    if (rule.Type != kVrnDspAttrTypeFree) {
        ShowType(rule.Type);
        TypeChoice->Disable();
    } else {
        TypeChoice->Enable();
    }
    ActionButton->Enable();
    ApplyButton->Enable();
    const VornAttribStruct *attr = Object->FindAttribute(name.c_str());
    // A listed name need not exist on the object, for example one that OnNew has just added. The
    // field is then emptied so that it does not show the value of another attribute.
    if (attr == nullptr) {
        ValueCtrl->ChangeValue(wxString());
        return;
    }
    if (const std::optional<std::string> value = VrnDspAttributeValueText(attr))
        ValueCtrl->ChangeValue(VrnDspUtf8ToWx(value->c_str()));
}

// Only puts the name into the choice; the object gets the attribute when the user presses Apply.
// The controls are enabled by hand here because selecting an entry from code sends no
// wxEVT_CHOICE, so SelectName does not run.
void VrnDspWxDlgAdvanceObjAttr::OnNew(wxCommandEvent &)
{
    VrnDspWxDlgGetNameClass prompt("Enter New Attribute Name", nullptr);
    if (prompt.ShowModal() != wxID_OK)
        return;
    ValueCtrl->Enable();
    if (prompt.Name.empty()) {
        KelmoLogPrintMsg("Cannot use empty name for attribute.\n", kKelmoLogError);
        return;
    }
    const wxString name = VrnDspUtf8ToWx(prompt.Name.c_str());
    // The search is case sensitive: "Size" and "size" are two names, while a name already listed
    // is selected again instead of being added twice.
    if (NameChoice->FindString(name, true) == wxNOT_FOUND)
        NameChoice->Append(name);
    NameChoice->SetStringSelection(name);
    ActionButton->SetLabel("Delete");
    ActionButton->Enable();
    ApplyButton->Enable();
    TypeChoice->Enable();
}

void VrnDspWxDlgAdvanceObjAttr::BrowseFile(const char *Message, const char *Wildcard)
{
    VrnDspWxDlgFileClass chooser(this, Message, Wildcard, kOpenMustExistChangeDir, "", "");
    if (chooser.ShowModal() != wxID_OK)
        return;
    // The chooser made the file's folder the working folder: the bare name finds it.
    ValueCtrl->ChangeValue(wxFileName(chooser.GetPath()).GetFullName());
}

// The name alone chooses the branch, not the label on the button. Cancelling a chooser leaves the
// value field unchanged.
void VrnDspWxDlgAdvanceObjAttr::OnAction(wxCommandEvent &)
{
    const wxString name = NameChoice->GetStringSelection();
    // The button stays enabled after a delete has taken the selected entry away, so a press can
    // come with no name selected.
    if (name.empty())
        return;
    if (name == "rgb") {
        VrnDspWxDlgColorClass chooser(this, nullptr);
        if (chooser.ShowModal() != wxID_OK)
            return;
        const wxColour colour = chooser.GetColourData().GetColour();
        ValueCtrl->ChangeValue(VrnDspRgbValueText(colour.Red(), colour.Green(), colour.Blue()));
    } else if (name == "color") {
        // Writes one log line for each index from 0 to 15, so the user can look up a number to
        // type; the value field stays as it is.
        for (int index = 0; index < kIndexedColours; index++) {
            int red = 0, green = 0, blue = 0;
            AttrGetIndexColor(index, &red, &green, &blue);
            KelmoLogInfoPrintf("Color %d: %d, %d, %d\n", index, red, green, blue);
        }
    } else if (name == "ptexture") {
        BrowseFile("Please choose a file name to load texture from",
                   "All Images files|*.png;*.jpg;*.ppm;*.gif;*.rle|GIF file (*.gif)|*.gif|PNG file "
                   "(*.png)|*.png|JPEG file (*.jpg)|*.jpg|PPM file (*.ppm)|*.ppm|RLE file "
                   "(*.rle)|*.rle|All files (*.*)|*.*");
    } else if (name == "pmovie") {
        BrowseFile("Please choose a file name to load movie from",
                   "GIF file (*.gif)|*.gif|AVI file (*.avi)|*.avi|MPEG file (*.mpg)|*.mpg|MP4 file "
                   "(*.mp4)|*.mp4|WMV file (*.wmv)|*.wmv|MKV file (*.mkv)|*.mkv|All files "
                   "(*.*)|*.*");
    } else {
        // Starts as true, so the name leaves the list only if the delete call clears the flag. On
        // a refusal the error is logged and neither the list nor the other views are touched.
        bool staysListed = true;
        const VrnDspAttributeEditResult result =
            VrnDspDeleteAttribute(*Object, VrnDspWxStr2Char(name), &staysListed);
        if (!result.Changed) {
            KelmoLogPrintMsg((result.Error + "\n").c_str(), kKelmoLogError);
            return;
        }
        ValueCtrl->ChangeValue(wxString());
        // Nothing since the name was read has moved the selection, so it still marks the deleted
        // attribute.
        if (!staysListed)
            NameChoice->Delete(static_cast<unsigned>(NameChoice->GetSelection()));
        VrnDspGetDialogsHost().RefreshAll();
    }
}

void VrnDspWxDlgAdvanceObjAttr::OnApply(wxCommandEvent &)
{
    // With no type selected the index is wxNOT_FOUND, which must not reach GetClientData; the free
    // type is passed on instead.
    const int typeIndex = TypeChoice->GetSelection();
    const int type = typeIndex == wxNOT_FOUND
                         ? kVrnDspAttrTypeFree
                         : static_cast<int>(reinterpret_cast<intptr_t>(
                               TypeChoice->GetClientData(static_cast<unsigned>(typeIndex))));
    const VrnDspAttributeEditResult result =
        VrnDspApplyAttribute(*Object, VrnDspWxStr2Char(NameChoice->GetStringSelection()),
                             VrnDspWxStr2Char(ValueCtrl->GetValue()), type);
    // After a refusal the fields keep their contents, so the user can correct the value and press
    // Apply again.
    if (!result.Changed) {
        KelmoLogPrintMsg((result.Error + "\n").c_str(), kKelmoLogError);
        return;
    }
    VrnDspGetDialogsHost().RefreshAll();
}
