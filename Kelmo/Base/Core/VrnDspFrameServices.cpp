/*
 * Holds one unowned pointer to the frame services, null until one is installed.
 */
#include "VrnDspFrameServices.h"

namespace
{

VrnDspFrameServices *InstalledServices = nullptr;

} // namespace

VrnDspFrameServices *VrnDspGetFrameServices()
{
    return InstalledServices;
}

void VrnDspSetFrameServices(VrnDspFrameServices *Services)
{
    InstalledServices = Services;
}
