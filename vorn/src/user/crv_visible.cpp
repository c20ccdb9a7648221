// Visible spans of planar curves: sight lines through the points where
// visibility may change cut the curve; each span is tested by the sight line
// to its middle, through the zeros of the curve's signed distance from it.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "cagd.h"
#include "misc.h"
#include "symb.h"
#include "symb_crv_tangents.h"
#include "user_crv_visible.h"
#include "common/exception_guard.h"

namespace vorn_crv_visible
{

struct FreeCrv {
    void operator()(CagdCrvStruct *C) const { CagdCrvFree(C); }
};
using OwnCrv = std::unique_ptr<CagdCrvStruct, FreeCrv>;
struct FreePts {
    void operator()(CagdPtStruct *P) const { CagdPtFreeList(P); }
};
using OwnPts = std::unique_ptr<CagdPtStruct, FreePts>;

// Parameters where the curve's XY projection meets the line through Q with
// normal N: the zeros of (C - Q) . N, formed exactly.
std::vector<double> LineZeros(const CagdCrvStruct *Crv, const double Q[2], const double N[2],
                              double Tol)
{
    std::vector<double> out;
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    OwnCrv moved(CagdCoerceCrvTo(Crv, rational ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE, FALSE));
    if (moved == nullptr)
        return out;
    for (int i = 0; i < moved->Length; i++) {
        const double w = rational ? moved->Points[0][i] : 1.0;
        moved->Points[1][i] -= Q[0] * w;
        moved->Points[2][i] -= Q[1] * w;
    }
    const double n[3] = {N[0], N[1], 0.0};
    OwnCrv dist(SymbCrvVecDotProd(moved.get(), n));
    if (dist == nullptr)
        return out;
    OwnPts zeros(SymbCrvZeroSet(dist.get(), 1, Tol, FALSE));
    for (const CagdPtStruct *z = zeros.get(); z != nullptr; z = z->Pnext)
        out.push_back(z->Pt[0]);
    return out;
}

void Eval(const CagdCrvStruct *Crv, double t, double P[2])
{
    double q[3];
    CagdCrvEvalToE3(Crv, t, q);
    P[0] = q[0];
    P[1] = q[1];
}

// The sight line through curve point X: its anchor, direction (towards the
// viewer for a direction, from the viewer for a point) and normal.
void SightLine(const double X[2], const double View[3], bool IsDir, double Q[2], double D[2],
               double N[2])
{
    if (IsDir) {
        Q[0] = X[0];
        Q[1] = X[1];
        D[0] = View[0];
        D[1] = View[1];
    } else {
        Q[0] = View[0];
        Q[1] = View[1];
        D[0] = X[0] - View[0];
        D[1] = X[1] - View[1];
    }
    N[0] = -D[1];
    N[1] = D[0];
}

} // namespace vorn_crv_visible

extern "C" {

CagdCrvStruct *UserCrvVisibleRegions(const CagdCrvStruct *Crv, const double View[3],
                                     VornBType ViewIsDir, double Tolerance)
try {
    using namespace vorn_crv_visible;
    if (Crv == nullptr || View == nullptr) {
        VornUserFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    const double tol = Tolerance > 0.0 ? Tolerance : 1e-3;
    const bool isDir = ViewIsDir != FALSE;
    if (isDir && std::hypot(View[0], View[1]) == 0.0)
        return nullptr;
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    const double eps = 1e-9 * (t1 - t0);
    // Where a sight line touches the curve, and the curve's breaks.
    std::vector<double> keys = {t0, t1};
    if (isDir) {
        OwnCrv deriv(CagdCrvDerive(Crv));
        const double n[3] = {-View[1], View[0], 0.0};
        OwnCrv dn(deriv != nullptr ? SymbCrvVecDotProd(deriv.get(), n) : nullptr);
        OwnPts zeros(dn != nullptr ? SymbCrvZeroSet(dn.get(), 1, tol, FALSE) : nullptr);
        for (const CagdPtStruct *z = zeros.get(); z != nullptr; z = z->Pnext)
            keys.push_back(z->Pt[0]);
    } else {
        OwnPts zeros(SymbCrvPtTangents(Crv, View, tol));
        for (const CagdPtStruct *z = zeros.get(); z != nullptr; z = z->Pnext)
            keys.push_back(z->Pt[0]);
    }
    if (CAGD_IS_BSPLINE_CRV(Crv))
        for (int k = Crv->Order; k < Crv->Length; k++)
            if (Crv->KnotVector[k] > t0 && Crv->KnotVector[k] < t1)
                keys.push_back(Crv->KnotVector[k]);
    // The sight lines through them meet the curve where what hides changes.
    std::vector<double> cuts = keys;
    for (double t : keys) {
        double x[2], q[2], d[2], n[2];
        Eval(Crv, t, x);
        SightLine(x, View, isDir, q, d, n);
        if (std::hypot(d[0], d[1]) == 0.0)
            continue;
        for (double s : LineZeros(Crv, q, n, tol))
            cuts.push_back(s);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end(),
                           [&](double a, double b) { return b - a <= eps; }),
               cuts.end());
    // Each span is seen or hidden as its middle is.
    std::vector<std::pair<double, double>> seen;
    for (size_t i = 0; i + 1 < cuts.size(); i++) {
        const double m = 0.5 * (cuts[i] + cuts[i + 1]);
        double x[2], q[2], d[2], n[2];
        Eval(Crv, m, x);
        SightLine(x, View, isDir, q, d, n);
        const double dd = d[0] * d[0] + d[1] * d[1];
        bool hidden = false;
        if (dd > 0.0)
            for (double s : LineZeros(Crv, q, n, tol)) {
                if (std::fabs(s - m) <= 1e-6 * (t1 - t0))
                    continue;
                double y[2];
                Eval(Crv, s, y);
                // Position along the sight line: between viewer and point,
                // or beyond the point towards the far viewer.
                const double u = ((y[0] - q[0]) * d[0] + (y[1] - q[1]) * d[1]) / dd;
                hidden = isDir ? u > 1e-9 : u > 1e-9 && u < 1.0 - 1e-9;
                if (hidden)
                    break;
            }
        if (hidden)
            continue;
        if (!seen.empty() && std::fabs(seen.back().second - cuts[i]) <= eps)
            seen.back().second = cuts[i + 1];
        else
            seen.emplace_back(cuts[i], cuts[i + 1]);
    }
    CagdCrvStruct *head = nullptr, *tail = nullptr;
    for (const auto &span : seen) {
        CagdCrvStruct *piece = CagdCrvRegionFromCrv(Crv, span.first, span.second);
        if (piece == nullptr)
            continue;
        (head == nullptr ? head : tail->Pnext) = piece;
        tail = piece;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
