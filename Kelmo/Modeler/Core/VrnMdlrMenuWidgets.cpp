/*
 * Carries values between plug-ins and the controls of the menu tab. A string id is resolved to a
 * function table row, the row's kind decides which bytes of the raw action value count, and the
 * host is then addressed by the row's numeric id. Both directions go through a zeroed local
 * buffer, so the host gets zeros beyond the bytes a kind uses, and a failed read leaves the
 * plug-in's record as it was.
 */
#include "VrnMdlrMenuWidgets.h"

#include <array>
#include <cstring>

#include "VrnMdlrRegistry.h"
#include "VrnMdlrServices.h"

namespace
{

VrnMdlrMenuHost *InstalledHost = nullptr;

// The row of a menu-tab control, and its kind (0 for a row with an icon).
const VrnMdlrFuncTableStruct *MenuRow(const char *StrId, int &Kind)
{
    // A null id is not looked up. It ends like an unknown one, with a null row and kind 0, so
    // callers need to test only the row.
    const VrnMdlrFuncTableStruct *row = StrId != nullptr ? VrnMdlrGetFuncTableByStrId(StrId) : nullptr;
    Kind = row != nullptr ? VrnMdlrMenuWidgetKindOf(*row) : 0;
    return row;
}

// Relies on the widget kinds being numbered without a gap from checkbox to vector; a new kind has
// to fall within that range to be enabled or disabled.
bool IsWidgetKind(int Kind)
{
    return Kind >= VRN_MDLR_MENU_CHECKBOX && Kind <= VRN_MDLR_MENU_VECTOR;
}

// A record's wide text (UTF-16 units), cut to the plug-ins' length.
void CopyText(const VrnDspActionArgStruct &From, VrnDspActionArgStruct &To)
{
    // One unit longer than what is copied and zeroed, so the text ends even when the source fills
    // all 255 units without a terminator.
    char16_t units[kVrnMdlrMenuTextMax + 1] = {};
    // Reads the full 255 units (510 bytes) however short the text is, so From must be a whole
    // record. If unit 254 is 0xD83D, its partner at 255 was cut off and the test below blanks it.
    std::memcpy(units, From.Value, kVrnMdlrMenuTextMax * sizeof(char16_t));
    // Never end on the first half of a pair.
    if (units[kVrnMdlrMenuTextMax - 1] >= 0xD800 && units[kVrnMdlrMenuTextMax - 1] < 0xDC00)
        units[kVrnMdlrMenuTextMax - 1] = u'\0';
    std::memcpy(To.Value, units, sizeof(units));
}

void SetText(VrnDspActionArgStruct &To, const char16_t *Text)
{
    // The added 1 copies the terminating zero. Nothing is cut here, so Text must fit the record.
    std::memcpy(To.Value, Text, (std::char_traits<char16_t>::length(Text) + 1) * sizeof(char16_t));
}

} // namespace

VrnMdlrMenuHost &VrnMdlrGetMenuHost()
{
    static VrnMdlrMenuHost defaults;
    return InstalledHost != nullptr ? *InstalledHost : defaults;
}

void VrnMdlrSetMenuHost(VrnMdlrMenuHost *Host)
{
    InstalledHost = Host;
}

void VrnMdlrSetModelingFuncMenuValue(VrnMdlrFuncInfoStruct *, const char *StrId,
                                     const VrnDspActionArgStruct *Value)
{
    int kind = 0;
    const VrnMdlrFuncTableStruct *row = MenuRow(StrId, kind);
    if (row == nullptr)
        return;
    VrnDspActionArgStruct buffer{};
    // Stays 0 for a null Value, which therefore clears a checkbox and sets numbers to 0, while
    // texts become question marks.
    int32_t number = 0;
    if (Value != nullptr)
        std::memcpy(&number, Value->Value, sizeof(number));
    switch (kind) {
    case VRN_MDLR_MENU_CHECKBOX:
        // The plug-in's four-byte number becomes a single byte. Testing the whole number matters:
        // 256 has a low byte of 0, yet must count as checked.
        buffer.Value[0] = number != 0 ? 1 : 0;
        break;
    case VRN_MDLR_MENU_RADIOBOX:
    case VRN_MDLR_MENU_INTEGER:
        std::memcpy(buffer.Value, &number, sizeof(number));
        break;
    case VRN_MDLR_MENU_SELECTION:
    case VRN_MDLR_MENU_TEXT:
        if (Value != nullptr)
            CopyText(*Value, buffer);
        else
            SetText(buffer, u"???");
        break;
    case VRN_MDLR_MENU_REAL:
        if (Value != nullptr)
            std::memcpy(buffer.Value, Value->Value, sizeof(double));
        break;
    case VRN_MDLR_MENU_VECTOR:
        if (Value != nullptr)
            std::memcpy(buffer.Value, Value->Value, 3 * sizeof(double));
        break;
    default:
        break;
    }
    VrnMdlrGetMenuHost().SetMenuControlValue(static_cast<int>(row->Id), buffer, kind);
}

bool VrnMdlrGetModelingFuncMenuValue(VrnMdlrFuncInfoStruct *, const char *StrId,
                                     VrnDspActionArgStruct *Value)
{
    int kind = 0;
    const VrnMdlrFuncTableStruct *row = MenuRow(StrId, kind);
    VrnDspActionArgStruct buffer{};
    // The row is tested before its Id is read, and the host fills the local buffer rather than
    // Value, so nothing reaches the plug-in unless the read succeeded.
    if (row == nullptr || Value == nullptr ||
        !VrnMdlrGetMenuHost().GetMenuControlValue(static_cast<int>(row->Id), kind, buffer))
        return false;
    switch (kind) {
    case VRN_MDLR_MENU_CHECKBOX: {
        // The reverse of setting: the one byte is widened to a full int32, so that all four bytes
        // the plug-in reads are defined.
        const int32_t flag = buffer.Value[0] != 0 ? 1 : 0;
        std::memcpy(Value->Value, &flag, sizeof(flag));
        break;
    }
    case VRN_MDLR_MENU_RADIOBOX:
    case VRN_MDLR_MENU_INTEGER:
        std::memcpy(Value->Value, buffer.Value, sizeof(int32_t));
        break;
    case VRN_MDLR_MENU_SELECTION:
    case VRN_MDLR_MENU_TEXT:
        CopyText(buffer, *Value);
        break;
    case VRN_MDLR_MENU_REAL:
        std::memcpy(Value->Value, buffer.Value, sizeof(double));
        break;
    case VRN_MDLR_MENU_VECTOR:
        std::memcpy(Value->Value, buffer.Value, 3 * sizeof(double));
        break;
    default:
        break;
    }
    return true;
}

bool VrnMdlrEnableModelingFuncMenu(VrnMdlrFuncInfoStruct *, const char *StrId, bool Enable)
{
    int kind = 0;
    const VrnMdlrFuncTableStruct *row = MenuRow(StrId, kind);
    if (row == nullptr)
        return false;
    // Only widget kinds are passed on to the host. The true returned afterwards means that the row
    // was found, not that a control changed.
    if (IsWidgetKind(kind))
        VrnMdlrGetMenuHost().EnableMenuControls(static_cast<int>(row->Id), Enable);
    return true;
}

int VrnMdlrPopupMenu(VrnMdlrFuncInfoStruct *, const char *Labels, int X, int Y)
{
    // The host takes a std::string, which must not be built from a null pointer.
    return VrnMdlrGetMenuHost().PopupMenu(Labels != nullptr ? Labels : "", X, Y);
}

void VrnMdlrFillMenuWidgetSlots(VrnMdlrServiceFn *Slots)
{
    VRN_MDLR_PUT_SERVICE(Slots, SetModelingFuncMenuValue, &VrnMdlrSetModelingFuncMenuValue);
    VRN_MDLR_PUT_SERVICE(Slots, GetModelingFuncMenuValue, &VrnMdlrGetModelingFuncMenuValue);
    VRN_MDLR_PUT_SERVICE(Slots, EnableModelingFuncMenu, &VrnMdlrEnableModelingFuncMenu);
    VRN_MDLR_PUT_SERVICE(Slots, PopupMenu, &VrnMdlrPopupMenu);
}
