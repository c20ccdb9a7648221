// A cubic Gregory triangle as the cubic Bezier triangle drawn in its place.
//
// The Gregory patch is the cubic Bezier triangle whose centre control point
// b111 is a rational blend of three interior points, one per edge, that
// depends on where the patch is evaluated. b111 carries the factor u v w, so
// the boundary curves never see it; at the centroid the blend weights are
// equal and b111 is the plain average of the three. The Bezier triangle
// below takes that average as its centre point: it equals the Gregory patch
// exactly on the whole boundary and at the centroid.
#include "trng.h"
#include "common/exception_guard.h"

namespace {

constexpr int kCubicLength = 4;
constexpr int kCubicMeshSize = kCubicLength * (kCubicLength + 1) / 2;
// Rows of the mesh start with a full edge, so the one interior point of a
// cubic triangle is the second point of the second row.
constexpr int kCentreIndex = kCubicLength + 1;
constexpr int kGregoryInterior = kCubicMeshSize; // three points from here on

} // namespace

extern "C" {

TrngTriangSrfStruct *TrngCnvrtGregory2BzrTriSrf(const TrngTriangSrfStruct *TriSrf)
try {
    if (TriSrf == nullptr || TriSrf->GType != TRNG_TRISRF_GREGORY_TYPE ||
        TriSrf->Length != kCubicLength) {
        VornTrngFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    TrngTriangSrfStruct *bezier =
        TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, TriSrf->PType, kCubicLength);
    if (bezier == nullptr)
        return nullptr;
    const int numCoords = CAGD_NUM_OF_PT_COORD(TriSrf->PType);
    for (int k = CAGD_IS_RATIONAL_PT(TriSrf->PType) ? 0 : 1; k <= numCoords; ++k) {
        const double *from = TriSrf->Points[k];
        double *to = bezier->Points[k];
        for (int i = 0; i < kCubicMeshSize; ++i)
            to[i] = from[i];
        // Averaged homogeneously, as the blend of a rational patch is.
        to[kCentreIndex] = (from[kGregoryInterior] + from[kGregoryInterior + 1] +
                            from[kGregoryInterior + 2]) / 3.0;
    }
    bezier->Attr = AttrCopyAttributes(TriSrf->Attr);
    return bezier;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
