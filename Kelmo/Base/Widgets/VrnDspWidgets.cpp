/*
 * Holds small helpers shared by the widgets: text conversion to UTF-8, a box sizer with a red
 * label, and colour and font setters for text-based windows. The setters reach the toolkit through
 * Window and do nothing when it returns null.
 */
#include "VrnDspWidgets.h"

#include <wx/font.h>
#include <wx/statbox.h>
#include <wx/strconv.h>
#include <wx/window.h>

const wxString &VrnDspBlankLabel()
{
    static const wxString label(kVrnDspBlankPlaceholder);
    return label;
}

std::string VrnDspWxStr2Char(const wxString &Text)
{
    if (Text.empty())
        return std::string();
    // Surrogates and values past U+10FFFF are no characters; the converter
    // would write them out as bytes that are not UTF-8.
    for (wxUniChar character : Text) {
        const wxUint32 code = character.GetValue();
        if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return std::string();
    }
    // The explicit lengths keep null characters inside the text. A failed conversion gives an
    // empty string, never a partial one, so callers cannot tell it from empty input.
    wxMBConvStrictUTF8 converter;
    size_t length = 0;
    const wxCharBuffer buffer = converter.cWC2MB(Text.wc_str(), Text.length(), &length);
    if (buffer.data() == nullptr || length == wxCONV_FAILED)
        return std::string();
    return std::string(buffer.data(), length);
}

VrnDspColoredStaticBoxSizer::VrnDspColoredStaticBoxSizer(int Orientation, wxWindow *Parent,
                                                         const wxString &Label)
    : wxStaticBoxSizer(Orientation, Parent, Label)
{
    // The "own" colour is not inherited by the box's child windows.
    GetStaticBox()->SetOwnForegroundColour(wxColour(200, 0, 0));
}

VrnDspWxTextBasedWindowClass::~VrnDspWxTextBasedWindowClass() = default;

wxWindow *VrnDspWxTextBasedWindowClass::Window()
{
    // Finds the window part of the same object at run time; null when there is none.
    return dynamic_cast<wxWindow *>(this);
}

// Rgb must point to three readable bytes.
void VrnDspWxTextBasedWindowClass::SetBackgroundColour(const unsigned char *Rgb)
{
    if (wxWindow *window = Window())
        window->SetBackgroundColour(wxColour(Rgb[0], Rgb[1], Rgb[2], 255));
}

void VrnDspWxTextBasedWindowClass::SetFontSize(int PointSize)
{
    // Replaces the whole font, so an earlier bold or italic is lost.
    if (wxWindow *window = Window())
        window->SetFont(wxFont(PointSize, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                               wxFONTWEIGHT_NORMAL));
}

void VrnDspWxTextBasedWindowClass::SetTextColour(const unsigned char *Rgb)
{
    if (wxWindow *window = Window())
        window->SetForegroundColour(wxColour(Rgb[0], Rgb[1], Rgb[2], 255));
}
