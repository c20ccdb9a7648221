/*
 * Keeps one borrowed pointer to the offered functions; the getter returns null until one is set.
 */
#include "VrnInterpHostFunctions.h"

namespace
{

VrnInterpHostFunctions *Installed = nullptr;

} // namespace

VrnInterpHostFunctions *VrnInterpGetHostFunctions()
{
    return Installed;
}

void VrnInterpSetHostFunctions(VrnInterpHostFunctions *Functions)
{
    Installed = Functions;
}
