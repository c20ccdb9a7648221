// The signature of each service in the program's service table. The program
// stores its services under these types and the plug-in API library calls
// them through the same types, so both sides agree at compile time. Every
// service takes the caller's call record first (null where the call has
// none); printf-style requests arrive as finished texts.
#ifndef VRN_MDLR_SERVICE_TYPES_H
#define VRN_MDLR_SERVICE_TYPES_H

#include "VrnMdlrDefs.h"
#include "VrnMdlrServiceSlots.h"

namespace VrnMdlrService
{

using Register = bool (*)(VrnMdlrFuncInfoStruct *FI, VrnMdlrFuncTableStruct *FuncTable,
                          int NumFuncs, const char *GroupName, const char *const *GroupIcon,
                          int Version);
using PrintLine = void (*)(VrnMdlrFuncInfoStruct *FI, int Level, const char *Text);
using StatusPrintf = void (*)(VrnMdlrFuncInfoStruct *FI, int Field, const char *Text);
using InterpPrintf = void (*)(VrnMdlrFuncInfoStruct *FI, int Kind, const char *Text);
using SetInputParameters = bool (*)(VrnMdlrFuncInfoStruct *FI);
using GetFuncTableByFuncId = VrnMdlrFuncTableStruct *(*)(VrnMdlrFuncInfoStruct *FI, int FuncId);
using GetFuncTableByStrId = VrnMdlrFuncTableStruct *(*)(VrnMdlrFuncInfoStruct *FI,
                                                        const char *StrId);

} // namespace VrnMdlrService

// The slot's service as its own type (no check that the slot holds one).
template <typename Service>
Service VrnMdlrServiceAs(VrnMdlrServiceFn Slot)
{
    return reinterpret_cast<Service>(Slot);
}
// A service stored in a slot.
template <typename Service>
VrnMdlrServiceFn VrnMdlrServiceSlotOf(Service Function)
{
    return reinterpret_cast<VrnMdlrServiceFn>(Function);
}

#endif
