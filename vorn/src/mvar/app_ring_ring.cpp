// Intersection of two ring surfaces: each is swept by the circle of centre
// C(u) and radius R(u) in the plane orthogonal to C'(u). The circles at u
// and s meet where the planes of both and the radical plane of their spheres
// meet (the point P = Num / Det of those three rows) on the first sphere:
// |Num - Det C1|^2 - Det^2 R1^2 = 0 over (u, s). On the radical plane that
// point is on the second sphere too.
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

struct RingPair {
    Vec3 C1, C2;
    Solved P;
    Grid F;
};

bool Build(const CagdCrvStruct *C1, const CagdCrvStruct *R1, const CagdCrvStruct *C2, const CagdCrvStruct *R2,
           RingPair &Out)
{
    const CagdCrvStruct *crvs[4] = {C1, R1, C2, R2};
    std::vector<Vec3> v;
    if (!PlaceCurvePairs(crvs, v))
        return false;
    Out.C1 = v[0];
    Out.C2 = v[2];
    const Grid r1 = MultScalars(v[1].C[0], v[1].C[0]), r2 = MultScalars(v[3].C[0], v[3].C[0]);
    std::vector<Row> rows(3);
    rows[0].R = Derive(v[0], 0);
    rows[0].H = Dot(v[0], rows[0].R);
    rows[1].R = Derive(v[2], 1);
    rows[1].H = Dot(v[2], rows[1].R);
    const Vec3 d = Add(v[2], v[0], -1.0);
    rows[2].R = Add(d, d, 1.0);
    rows[2].H = AddScalars(AddScalars(AddScalars(Dot(v[2], v[2]), Dot(v[0], v[0]), -1.0), r2, -1.0), r1, 1.0);
    Out.P = SolveRows(rows, 3);
    Grid f;
    for (int c = 0; c < 3; ++c) {
        const Grid diff = AddScalars(Out.P.Num[c], MultScalars(Out.P.Det, v[0].C[c]), -1.0);
        f = c == 0 ? MultScalars(diff, diff) : AddScalars(f, MultScalars(diff, diff), 1.0);
    }
    Out.F = AddScalars(f, MultScalars(MultScalars(Out.P.Det, Out.P.Det), r1), -1.0);
    return true;
}

// The frame of a circle of the ring about Crv: X the fixed axis least
// parallel to Crv's tangents, made orthogonal to the tangent T at t, and Y =
// T x X.
struct Frame {
    int Axis = 0;
    bool At(const CagdCrvStruct *Crv, double T, double *X, double *Y) const
    {
        double tan[3];
        if (!CagdCrvTangentToData(Crv, T, TRUE, tan))
            return false;
        double e[3] = {0.0, 0.0, 0.0};
        e[Axis] = 1.0;
        double len = 0.0;
        for (int c = 0; c < 3; ++c) {
            X[c] = e[c] - tan[Axis] * tan[c];
            len += X[c] * X[c];
        }
        len = std::sqrt(len);
        if (!(len > 0.0))
            return false;
        for (int c = 0; c < 3; ++c)
            X[c] /= len;
        Y[0] = tan[1] * X[2] - tan[2] * X[1];
        Y[1] = tan[2] * X[0] - tan[0] * X[2];
        Y[2] = tan[0] * X[1] - tan[1] * X[0];
        return true;
    }
};

Frame FrameOf(const CagdCrvStruct *Crv)
{
    double t0, t1;
    Frame f;
    if (!CagdCrvDomain(Crv, &t0, &t1))
        return f;
    double sum[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i <= 16; ++i) {
        double tan[3];
        if (CagdCrvTangentToData(Crv, t0 + (t1 - t0) * i / 16.0, TRUE, tan))
            for (int c = 0; c < 3; ++c)
                sum[c] += std::fabs(tan[c]);
    }
    f.Axis = static_cast<int>(std::min_element(sum, sum + 3) - sum);
    return f;
}

double AngleOn(const CagdCrvStruct *Crv, const Frame &F, double T, const double *P)
{
    double x[3], y[3], c[3];
    if (!F.At(Crv, T, x, y) || !CagdCrvEvalToE3(Crv, T, c))
        return 0.0;
    double px = 0.0, py = 0.0;
    for (int k = 0; k < 3; ++k) {
        px += (P[k] - c[k]) * x[k];
        py += (P[k] - c[k]) * y[k];
    }
    const double a = std::atan2(py, px);
    return a < 0.0 ? a + 2.0 * M_PI : a;
}

} // namespace

extern "C" {

CagdSrfStruct *SymbRingRingZeroSetFunc(const CagdCrvStruct *C1, const CagdCrvStruct *R1, const CagdCrvStruct *C2,
                                       const CagdCrvStruct *R2)
try {
    RingPair r;
    if (!Build(C1, R1, C2, R2, r))
        return nullptr;
    MVPtr mv(FromGrid(r.F));
    return mv != nullptr ? MvarCnvrtMVToSrf(mv.get(), FALSE) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbRingRingIntersection(const CagdCrvStruct *C1, const CagdCrvStruct *R1, const CagdCrvStruct *C2,
                                        const CagdCrvStruct *R2, double Tol, CagdCrvStruct **PCrvs1,
                                        CagdCrvStruct **PCrvs2)
try {
    if (PCrvs1 != nullptr)
        *PCrvs1 = nullptr;
    if (PCrvs2 != nullptr)
        *PCrvs2 = nullptr;
    RingPair r;
    if (!Build(C1, R1, C2, R2, r))
        return nullptr;
    zeros::System s = NewSystem(1e-3, 1e-10);
    if (!zeros::AddGrid(s, r.F, zeros::Kind::Equal))
        return nullptr;
    const Frame f1 = FrameOf(C1), f2 = FrameOf(C2);
    return TraceToCurves(
        s, Tol > 0.0 ? Tol : 0.01,
        [&](const Point &X, Point &P, Point &On1, Point &On2) {
            const double det = ValueAt(r.P.Det, X.data());
            if (!(std::fabs(det) > 0.0))
                return false; // the circles' planes do not meet in one point
            P.resize(3);
            for (int c = 0; c < 3; ++c)
                P[c] = ValueAt(r.P.Num[c], X.data()) / det;
            On1 = {X[0], AngleOn(C1, f1, X[0], P.data())};
            On2 = {X[1], AngleOn(C2, f2, X[1], P.data())};
            return true;
        },
        PCrvs1, PCrvs2);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
