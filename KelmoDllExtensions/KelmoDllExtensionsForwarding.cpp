// The KelmoMdlrDll functions that pass their arguments on unchanged, one per
// X row of the service list: each reaches its slot of the program's service
// table, or reports that the program does not serve it and gives its
// failure value.
#include "KelmoDllExtensions.h"
#include "KelmoDllExtensionsTable.h"

#define VRN_MDLR_FORWARD_ROW(Name, Return, Failure, Parameters, Arguments)                          \
    Return KelmoMdlrDll##Name Parameters                                                           \
    {                                                                                              \
        auto service = KelmoDllExtService<VrnMdlrService::Name>(FI, kVrnMdlrSlot##Name,            \
                                                                "KelmoMdlrDll" #Name);             \
        if (service == nullptr)                                                                    \
            return KelmoDllExtFailure<Return>(Failure);                                            \
        return service Arguments;                                                                  \
    }
#define VRN_MDLR_SKIP_ROW(Name, Return, Parameters)
VRN_MDLR_SERVICE_LIST(VRN_MDLR_FORWARD_ROW, VRN_MDLR_SKIP_ROW)
