// Curves out of surfaces: iso-parametric curves, rows and columns of the
// control mesh, and the four boundary curves.
#include <algorithm>
#include <memory>

#include "cagd.h"
#include "cagd/srf_util.h"
#include "common/tensor_eval.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;
namespace tensor = vorn::tensor;

namespace
{

// The list call also suits a single curve, which is a list of one.
struct CrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFreeList(Crv); }
};
using CrvPtr = std::unique_ptr<CagdCrvStruct, CrvDeleter>;

// A curve of the surface's kind with the structure of direction Along (its
// knots and end condition), points not set.
CagdCrvStruct *NewCurveAlong(const CagdSrfStruct *Srf, int Along)
{
    // A curve along u has one control point per mesh column, and a curve along v one per mesh row.
    const int length = Along == 0 ? Srf->ULength : Srf->VLength;
    CagdCrvStruct *crv = nullptr;
    switch (Srf->GType) {
    case CAGD_SBEZIER_TYPE:
        crv = BzrCrvNew(length, Srf->PType);
        break;
    case CAGD_SPOWER_TYPE:
        crv = PwrCrvNew(length, Srf->PType);
        break;
    // All types other than Bezier and power basis are treated as B-splines, the one kind here that
    // has an order, knots and a periodic flag of its own.
    default: {
        const int order = Along == 0 ? Srf->UOrder : Srf->VOrder;
        const VornBType periodic = Along == 0 ? Srf->UPeriodic : Srf->VPeriodic;
        crv = BspPeriodicCrvNew(length, order, periodic, Srf->PType);
        if (crv != nullptr) {
            const double *kv = Along == 0 ? Srf->UKnotVector : Srf->VKnotVector;
            // The number of knots is asked of the new curve, which already knows its length, order
            // and periodicity, so wrapped knots are copied as well.
            std::copy(kv, kv + CAGD_CRV_KV_LEN(crv), crv->KnotVector);
        }
        break;
    }
    }
    if (crv == nullptr)
        VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
    return crv;
}

// The weight of a rational point is at index 0 and must be processed along with the coordinates; a
// nonrational point starts at 1.
inline int FirstCoord(CagdPointType PType)
{
    return CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
}

} // namespace

extern "C" {

// Holding one parameter fixed turns the basis functions of that direction into plain numbers, and
// the mesh collapses into the control points of a curve. The curve is exact, and weights are
// blended like coordinates, so rational surfaces need no separate case.
CagdCrvStruct *CagdCrvFromSrf(const CagdSrfStruct *Srf, double t, CagdSrfDirType Dir)
try {
    if (!CheckSrf(Srf))
        return nullptr;
    const int fixed = SrfDirIndex(Dir);
    if (fixed < 0 || !ClampSrfParam(Srf, fixed, t))
        return nullptr;
    // Fixing u (0) leaves a curve along v (1), and the reverse.
    const int along = 1 - fixed;
    const tensor::DirKind kind = CAGD_IS_BSPLINE_SRF(Srf)  ? tensor::DirKind::BSpline
                                 : CAGD_IS_BEZIER_SRF(Srf) ? tensor::DirKind::Bezier
                                                           : tensor::DirKind::Power;
    tensor::DirSample sample;
    // The argument after the periodic flag is the mesh stride of the fixed direction, 1 for u and
    // ULength for v. The sampled indices thus arrive as mesh offsets and are used below without
    // scaling.
    const bool ok = fixed == 0
                        ? tensor::SampleDirection(kind, Srf->UKnotVector, Srf->ULength, Srf->UOrder,
                                                  Srf->UPeriodic, 1, t, 0, sample)
                        : tensor::SampleDirection(kind, Srf->VKnotVector, Srf->VLength, Srf->VOrder,
                                                  Srf->VPeriodic, Srf->ULength, t, 0, sample);
    if (!ok) {
        VornCagdFatalError(CAGD_ERR_KNOT_NOT_ORDERED);
        return nullptr;
    }
    CagdCrvStruct *crv = NewCurveAlong(Srf, along);
    if (crv == nullptr)
        return nullptr;
    // Every point of the curve blends the points of one line across the cut.
    const int alongStride = along == 0 ? 1 : Srf->ULength;
    const int first = FirstCoord(Srf->PType), last = CAGD_NUM_OF_PT_COORD(Srf->PType);
    for (int c = first; c <= last; ++c)
        for (int j = 0; j < crv->Length; ++j) {
            const double *line = Srf->Points[c] + j * alongStride;
            double sum = 0.0;
            // Just the control points with a basis value at t take part. With weights 0.25 and
            // 0.75 on the values 8 and 4 the sum is 5.
            for (int i = 0; i < sample.Order; ++i)
                sum += sample.Basis[i] * line[sample.Index[i]];
            crv->Points[c][j] = sum;
        }
    return crv;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// This copies a line of control points without evaluating anything, so the curve need not lie on
// the surface, unlike that of CagdCrvFromSrf.
CagdCrvStruct *CagdCrvFromMesh(const CagdSrfStruct *Srf, int Index, CagdSrfDirType Dir)
try {
    if (!CheckSrf(Srf))
        return nullptr;
    const int fixed = SrfDirIndex(Dir);
    if (fixed < 0)
        return nullptr;
    const int fixedLength = fixed == 0 ? Srf->ULength : Srf->VLength;
    if (Index < 0 || Index >= fixedLength) {
        VornCagdFatalError(CAGD_ERR_INDEX_NOT_IN_MESH);
        return nullptr;
    }
    const int along = 1 - fixed;
    CagdCrvStruct *crv = NewCurveAlong(Srf, along);
    if (crv == nullptr)
        return nullptr;
    const int alongStride = along == 0 ? 1 : Srf->ULength;
    // In a mesh with ULength 4 and VLength 3, index 2 at constant u reads entries 2, 6 and 10,
    // while index 2 at constant v reads 8 to 11.
    const int start = fixed == 0 ? Index : Index * Srf->ULength;
    const int first = FirstCoord(Srf->PType), last = CAGD_NUM_OF_PT_COORD(Srf->PType);
    for (int c = first; c <= last; ++c)
        for (int j = 0; j < crv->Length; ++j)
            crv->Points[c][j] = Srf->Points[c][start + j * alongStride];
    return crv;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// The boundary is cut at the ends of the domain instead of copied from the mesh edge, because with
// floating or periodic ends the edge points need not lie on the surface.
CagdCrvStruct *CagdBndryCrvFromSrf(const CagdSrfStruct *Srf, CagdSrfBndryType Bndry)
try {
    if (!CheckSrf(Srf))
        return nullptr;
    double min[2], max[2];
    SrfDomain(Srf, min, max);
    switch (Bndry) {
    case CAGD_U_MIN_BNDRY:
        return CagdCrvFromSrf(Srf, min[0], CAGD_CONST_U_DIR);
    case CAGD_U_MAX_BNDRY:
        return CagdCrvFromSrf(Srf, max[0], CAGD_CONST_U_DIR);
    case CAGD_V_MIN_BNDRY:
        return CagdCrvFromSrf(Srf, min[1], CAGD_CONST_V_DIR);
    case CAGD_V_MAX_BNDRY:
        return CagdCrvFromSrf(Srf, max[1], CAGD_CONST_V_DIR);
    default:
        VornCagdFatalError(CAGD_ERR_WRONG_INDEX);
        return nullptr;
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// The result is all or nothing: either the four entries are set and belong to the caller, or they
// are null. Their order is that of the numeric values of CagdSrfBndryType from 0 to 3.
VornBType CagdBndryCrvsFromSrf(const CagdSrfStruct *Srf, CagdCrvStruct *Crvs[4])
try {
    if (Crvs == nullptr) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return FALSE;
    }
    CrvPtr held[4];
    // Clearing comes before any work that can fail, so a caller does not find old pointers after
    // FALSE.
    for (int b = 0; b < 4; ++b)
        Crvs[b] = nullptr;
    for (int b = 0; b < 4; ++b) {
        held[b].reset(CagdBndryCrvFromSrf(Srf, static_cast<CagdSrfBndryType>(b)));
        // Curves made so far are freed by held on this return, and likewise if something throws.
        if (!held[b])
            return FALSE;
    }
    // Ownership passes on once all four exist, and release cannot fail halfway.
    for (int b = 0; b < 4; ++b)
        Crvs[b] = held[b].release();
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    // The empty braces give zero here, which is FALSE.
    return {};
}

} // extern "C"
