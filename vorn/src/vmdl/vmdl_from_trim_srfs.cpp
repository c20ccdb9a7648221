// Volumetric models from trimmed surfaces (revolved, ruled, swept): still to
// come, and they say so.
#include "vmdl.h"

extern "C" {

VMdlVModelStruct *VMdlOfRevAxisTrimSrf(const TrimSrfStruct *, const double[3], const double[3], double, double,
                                       VornBType)
{
    VornNotAvailable("VMdlOfRevAxisTrimSrf");
    return nullptr;
}

VMdlVModelStruct *VMdlRuledTrimSrf(const TrimSrfStruct *, const CagdSrfStruct *, int, int)
{
    VornNotAvailable("VMdlRuledTrimSrf");
    return nullptr;
}

VMdlVModelStruct *VMdlSweepTrimSrf(const TrimSrfStruct *, const CagdCrvStruct *, const CagdCrvStruct *, double,
                                   const void *, int)
{
    VornNotAvailable("VMdlSweepTrimSrf");
    return nullptr;
}

} // extern "C"
