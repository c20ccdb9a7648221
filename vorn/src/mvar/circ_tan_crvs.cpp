// Circles tangent to planar curves, on the zero solver. With the centre c
// free in a box, the contact points Ci(ti) satisfy (c - Ci) . Ci' = 0; for a
// given radius also |c - Ci|^2 = r^2 (unknowns t1, t2, cx, cy), for three
// curves instead |c - C1|^2 = |c - C2|^2 = |c - C3|^2 (t1, t2, t3, cx, cy).
#include <algorithm>
#include <cmath>

#include "mvar/inter_common.h"
#include "mvar/planar_common.h"
#include "mvar_circles.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using zeros::Point;

namespace
{

// (c - C) . C' = 0 and |c - C|^2 - r^2 = 0 for the curve placed at Dir.
bool TangentEquations(const MvarMVStruct *Centre, const MvarMVStruct *Curve, int Dir, double Radius,
                      std::vector<MVPtr> &Out)
{
    // Dir is the place of the curve's parameter among the unknowns, so the derivative must be
    // taken in that direction to be the curve's tangent. Nothing is added to Out unless both
    // equations could be built.
    MVPtr diff = Difference(Centre, Curve), tangent = Derivative(Curve, Dir);
    if (diff == nullptr || tangent == nullptr)
        return false;
    MVPtr normal = DotNumerator(diff.get(), tangent.get());
    MVPtr square = DotNumerator(diff.get(), diff.get());
    if (normal == nullptr || square == nullptr)
        return false;
    // The callers refuse rational curves, so the square stands for |c - C|^2 itself and r^2 can be
    // subtracted from it as a plain constant.
    const double r2 = Radius * Radius;
    MVPtr constant = ConstantMV(square.get(), &r2, 1);
    MVPtr distance = constant != nullptr ? MVPtr(MvarMVSub(square.get(), constant.get())) : nullptr;
    if (distance == nullptr)
        return false;
    Out.push_back(std::move(normal));
    Out.push_back(std::move(distance));
    return true;
}

} // namespace

extern "C" {

// Two equations per curve make four for the four unknowns. Each point returned holds t1, t2, cx,
// cy in that order, and circles touching a curve from either side are found alike, since the
// equations do not tell the sides apart.
MvarPtStruct *MvarCircTanTo2Crvs(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                 double Radius, double Tol)
try {
    if (Crv1 == nullptr || Crv2 == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    // The negated comparisons also refuse NaN, and isfinite is there for an infinite radius.
    if (CAGD_IS_RATIONAL_PT(Crv1->PType) || CAGD_IS_RATIONAL_PT(Crv2->PType) || !(Radius > 0) ||
        !std::isfinite(Radius) || !(Tol > 0)) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    CrvPtr c1 = PlanarBsp(Crv1), c2 = PlanarBsp(Crv2);
    if (c1 == nullptr || c2 == nullptr)
        return nullptr;
    // The centre lies within Radius of both curves' control polygons.
    double lo1[2], hi1[2], lo2[2], hi2[2], lo[2], hi[2];
    PlanarBox(c1.get(), lo1, hi1);
    PlanarBox(c2.get(), lo2, hi2);
    for (int c = 0; c < 2; ++c) {
        // The two boxes, each grown by the radius, are intersected; 1% is added so that a centre
        // exactly at the limit is not on the border. With x ranges [0, 2] and [5, 7], radius 2
        // leaves 2.98 to 4.02. Radius 1 gives 3.99 to 3.01, which is empty, so the answer is null
        // with no error raised.
        lo[c] = std::max(lo1[c], lo2[c]) - Radius * 1.01;
        hi[c] = std::min(hi1[c], hi2[c]) + Radius * 1.01;
        if (!(hi[c] > lo[c]))
            return nullptr;
    }
    // The centre's coordinates enter as the parameters of two more curves, so the solver treats cx
    // and cy just like t1 and t2.
    CrvPtr xs = Coordinate(1, lo[0], hi[0]), ys = Coordinate(2, lo[1], hi[1]);
    if (xs == nullptr || ys == nullptr)
        return nullptr;
    // The second argument is the number of unknowns and the third the place of this one: t1, t2,
    // cx, cy are 0 to 3. TangentEquations below must be given the same places for the two curves.
    MVPtr a = CrvToMV(c1.get(), 4, 0), b = CrvToMV(c2.get(), 4, 1);
    MVPtr x = CrvToMV(xs.get(), 4, 2), y = CrvToMV(ys.get(), 4, 3);
    if (a == nullptr || b == nullptr || x == nullptr || y == nullptr)
        return nullptr;
    AlignDomains({&a, &b, &x, &y});
    MVPtr centre(MvarMVAdd(x.get(), y.get()));
    if (centre == nullptr)
        return nullptr;
    std::vector<MVPtr> eqs;
    if (!TangentEquations(centre.get(), a.get(), 0, Radius, eqs) ||
        !TangentEquations(centre.get(), b.get(), 1, Radius, eqs))
        return nullptr;
    zeros::System s = NewSystem(Tol, 1e-10);
    if (!AddAll(s, eqs))
        return nullptr;
    std::vector<Point> pts = zeros::SolvePoints(s);
    // Neighbouring cells of the solver can report the same circle, so close solutions are merged,
    // with a tolerance of no less than 1e-8.
    MergePoints(pts, std::max(Tol, 1e-8));
    return ToPtList(pts, 4, 0);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Three orthogonality conditions and two equal-distance conditions match the five unknowns. Each
// point returned holds t1, t2, t3, cx, cy and then the radius, in Pt[5].
MvarPtStruct *MvarCircTanTo3Crvs(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                 const CagdCrvStruct *Crv3, double Tol)
try {
    if (Crv1 == nullptr || Crv2 == nullptr || Crv3 == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    if (CAGD_IS_RATIONAL_PT(Crv1->PType) || CAGD_IS_RATIONAL_PT(Crv2->PType) ||
        CAGD_IS_RATIONAL_PT(Crv3->PType) || !(Tol > 0)) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    CrvPtr c[3] = {PlanarBsp(Crv1), PlanarBsp(Crv2), PlanarBsp(Crv3)};
    if (c[0] == nullptr || c[1] == nullptr || c[2] == nullptr)
        return nullptr;
    // The centre is searched in the curves' common box grown by its size on
    // every side: farther circles are all but lines.
    double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
    // Here the boxes are united, not intersected as in the two-curve case, because no radius is
    // known to limit how far the centre can lie from a curve.
    for (const CrvPtr &crv : c) {
        double l[2], h[2];
        PlanarBox(crv.get(), l, h);
        for (int k = 0; k < 2; ++k)
            lo[k] = std::min(lo[k], l[k]), hi[k] = std::max(hi[k], h[k]);
    }
    // Curves covering x from 0 to 4 and y from 0 to 3 give grow = 4, so the centre is searched in
    // [-4, 8] by [-4, 7]. A circle centred outside that range is not reported. If all curves
    // shrink to one point, grow is 0 and the result is null.
    const double grow = std::max(hi[0] - lo[0], hi[1] - lo[1]);
    if (!(grow > 0))
        return nullptr;
    CrvPtr xs = Coordinate(1, lo[0] - grow, hi[0] + grow),
           ys = Coordinate(2, lo[1] - grow, hi[1] + grow);
    if (xs == nullptr || ys == nullptr)
        return nullptr;
    MVPtr m[3] = {CrvToMV(c[0].get(), 5, 0), CrvToMV(c[1].get(), 5, 1), CrvToMV(c[2].get(), 5, 2)};
    MVPtr x = CrvToMV(xs.get(), 5, 3), y = CrvToMV(ys.get(), 5, 4);
    if (m[0] == nullptr || m[1] == nullptr || m[2] == nullptr || x == nullptr || y == nullptr)
        return nullptr;
    AlignDomains({&m[0], &m[1], &m[2], &x, &y});
    MVPtr centre(MvarMVAdd(x.get(), y.get()));
    if (centre == nullptr)
        return nullptr;
    std::vector<MVPtr> eqs;
    // Kept past the loop, since the first square is compared with each of the other two.
    MVPtr squares[3];
    for (int i = 0; i < 3; ++i) {
        MVPtr diff = Difference(centre.get(), m[i].get()), tangent = Derivative(m[i].get(), i);
        if (diff == nullptr || tangent == nullptr)
            return nullptr;
        MVPtr normal = DotNumerator(diff.get(), tangent.get());
        squares[i] = DotNumerator(diff.get(), diff.get());
        if (normal == nullptr || squares[i] == nullptr)
            return nullptr;
        eqs.push_back(std::move(normal));
    }
    for (int i = 1; i < 3; ++i) {
        // The radius drops out of the difference, so it needs no unknown of its own. Two
        // differences are enough: the third equality follows from them.
        MVPtr equal(MvarMVSub(squares[0].get(), squares[i].get()));
        if (equal == nullptr)
            return nullptr;
        eqs.push_back(std::move(equal));
    }
    zeros::System s = NewSystem(Tol, 1e-10);
    if (!AddAll(s, eqs))
        return nullptr;
    std::vector<Point> pts = zeros::SolvePoints(s);
    MergePoints(pts, std::max(Tol, 1e-8));
    // The last argument differs from the two-curve call, which passes 0; the slot after the five
    // unknowns is filled with the radius below.
    MvarPtStruct *list = ToPtList(pts, 5, 1);
    // The radius: the distance from the centre to the first contact.
    for (MvarPtStruct *p = list; p != nullptr; p = p->Pnext) {
        double q[3] = {0, 0, 0};
        // The contact is evaluated on the caller's curve at the solved t1. Any of the three
        // contacts would serve, as the equations make their distances equal.
        CagdCrvEvalToE3(Crv1, p->Pt[0], q);
        p->Pt[5] = std::hypot(p->Pt[3] - q[0], p->Pt[4] - q[1]);
    }
    return list;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
