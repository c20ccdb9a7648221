// Reversal of a surface's directions and the exchange of u and v.
#include "cagd.h"
#include "cagd/srf_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;
namespace tensor = vorn::tensor;

extern "C" {

CagdSrfStruct *CagdSrfReverseDir(const CagdSrfStruct *Srf, CagdSrfDirType Dir)
try {
    if (!CheckSrf(Srf))
        return nullptr;
    const int d = SrfDirIndex(Dir);
    if (d < 0)
        return nullptr;
    tensor::Spline spline;
    // Lines of anything but a B-spline are handled as Bezier, power surfaces included; SplineToSrf
    // converts back to the basis of Srf at the end.
    const CagdGeomType lineKind = CAGD_IS_BSPLINE_SRF(Srf) ? CAGD_CBSPLINE_TYPE : CAGD_CBEZIER_TYPE;
    if (!SrfToSpline(Srf, spline) ||
        !tensor::MapLines(spline, d, lineKind, CagdCrvReverse, spline, VornCagdFatalError))
        return nullptr;
    return SplineToSrf(spline, SrfBasis(Srf));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdSrfReverse(const CagdSrfStruct *Srf)
try {
    // Reversing one direction is enough to flip S_u x S_v, while the surface covers the same
    // points.
    return CagdSrfReverseDir(Srf, CAGD_CONST_U_DIR);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Transposes the control mesh and swaps the two directions, so the result at (u, v) is Srf at (v,
// u). This also flips the sign of S_u x S_v.
CagdSrfStruct *CagdSrfReverse2(const CagdSrfStruct *Srf)
try {
    if (!CheckSrf(Srf))
        return nullptr;
    tensor::Spline spline;
    if (!SrfToSpline(Srf, spline))
        return nullptr;
    tensor::Spline swapped = tensor::Spline::ShapeOf(spline);
    swapped.Dir[0] = spline.Dir[1];
    swapped.Dir[1] = spline.Dir[0];
    // Comes after both directions are set, because the mesh size follows from their lengths.
    swapped.Allocate();
    const int uLen = spline.Dir[0].Length, vLen = spline.Dir[1].Length;
    // Old rows are uLen wide and new ones vLen wide. With uLen 3 and vLen 2, the point i = 2, j =
    // 0 moves from index 2 to index 4.
    for (int c = 0; c < spline.Size(); ++c)
        for (int j = 0; j < vLen; ++j)
            for (int i = 0; i < uLen; ++i)
                swapped.Coords[c][static_cast<size_t>(i * vLen + j)] =
                    spline.Coords[c][static_cast<size_t>(j * uLen + i)];
    return SplineToSrf(swapped, SrfBasis(Srf));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
