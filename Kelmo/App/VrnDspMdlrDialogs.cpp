/*
 * Runs modal prompts and hands their results to the caller. Apart from the error box and the
 * symbol chooser, each method builds its dialog on the stack under Parent, shows it, and copies
 * the result to the caller's arguments after kVrnDspDialogOk; on another answer it returns false.
 * Nothing is kept between calls. Paths chosen in the dialogs go back as UTF-8.
 */
#include "VrnDspMdlrDialogs.h"

#include <wx/colordlg.h>
#include <wx/textctrl.h>

#include "VrnDspColorMap.h"
#include "VrnDspSymbolChooser.h"
#include "VrnDspWxColorMap.h"
#include "VrnDspWxDlgFile.h"

#include "VrnDspUtf8Wx.h"
#include "VrnDspWxDlg.h"
#include "VrnDspWxDlgChoosers.h"
#include "VrnDspWxDlgMessages.h"
#include "VrnDspWxDlgPrompts.h"

void VrnDspMdlrDialogs::ShowError(const std::string &Text)
{
    VrnDspWxDlgErrorClass dialog(Text.c_str());
    dialog.ShowModal();
}

bool VrnDspMdlrDialogs::AskReal(const std::string &Title, const std::string &Message, double &Value)
{
    VrnDspWxDlgGetRealClass dialog(Parent, Title.c_str(), Message.c_str(), &Value);
    if (dialog.ShowModal() != kVrnDspDialogOk)
        return false;
    Value = dialog.Value;
    return true;
}

// Point must hold three doubles, as the parameter is just a pointer and its size is not checked.
bool VrnDspMdlrDialogs::AskPoint(const std::string &Title, const std::string &Message,
                                 double Point[3])
{
    VrnDspWxDlgGetPointClass dialog(Parent, Title.c_str(), Message.c_str(), nullptr, Point, 3);
    if (dialog.ShowModal() != kVrnDspDialogOk)
        return false;
    for (int i = 0; i < 3; i++)
        Point[i] = dialog.Point[i];
    return true;
}

// An empty text confirmed with OK is a valid answer: it replaces Text and the method returns true.
bool VrnDspMdlrDialogs::EditText(const std::string &Title, std::wstring &Text)
{
    VrnDspWxDlgEditStrClass dialog(Parent, VrnDspUtf8ToWx(Title.c_str()), wxString(),
                                   wxString(Text.c_str()));
    if (dialog.ShowModal() != kVrnDspDialogOk)
        return false;
    Text = dialog.TextCtrl->GetValue().ToStdWstring();
    return true;
}

bool VrnDspMdlrDialogs::AskFolder(const std::string &Message, std::string &Path)
{
    VrnDspWxDlgDirClass dialog(Parent, Message.c_str(), nullptr);
    if (dialog.ShowModal() != kVrnDspDialogOk)
        return false;
    Path = dialog.GetPath().utf8_string();
    return true;
}

bool VrnDspMdlrDialogs::AskFile(const std::string &Message, const std::string &Wildcard,
                                std::string &Path)
{
    // wxFD_CHANGE_DIR moves the program's working directory to the chosen file's folder, so
    // relative paths resolve there afterwards.
    VrnDspWxDlgFileClass dialog(Parent, Message.c_str(), Wildcard.c_str(), wxFD_CHANGE_DIR,
                                nullptr, nullptr);
    if (dialog.ShowModal() != kVrnDspDialogOk)
        return false;
    Path = dialog.GetPath().utf8_string();
    return true;
}

bool VrnDspMdlrDialogs::AskColour(unsigned char Rgb[3])
{
    wxColourData data;
    data.SetColour(wxColour(Rgb[0], Rgb[1], Rgb[2]));
    VrnDspWxDlgColorClass dialog(Parent, &data);
    if (dialog.ShowModal() != kVrnDspDialogOk)
        return false;
    const wxColour chosen = dialog.GetColourData().GetColour();
    Rgb[0] = chosen.Red(), Rgb[1] = chosen.Green(), Rgb[2] = chosen.Blue();
    return true;
}


// The dialog is given converted copies in pair, and they are converted back only after OK, so a
// cancelled edit is simply dropped.
bool VrnDspMdlrDialogs::EditColourMap(VrnMdlrColorMapList &Map, VrnMdlrColorMapList &Samples)
{
    VrnDspColorMapPairStruct pair;
    pair.Map = VrnMdlrToColorMap(Map);
    pair.Samples = VrnMdlrToColorMap(Samples);
    VrnDspWxDlgMapColorClass dialog(Parent, &pair);
    if (dialog.ShowModal() != kVrnDspDialogOk)
        return false;
    VrnMdlrFromColorMap(pair.Map, Map);
    VrnMdlrFromColorMap(pair.Samples, Samples);
    return true;
}

// An empty symbol counts as cancelled. Code receives the code point of the first character, so "A"
// gives 65.
bool VrnDspMdlrDialogs::AskSymbol(int &Code, std::string &Font)
{
    wxString symbol;
    if (!VrnDspAskSymbol(Parent, &symbol, &Font) || symbol.empty())
        return false;
    Code = static_cast<int>(static_cast<wxUniChar>(symbol[0]).GetValue());
    return true;
}
