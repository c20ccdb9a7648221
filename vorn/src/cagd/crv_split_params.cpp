// Splitting a curve at many parameters at once, the point-to-point segment,
// and deleting one control point.
#include <algorithm>
#include <cmath>
#include <vector>

#include "cagd.h"
#include "cagd/crv_util.h"
#include "common/knot_vectors.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

extern "C" {

// Three independent operations, which all return new curves and leave their inputs unchanged.
// Subdivision reads the first coordinate of each listed point as a parameter, thins the sorted
// parameters, and takes the region between neighbouring cuts, linking the pieces through Pnext.
// Deleting a point instead rebuilds the knot vector to suit one control point fewer, which
// generally alters the shape.
CagdCrvStruct *CagdCrvSubdivAtParams(const CagdCrvStruct *Crv, const CagdPtStruct *Params,
                                     double MinDist, VornBType SkipNearEnds, int *NumPieces)
try {
    // Cleared first, so that a failed call reports zero pieces; the real count is stored after the
    // last piece succeeds.
    if (NumPieces != nullptr)
        *NumPieces = 0;
    if (!CheckCrv(Crv))
        return nullptr;
    double t0, t1;
    CrvDomain(Crv, t0, t1);
    // The sign of MinDist does not matter, and the parameter tolerance is its lower limit.
    const double tol = std::max(std::fabs(MinDist), ParamTol(t0, t1));
    std::vector<double> cuts;
    for (const CagdPtStruct *p = Params; p != nullptr; p = p->Pnext)
        cuts.push_back(p->Pt[0]);
    std::sort(cuts.begin(), cuts.end());
    std::vector<double> kept;
    for (double t : cuts) {
        // Without SkipNearEnds a cut may lie closer to an end than MinDist, but still not within
        // the parameter tolerance, as the region there would be refused.
        const double endTol = SkipNearEnds ? tol : ParamTol(t0, t1);
        if (!(t > t0 + endTol && t < t1 - endTol))
            continue;
        // The distance is taken from the last cut kept, not the last one seen: with tolerance 0.1,
        // cuts 0.30, 0.38 and 0.45 leave 0.30 and 0.45.
        if (!kept.empty() && t - kept.back() <= tol)
            continue;
        kept.push_back(t);
    }
    // Cutting the remainder at each parameter in turn keeps the original
    // parameters of every piece (regions of a B-spline keep their domain).
    CrvPtr pieces;
    CagdCrvStruct *tail = nullptr;
    double start = t0;
    int count = 0;
    // One pass more than there are cuts, the last one ending at t1: cuts 0.3 and 0.7 on [0, 1]
    // give three pieces.
    for (size_t i = 0; i <= kept.size(); ++i) {
        const double end = i < kept.size() ? kept[i] : t1;
        CagdCrvStruct *piece =
            kept.empty() ? CagdCrvCopy(Crv) : CagdCrvRegionFromCrv(Crv, start, end);
        if (piece == nullptr)
            return nullptr;
        if (tail == nullptr)
            pieces.reset(piece);
        else
            tail->Pnext = piece;
        tail = piece;
        ++count;
        start = end;
    }
    if (NumPieces != nullptr)
        *NumPieces = count;
    return pieces.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *CagdMergePtPt(const CagdPtStruct *Pt1, const CagdPtStruct *Pt2)
try {
    if (Pt1 == nullptr || Pt2 == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    CagdCrvStruct *line = BspCrvNew(2, 2, CAGD_PT_E3_TYPE);
    if (line == nullptr) {
        VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    // Slot 0 is the weight's place, so x, y and z go to slots 1 to 3.
    for (int c = 0; c < 3; ++c) {
        line->Points[c + 1][0] = Pt1->Pt[c];
        line->Points[c + 1][1] = Pt2->Pt[c];
    }
    return line;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *CagdCrvDeletePoint(const CagdCrvStruct *Crv, int Index)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    if (Index < 0 || Index >= Crv->Length) {
        VornCagdFatalError(CAGD_ERR_INDEX_NOT_IN_MESH);
        return nullptr;
    }
    // The last remaining point cannot be deleted, as the result would be empty.
    if (Crv->Length < 2) {
        VornCagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return nullptr;
    }
    const int len = Crv->Length - 1;
    CagdCrvStruct *out = nullptr;
    if (!CAGD_IS_BSPLINE_CRV(Crv)) {
        // A Bezier or power curve keeps Order = Length, one order less.
        out = CAGD_IS_POWER_CRV(Crv) ? PwrCrvNew(len, Crv->PType) : BzrCrvNew(len, Crv->PType);
    } else {
        // The order may not exceed the number of points: deleting from a curve with 4 points and
        // order 4 leaves order 3.
        const int order = std::min(Crv->Order, len);
        out = BspPeriodicCrvNew(len, order, Crv->Periodic, Crv->PType);
        if (out != nullptr) {
            const int kvLen = CAGD_CRV_KV_LEN(out);
            // A periodic vector or a changed order cannot be had by dropping a single knot, so
            // these cases start anew.
            if (Crv->Periodic || order != Crv->Order) {
                // New uniform knots over the old domain.
                double t0, t1;
                CrvDomain(Crv, t0, t1);
                if (Crv->Periodic)
                    BspKnotUniformPeriodic(len + order - 1, order, out->KnotVector);
                else
                    BspKnotUniformOpen(len, order, out->KnotVector);
                BspKnotAffineTransOrder(out->KnotVector, order, kvLen, t0, t1);
            } else {
                // The interior knot nearest the deleted point's place goes.
                const double *kv = Crv->KnotVector;
                // The interior range is not empty here, because an unchanged order is at most
                // Length - 1.
                const int firstInterior = order, lastInterior = Crv->Length - 1;
                // Clamping spares the end knots, so the domain stays. With order 4 and 7 points
                // the interior is 4 to 6: Index 3 drops knot 5, and Index 0 drops knot 4.
                const int drop = std::clamp(Index + order / 2, firstInterior, lastInterior);
                for (int i = 0, o = 0; i < Crv->Length + order; ++i)
                    if (i != drop)
                        out->KnotVector[o++] = kv[i];
            }
        }
    }
    if (out == nullptr) {
        VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    // The other points keep their sequence, including their weights if there are any.
    for (int i = 0, o = 0; i < Crv->Length; ++i)
        if (i != Index)
            CopyPoint(Crv, i, out, o++);
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
