// Intersection of two ruled surfaces given by their rails, R1(u, v) = C1 +
// v A and R2(s, t) = C3 + t B with A = C2 - C1, B = C4 - C3. The rulings at
// u and s meet where E = C3 - C1 = v A - t B lies in the span of A and B:
// det[E, A, B] = 0 over (u, s). With n = A x B, crossing that equation with
// B and with A gives v = (E x B) . n / |n|^2 and t = (E x A) . n / |n|^2,
// so v, t in [0, 1] are four polynomial inequalities.
#include <algorithm>
#include <cmath>

#include "mvar/app_algebra.h"
#include "mvar/inter_common.h"
#include "symb.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using namespace vorn::mvar::app;
using zeros::Point;

namespace {

struct RuledPair {
    Vec3 C1, A, E;
    Grid Det, VNum, TNum, Norm2; // v = VNum / Norm2, t = TNum / Norm2
};

bool Build(const CagdCrvStruct *C1, const CagdCrvStruct *C2, const CagdCrvStruct *C3, const CagdCrvStruct *C4,
           RuledPair &Out)
{
    const CagdCrvStruct *crvs[4] = {C1, C2, C3, C4};
    std::vector<Vec3> v;
    if (!PlaceCurvePairs(crvs, v))
        return false;
    Out.C1 = v[0];
    Out.A = Add(v[1], v[0], -1.0);
    const Vec3 b = Add(v[3], v[2], -1.0);
    Out.E = Add(v[2], v[0], -1.0);
    const Vec3 n = Cross(Out.A, b);
    Out.Det = Dot(Out.E, n);
    Out.VNum = Dot(Cross(Out.E, b), n);
    Out.TNum = Dot(Cross(Out.E, Out.A), n);
    Out.Norm2 = Dot(n, n);
    return true;
}

} // namespace

extern "C" {

CagdSrfStruct *SymbRuledRuledZeroSetFunc(const CagdCrvStruct *C1, const CagdCrvStruct *C2, const CagdCrvStruct *C3,
                                         const CagdCrvStruct *C4)
try {
    RuledPair r;
    if (!Build(C1, C2, C3, C4, r))
        return nullptr;
    MVPtr mv(FromGrid(r.Det));
    return mv != nullptr ? MvarCnvrtMVToSrf(mv.get(), FALSE) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbRuledRuledIntersection(const CagdCrvStruct *C1, const CagdCrvStruct *C2, const CagdCrvStruct *C3,
                                          const CagdCrvStruct *C4, double Tol, CagdCrvStruct **PCrvs1,
                                          CagdCrvStruct **PCrvs2)
try {
    if (PCrvs1 != nullptr)
        *PCrvs1 = nullptr;
    if (PCrvs2 != nullptr)
        *PCrvs2 = nullptr;
    RuledPair r;
    if (!Build(C1, C2, C3, C4, r))
        return nullptr;
    zeros::System s = NewSystem(1e-3, 1e-10);
    auto below = [&](const Grid &Num) { return AddScalars(r.Norm2, Num, -1.0); };
    if (!zeros::AddGrid(s, r.Det, zeros::Kind::Equal) || !zeros::AddGrid(s, r.VNum, zeros::Kind::Positive) ||
        !zeros::AddGrid(s, below(r.VNum), zeros::Kind::Positive) ||
        !zeros::AddGrid(s, r.TNum, zeros::Kind::Positive) || !zeros::AddGrid(s, below(r.TNum), zeros::Kind::Positive))
        return nullptr;
    return TraceToCurves(
        s, Tol > 0.0 ? Tol : 0.01,
        [&](const Point &X, Point &P, Point &On1, Point &On2) {
            const double n2 = ValueAt(r.Norm2, X.data());
            if (!(n2 > 0.0))
                return false; // parallel rulings: no single meeting point
            const double v = std::clamp(ValueAt(r.VNum, X.data()) / n2, 0.0, 1.0);
            const double t = std::clamp(ValueAt(r.TNum, X.data()) / n2, 0.0, 1.0);
            P.resize(3);
            for (int c = 0; c < 3; ++c)
                P[c] = ValueAt(r.C1.C[c], X.data()) + v * ValueAt(r.A.C[c], X.data());
            On1 = {X[0], v};
            On2 = {X[1], t};
            return true;
        },
        PCrvs1, PCrvs2);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
