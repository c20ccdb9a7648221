// S(C(t)) over the knot cells of a B-spline surface.
#include "symb/compose_spans.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "symb.h"

namespace vorn::symb
{
namespace
{

// The interior distinct knots of a direction, strictly inside [Min, Max].
std::vector<double> InteriorKnots(const double *KV, int Count, double Min, double Max)
{
    std::vector<double> knots;
    // The tolerance grows with the length of the domain but never drops below 1e-12. The domain's
    // ends are left out because Cell supplies them itself.
    const double eps = 1e-12 * std::max(1.0, Max - Min);
    for (int i = 0; i < Count; i++)
        if (KV[i] > Min + eps && KV[i] < Max - eps &&
            (knots.empty() || KV[i] > knots.back() + eps))
            knots.push_back(KV[i]);
    return knots;
}

// Coordinate Axis (0 u, 1 v) of C(t), the weight divided out.
double Coord(const CagdCrvStruct *Crv, double T, int Axis)
{
    double buf[CAGD_MAX_PT_SIZE];
    CagdCrvEvalToData(Crv, T, buf);
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    // A rational evaluation puts the weight in buf[0] and moves the coordinates up by one. Axis
    // counts from 0 here, while Points rows count from 1.
    return rational ? buf[Axis + 1] / buf[0] : buf[Axis];
}

// Parameters where coordinate Axis crosses one of Knots.
void Crossings(const CagdCrvStruct *Crv, double T0, double T1, int Axis,
               const std::vector<double> &Knots, std::vector<double> &Out)
{
    if (Knots.empty())
        return;
    // A B-spline curve has at most Length - Order + 1 polynomial pieces: 7 points at order 4 give
    // 4 pieces, hence 256 steps over the domain.
    const int pieces = std::max(1, Crv->Length - Crv->Order + 1);
    const int n = 64 * pieces;
    double prevT = T0, prev = Coord(Crv, T0, Axis);
    for (int i = 1; i <= n; i++) {
        const double t = T0 + (T1 - T0) * i / n;
        const double c = Coord(Crv, t, Axis);
        for (double k : Knots) {
            if ((prev - k) * (c - k) >= 0)
                continue;
            // Bisection between the two samples: the end whose sign matches the middle moves, so
            // the sign change stays between a and b. It stops after 100 halvings or once the
            // interval is down to rounding size.
            double a = prevT, b = t, fa = prev - k;
            for (int it = 0; it < 100 && b - a > 1e-15 * std::max(1.0, std::fabs(b)); it++) {
                const double m = (a + b) / 2, fm = Coord(Crv, m, Axis) - k;
                if ((fa < 0) == (fm < 0)) {
                    a = m;
                    fa = fm;
                } else {
                    b = m;
                }
            }
            Out.push_back((a + b) / 2);
        }
        prevT = t;
        prev = c;
    }
}

// The knot cell [Lo, Hi] of Knots (with the domain ends) holding X.
void Cell(const std::vector<double> &Knots, double Min, double Max, double X, double &Lo, double &Hi)
{
    Lo = Min;
    Hi = Max;
    // A value on a knot belongs to the cell above it. With knots 1, 2 in a domain [0, 3], X = 1
    // gives [1, 2], and X = 2.5 passes every knot and gives [2, 3].
    for (double k : Knots) {
        if (k <= X)
            Lo = k;
        else {
            Hi = k;
            break;
        }
    }
}

// Control points of the (u, v) coordinates clamped into the cell: a piece
// cut at a knot line may overshoot it by rounding.
void ClampInto(CagdCrvStruct *Crv, const double Lo[2], const double Hi[2])
{
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    for (int i = 0; i < Crv->Length; i++) {
        const double w = rational ? Crv->Points[0][i] : 1.0;
        for (int a = 0; a < 2; a++) {
            const double x = Crv->Points[a + 1][i] / w;
            // The clamp acts on the true coordinate, then the weight is multiplied back in.
            // SymbComposeSrfCrv refuses control points more than 1e-10 outside the normalised
            // domain, so even a small overshoot would fail the piece.
            Crv->Points[a + 1][i] = std::clamp(x, Lo[a], Hi[a]) * w;
        }
    }
}

} // namespace

// Cuts the curve at the surface's interior knot lines, composes each piece with the one cell it
// runs in, and merges the results in parameter order. Srf must be a B-spline surface, as its knot
// vectors are read directly. The caller owns the result; a failing piece gives nullptr for the
// whole curve.
CagdCrvStruct *ComposeSrfCrvBySpans(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv)
{
    double u0, u1, v0, v1, t0, t1;
    if (!CagdSrfDomain(Srf, &u0, &u1, &v0, &v1) || !CagdCrvDomain(Crv, &t0, &t1))
        return nullptr;
    const std::vector<double> uKnots =
        InteriorKnots(Srf->UKnotVector, CAGD_SRF_UKV_LEN(Srf), u0, u1);
    const std::vector<double> vKnots =
        InteriorKnots(Srf->VKnotVector, CAGD_SRF_VKV_LEN(Srf), v0, v1);
    std::vector<double> cuts = {t0, t1};
    Crossings(Crv, t0, t1, 0, uKnots, cuts);
    Crossings(Crv, t0, t1, 1, vKnots, cuts);
    // The crossings of u and v arrive as separate runs, and std::unique compares neighbours only,
    // so sorting must come first. A curve through a knot corner gives nearly the same parameter
    // twice.
    std::sort(cuts.begin(), cuts.end());
    const double eps = 1e-12 * std::max(1.0, t1 - t0);
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [eps](double a, double b) { return b - a < eps; }),
               cuts.end());
    CagdCrvStruct *result = nullptr;
    for (size_t i = 0; i + 1 < cuts.size(); i++) {
        const double a = cuts[i], b = cuts[i + 1];
        if (b - a < eps)
            continue;
        CagdCrvStruct *piece = CagdCrvRegionFromCrv(Crv, a, b);
        if (piece == nullptr) {
            CagdCrvFree(result);
            return nullptr;
        }
        piece->Pnext = nullptr;
        const double mid = (a + b) / 2;
        double lo[2], hi[2];
        // The midpoint names the cell, as the ends of a piece may lie on knot lines. Clamping to
        // the domain assigns a point outside the surface to the nearest cell.
        Cell(uKnots, u0, u1, std::clamp(Coord(Crv, mid, 0), u0, u1), lo[0], hi[0]);
        Cell(vKnots, v0, v1, std::clamp(Coord(Crv, mid, 1), v0, v1), lo[1], hi[1]);
        ClampInto(piece, lo, hi);
        // With the surface cut down to one cell, SymbComposeSrfCrv meets a single polynomial patch
        // and need not split the piece again.
        CagdSrfStruct *span = CagdSrfRegionFromSrf2(Srf, lo[0], hi[0], lo[1], hi[1]);
        CagdCrvStruct *composed = span != nullptr ? SymbComposeSrfCrv(span, piece, 0, 0.0) : nullptr;
        CagdSrfFree(span);
        CagdCrvFree(piece);
        if (composed == nullptr) {
            CagdCrvFree(result);
            return nullptr;
        }
        if (result == nullptr) {
            result = composed;
        } else {
            CagdCrvStruct *merged = CagdMergeCrvCrv(result, composed, FALSE, FALSE);
            // Both inputs are released before the merge is checked, so a failed merge leaves
            // nothing to free.
            CagdCrvFree(result);
            CagdCrvFree(composed);
            if (merged == nullptr)
                return nullptr;
            result = merged;
        }
    }
    return result;
}

} // namespace vorn::symb
