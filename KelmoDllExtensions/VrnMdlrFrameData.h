// The first steps every modelling function takes: event 1 makes its local
// data; any other event fetches it back, checks its class and reads the
// panel's values into it.
#ifndef VRN_MDLR_FRAME_DATA_H
#define VRN_MDLR_FRAME_DATA_H

#include <cassert>

#include "KelmoDllExtensions.h"

// The function's local data with the panel's values read, or null when
// there is nothing more to do: event 1 (the data is then made) or data of
// another class.
template <class Data> Data *VrnMdlrFrameData(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        FI->LclData(new Data(FI));
        return nullptr;
    }
    auto *data = dynamic_cast<Data *>(FI->LclData());
    assert(data != nullptr && "LclData != NULL");
    if (data == nullptr)
        return nullptr;
    KelmoMdlrDllGetInputParameters(FI);
    return data;
}

#endif
