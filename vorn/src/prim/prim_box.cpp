// Boxes and parallelepipeds: six flat faces whatever the resolution.
#include <cmath>

#include "prim/prim_ff_util.h"
#include "prim/prim_mesh.h"
#include "common/exception_guard.h"

namespace
{

// Relative to the product of the edge lengths, a smaller volume is none.
constexpr double kRelMinVolume = 1e-12;

VPObjectStruct *GenParallelepiped(const char *FuncName, const double Pt[3], const double A[3],
                                  const double B[3], const double C[3])
{
    // In freeform mode the edges go straight to the surface builder; the volume test below applies
    // to polygonal output only.
    if (!vorn::prim::PolygonalPrimitives())
        return vorn::prim::FreeformPrimitive(
            FuncName, vorn::prim::ff::ParallelepipedSrf(FuncName, Pt, A, B, C));
    double bc[3];
    GMVecCrossProd(bc, B, C);
    // The absolute triple product, so left-handed edge triples count as well.
    const double volume = std::fabs(GMVecDotProd(A, bc));
    // The limit scales with the edges, so a tiny cube of side 0.001 passes (1e-9 against 1e-21)
    // while nearly coplanar edges fail. A zero edge gives 0 > 0 and is refused, and the negation
    // catches NaN.
    if (!(volume > kRelMinVolume * GMVecLength(A) * GMVecLength(B) * GMVecLength(C)) ||
        !std::isfinite(volume)) {
        VornFatalErrorPrintf("%s: the edges span no volume\n", FuncName);
        return nullptr;
    }
    vorn::prim::FaceBuilder faces;
    vorn::prim::AddParallelepiped(faces, Pt, A, B, C);
    return faces.TakeObject(FuncName);
}

} // namespace

extern "C" {

VPObjectStruct *PrimGenBOXObject(const VornVecType Pt, double WidthX, double WidthY, double WidthZ)
try {
    // Each width becomes an edge vector along its own axis, so a negative width points that edge
    // the other way.
    const double a[3] = {WidthX, 0.0, 0.0}, b[3] = {0.0, WidthY, 0.0}, c[3] = {0.0, 0.0, WidthZ};
    return GenParallelepiped("PrimGenBOXObject", Pt, a, b, c);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *PrimGenGBOXObject(const VornVecType Pt, const VornVecType Dir1,
                                  const VornVecType Dir2, const VornVecType Dir3)
try {
    return GenParallelepiped("PrimGenGBOXObject", Pt, Dir1, Dir2, Dir3);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
