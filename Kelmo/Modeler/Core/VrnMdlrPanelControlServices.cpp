// The services through which a running function narrows, enables and
// sizes its panel's controls. Without a panel they do nothing (false).
#include <cstdint>
#include <string>

#include "VrnMdlrPanel.h"
#include "VrnMdlrServices.h"

namespace
{

// True tells only that a panel was there: EnableParamControl returns nothing, so an index the
// panel refused still gives true.
bool EnableInputParameter(VrnMdlrFuncInfoStruct *FI, bool Enable, int Index, int SubIndex)
{
    VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI);
    if (panel == nullptr)
        return false;
    panel->EnableParamControl(Index, SubIndex, Enable);
    return true;
}

// The unnamed last argument has no effect. False means either that there is no panel or that the
// panel refused the range.
bool SetIntInputDomain(VrnMdlrFuncInfoStruct *FI, int Minimum, int Maximum, int Index, int)
{
    VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI);
    return panel != nullptr && panel->SetIntParamRange(Minimum, Maximum, Index);
}

bool SetRealInputDomain(VrnMdlrFuncInfoStruct *FI, double Minimum, double Maximum, int Index,
                        int SubIndex)
{
    VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI);
    return panel != nullptr && panel->SetParamRange(Minimum, Maximum, Index, SubIndex);
}

void SetListSemanticSize(VrnMdlrFuncInfoStruct *FI, int Index, int Rows, int Columns)
{
    if (VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI))
        panel->SetListPreviewSize(Index, Rows, Columns);
}

void ChangeButtonText(VrnMdlrFuncInfoStruct *FI, int Index, const char *Text)
{
    // A null text becomes an empty label, so the panel is handed a real string. Its refusal is
    // dropped, because the service has no result to report it with.
    if (VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI))
        panel->ChangeButtonText(Index, Text != nullptr ? Text : "");
}

void SetParamButtonColor(VrnMdlrFuncInfoStruct *FI, int Index, int Red, int Green, int Blue)
{
    // Clamped before narrowing: 300 becomes 255 and -5 becomes 0, where a bare cast would wrap
    // them to 44 and 251.
    auto channel = [](int Value) { return static_cast<unsigned char>(Value < 0 ? 0 : Value > 255 ? 255 : Value); };
    if (VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI))
        panel->PaintParamButton(Index, channel(Red), channel(Green), channel(Blue));
}

// A wide text as UTF-8.
std::string Utf8Of(const wchar_t *Text)
{
    // Each wchar_t is taken as one whole code point, and its size decides how many bytes it gets.
    // A null Text gives an empty string.
    std::string text;
    for (; Text != nullptr && *Text != L'\0'; ++Text) {
        const auto code = static_cast<uint32_t>(*Text);
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            // U+00E9 gives the lead byte 0xc0 | 3 = 0xc3 and then 0x80 | 0x29 = 0xa9.
            text += static_cast<char>(0xc0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            // Three bytes carry 4 + 6 + 6 bits: U+20AC becomes 0xe2 0x82 0xac.
            text += static_cast<char>(0xe0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            text += static_cast<char>(0x80 | (code & 0x3f));
        } else {
            text += static_cast<char>(0xf0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            text += static_cast<char>(0x80 | (code & 0x3f));
        }
    }
    return text;
}

void SetListGridParams(VrnMdlrFuncInfoStruct *FI, int Index, int Which, const wchar_t *Titles,
                       int)
{
    VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI);
    // Any other Which is dropped here, before the titles are converted. Null titles reach the
    // panel as an empty list text.
    if (panel != nullptr && (Which == 1 || Which == 2))
        panel->SetListTitles(Index, Which, Utf8Of(Titles));
}

void SetListEntryColor(VrnMdlrFuncInfoStruct *FI, int Index, int Row, int Red, int Green,
                       int Blue)
{
    auto channel = [](int Value) {
        return static_cast<unsigned char>(Value < 0 ? 0 : Value > 255 ? 255 : Value);
    };
    if (VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI))
        panel->SetListRowColour(Index, Row, channel(Red), channel(Green), channel(Blue));
}

void SetListPrintfFormatStr(VrnMdlrFuncInfoStruct *FI, int Index, const char *Format)
{
    // Format goes to the panel as it is, null included, unlike the label and title texts, which
    // are replaced by an empty one.
    if (VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI))
        panel->SetListNumberFormat(Index, Format);
}

void SetListTitle(VrnMdlrFuncInfoStruct *FI, int Index, int Which, int Position,
                  const char *Text)
{
    // The null test is needed because SetListTitle takes a std::string, which must not be built
    // from a null pointer. Which is left for the panel to judge.
    if (VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI))
        panel->SetListTitle(Index, Which, Position, Text != nullptr ? Text : "");
}

} // namespace

// The services above have internal linkage, so the slots filled here are the way other code
// reaches them.
void VrnMdlrFillPanelControlSlots(VrnMdlrServiceFn *Slots)
{
    VRN_MDLR_PUT_SERVICE(Slots, EnableInputParameter, &EnableInputParameter);
    VRN_MDLR_PUT_SERVICE(Slots, SetIntInputDomain, &SetIntInputDomain);
    VRN_MDLR_PUT_SERVICE(Slots, SetRealInputDomain, &SetRealInputDomain);
    VRN_MDLR_PUT_SERVICE(Slots, SetListSemanticSize, &SetListSemanticSize);
    VRN_MDLR_PUT_SERVICE(Slots, ChangeButtonText, &ChangeButtonText);
    VRN_MDLR_PUT_SERVICE(Slots, SetParamButtonColor, &SetParamButtonColor);
    VRN_MDLR_PUT_SERVICE(Slots, SetListGridParams, &SetListGridParams);
    VRN_MDLR_PUT_SERVICE(Slots, SetListEntryColor, &SetListEntryColor);
    VRN_MDLR_PUT_SERVICE(Slots, SetListPrintfFormatStr, &SetListPrintfFormatStr);
    VRN_MDLR_PUT_SERVICE(Slots, SetListTitle, &SetListTitle);
}
