// The signature of each service in the program's service table (generated
// from VrnMdlrServiceList.h). The program stores its services under these
// types and the plug-in API library calls them through the same types, so
// both sides agree at compile time. Every service takes the caller's call
// record first (null where the call has none); printf-style requests arrive
// as finished texts.
#ifndef VRN_MDLR_SERVICE_TYPES_H
#define VRN_MDLR_SERVICE_TYPES_H

#include "KelmoMdlrDllListVals.h"
#include "VrnMdlrDefs.h"
#include "VrnMdlrParamValues.h"
#include "VrnMdlrRecords.h"
#include "VrnMdlrServiceSlots.h"

namespace VrnMdlrService
{

#define VRN_MDLR_TYPE_ROW(Name, Return, Failure, Parameters, Arguments) using Name = Return(*) Parameters;
#define VRN_MDLR_OWN_TYPE_ROW(Name, Return, Parameters) using Name = Return(*) Parameters;
VRN_MDLR_SERVICE_LIST(VRN_MDLR_TYPE_ROW, VRN_MDLR_OWN_TYPE_ROW)
#undef VRN_MDLR_TYPE_ROW
#undef VRN_MDLR_OWN_TYPE_ROW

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
