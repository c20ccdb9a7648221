// The first steps every modelling function takes, in one call: event 1
// makes its local data (and binds the fields of a class that lists them);
// any other event fetches it back, checks its class and reads the panel's
// values into it.
#ifndef VRN_MDLR_FRAME_DATA_H
#define VRN_MDLR_FRAME_DATA_H

#include <cassert>

#include "KelmoDllExtensions.h"
#include "VrnMdlrKitData.h"

// What a handler goes on with after the panel is read.
enum class VrnMdlrFrame {
    Fetch,     // every event, the panel not read (the handler reads it)
    Read,      // every event (the handler looks at Cancel itself)
    Readable,  // not when the read failed (the handler looks at Cancel itself)
    NotCancel, // not on Cancel (a failed read goes on)
    Acting,    // not when the read failed or the event is Cancel
    Results    // OK and Apply only, and not when the read failed
};

// The function's local data with the panel's values read, or null when
// there is nothing more to do: event 1 (the data is then made), data of
// another class, or an event the mode leaves out.
template <class Data>
Data *VrnMdlrFrameData(VrnMdlrFuncInfoStruct *FI, VrnMdlrFrame Mode = VrnMdlrFrame::Read)
{
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        auto *made = new Data(FI);
        if constexpr (VrnMdlrHasFields<Data>)
            made->BindFields(*made);
        FI->LclData(made);
        return nullptr;
    }
    auto *data = dynamic_cast<Data *>(FI->LclData());
    assert(data != nullptr && "LclData != NULL");
    if (data == nullptr)
        return nullptr;
    if (Mode == VrnMdlrFrame::Fetch)
        return data;
    const bool read = KelmoMdlrDllGetInputParameters(FI) != nullptr;
    switch (Mode) {
    case VrnMdlrFrame::Fetch:
    case VrnMdlrFrame::Read:
        return data;
    case VrnMdlrFrame::Readable:
        return read ? data : nullptr;
    case VrnMdlrFrame::NotCancel:
        return FI->Event != VRN_MDLR_EVENT_CANCEL ? data : nullptr;
    case VrnMdlrFrame::Acting:
        return read && FI->Event != VRN_MDLR_EVENT_CANCEL ? data : nullptr;
    case VrnMdlrFrame::Results:
        return read && (FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_APPLY)
                   ? data
                   : nullptr;
    }
    return nullptr;
}

#endif
