// Extremes and curvature loci solved on the zero solver: still to come, and
// they say so rather than answer wrongly.
#include "mvar.h"

extern "C" {

MvarPtStruct *MvarCalculateExtremePoints(const MvarMVStruct *)
{
    VornNotAvailable("MvarCalculateExtremePoints");
    return nullptr;
}

MvarPtStruct *MvarImplicitCrvExtreme(const CagdSrfStruct *, int, double, double)
{
    VornNotAvailable("MvarImplicitCrvExtreme");
    return nullptr;
}

MvarPtStruct *MvarSrfRadialCurvature(const CagdSrfStruct *, const double[3], double, double)
{
    VornNotAvailable("MvarSrfRadialCurvature");
    return nullptr;
}

} // extern "C"
