// The colour, directory, symbol and font choosers: the toolkit's own dialogs,
// built the program's way and answering from the test-mode queue in tests
// (a typed answer is the chosen value: "red,green,blue", a folder path, a
// symbol, a font's face name).
#ifndef VRN_DSP_WX_DLG_CHOOSERS_H
#define VRN_DSP_WX_DLG_CHOOSERS_H

#include <optional>

#include <wx/colordlg.h>
#include <wx/dirdlg.h>
#include <wx/fontdlg.h>
#include <wx/richtext/richtextsymboldlg.h>

class VrnDspWxDlgColorClass : public wxColourDialog
{
  public:
    // Data null: the toolkit's defaults.
    VrnDspWxDlgColorClass(wxWindow *Parent, wxColourData *Data);
    int ShowModal() override;
};

class VrnDspWxDlgDirClass : public wxDirDialog
{
  public:
    // Only a folder that exists can be chosen. Centred on the screen.
    VrnDspWxDlgDirClass(wxWindow *Parent, const char *Message, const char *DefaultPath);
    int ShowModal() override;
    wxString GetPath() const override;

  private:
    std::optional<wxString> TestChoice;
};

class VrnDspWxDlgSymbolClass : public wxSymbolPickerDialog
{
  public:
    // The identifier and position are not used. Resizable, centred.
    VrnDspWxDlgSymbolClass(const wxString &Symbol, const char *FontName,
                           const char *NormalTextFont, wxWindow *Parent, int UnusedId,
                           const char *Caption, const wxPoint &UnusedPosition, const wxSize &Size);
    int ShowModal() override;
};

class VrnDspWxDlgFontClass : public wxFontDialog
{
  public:
    VrnDspWxDlgFontClass(wxWindow *Parent, const wxFontData &Data);
    int ShowModal() override;
};

#endif
