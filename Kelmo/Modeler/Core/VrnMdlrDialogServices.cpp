/*
 * Gives plug-ins modal questions, error messages and colour map helpers. Most questions go to one
 * installed dialog host, with a default host standing in when none is installed; the confirmation
 * and the plain string prompt use the display prompts instead. The typical path turns null texts
 * into empty ones, lets the host work on a local value, and writes to the caller's variable only
 * after the host accepts. Texts handed back are new copies. The colour map helpers convert the
 * plug-in's list to the display's map type and let that do the work.
 */
#include "VrnMdlrDialogServices.h"

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>

#include "VrnDspBindingsPrompts.h"
#include "VrnDspColorMap.h"
#include "VrnDspLog.h"
#include "VrnMdlrPanel.h"
#include "VrnMdlrServices.h"
#include "misc.h"

namespace
{

constexpr const char *kGetStringTitle = "Input";

// Borrowed, not owned: whoever installs a host must keep it alive until another host or null
// replaces it.
VrnMdlrDialogHost *InstalledDialogs = nullptr;

// A std::string must not be built from a null pointer, and plug-ins may pass null for a text.
std::string TextOf(const char *Text)
{
    return Text != nullptr ? Text : "";
}

} // namespace

// Only the three colour components are carried over, in list order; the other fields of an entry
// are dropped.
VrnDspColorMapStruct VrnMdlrToColorMap(const VrnMdlrColorMapList &List)
{
    VrnDspColorMapStruct map;
    for (uint32_t i = 0; i < List.GetNumItems(); i++)
        map.Append(VrnDspRGBColorStruct(List[i].Red, List[i].Green, List[i].Blue));
    return map;
}

// The old entries go first, so the list ends up with exactly the map's colours. The last two
// fields get fixed values, so a list sent through both conversions does not keep its own.
void VrnMdlrFromColorMap(const VrnDspColorMapStruct &Map, VrnMdlrColorMapList &List)
{
    List.DeleteAll(false);
    for (uint32_t i = 0; i < Map.Count(); i++)
        List.Append(VrnMdlrColorEntryStruct{Map[i].Red, Map[i].Green, Map[i].Blue, 0, 1});
}

// Each part gets its own line, and a null part leaves an empty one: "Delete?" with null becomes
// "Delete?\n\n".
bool VrnMdlrGetAsyncInputConfirm(VrnMdlrFuncInfoStruct *, const char *First, const char *Second)
{
    const std::string text = std::string(First != nullptr ? First : "") + "\n" +
                             (Second != nullptr ? Second : "") + "\n";
    return VrnDspAskConfirm(text, false);
}

char *VrnMdlrPopupGetString(VrnMdlrFuncInfoStruct *, const char *Message, const char *Initial)
{
    const std::optional<std::string> entered = VrnDspAskText(
        kGetStringTitle, Message != nullptr ? Message : "", Initial != nullptr ? Initial : "");
    // No answer and an empty answer both come back as an empty string, so the caller cannot tell
    // them apart.
    return VornStrdup(entered.has_value() ? entered->c_str() : "");
}

// The result points to a static buffer of three bytes that the next successful call overwrites.
// Null means no map, or no colour from it for T.
const unsigned char *VrnMdlrGetMapColorRGBFromFloat(VrnMdlrFuncInfoStruct *,
                                                    const VrnMdlrColorMapList *ColorMap, double T)
{
    static unsigned char colour[3];
    if (ColorMap == nullptr)
        return nullptr;
    const std::optional<VrnDspRGB> rgb = VrnMdlrToColorMap(*ColorMap).Eval(T);
    if (!rgb.has_value())
        return nullptr;
    for (int i = 0; i < 3; i++)
        colour[i] = (*rgb)[i];
    return colour;
}

VPObjectStruct *VrnMdlrGetMapColorBarAsPolys(VrnMdlrFuncInfoStruct *,
                                             const VrnMdlrColorMapList *ColorMap, int Count)
{
    // A missing map and an empty one are treated alike: logged, with null as the answer.
    if (ColorMap == nullptr || ColorMap->GetNumItems() == 0) {
        KelmoLogErrPrintf("%s", kVrnDspColorMapEmpty);
        return nullptr;
    }
    return VrnMdlrToColorMap(*ColorMap).ColorBarAsPolys(Count);
}

// Callers can use the result without a null test, since the default host takes over when none is
// installed.
VrnMdlrDialogHost &VrnMdlrGetDialogHost()
{
    static VrnMdlrDialogHost nobody;
    return InstalledDialogs != nullptr ? *InstalledDialogs : nobody;
}

// Null takes the installed host away and brings the default one back.
void VrnMdlrSetDialogHost(VrnMdlrDialogHost *Host)
{
    InstalledDialogs = Host;
}

// True whatever the host does with the text; it does not tell whether the user saw it.
bool VrnMdlrShowErrorDialog(VrnMdlrFuncInfoStruct *, const char *Text)
{
    VrnMdlrGetDialogHost().ShowError(TextOf(Text));
    return true;
}

bool VrnMdlrGetAsyncInputReal(VrnMdlrFuncInfoStruct *, const char *Title, const char *Message,
                              double *Value)
{
    if (Value == nullptr)
        return false;
    // The current value is the host's starting value, so the caller must set it beforehand. The
    // host changes only this copy, which keeps *Value as it was after a cancel.
    double value = *Value;
    if (!VrnMdlrGetDialogHost().AskReal(TextOf(Title), TextOf(Message), value))
        return false;
    *Value = value;
    return true;
}

bool VrnMdlrGetAsyncInputPoint(VrnMdlrFuncInfoStruct *, const char *Title, const char *Message,
                               double *Point)
{
    if (Point == nullptr)
        return false;
    // Point must hold three readable numbers on entry; they are the starting values, and all three
    // are replaced together or not at all.
    double point[3] = {Point[0], Point[1], Point[2]};
    if (!VrnMdlrGetDialogHost().AskPoint(TextOf(Title), TextOf(Message), point))
        return false;
    std::copy(point, point + 3, Point);
    return true;
}

bool VrnMdlrGetAsyncInputEditStr(VrnMdlrFuncInfoStruct *, const char *Title, wchar_t **Text)
{
    if (Text == nullptr)
        return false;
    // A null text starts the editor empty; only a null Text, which leaves no place for the answer,
    // is refused.
    std::wstring text = *Text != nullptr ? *Text : L"";
    if (!VrnMdlrGetDialogHost().EditText(TextOf(Title), text))
        return false;
    // A new copy; the previous text stays the caller's.
    auto *copy = static_cast<wchar_t *>(VornMalloc((text.size() + 1) * sizeof(wchar_t)));
    // The buffer has one element more than the text for the terminator: "abc" takes 4.
    std::wcscpy(copy, text.c_str());
    *Text = copy;
    return true;
}

bool VrnMdlrGetAsyncInputDirName(VrnMdlrFuncInfoStruct *, const char *Message, char **Path)
{
    std::string path;
    // Path is tested first, so no dialog opens when the answer could not be stored. The old *Path
    // is neither read nor freed, and it stays as it was when the host refuses.
    if (Path == nullptr || !VrnMdlrGetDialogHost().AskFolder(TextOf(Message), path))
        return false;
    *Path = VornStrdup(path.c_str());
    return true;
}

bool VrnMdlrGetAsyncInputFileName(VrnMdlrFuncInfoStruct *, const char *Message,
                                  const char *Wildcard, char **Path)
{
    std::string path;
    if (Path == nullptr || !VrnMdlrGetDialogHost().AskFile(TextOf(Message), TextOf(Wildcard), path))
        return false;
    *Path = VornStrdup(path.c_str());
    return true;
}

bool VrnMdlrGetAsyncInputColor(VrnMdlrFuncInfoStruct *FI, unsigned char *Red,
                               unsigned char *Green, unsigned char *Blue, int ParamIndex)
{
    if (Red == nullptr || Green == nullptr || Blue == nullptr)
        return false;
    unsigned char rgb[3] = {*Red, *Green, *Blue};
    if (!VrnMdlrGetDialogHost().AskColour(rgb))
        return false;
    *Red = rgb[0], *Green = rgb[1], *Blue = rgb[2];
    // An index of -1 means that no parameter button goes with the colour. Otherwise the button is
    // repainted, after the caller's three values are set.
    if (ParamIndex != -1)
        VrnMdlrGetDialogHost().ShowParamColour(FI, ParamIndex, rgb);
    return true;
}

bool VrnMdlrGetAsyncInputColorMap(VrnMdlrFuncInfoStruct *, VrnMdlrColorMapList *ColorMap)
{
    if (ColorMap == nullptr)
        return false;
    // The host gets an empty sample list and the caller's own map, not a copy as in the other
    // questions, so what a cancel leaves in the map is up to the host.
    VrnMdlrColorMapList samples;
    return VrnMdlrGetDialogHost().EditColourMap(*ColorMap, samples);
}

// The default way to show the colour: paint the parameter's button on the panel belonging to FI,
// or do nothing if it has none.
void VrnMdlrDialogHost::ShowParamColour(VrnMdlrFuncInfoStruct *FI, int Index,
                                        const unsigned char Rgb[3])
{
    if (VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI))
        panel->PaintParamButton(Index, Rgb[0], Rgb[1], Rgb[2]);
}

bool VrnMdlrGetAsyncInputSymbol(VrnMdlrFuncInfoStruct *, int *Code, char **Font)
{
    int code = 0;
    std::string font;
    // Both places are needed before the host is asked, so code and font are handed back as a pair
    // or not at all.
    if (Code == nullptr || Font == nullptr || !VrnMdlrGetDialogHost().AskSymbol(code, font))
        return false;
    *Code = code;
    *Font = VornStrdup(font.c_str());
    return true;
}

void VrnMdlrFillDialogSlots(VrnMdlrServiceFn *Slots)
{
    VRN_MDLR_PUT_SERVICE(Slots, GetAsyncInputSymbol, &VrnMdlrGetAsyncInputSymbol);
    VRN_MDLR_PUT_SERVICE(Slots, GetAsyncInputFileName, &VrnMdlrGetAsyncInputFileName);
    VRN_MDLR_PUT_SERVICE(Slots, GetAsyncInputColor, &VrnMdlrGetAsyncInputColor);
    VRN_MDLR_PUT_SERVICE(Slots, GetAsyncInputColorMap, &VrnMdlrGetAsyncInputColorMap);
    VRN_MDLR_PUT_SERVICE(Slots, ShowErrorDialog, &VrnMdlrShowErrorDialog);
    VRN_MDLR_PUT_SERVICE(Slots, GetAsyncInputReal, &VrnMdlrGetAsyncInputReal);
    VRN_MDLR_PUT_SERVICE(Slots, GetAsyncInputPoint, &VrnMdlrGetAsyncInputPoint);
    VRN_MDLR_PUT_SERVICE(Slots, GetAsyncInputEditStr, &VrnMdlrGetAsyncInputEditStr);
    VRN_MDLR_PUT_SERVICE(Slots, GetAsyncInputDirName, &VrnMdlrGetAsyncInputDirName);
    VRN_MDLR_PUT_SERVICE(Slots, GetAsyncInputConfirm, &VrnMdlrGetAsyncInputConfirm);
    VRN_MDLR_PUT_SERVICE(Slots, PopupGetString, &VrnMdlrPopupGetString);
    VRN_MDLR_PUT_SERVICE(Slots, GetMapColorRGBFromFloat, &VrnMdlrGetMapColorRGBFromFloat);
    VRN_MDLR_PUT_SERVICE(Slots, GetMapColorBarAsPolys, &VrnMdlrGetMapColorBarAsPolys);
}
