/*
 * Builds the table of service functions that plug-ins call by slot number, and implements the
 * basic ones: registration, messages and function-table lookup. The table is made on first use,
 * from the slots set here and those the other groups fill in, and single slots can be replaced
 * later. Messages that carry a label get it from the caller's row in the registry, found by the
 * function id in its record.
 */
#include "VrnMdlrServices.h"

#include <array>
#include <type_traits>

#include "VrnDspBindingsHost.h"
#include "VrnDspFrameServices.h"
#include "VrnDspLog.h"
#include "VrnMdlrInputServices.h"
#include "VrnMdlrRegistry.h"
#include "VrnMdlrScriptCall.h"

namespace
{

// The table is a local static, so it is built once, on the first call. The fill functions run
// during that build and must not come back here, through VrnMdlrSetService for example, because
// re-entering the initialisation of a local static is undefined.
std::array<VrnMdlrServiceFn, kVrnMdlrServiceCount> &Table()
{
    static std::array<VrnMdlrServiceFn, kVrnMdlrServiceCount> table = [] {
        // The braces set the slots to null, which is how a slot that nothing fills is recognised
        // when served slots are counted.
        std::array<VrnMdlrServiceFn, kVrnMdlrServiceCount> slots{};
        slots[kVrnMdlrSlotRegister] = VrnMdlrServiceSlotOf(&VrnMdlrClass::Register);
        slots[kVrnMdlrSlotPrintLine] = VrnMdlrServiceSlotOf(&VrnMdlrClass::PrintLine);
        slots[kVrnMdlrSlotStatusPrintf] = VrnMdlrServiceSlotOf(&VrnMdlrClass::StatusPrintf);
        slots[kVrnMdlrSlotInterpPrintf] = VrnMdlrServiceSlotOf(&VrnMdlrClass::InterpPrintf);
        slots[kVrnMdlrSlotGetFuncTableByFuncId] =
            VrnMdlrServiceSlotOf(&VrnMdlrClass::GetFuncTableByFuncId);
        slots[kVrnMdlrSlotGetFuncTableByStrId] =
            VrnMdlrServiceSlotOf(&VrnMdlrClass::GetFuncTableByStrId);
        // The fill functions get a bare pointer without a length, so the slot numbers they write
        // must stay below kVrnMdlrServiceCount.
        VrnMdlrFillMessageSlots(slots.data());
        VrnMdlrFillResultSlots(slots.data());
        VrnMdlrFillParamSlots(slots.data());
        VrnMdlrFillThreadSlots(slots.data());
        VrnMdlrFillSceneObjectSlots(slots.data());
        VrnMdlrFillSceneQuerySlots(slots.data());
        VrnMdlrFillViewSlots(slots.data());
        VrnMdlrFillDialogSlots(slots.data());
        VrnMdlrFillFunctionControlSlots(slots.data());
        VrnMdlrFillCameraSlots(slots.data());
        VrnMdlrFillMenuWidgetSlots(slots.data());
        VrnMdlrFillPanelControlSlots(slots.data());
        VrnMdlrFillPanelStateSlots(slots.data());
        VrnMdlrFillTextureSlots(slots.data());
        VrnMdlrFillInputServices(slots.data());
        return slots;
    }();
    return table;
}

// The services are stored under the types the API library calls them with.
static_assert(std::is_same_v<decltype(&VrnMdlrClass::Register), VrnMdlrService::Register>);
static_assert(std::is_same_v<decltype(&VrnMdlrClass::PrintLine), VrnMdlrService::PrintLine>);
static_assert(std::is_same_v<decltype(&VrnMdlrClass::StatusPrintf), VrnMdlrService::StatusPrintf>);
static_assert(std::is_same_v<decltype(&VrnMdlrClass::InterpPrintf), VrnMdlrService::InterpPrintf>);
static_assert(std::is_same_v<decltype(&VrnMdlrClass::GetFuncTableByFuncId),
                             VrnMdlrService::GetFuncTableByFuncId>);
static_assert(std::is_same_v<decltype(&VrnMdlrClass::GetFuncTableByStrId),
                             VrnMdlrService::GetFuncTableByStrId>);

} // namespace

// The pointer stays good for the life of the table, and services replaced later are seen through
// it.
const VrnMdlrServiceFn *VrnMdlrServiceTable()
{
    return Table().data();
}

void VrnMdlrSetService(int Slot, VrnMdlrServiceFn Service)
{
    // A slot number out of range is ignored. Storing null makes the slot count as not served.
    if (Slot >= 0 && Slot < kVrnMdlrServiceCount)
        Table()[static_cast<size_t>(Slot)] = Service;
}

int VrnMdlrServedSlotCount()
{
    int served = 0;
    for (VrnMdlrServiceFn slot : Table())
        served += slot != nullptr ? 1 : 0;
    return served;
}

// The result is null for a null record, an id without a row, or a row without a label; callers
// then leave the "[label]: " prefix out.
const char *VrnMdlrClass::CallerLabel(const VrnMdlrFuncInfoStruct *FI)
{
    if (FI == nullptr)
        return nullptr;
    const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableById(FI->FuncId);
    return row != nullptr && row->MenuLabel != nullptr ? row->MenuLabel : nullptr;
}

std::string VrnMdlrClass::CallerLabelledStatus(const VrnMdlrFuncInfoStruct *FI, int Field,
                                               const char *Text)
{
    std::string text = Text != nullptr ? Text : "";
    // The reason is noted before the label is added, so a script line reports the function's bare
    // words.
    VrnMdlrNoteScriptCallStatus(text.c_str());
    if (const char *label = CallerLabel(FI)) {
        text = "[" + std::string(label) + "]: " + text;
        for (char &c : text) {
            // Through signed char, bytes from 128 up turn negative and fail the first test: 0xC3
            // becomes -61. Each such byte, like each control character, is replaced by one space,
            // so a two-byte UTF-8 letter shows as two spaces. A text without a label is left as it
            // is.
            const int code = static_cast<signed char>(c);
            if (code < 32 || code > 127)
                c = ' ';
        }
    }
    VrnDspGetBindingsFrame().SetStatusText(text, Field);
    return text;
}

bool VrnMdlrClass::Register(VrnMdlrFuncInfoStruct *, VrnMdlrFuncTableStruct *FuncTable,
                            int NumFuncs, const char *GroupName, const char *const *GroupIcon,
                            int Version)
{
    return VrnMdlrRegistry().Register(FuncTable, NumFuncs, GroupName, GroupIcon, Version);
}

void VrnMdlrClass::PrintLine(VrnMdlrFuncInfoStruct *FI, int Level, const char *Text)
{
    std::string text = Text != nullptr ? Text : "";
    if (const char *label = CallerLabel(FI))
        text = "[" + std::string(label) + "]: " + text;
    // Without frame services the line goes to the error log and its level is dropped. The "%s"
    // there keeps percent signs in the text from being read as formats.
    if (VrnDspGetFrameServices() != nullptr)
        KelmoLogPrintMsg(text.c_str(), Level);
    else
        KelmoLogErrPrintf("%s", text.c_str());
}

void VrnMdlrClass::StatusPrintf(VrnMdlrFuncInfoStruct *FI, int Field, const char *Text)
{
    CallerLabelledStatus(FI, Field, Text);
}

void VrnMdlrClass::InterpPrintf(VrnMdlrFuncInfoStruct *, int Kind, const char *Text)
{
    // Kinds other than 4 and 5 count as information. The text goes out without the caller's label,
    // unlike PrintLine and StatusPrintf.
    const KelmoLogLevel level = Kind == 4   ? kKelmoLogInterpWarning
                                : Kind == 5 ? kKelmoLogInterpError
                                            : kKelmoLogInterpInfo;
    KelmoLogPrintMsg(Text, level);
}

VrnMdlrFuncTableStruct *VrnMdlrClass::GetFuncTableByFuncId(VrnMdlrFuncInfoStruct *, int FuncId)
{
    return VrnMdlrGetFuncTableById(FuncId);
}

VrnMdlrFuncTableStruct *VrnMdlrClass::GetFuncTableByStrId(VrnMdlrFuncInfoStruct *,
                                                          const char *StrId)
{
    return VrnMdlrGetFuncTableByStrId(StrId);
}
