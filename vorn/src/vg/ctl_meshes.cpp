// Control meshes of trivariates and triangular surfaces as polylines.
#include <vector>

#include "vg.h"
#include "vg/poly_build.h"
#include "vg/trisrf_tess.h"
#include "common/exception_guard.h"

namespace {

// The polyline through Count Euclidean points of TV's mesh, From + k * Stride;
// a periodic direction closes back to its first point.
void AppendMeshLine(const TrivTVStruct *TV, int From, int Stride, int Count, bool Periodic,
                    vorn::vg::PolyList &Out)
{
    // The closing point is an extra one: with Count 4 and a periodic direction there are 5 points,
    // and k % Count takes k = 4 back to From.
    const int numPoints = Count + (Periodic ? 1 : 0);
    std::vector<double> xyz(static_cast<size_t>(3 * numPoints));
    for (int k = 0; k < numPoints; ++k)
        CagdCoerceToE3(&xyz[static_cast<size_t>(3 * k)], TV->Points, From + (k % Count) * Stride,
                       TV->PType);
    Out.AppendPolyline(xyz.data(), numPoints);
}

} // namespace

extern "C" {

VPPolygonStruct *TrivTV2CtrlMesh(const TrivTVStruct *TV)
try {
    if (TV == nullptr || TV->ULength < 1 || TV->VLength < 1 || TV->WLength < 1) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    vorn::vg::PolyList out;
    for (; TV != nullptr; TV = TV->Pnext) {
        const int lengths[3] = {TV->ULength, TV->VLength, TV->WLength};
        // Control point (i, j, k) sits at i + j * ULength + k * UVPlane, so each stride is the
        // index step to the next point along that direction.
        const int strides[3] = {1, TV->ULength, TV->UVPlane};
        const bool periodic[3] = {TV->UPeriodic != FALSE, TV->VPeriodic != FALSE,
                                  TV->WPeriodic != FALSE};
        for (int d = 0; d < 3; ++d) {
            // These are the two directions other than d; each pair of indices in them fixes one
            // line along d. For a 2 x 3 x 4 mesh that makes 12 lines in U, 8 in V and 6 in W, 26
            // polylines in all.
            const int a = (d + 1) % 3, b = (d + 2) % 3;
            for (int j = 0; j < lengths[b]; ++j)
                for (int i = 0; i < lengths[a]; ++i)
                    AppendMeshLine(TV, i * strides[a] + j * strides[b], strides[d], lengths[d],
                                   periodic[d], out);
        }
    }
    return out.Release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// All surfaces of the chain go into one list. If one fails, the result is null even when earlier
// ones succeeded; a null chain skips the loop and reports no error here.
VPPolygonStruct *TrngTriSrf2CtrlMesh(const TrngTriangSrfStruct *TriSrf)
try {
    vorn::vg::PolyList out;
    for (; TriSrf != nullptr; TriSrf = TriSrf->Pnext)
        if (!vorn::vg::TriSrfCtlMesh(TriSrf, out))
            return nullptr;
    return out.Release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
