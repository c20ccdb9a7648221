// Lines of fixed or zero Gaussian curvature and curvature by one control
// point: still to come, and they say so.
#include "user.h"

extern "C" {

VPObjectStruct *UserSrfFixedCurvatureLines(const CagdSrfStruct *, double, double, double, double, VornBType)
{
    VornNotAvailable("UserSrfFixedCurvatureLines");
    return nullptr;
}

VPObjectStruct *UserSrfParabolicLines(const CagdSrfStruct *, double, double, double, VornBType, VornBType)
{
    VornNotAvailable("UserSrfParabolicLines");
    return nullptr;
}

VPObjectStruct *UserCrvCrvtrByOneCtlPt(const CagdCrvStruct *, int, double, double, double, double, int)
{
    VornNotAvailable("UserCrvCrvtrByOneCtlPt");
    return nullptr;
}

} // extern "C"
