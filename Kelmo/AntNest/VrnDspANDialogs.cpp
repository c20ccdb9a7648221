/*
 * Puts the editor's questions to the user as modal dialogs whose parent is the canvas. Each call
 * builds its dialog on the stack, waits in ShowModal and compares the return code with the one
 * that dialog uses for acceptance. The methods that return an answer write it to the caller's
 * variables only after acceptance; any other code gives false. Text goes back to the caller as
 * UTF-8. Nothing is kept between calls.
 */
#include "VrnDspANDialogs.h"

#include <wx/combobox.h>
#include <wx/fontdlg.h>
#include <wx/textctrl.h>

#include "VrnDspANOglWindow.h"
#include "VrnDspColourUtils.h"
#include "VrnDspTestMode.h"
#include "VrnDspWxDlgAdvanceObjAttr.h"
#include "VrnDspWxDlgChoosers.h"
#include "VrnDspWxDlgFile.h"
#include "VrnDspWxDlgHierarchySelection.h"
#include "VrnDspWxDlgMessages.h"
#include "VrnDspWxDlgPrompts.h"
#include "VrnDspObjPicker.h"

namespace
{

// Two acceptance codes are in use: the file, font and colour dialogs end with wxID_OK, the others
// tested here with this value. Comparing with the wrong one would turn every OK into a cancel.
constexpr int kOk = 5100;
constexpr int kSaveStyle = wxFD_SAVE;
// wxFD_CHANGE_DIR moves the working directory of the whole process to the folder of the chosen
// file, so relative paths resolve differently after an open.
constexpr int kOpenStyle = wxFD_OPEN | wxFD_CHANGE_DIR;

wxWindow *Parent()
{
    return VrnDspANGetCanvas();
}

} // namespace

// MustExist counts only when opening: the conditional binds weaker than the bitwise or, so with
// Save set the style is the save style alone.
bool VrnDspANDialogServices::AskFile(const std::string &Message, const std::string &Wildcard,
                                     bool Save, bool MustExist, std::string &Path)
{
    const int style = Save ? kSaveStyle : kOpenStyle | (MustExist ? wxFD_FILE_MUST_EXIST : 0);
    VrnDspWxDlgFileClass dialog(Parent(), Message.c_str(), Wildcard.c_str(), style, "", "");
    if (dialog.ShowModal() != wxID_OK)
        return false;
    Path = dialog.GetPath().utf8_string();
    return true;
}

bool VrnDspANDialogServices::AskFont(std::string &Face)
{
    // The toolkit's font dialog has no test-mode answer of its own.
    if (VrnDspTestMode::IsOn())
        return VrnDspANServices::AskFont(Face);
    // Only the face name is handed back; a size or weight picked in the dialog is dropped.
    wxFontDialog dialog(Parent());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    Face = dialog.GetFontData().GetChosenFont().GetFaceName().utf8_string();
    return true;
}

// Text is both the starting value shown and the place for the answer.
bool VrnDspANDialogServices::AskString(const std::string &Title, const std::string &Label,
                                       std::string &Text)
{
    VrnDspWxDlgEditStrClass dialog(Parent(), wxString::FromUTF8(Title), wxString::FromUTF8(Label),
                                   wxString::FromUTF8(Text));
    if (dialog.ShowModal() != kOk)
        return false;
    Text = dialog.TextCtrl->GetValue().utf8_string();
    return true;
}

bool VrnDspANDialogServices::AskChoice(const std::string &Title, const std::string &Label,
                                       const std::vector<std::string> &Choices, std::string &Text,
                                       int &Index)
{
    wxArrayString choices;
    for (const std::string &choice : Choices)
        choices.Add(wxString::FromUTF8(choice));
    // The read-only style keeps the user to the listed choices, so the text handed back belongs to
    // the index handed back with it.
    VrnDspWxDlgComboClass dialog(Parent(), wxString::FromUTF8(Title), choices,
                                 wxString::FromUTF8(Text), wxString::FromUTF8(Label),
                                 wxCB_READONLY);
    if (dialog.ShowModal() != kOk)
        return false;
    Text = dialog.ComboBox->GetValue().utf8_string();
    Index = dialog.Selection;
    return true;
}

bool VrnDspANDialogServices::AskObject(const std::string &Title, const std::string &Label,
                                       uint64_t Filter, std::string &Name, unsigned &Index)
{
    VrnDspWxDlgHierarchySelectionClass dialog(Parent(), wxString::FromUTF8(Title), Filter,
                                              Name.c_str(), wxString::FromUTF8(Label));
    // OK with nothing selected counts as a cancel. The test must come before the cast below, which
    // would turn -1 into a huge unsigned index.
    if (dialog.ShowModal() != kOk || dialog.Selection < 0)
        return false;
    Name = dialog.Picker->GetObjectName().utf8_string();
    Index = static_cast<unsigned>(dialog.Selection);
    return true;
}

bool VrnDspANDialogServices::AskReal(const std::string &Title, const std::string &Label,
                                     double &Value)
{
    VrnDspWxDlgGetRealClass dialog(Parent(), Title.c_str(), Label.c_str(), &Value);
    if (dialog.ShowModal() != kOk)
        return false;
    Value = dialog.Value;
    return true;
}

bool VrnDspANDialogServices::AskPair(const std::string &Title, const std::string &Label,
                                     double Pair[2])
{
    // The point dialog takes three numbers, so the pair is padded with 0 and only the first two
    // are read back. Working from a copy leaves Pair as it was on a cancel.
    const double initial[3] = {Pair[0], Pair[1], 0.0};
    VrnDspWxDlgGetPointClass dialog(Parent(), Title.c_str(), Label.c_str(), nullptr, initial, 2);
    if (dialog.ShowModal() != kOk)
        return false;
    Pair[0] = dialog.Point[0];
    Pair[1] = dialog.Point[1];
    return true;
}

// Closing the dialog in any way other than OK counts as a no.
bool VrnDspANDialogServices::Confirm(const std::string &Title, const std::string &Text)
{
    VrnDspWxDlgConfirmClass dialog(Parent(), wxString::FromUTF8(Title), wxString::FromUTF8(Text),
                                   wxString(), true);
    return dialog.ShowModal() == kOk;
}

bool VrnDspANDialogServices::AskColour(unsigned char Rgba[4])
{
    // The array is read for the starting colour here and overwritten with the chosen one after OK.
    VrnDspWxDlgColorClass dialog(Parent(), &VrnDspGetColorDialogData(Rgba));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    VrnDspColorToRGBA(Rgba, dialog.GetColourData().GetColour());
    return true;
}

void VrnDspANDialogServices::ShowObjectAttributes(VrnDspDbObjectClass *Object)
{
    // The return code is ignored: the caller gets control back when the dialog closes and is not
    // told how.
    VrnDspWxDlgAdvanceObjAttr dialog(Parent(), Object);
    dialog.ShowModal();
}
