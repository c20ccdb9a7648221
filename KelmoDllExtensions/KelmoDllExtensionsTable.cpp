#include "KelmoDllExtensionsTable.h"

#include <cstdio>
#include <string>

#include "KelmoDllExtensions.h"

namespace
{

// Set once by the program before the first plug-in loads; read-only after.
const VrnMdlrServiceFn *ServiceTable = nullptr;

} // namespace

extern "C" void _KelmoMdlrDllExtensionsRegister(bool *Flag1, bool *Flag2,
                                                const VrnMdlrServiceFn *Table)
{
    // The flags are the program's; this library keeps no use for them.
    (void)Flag1;
    (void)Flag2;
    ServiceTable = Table;
}

VrnMdlrServiceFn KelmoDllExtServiceOrReport(VrnMdlrFuncInfoStruct *FI, int Slot,
                                            const char *Function)
{
    if (ServiceTable != nullptr && Slot >= 0 && Slot < kVrnMdlrServiceCount &&
        ServiceTable[Slot] != nullptr)
        return ServiceTable[Slot];
    const std::string message = std::string(Function) + ": service not available\n";
    VrnMdlrServiceFn printSlot = ServiceTable != nullptr ? ServiceTable[kVrnMdlrSlotPrintLine] : nullptr;
    if (printSlot != nullptr && Slot != kVrnMdlrSlotPrintLine)
        VrnMdlrServiceAs<VrnMdlrService::PrintLine>(printSlot)(FI, 2, message.c_str());
    else
        std::fputs(message.c_str(), stderr);
    return nullptr;
}
