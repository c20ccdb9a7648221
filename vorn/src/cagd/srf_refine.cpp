// Knot insertion and refinement of surfaces, one direction at a time, all
// knots of the direction in one pass: along each row (u), or down all columns
// at once, a whole row at a time (v).
#include <algorithm>
#include <vector>

#include "cagd.h"
#include "common/bsp_basis.h"
#include "cagd/knot_insert_plan.h"
#include "cagd/srf_util.h"
#include "common/tensor_eval.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;
namespace tensor = vorn::tensor;

namespace
{

// Only the knot vector of direction d changes and the control points stay, so unlike insertion
// this generally gives a different surface. S is the caller's working copy and is modified.
CagdSrfStruct *ReplaceKnots(tensor::Spline &S, int d, const double *Knots, int n)
{
    tensor::Direction &dir = S.Dir[d];
    // Length and order stay fixed, so the new vector must have exactly as many knots as the old
    // one: an open direction with 7 points of order 4 takes 11.
    if (n != static_cast<int>(dir.KV.size())) {
        VornCagdFatalError(CAGD_ERR_NUM_KNOT_MISMATCH);
        return nullptr;
    }
    dir.KV.assign(Knots, Knots + n);
    // The check runs on the copy in S, so a rejected vector leaves Srf and the caller's array
    // untouched.
    if (!tensor::CheckDirection(VornCagdFatalError, true, dir.Length, dir.Order, dir.Periodic,
                                dir.KV.data(), true))
        return nullptr;
    return SplineToSrf(S, tensor::Basis::BSpline);
}

// A B-spline refined straight from its mesh into the new one (direction d
// not periodic).
CagdSrfStruct *RefineMesh(const CagdSrfStruct *Srf, int d, const double *Knots, int n)
{
    tensor::Direction dir;
    dir.Order = d == 0 ? Srf->UOrder : Srf->VOrder;
    dir.Length = d == 0 ? Srf->ULength : Srf->VLength;
    const double *kv = d == 0 ? Srf->UKnotVector : Srf->VKnotVector;
    // The count Length + Order relies on direction d not being periodic, which
    // CagdSrfRefineAtParams tests before calling here.
    dir.KV.assign(kv, kv + dir.Length + dir.Order);
    // ClampSrfParam adjusts its argument in place, so it works on a copy of the caller's knots.
    std::vector<double> clamped(Knots, Knots + n);
    for (double &t : clamped)
        if (!ClampSrfParam(Srf, d, t))
            return nullptr;
    const std::vector<double> knots = tensor::PrepareInsertion(dir, clamped.data(), n);
    const int added = static_cast<int>(knots.size());
    // The mesh is sized by what PrepareInsertion returned, not by n, and grows in direction d
    // only: 4 x 5 points with 2 knots added in u become 6 x 5.
    CagdSrfStruct *out =
        BspPeriodicSrfNew(Srf->ULength + (d == 0 ? added : 0), Srf->VLength + (d == 1 ? added : 0),
                          Srf->UOrder, Srf->VOrder, Srf->UPeriodic, Srf->VPeriodic, Srf->PType);
    if (out == nullptr) {
        VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    // The other direction keeps its knots.
    if (d == 0)
        std::copy(Srf->VKnotVector, Srf->VKnotVector + CAGD_SRF_VKV_LEN(Srf), out->VKnotVector);
    else
        std::copy(Srf->UKnotVector, Srf->UKnotVector + CAGD_SRF_UKV_LEN(Srf), out->UKnotVector);
    double *newKV = d == 0 ? out->UKnotVector : out->VKnotVector;
    // Points[0] holds the weights and is used by rational types only. Weights are refined like the
    // other coordinates, which keeps a rational surface exact.
    const int first = CAGD_IS_RATIONAL_PT(Srf->PType) ? 0 : 1;
    const int size = CAGD_PT_SIZE(Srf->PType);
    if (d == 0) {
        // Rows are contiguous: each goes through the single-line insertion.
        for (int row = 0; row < Srf->VLength; ++row) {
            const double *in[CAGD_MAX_PT_SIZE];
            double *refined[CAGD_MAX_PT_SIZE];
            for (int c = 0; c < size; ++c) {
                // Row starts differ between the meshes because the new rows are wider: with 4
                // points in u and 2 added, row 2 starts at 8 in the old mesh and at 12 in the new
                // one.
                in[c] = Srf->Points[first + c] + static_cast<size_t>(row) * Srf->ULength;
                refined[c] = out->Points[first + c] + static_cast<size_t>(row) * out->ULength;
            }
            vorn::bsp::InsertKnots(dir.KV.data(), dir.Length, dir.Order, knots.data(), added, in,
                                   1, refined, 1, size, newKV);
        }
    }
    else {
        // Columns: the insertion worked out once, then run a row at a time.
        const KnotInsertPlan plan(dir.KV.data(), dir.Length, dir.Order, knots.data(), added,
                                  newKV);
        // Both meshes have the same row width here, since inserting in v adds whole rows.
        plan.ApplyAcross(Srf->Points + first, Srf->ULength, out->Points + first, out->ULength,
                         Srf->ULength, size);
    }
    return out;
}

} // namespace

extern "C" {

CagdSrfStruct *CagdSrfRefineAtParams(const CagdSrfStruct *Srf, CagdSrfDirType Dir,
                                     VornBType Replace, const double *Knots, int n)
try {
    if (!CheckSrf(Srf))
        return nullptr;
    const int d = SrfDirIndex(Dir);
    if (d < 0)
        return nullptr;
    // A null Knots is accepted when n is 0. Replace then fails the count test in ReplaceKnots.
    if (n < 0 || (n > 0 && Knots == nullptr)) {
        VornCagdFatalError(CAGD_ERR_NUM_KNOT_MISMATCH);
        return nullptr;
    }
    // Only the periodicity of direction d matters for the direct path; the other direction may be
    // periodic. Other surface types and periodic d go through the Spline form below.
    if (!Replace && CAGD_IS_BSPLINE_SRF(Srf) && !(d == 0 ? Srf->UPeriodic : Srf->VPeriodic))
        return RefineMesh(Srf, d, Knots, n);
    tensor::Spline spline;
    if (!SrfToSpline(Srf, spline))
        return nullptr;
    if (Replace)
        return ReplaceKnots(spline, d, Knots, n);

    // Must come before the insertion, which works on the direction Unwrap leaves behind. Replace
    // has returned by now, so it keeps a periodic direction periodic.
    tensor::Unwrap(spline, d);
    std::vector<double> clamped(Knots, Knots + n);
    for (double &t : clamped)
        if (!ClampSrfParam(Srf, d, t))
            return nullptr;
    const std::vector<double> knots = tensor::PrepareInsertion(spline.Dir[d], clamped.data(), n);
    // The insertion runs in place, with spline as both source and result. With nothing to insert
    // the surface is still returned as a B-spline.
    if (!knots.empty())
        tensor::InsertKnots(spline, d, knots.data(), static_cast<int>(knots.size()), spline);
    return SplineToSrf(spline, tensor::Basis::BSpline);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *BspSrfKnotInsert(const CagdSrfStruct *Srf, CagdSrfDirType Dir, double t)
try {
    // The parameter t is a local copy, so its address serves as a one-element array.
    return CagdSrfRefineAtParams(Srf, Dir, FALSE, &t, 1);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
