// Curves of a surface at a fixed distance from a point: the contour of the
// scalar surface |S - P|^2 - d^2 at zero, placed back on the surface.
#include "mvar_dist_crv.h"

#include "common/exception_guard.h"
#include "contours.h"
#include "symb.h"

#include <array>
#include <cmath>
#include <vector>

namespace
{

using UV = std::array<double, 2>;

// Signed distance from the sphere of radius Dist about P, negative inside it. It is a true length,
// not the squared form used for contouring, so NumericTol is compared in model units. Eval can
// also hand back the surface point, sparing a second evaluation.
struct Field {
    const CagdSrfStruct *Srf;
    double P[3], Dist;

    double Eval(const UV &W, double *E3 = nullptr) const
    {
        double q[3];
        CagdSrfEvalToE3(Srf, W[0], W[1], q);
        if (E3 != nullptr)
            for (int k = 0; k < 3; ++k)
                E3[k] = q[k];
        return std::hypot(q[0] - P[0], q[1] - P[1], q[2] - P[2]) - Dist;
    }
};

// W moved onto the zero set by Newton steps along the gradient (central
// differences), clamped into the domain.
bool Refine(const Field &F, UV &W, const double Dom[4], double Tol)
{
    // Scaled by the longer side of the domain, so the difference step suits any parameter range.
    const double h = 1e-7 * std::max(Dom[1] - Dom[0], Dom[3] - Dom[2]);
    for (int it = 0; it < 50; ++it) {
        const double f = F.Eval(W);
        if (std::fabs(f) <= Tol)
            return true;
        UV g;
        for (int k = 0; k < 2; ++k) {
            UV a = W, b = W;
            // At a border one end is held back, which makes the difference one-sided. Dividing by
            // the actual width b[k] - a[k] keeps the slope right there.
            a[k] = std::max(W[k] - h, Dom[2 * k]);
            b[k] = std::min(W[k] + h, Dom[2 * k + 1]);
            g[k] = (F.Eval(b) - F.Eval(a)) / (b[k] - a[k]);
        }
        const double gg = g[0] * g[0] + g[1] * g[1];
        // With a flat or NaN gradient there is no direction to move in. W keeps its last value, so
        // callers should use it only on true.
        if (!(gg > 0.0))
            return false;
        // The shortest step that cancels f to first order. With f = 0.2 and g = (2, 0), gg is 4
        // and u moves by -0.1, changing f by -0.2.
        for (int k = 0; k < 2; ++k)
            W[k] = std::clamp(W[k] - f * g[k] / gg, Dom[2 * k], Dom[2 * k + 1]);
    }
    // The loop tests before it steps, so the result of the last step still has to be checked.
    return std::fabs(F.Eval(W)) <= Tol;
}

// Builds an order 2 B-spline, a polyline through the points, either in (u, v) or on the surface.
// Fewer than two points give null, which callers treat as nothing to add.
CagdCrvStruct *Curve(const std::vector<UV> &Pts, const Field &F, bool InParamSpace)
{
    if (Pts.size() < 2)
        return nullptr;
    const int n = static_cast<int>(Pts.size());
    CagdCrvStruct *c = BspCrvNew(n, 2, InParamSpace ? CAGD_PT_E2_TYPE : CAGD_PT_E3_TYPE);
    if (c == nullptr)
        return nullptr;
    for (int i = 0; i < n; ++i) {
        double q[3];
        F.Eval(Pts[i], q);
        // Coordinates start at Points[1]; slot 0 is for weights, which these point types do not
        // have.
        for (int k = 0; k < (InParamSpace ? 2 : 3); ++k)
            c->Points[k + 1][i] = InParamSpace ? Pts[i][k] : q[k];
    }
    BspKnotUniformOpen(n, 2, c->KnotVector);
    return c;
}

CagdCrvStruct *DistCrvs(const double Pt[3], const CagdSrfStruct *Srf, double Dist, double SubdivTol,
                        double NumericTol, double Step, int InParamSpace)
{
    // NaN fails the negated comparisons. As the four values are then known not to be negative, one
    // infinite value makes the sum infinite, so a single isfinite covers them all.
    if (Pt == nullptr || Srf == nullptr || !(Dist > 0.0) || !(SubdivTol > 0.0) || !(NumericTol > 0.0) ||
        !(Step >= 0.0) || !std::isfinite(Dist + SubdivTol + NumericTol + Step)) {
        VornWarningMsg("MvarDistCrvOfPtFromSrf: a point, a surface, a positive distance and tolerances and "
                       "a step of 0 or more are expected.\n");
        return nullptr;
    }
    double dom[4];
    if (!CagdSrfDomain(Srf, &dom[0], &dom[1], &dom[2], &dom[3]))
        return nullptr;
    // |S - P|^2 - d^2 as a scalar surface: S moved by -P (weights kept),
    // dotted with itself, d^2 (times the weight) taken off.
    CagdSrfStruct *moved = CagdSrfCopy(Srf);
    if (moved == nullptr)
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(moved->PType);
    const int size = moved->ULength * moved->VLength, dims = CAGD_NUM_OF_PT_COORD(moved->PType);
    // Rational control points are stored multiplied by their weight, so the shift is too. With
    // weight 2, stored x = 6 and Pt x = 1, the result is 4, which is 2 after division, as 3 - 1
    // should be.
    for (int k = 1; k <= dims && k <= 3; ++k)
        for (int i = 0; i < size; ++i)
            moved->Points[k][i] -= Pt[k - 1] * (rational ? moved->Points[0][i] : 1.0);
    CagdSrfStruct *sq = SymbSrfDotProd(moved, moved);
    CagdSrfFree(moved);
    if (sq == nullptr)
        return nullptr;
    // Asked of the product itself, whose weights differ from those of the moved surface.
    const bool sqRational = CAGD_IS_RATIONAL_PT(sq->PType);
    for (int i = 0; i < sq->ULength * sq->VLength; ++i)
        sq->Points[1][i] -= Dist * Dist * (sqRational ? sq->Points[0][i] : 1.0);
    // The plane x = 0, which picks out the zero level of the scalar surface.
    const double plane[4] = {1.0, 0.0, 0.0, 0.0};
    VPPolygonStruct *cntrs = UserCntrSrfWithPlane(sq, plane, SubdivTol, TRUE, FALSE);
    CagdSrfFree(sq);

    // Measures on the caller's surface, not on the shifted copy, which is already freed.
    Field f{Srf, {Pt[0], Pt[1], Pt[2]}, Dist};
    CagdCrvStruct *first = nullptr, **tail = &first;
    // Ends the current run of points and appends its curve to the result. A run of fewer than two
    // points leaves no curve, and the buffer is emptied in both cases.
    auto flush = [&](std::vector<UV> &Pts) {
        if (CagdCrvStruct *c = Curve(Pts, f, InParamSpace != 0)) {
            *tail = c;
            tail = &c->Pnext;
        }
        Pts.clear();
    };
    for (const VPPolygonStruct *pl = cntrs; pl != nullptr; pl = pl->Pnext) {
        std::vector<UV> pts;
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
            // Clamped because contour vertices may fall slightly outside the domain through
            // rounding.
            UV w = {std::clamp(v->Coord[1], dom[0], dom[1]), std::clamp(v->Coord[2], dom[2], dom[3])};
            if (!(std::fabs(f.Eval(w)) <= NumericTol)) {
                flush(pts);
            }
            else {
                if (Step > 0.0 && !pts.empty()) {
                    // Points added between the last one and this one.
                    double a[3], b[3];
                    f.Eval(pts.back(), a);
                    f.Eval(w, b);
                    // The gap is measured in space, not in (u, v). A gap of 0.35 with Step 0.1
                    // gives 4 pieces, so 3 points are added. The cap at 1e5 also keeps the
                    // conversion to int in range.
                    const int pieces = static_cast<int>(
                        std::min(std::ceil(std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]) / Step), 1e5));
                    // A copy, because push_back below changes what pts.back() refers to.
                    const UV from = pts.back();
                    for (int k = 1; k < pieces; ++k) {
                        UV m = {from[0] + (w[0] - from[0]) * k / pieces, from[1] + (w[1] - from[1]) * k / pieces};
                        // A point that does not settle is left out; the run goes on without it.
                        if (Refine(f, m, dom, NumericTol))
                            pts.push_back(m);
                    }
                }
                pts.push_back(w);
            }
            // A vertex list may be circular as well as null-terminated; this stops after one
            // round.
            if (v->Pnext == pl->PVertex)
                break;
        }
        flush(pts);
    }
    VPFreePolygonList(cntrs);
    // Null when no curve was found, as well as on the failures above.
    return first;
}

} // namespace

CagdCrvStruct *MvarDistCrvOfPtFromSrf(const double Pt[3], const CagdSrfStruct *Srf, double Dist, double SubdivTol,
                                      double NumericTol, double Step, int InParamSpace)
{
    return vorn::GuardedEntry("MvarDistCrvOfPtFromSrf", [&]() -> CagdCrvStruct * {
        return DistCrvs(Pt, Srf, Dist, SubdivTol, NumericTol, Step, InParamSpace);
    });
}
