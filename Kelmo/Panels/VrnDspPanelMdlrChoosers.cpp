// The panel's Font and Symbol buttons: their dialogs, and the choice written
// into the parameter's text.
#include <wx/fontdata.h>
#include <wx/textctrl.h>

#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspSymbolChooser.h"
#include "VrnDspWxDlgChoosers.h"

namespace
{

// Also handed back as the font when the dialog reports an empty font name.
constexpr const char *kNormalTextFont = "Times New Roman";

// One value for the whole program run, so the next symbol dialog opens with the font used last,
// whichever window asks.
std::string &RememberedSymbolFont()
{
    static std::string font;
    return font;
}

} // namespace

// Symbol and Font are written only when true is returned. The font is remembered as soon as the
// dialog ends with OK, even if no symbol was picked.
bool VrnDspAskSymbol(wxWindow *Parent, wxString *Symbol, std::string *Font)
{
    VrnDspWxDlgSymbolClass dialog("*", RememberedSymbolFont().c_str(), kNormalTextFont, Parent, -1,
                                  "Symbols", wxDefaultPosition, wxSize(400, 400));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    RememberedSymbolFont() = dialog.GetFontName().utf8_string();
    if (dialog.GetSymbol().empty())
        return false;
    *Symbol = dialog.GetSymbol();
    *Font = RememberedSymbolFont().empty() ? kNormalTextFont : RememberedSymbolFont();
    return true;
}

// The text of the parameter whose second control is Button, or null.
static wxTextCtrl *TextOfButton(const std::vector<VrnMdlrPanelParamStruct> &Records,
                                const wxWindow *Button)
{
    // A record pairs its text in slot 0 with its button in slot 1. The checked cast gives null
    // when slot 0 holds another type of control.
    for (const VrnMdlrPanelParamStruct &record : Records)
        if (record.Controls.size() > 1 && record.Controls[1] == Button)
            return dynamic_cast<wxTextCtrl *>(record.Controls[0]);
    return nullptr;
}

void VrnDspPanelMdlrFuncClass::ChooseFont(wxWindow *Source)
{
    wxTextCtrl *text = TextOfButton(ParamRecords, Source);
    if (text == nullptr)
        return;
    VrnDspWxDlgFontClass dialog(this, wxFontData());
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The text event runs the function.
    text->SetValue(dialog.GetFontData().GetChosenFont().GetFaceName());
}

void VrnDspPanelMdlrFuncClass::ChooseSymbol(wxWindow *Source)
{
    wxTextCtrl *text = TextOfButton(ParamRecords, Source);
    wxString symbol;
    std::string font;
    // The text is tested first, so no dialog opens for a button that belongs to no text parameter.
    if (text == nullptr || !VrnDspAskSymbol(this, &symbol, &font))
        return;
    // Inserts at the cursor and keeps the rest of the text, unlike ChooseFont, which replaces it.
    text->WriteText(symbol);
}
