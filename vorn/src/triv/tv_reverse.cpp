// Reversing one direction of a trivariate, and exchanging two.
#include <utility>

#include "triv.h"
#include "triv/tv_util.h"
#include "common/exception_guard.h"

using namespace vorn::triv;
namespace tensor = vorn::tensor;

extern "C" {

// Builds a new trivariate from an operand's control mesh, either with one direction run backwards
// or with two directions exchanged. Both entry points check the operand, turn directions into
// indices, work on the tensor form and convert back in the operand's basis. Reversal goes line by
// line through the curve reversal, while the exchange copies the control points itself.
TrivTVStruct *TrivTVReverseDir(const TrivTVStruct *TV, CagdSrfDirType Dir)
try {
    if (!CheckTV(TV))
        return nullptr;
    const int d = TVDirIndex(Dir);
    if (d < 0)
        return nullptr;
    tensor::Spline spline, reversed;
    const CagdGeomType lineKind =
        TV->GType == TRIV_TVBSPLINE_TYPE ? CAGD_CBSPLINE_TYPE : CAGD_CBEZIER_TYPE;
    if (!TVToSpline(TV, spline) ||
        !tensor::MapLines(spline, d, lineKind, CagdCrvReverse, reversed, VornTrivFatalError))
        return nullptr;
    return SplineToTV(reversed, TVBasis(TV));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *TrivTVReverse2Dirs(const TrivTVStruct *TV, CagdSrfDirType Dir1,
                                 CagdSrfDirType Dir2)
try {
    if (!CheckTV(TV))
        return nullptr;
    const int a = TVDirIndex(Dir1), b = TVDirIndex(Dir2);
    if (a < 0 || b < 0)
        return nullptr;
    if (a == b) {
        VornTrivFatalError(CAGD_ERR_DIR_NOT_VALID);
        return nullptr;
    }
    tensor::Spline in;
    if (!TVToSpline(TV, in))
        return nullptr;
    tensor::Spline out = tensor::Spline::ShapeOf(in);
    // The directions are exchanged before Allocate, so that the storage is made for the new
    // lengths.
    std::swap(out.Dir[a], out.Dir[b]);
    out.Allocate();
    const int lengths[3] = {in.Dir[0].Length, in.Dir[1].Length, in.Dir[2].Length};
    int idx[3];
    for (idx[2] = 0; idx[2] < lengths[2]; ++idx[2])
        for (idx[1] = 0; idx[1] < lengths[1]; ++idx[1])
            for (idx[0] = 0; idx[0] < lengths[0]; ++idx[0]) {
                int swapped[3] = {idx[0], idx[1], idx[2]};
                std::swap(swapped[a], swapped[b]);
                const int src = idx[0] + lengths[0] * (idx[1] + lengths[1] * idx[2]);
                // With lengths 2, 3 and 4 and u and v exchanged, the point (1, 0, 0) leaves index
                // 1 and lands at (0, 1, 0), which is index 0 + 3 * 1 = 3.
                const int dst =
                    swapped[0] + out.Dir[0].Length * (swapped[1] + out.Dir[1].Length * swapped[2]);
                for (int c = 0; c < in.Size(); ++c)
                    out.Coords[c][static_cast<size_t>(dst)] = in.Coords[c][static_cast<size_t>(src)];
            }
    return SplineToTV(out, TVBasis(TV));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
