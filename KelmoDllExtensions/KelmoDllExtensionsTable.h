// Inside the library: the program's service table and the way a KelmoMdlrDll
// function reaches its slot.
#ifndef KELMO_DLL_EXTENSIONS_TABLE_H
#define KELMO_DLL_EXTENSIONS_TABLE_H

#include <type_traits>

#include "VrnMdlrServiceTypes.h"

// The slot's service, or null after reporting "<Function>: service not
// available" (through the program's message service when it has one, else
// on standard error).
VrnMdlrServiceFn KelmoDllExtServiceOrReport(VrnMdlrFuncInfoStruct *FI, int Slot,
                                            const char *Function);

template <typename Service>
Service KelmoDllExtService(VrnMdlrFuncInfoStruct *FI, int Slot, const char *Function)
{
    return VrnMdlrServiceAs<Service>(KelmoDllExtServiceOrReport(FI, Slot, Function));
}

// What a KelmoMdlrDll function gives when its slot is empty: nothing for
// void, the row's failure value, or a value-initialised result.
template <typename Return, typename... Failure>
Return KelmoDllExtFailure(Failure... Value)
{
    if constexpr (std::is_void_v<Return>)
        return;
    else if constexpr (sizeof...(Failure) == 0)
        return Return{};
    else
        return Return(Value...);
}

#endif
