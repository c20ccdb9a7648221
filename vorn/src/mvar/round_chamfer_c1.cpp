// Rounding or chamfering the corners (C1 discontinuities) of a curve: each
// corner is cut back on both sides to where a circle of the given radius
// touches the two legs, and the gap is closed by that circular arc (a
// rational quadratic) or by its chord.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "cagd.h"
#include "mvar.h"
#include "common/exception_guard.h"

namespace
{

constexpr double kCornerCos = 0.99999; // legs closer than this to straight are no corner

struct CrvFree {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFreeList(Crv); }
};

double Dist(const double *A, const double *B)
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

bool UnitTangent(const CagdCrvStruct *Crv, double t, double T[3])
{
    return CagdCrvTangentToData(Crv, t, TRUE, T) &&
           std::fabs(T[0]) + std::fabs(T[1]) + std::fabs(T[2]) > 0.5;
}

// The parameter of Piece, searched from its end AtEnd (or start), whose
// point lies at distance D from Corner; false when the piece is too short.
bool ParamAtDistance(const CagdCrvStruct *Piece, bool AtEnd, const double Corner[3], double D,
                     double &Param)
{
    double a, b;
    CagdCrvDomain(Piece, &a, &b);
    double far[3];
    CagdCrvEvalToE3(Piece, AtEnd ? a : b, far);
    if (Dist(far, Corner) < D)
        return false;
    double near = AtEnd ? b : a, away = AtEnd ? a : b;
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (near + away);
        double p[3];
        CagdCrvEvalToE3(Piece, mid, p);
        (Dist(p, Corner) < D ? near : away) = mid;
    }
    Param = 0.5 * (near + away);
    return true;
}

// The arc (Rounded) or chord from Q1 (tangent T1) to Q2 (tangent T2).
CagdCrvStruct *Bridge(const double Q1[3], const double T1[3], const double Q2[3],
                      const double T2[3], bool Rounded)
{
    if (!Rounded)
        return CagdMergePtPt2(Q1, Q2);
    // The control point is where the tangent lines meet (closest points of
    // the two lines), the weight the cosine of half the turning angle.
    const double w0[3] = {Q1[0] - Q2[0], Q1[1] - Q2[1], Q1[2] - Q2[2]};
    const double a = 1, b = T1[0] * T2[0] + T1[1] * T2[1] + T1[2] * T2[2], c = 1;
    const double d = T1[0] * w0[0] + T1[1] * w0[1] + T1[2] * w0[2];
    const double e = T2[0] * w0[0] + T2[1] * w0[1] + T2[2] * w0[2];
    const double den = a * c - b * b;
    if (std::fabs(den) < 1e-14)
        return CagdMergePtPt2(Q1, Q2);
    const double s = (b * e - c * d) / den;
    double x[3];
    for (int j = 0; j < 3; ++j)
        x[j] = Q1[j] + s * T1[j];
    const double half = 0.5 * std::acos(std::fmax(-1.0, std::fmin(1.0, b)));
    const double w = std::cos(half);
    CagdCrvStruct *arc = BzrCrvNew(3, CAGD_PT_P3_TYPE);
    if (arc == nullptr)
        return nullptr;
    const double *pts[3] = {Q1, x, Q2};
    const double weights[3] = {1.0, w, 1.0};
    for (int i = 0; i < 3; ++i) {
        arc->Points[0][i] = weights[i];
        for (int j = 0; j < 3; ++j)
            arc->Points[j + 1][i] = weights[i] * pts[i][j];
    }
    return arc;
}

} // namespace

extern "C" {

CagdCrvStruct *MvarRoundChamferCrvAtC1Discont(const CagdCrvStruct *Crv, int RoundChamfer,
                                              double Radius)
try {
    if (Crv == nullptr || (RoundChamfer != 2 && RoundChamfer != 3) || !(Radius > 0.0)) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    if (!CAGD_IS_BSPLINE_CRV(Crv) || Crv->Periodic)
        return CagdCrvCopy(Crv);
    // The corners: interior knots of multiplicity Order - 1 or more whose two
    // sides have different tangent directions.
    std::vector<double> corners;
    const int order = Crv->Order, len = Crv->Length;
    for (int i = order; i < len; ) {
        int mult = 1;
        while (i + mult < len && Crv->KnotVector[i + mult] == Crv->KnotVector[i])
            ++mult;
        const double t = Crv->KnotVector[i];
        if (mult >= order - 1) {
            std::unique_ptr<CagdCrvStruct, CrvFree> halves(CagdCrvSubdivAtParam(Crv, t));
            double t1[3], t2[3], a, b;
            if (halves && halves->Pnext) {
                CagdCrvDomain(halves.get(), &a, &b);
                const bool ok1 = UnitTangent(halves.get(), b, t1);
                CagdCrvDomain(halves->Pnext, &a, &b);
                const bool ok2 = UnitTangent(halves->Pnext, a, t2);
                if (ok1 && ok2 && t1[0] * t2[0] + t1[1] * t2[1] + t1[2] * t2[2] < kCornerCos)
                    corners.push_back(t);
            }
        }
        i += mult;
    }
    if (corners.empty())
        return CagdCrvCopy(Crv);
    // Split into pieces at the corners.
    std::vector<CagdCrvStruct *> pieces;
    std::unique_ptr<CagdCrvStruct, CrvFree> rest(CagdCrvCopy(Crv));
    for (double t : corners) {
        CagdCrvStruct *halves = CagdCrvSubdivAtParam(rest.get(), t);
        if (halves == nullptr || halves->Pnext == nullptr) {
            CagdCrvFreeList(halves);
            for (CagdCrvStruct *p : pieces)
                CagdCrvFree(p);
            return nullptr;
        }
        CagdCrvStruct *second = halves->Pnext;
        halves->Pnext = nullptr;
        pieces.push_back(halves);
        rest.reset(second);
    }
    pieces.push_back(rest.release());
    // Trim each corner's legs back and bridge them.
    CagdCrvStruct *chain = nullptr, *tail = nullptr;
    auto append = [&](CagdCrvStruct *c) {
        if (c == nullptr)
            return;
        if (tail != nullptr)
            tail->Pnext = c;
        else
            chain = c;
        tail = c;
    };
    CagdCrvStruct *current = pieces[0];
    bool failed = false;
    for (size_t k = 1; k < pieces.size() && !failed; ++k) {
        CagdCrvStruct *next = pieces[k];
        double a1, b1, a2, b2, corner[3], t1[3], t2[3];
        CagdCrvDomain(current, &a1, &b1);
        CagdCrvDomain(next, &a2, &b2);
        CagdCrvEvalToE3(current, b1, corner);
        UnitTangent(current, b1, t1);
        UnitTangent(next, a2, t2);
        // Angle between the legs leaving the corner: -T1 and T2.
        const double cosLegs = -(t1[0] * t2[0] + t1[1] * t2[1] + t1[2] * t2[2]);
        const double theta = std::acos(std::fmax(-1.0, std::fmin(1.0, cosLegs)));
        const double d = Radius / std::tan(0.5 * theta);
        double s1, s2;
        if (!std::isfinite(d) || !ParamAtDistance(current, true, corner, d, s1) ||
            !ParamAtDistance(next, false, corner, d, s2)) {
            failed = true;
            break;
        }
        CagdCrvStruct *left = CagdCrvRegionFromCrv(current, a1, s1);
        CagdCrvStruct *right = CagdCrvRegionFromCrv(next, s2, b2);
        double q1[3], q2[3], u1[3], u2[3];
        CagdCrvEvalToE3(left, s1, q1);
        CagdCrvEvalToE3(right, s2, q2);
        UnitTangent(left, s1, u1);
        UnitTangent(right, s2, u2);
        if (k > 1)
            CagdCrvFree(current);
        append(left);
        append(Bridge(q1, u1, q2, u2, RoundChamfer == 2));
        current = right;
    }
    for (CagdCrvStruct *p : pieces)
        CagdCrvFree(p);
    if (failed) {
        CagdCrvFreeList(chain);
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    append(current);
    // Every piece as an open B-spline of the common point type and order.
    CagdPointType ptype = chain->PType;
    int maxOrder = 0;
    for (CagdCrvStruct *c = chain; c != nullptr; c = c->Pnext) {
        ptype = CagdMergePointType(ptype, c->PType);
        maxOrder = std::max(maxOrder, c->Order);
    }
    CagdCrvStruct *ready = nullptr, *readyTail = nullptr;
    for (CagdCrvStruct *c = chain; c != nullptr; c = c->Pnext) {
        CagdCrvStruct *coerced = CagdCoerceCrvTo(c, ptype, FALSE);
        CagdCrvStruct *raised =
            coerced != nullptr && coerced->Order < maxOrder ? CagdCrvDegreeRaiseN(coerced, maxOrder)
                                                            : nullptr;
        if (raised != nullptr) {
            CagdCrvFree(coerced);
            coerced = raised;
        }
        if (coerced == nullptr)
            continue;
        if (readyTail != nullptr)
            readyTail->Pnext = coerced;
        else
            ready = coerced;
        readyTail = coerced;
    }
    CagdCrvFreeList(chain);
    CagdCrvStruct *merged = CagdMergeCrvList(ready, FALSE);
    CagdCrvFreeList(ready);
    return merged;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
