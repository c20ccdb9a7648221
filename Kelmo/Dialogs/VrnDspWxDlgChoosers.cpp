/*
 * Gives four toolkit choosers a scripted way to answer beside the interactive one. Each ShowModal
 * asks VrnDspTestMode first: outside test mode the toolkit's own dialog runs, and in test mode
 * VrnDspAnswerToolkitDialog gets a callback that reads the answer and returns false to refuse it.
 * An accepted answer goes into the dialog's own data, so callers use the same getters in both
 * modes; the folder chooser keeps it in TestChoice instead.
 */
#include "VrnDspWxDlgChoosers.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>

#include "VrnDspTestMode.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspWxDlg.h"

VrnDspWxDlgColorClass::VrnDspWxDlgColorClass(wxWindow *Parent, wxColourData *Data)
    : wxColourDialog(Parent, Data)
{
}

int VrnDspWxDlgColorClass::ShowModal()
{
    if (!VrnDspTestMode::IsOn())
        return wxColourDialog::ShowModal();
    // The text splits at commas and spaces and empty tokens are skipped, so "255, 128,0" gives
    // 255, 128 and 0. Fewer than three numbers, or one outside 0 to 255, refuse the answer before
    // the colour is touched; tokens after the third are ignored.
    return VrnDspAnswerToolkitDialog(*this, wxString(), [this](const wxString &Text) {
        wxStringTokenizer parts(Text, ", ", wxTOKEN_STRTOK);
        long rgb[3] = {0, 0, 0};
        for (long &channel : rgb)
            if (!parts.HasMoreTokens() || !parts.GetNextToken().ToLong(&channel) || channel < 0 ||
                channel > 255)
                return false;
        GetColourData().SetColour(wxColour(rgb[0], rgb[1], rgb[2]));
        return true;
    });
}

VrnDspWxDlgDirClass::VrnDspWxDlgDirClass(wxWindow *Parent, const char *Message,
                                         const char *DefaultPath)
    : wxDirDialog(Parent, VrnDspUtf8ToWx(Message ? Message : ""),
                  VrnDspUtf8ToWx(DefaultPath ? DefaultPath : ""),
                  wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST, wxDefaultPosition, wxDefaultSize,
                  "wxDirCtrl")
{
    Centre(wxBOTH);
}

int VrnDspWxDlgDirClass::ShowModal()
{
    if (!VrnDspTestMode::IsOn())
        return wxDirDialog::ShowModal();
    return VrnDspAnswerToolkitDialog(*this, GetMessage(), [this](const wxString &Text) {
        if (!wxFileName::DirExists(Text))
            return false;
        TestChoice = Text;
        return true;
    });
}

wxString VrnDspWxDlgDirClass::GetPath() const
{
    // An accepted test answer wins over the toolkit's path; with none, as in interactive use, the
    // toolkit's path is returned.
    return TestChoice ? *TestChoice : wxDirDialog::GetPath();
}

VrnDspWxDlgSymbolClass::VrnDspWxDlgSymbolClass(const wxString &Symbol, const char *FontName,
                                               const char *NormalTextFont, wxWindow *Parent,
                                               int UnusedId, const char *Caption,
                                               const wxPoint &UnusedPosition, const wxSize &Size)
    : wxSymbolPickerDialog(Symbol, VrnDspUtf8ToWx(FontName ? FontName : ""),
                           VrnDspUtf8ToWx(NormalTextFont ? NormalTextFont : ""), Parent, wxID_ANY,
                           VrnDspUtf8ToWx(Caption ? Caption : ""), wxDefaultPosition, Size,
                           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    (void)UnusedId;
    (void)UnusedPosition;
    Centre(wxBOTH);
}

int VrnDspWxDlgSymbolClass::ShowModal()
{
    if (!VrnDspTestMode::IsOn())
        return wxSymbolPickerDialog::ShowModal();
    return VrnDspAnswerToolkitDialog(*this, GetSymbol(), [this](const wxString &Text) {
        if (Text.empty())
            return false;
        // Only the first character counts, so "abc" selects "a".
        SetSymbol(Text.Left(1));
        return true;
    });
}

VrnDspWxDlgFontClass::VrnDspWxDlgFontClass(wxWindow *Parent, const wxFontData &Data)
    : wxFontDialog(Parent, Data)
{
}

int VrnDspWxDlgFontClass::ShowModal()
{
    if (!VrnDspTestMode::IsOn())
        return wxFontDialog::ShowModal();
    return VrnDspAnswerToolkitDialog(*this, wxString(), [this](const wxString &Text) {
        if (Text.empty())
            return false;
        // The answer gives the face name alone; the size is fixed at 10 points.
        GetFontData().SetChosenFont(wxFont(wxFontInfo(10).FaceName(Text)));
        return true;
    });
}
