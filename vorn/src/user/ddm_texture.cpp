// Displacement textures tiled over surfaces and polygons: still to come, and
// they say so.
#include "trim.h"
#include "user.h"

extern "C" {

VPObjectStruct *UserDDMPolysOverSrf(const CagdSrfStruct *, const VPObjectStruct *, double, double, VornBType, int)
{
    VornNotAvailable("UserDDMPolysOverSrf");
    return nullptr;
}

VPObjectStruct *UserDDMPolysOverTrimmedSrf(const TrimSrfStruct *, const VPObjectStruct *, double, double,
                                           VornBType, int)
{
    VornNotAvailable("UserDDMPolysOverTrimmedSrf");
    return nullptr;
}

VPObjectStruct *UserDDMPolysOverPolys(const VPObjectStruct *, const VPObjectStruct *, double, double, VornBType)
{
    VornNotAvailable("UserDDMPolysOverPolys");
    return nullptr;
}

} // extern "C"
