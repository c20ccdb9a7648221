// Lines of zero Gaussian curvature, traced by the zero solver. Lines of a
// fixed principal curvature are in fixed_curvature_lines.cpp.
#include "symb.h"
#include "user.h"
#include "uv_polylines.h"
#include "common/exception_guard.h"

extern "C" {

// Parabolic lines: the Gaussian curvature vanishes where its numerator does
// (the normal's length only scales it), traced by the curve solver; they
// also split the surface into its elliptic and hyperbolic regions.
VPObjectStruct *UserSrfParabolicLines(const CagdSrfStruct *Srf, double Step, double SubdivTol, double NumericTol,
                                      VornBType Euclidean, VornBType DecompSrfs)
try {
    if (Srf == nullptr || CAGD_NUM_OF_PT_COORD(Srf->PType) != 3) {
        VornFatalError("UserSrfParabolicLines: a surface in three dimensions is expected\n");
        return nullptr;
    }
    CagdSrfStruct *numer = SymbSrfGaussCurvature(Srf, TRUE);
    if (numer == nullptr)
        return nullptr;
    MvarPolylineStruct *curves = vorn::user::ZeroCurvesOf(numer, Step, SubdivTol, NumericTol);
    CagdSrfFree(numer);
    if (DecompSrfs)
        return vorn::user::RegionsOfUVCurves(Srf, curves);
    return vorn::user::UVPolylinesAsObject(Srf, curves, Euclidean != FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
