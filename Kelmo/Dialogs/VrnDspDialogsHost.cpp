/*
 * Holds the one installed host pointer and supplies a shared default host for as long as that
 * pointer is null.
 */
#include "VrnDspDialogsHost.h"

namespace
{

VrnDspDialogsHost *&InstalledHost()
{
    static VrnDspDialogsHost *host = nullptr;
    return host;
}

} // namespace

VrnDspDialogsHost &VrnDspGetDialogsHost()
{
    static VrnDspDialogsHost defaults;
    VrnDspDialogsHost *host = InstalledHost();
    return host != nullptr ? *host : defaults;
}

void VrnDspSetDialogsHost(VrnDspDialogsHost *Host)
{
    InstalledHost() = Host;
}
