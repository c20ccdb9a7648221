// Knot insertion and refinement of curves of any point type.
#include <algorithm>
#include <cmath>
#include <vector>

#include "cagd.h"
#include "common/bsp_basis.h"
#include "cagd/crv_util.h"
#include "common/knot_vectors.h"
#include "common/exception_guard.h"

namespace vorn::cagd {

// Adds knots to a curve without changing its shape, or, when replacing, overwrites the knot vector
// under unchanged control points, which can change the shape. The insertion entry points all lead
// to CagdCrvRefineAtParams, which brings the curve to floating B-spline form, filters and sorts
// the requested parameters, and inserts them in one pass. The helpers in the shared namespace work
// on a B-spline directly and also serve the extraction of curve regions.
double SnapToKnot(const CagdCrvStruct *Crv, double t)
{
    return vorn::SnapToKnot(Crv->KnotVector, Crv->Length, Crv->Order, Crv->Periodic, t);
}

int KnotMult(const CagdCrvStruct *Crv, double t)
{
    return vorn::KnotMult(Crv->KnotVector, Crv->Length, Crv->Order, Crv->Periodic, t);
}

// Knots must be ascending and leave no multiplicity above the order; this is not checked here.
// Each inserted knot adds one control point, so the new curve has Length + n.
CagdCrvStruct *BspInsertSorted(const CagdCrvStruct *Crv, const double *Knots, int n)
{
    CagdCrvStruct *out = NewBsp(Crv->Length + n, Crv->Order, Crv->PType);
    if (out == nullptr)
        return nullptr;
    bsp::InsertKnots(Crv->KnotVector, Crv->Length, Crv->Order, Knots, n, StoredCoords(Crv), 1,
                     StoredCoords(out), 1, CAGD_PT_SIZE(Crv->PType), out->KnotVector);
    return out;
}

} // namespace vorn::cagd

using namespace vorn::cagd;

namespace {

// Sorted knots to insert into the non-periodic B-spline Crv: each checked
// against the domain, snapped onto a nearby knot, and dropped once its
// multiplicity would pass the order. Empty with *Ok false on a bad parameter.
std::vector<double> PrepareInsertion(const CagdCrvStruct *Crv, const double *Knots, int n,
                                     bool *Ok)
{
    std::vector<double> knots;
    *Ok = false;
    double a, b;
    CrvDomain(Crv, a, b);
    for (int i = 0; i < n; ++i) {
        // A local copy is clamped, so the caller's array keeps its values.
        double t = Knots[i];
        if (!ClampParam(t, a, b))
            return {};
        knots.push_back(SnapToKnot(Crv, t));
    }
    // Sorting follows snapping so that requests landing on the same knot become neighbours and
    // form one run below.
    std::sort(knots.begin(), knots.end());
    std::vector<double> kept;
    for (size_t i = 0; i < knots.size();) {
        size_t j = i;
        while (j < knots.size() && knots[j] == knots[i])
            ++j;
        // Only the room left at this knot is filled: with order 4, a knot present twice and
        // requested three times gets two more, and the third is dropped without an error.
        const int room = Crv->Order - KnotMult(Crv, knots[i]);
        for (int m = 0; m < room && m < static_cast<int>(j - i); ++m)
            kept.push_back(knots[i]);
        i = j;
    }
    *Ok = true;
    return kept;
}

CagdCrvStruct *ReplaceKnots(const CagdCrvStruct *Crv, const double *Knots, int n)
{
    // A B-spline is copied as it stands, periodic or not, so the expected knot count is that of
    // its own form.
    CrvPtr bsp(CAGD_IS_BSPLINE_CRV(Crv) ? CagdCrvCopy(Crv) : ToFloatBsp(Crv));
    if (!bsp)
        return nullptr;
    if (n != CAGD_CRV_KV_LEN(bsp.get())) {
        VornCagdFatalError(CAGD_ERR_NUM_KNOT_MISMATCH);
        return nullptr;
    }
    for (int i = 0; i < n; ++i)
        bsp->KnotVector[i] = Knots[i];
    // The new knots are checked after being written; on failure the private copy is dropped and
    // the input is untouched.
    if (!CheckCrv(bsp.get()))
        return nullptr;
    return bsp.release();
}

} // namespace

extern "C" {

CagdCrvStruct *CagdCrvRefineAtParams(const CagdCrvStruct *Crv, VornBType Replace,
                                     const double *Knots, int n)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    // A null array is accepted when n is zero.
    if (n < 0 || (n > 0 && Knots == nullptr)) {
        VornCagdFatalError(CAGD_ERR_NUM_KNOT_MISMATCH);
        return nullptr;
    }
    if (Replace)
        return ReplaceKnots(Crv, Knots, n);

    CrvPtr bsp(ToFloatBsp(Crv));
    if (!bsp)
        return nullptr;
    bool ok;
    std::vector<double> knots = PrepareInsertion(bsp.get(), Knots, n, &ok);
    if (!ok)
        return nullptr;
    // With nothing left to insert, the converted curve is returned, so a Bezier input still comes
    // back as a B-spline.
    if (knots.empty())
        return bsp.release();
    return BspInsertSorted(bsp.get(), knots.data(), static_cast<int>(knots.size()));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *BspCrvKnotInsert(const CagdCrvStruct *Crv, double t)
try {
    return CagdCrvRefineAtParams(Crv, FALSE, &t, 1);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *BspCrvKnotInsertNSame(const CagdCrvStruct *Crv, double t, int n)
try {
    // The sign has to be tested before the cast, as -1 would turn into an enormous size.
    if (n < 0) {
        VornCagdFatalError(CAGD_ERR_NUM_KNOT_MISMATCH);
        return nullptr;
    }
    // Copies beyond the order are dropped later: n = 6 at a parameter with no knot adds 4 to a
    // curve of order 4.
    std::vector<double> knots(static_cast<size_t>(n), t);
    return CagdCrvRefineAtParams(Crv, FALSE, knots.data(), n);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *BspCrvKnotInsertNDiff(const CagdCrvStruct *Crv, VornBType Replace,
                                     const double *Knots, int n)
try {
    return CagdCrvRefineAtParams(Crv, Replace, Knots, n);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
