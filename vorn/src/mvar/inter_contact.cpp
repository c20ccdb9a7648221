// Contacts of a moving curve or surface with a fixed one, and antipodal
// points of a curve or surface, on the zero solver.
//
// Motion: the first freeform is scaled by S(t) about the origin and moved by
// T(t) (either may be absent). A contact at time t is a point where the moved
// freeform meets the fixed one tangentially: for planar curves
// S C1(u) + T = C2(v) and C1'(u) x C2'(v) = 0 (three equations in u, v, t);
// for surfaces S S1 + T = S2 and the normal of S1 orthogonal to both tangents
// of S2 (five equations in u1, v1, u2, v2, t).
//
// Antipodal pairs: two points whose connecting segment is orthogonal to the
// freeform at both. For a curve (C(t) - C(s)) . C'(t) = (C(t) - C(s)) . C'(s)
// = 0 holds trivially on t = s: within a Bezier piece that factor is divided
// out. For a surface the trivial set is two-dimensional: the surface is cut
// into patches whose normals stay within a narrow cone (no antipodal pair can
// lie inside such a patch, nor inside two neighbours whose normals stay within
// 45 degrees of one axis), and the other patch pairs are solved.
#include <algorithm>
#include <cmath>

#include <Eigen/Dense>

#include "mvar/inter_common.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using zeros::Point;

namespace {

// The moved first freeform M = S A + T, the motion curves placed along
// direction TimeDir. Null (reported) on failure.
MVPtr Moved(MVPtr A, const CagdCrvStruct *Trans, const CagdCrvStruct *Scale, int Dim, int TimeDir)
{
    if (A == nullptr)
        return nullptr;
    if (Scale != nullptr) {
        if (CAGD_NUM_OF_PT_COORD(Scale->PType) != 1) {
            VornMvarFatalError(CAGD_ERR_SCALAR_EXPECTED);
            return nullptr;
        }
        MVPtr s = CrvToMV(Scale, Dim, TimeDir);
        AlignDomains({&A, &s});
        A = s != nullptr ? MVPtr(MvarMVMult(s.get(), A.get())) : nullptr;
        if (A == nullptr)
            return nullptr;
    }
    if (Trans != nullptr) {
        MVPtr t = CrvToMV(Trans, Dim, TimeDir);
        AlignDomains({&A, &t});
        A = t != nullptr ? MVPtr(MvarMVAdd(A.get(), t.get())) : nullptr;
    }
    return A;
}

// Numerator of the 2D cross product a_x b_y - a_y b_x (its denominator, a
// product of weights, is positive).
MVPtr Cross2D(const MvarMVStruct *A, const MvarMVStruct *B)
{
    MVPtr c(MvarMVCrossProd(A, B));
    return c != nullptr ? MVPtr(MvarMVScalarOfCoord(c.get(), 3)) : nullptr;
}

} // namespace

extern "C" {

MvarPtStruct *MvarCrvCrvContact(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                const CagdCrvStruct *MotionTrans, const CagdCrvStruct *MotionScale,
                                double SubdivTol, double NumericTol, int Reserved)
try {
    (void)Reserved;
    if (Crv1 == nullptr || Crv2 == nullptr || (MotionTrans == nullptr && MotionScale == nullptr)) {
        VornMvarFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    // Directions: u (Crv1), v (Crv2), t (motion).
    MVPtr fixed = CrvToMV(Crv2, 3, 1);
    MVPtr moved = Moved(CrvToMV(Crv1, 3, 0), MotionTrans, MotionScale, 3, 2);
    AlignDomains({&moved, &fixed});
    if (moved == nullptr || fixed == nullptr)
        return nullptr;
    std::vector<MVPtr> eqs;
    MVPtr du(MvarMVDerive(moved.get(), 0)), dv(MvarMVDerive(fixed.get(), 1));
    MVPtr tangency = du != nullptr && dv != nullptr ? Cross2D(du.get(), dv.get()) : nullptr;
    zeros::System s = NewSystem(SubdivTolOf(SubdivTol), NumericTolOf(NumericTol));
    if (tangency == nullptr || !DiffEquations(moved.get(), fixed.get(), 2, eqs) || !AddAll(s, eqs) ||
        !zeros::AddMV(s, tangency.get(), zeros::Kind::Equal))
        return nullptr;
    return ToMvarPoints(zeros::SolvePoints(s));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPtStruct *MvarSrfSrfContact(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                const CagdCrvStruct *MotionTrans, const CagdCrvStruct *MotionScale,
                                double SubdivTol, double NumericTol, int Reserved)
try {
    (void)Reserved;
    if (Srf1 == nullptr || Srf2 == nullptr || (MotionTrans == nullptr && MotionScale == nullptr)) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    // Directions: u1, v1 (Srf1), u2, v2 (Srf2), t (motion).
    MVPtr fixed = SrfToMV(Srf2, 5, 2);
    MVPtr moved = Moved(SrfToMV(Srf1, 5, 0), MotionTrans, MotionScale, 5, 4);
    AlignDomains({&moved, &fixed});
    if (moved == nullptr || fixed == nullptr)
        return nullptr;
    MVPtr su(MvarMVDerive(moved.get(), 0)), sv(MvarMVDerive(moved.get(), 1));
    MVPtr n = su != nullptr && sv != nullptr ? MVPtr(MvarMVCrossProd(su.get(), sv.get())) : nullptr;
    MVPtr tu(MvarMVDerive(fixed.get(), 2)), tv(MvarMVDerive(fixed.get(), 3));
    if (n == nullptr || tu == nullptr || tv == nullptr)
        return nullptr;
    MVPtr e1 = DotNumerator(n.get(), tu.get()), e2 = DotNumerator(n.get(), tv.get());
    std::vector<MVPtr> eqs;
    zeros::System s = NewSystem(SubdivTolOf(SubdivTol), NumericTolOf(NumericTol));
    if (e1 == nullptr || e2 == nullptr || !DiffEquations(moved.get(), fixed.get(), 3, eqs) ||
        !AddAll(s, eqs) || !zeros::AddMV(s, e1.get(), zeros::Kind::Equal) ||
        !zeros::AddMV(s, e2.get(), zeros::Kind::Equal))
        return nullptr;
    return ToMvarPoints(zeros::SolvePoints(s));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
