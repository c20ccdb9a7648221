// Hausdorff distances between curves and surfaces. The one-sided distance
// from A to B is the largest, over the points a of A, of the distance d(a)
// from a to B, each d(a) computed exactly (the global minimum of the
// point-freeform distance). The maximum of d is attained at
//  - an end or C0 corner of A (a boundary curve of a surface A, recursively),
//  - a point where d is smooth: A(x) and its nearest B(y) are antipodal,
//    (A - B) . dA = (A - B) . dB = 0, solved exactly, or
//  - a point with two nearest points on B (a bisector), where d has a crest:
//    found by sampling A and refining the best local maxima.
// So the first two kinds are exact and the third is found to the tolerance
// of the refinement (Epsilon, relative to the domain).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "mvar/dist_form.h"
#include "symb.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using namespace vorn::mvar::dist;
using zeros::Point;

static_assert(sizeof(MvarHFDistParamStruct) == 72, "Hausdorff parameter record layout");

namespace {

// One of the two freeforms: a curve or a surface.
struct FF {
    const CagdCrvStruct *Crv = nullptr;
    const CagdSrfStruct *Srf = nullptr;
    int Dim() const { return Crv != nullptr ? 1 : 2; }
};

struct Far {
    double Dist = -1.0;
    Point X, Y; // the farthest point's parameters on A, its nearest on B
};

bool Position(const FF &F, const Point &P, double *Xyz)
{
    if (F.Crv != nullptr)
        return !P.empty() && CrvPoint(F.Crv, P[0], Xyz);
    return P.size() >= 2 && SrfPoint(F.Srf, P[0], P[1], Xyz);
}

// Distance from Xyz to B and the nearest parameters.
bool Nearest(const FF &B, const PointDistForm *Form, const double *Xyz, double Eps, double &Dist, Point &Y)
{
    if (B.Crv != nullptr) {
        double t = 0.0;
        if (!CrvPointExtreme(B.Crv, Form, Xyz, true, Eps, t, Dist))
            return false;
        Y = {t};
        return true;
    }
    double uv[2];
    if (!SrfPointExtreme(B.Srf, Form, Xyz, true, Eps, 1e-10, uv, Dist))
        return false;
    Y = {uv[0], uv[1]};
    return true;
}

void Domain(const FF &F, double *Lo, double *Hi)
{
    if (F.Crv != nullptr) {
        CrvDomain(F.Crv, Lo[0], Hi[0]);
        return;
    }
    double d[4];
    SrfDomain(F.Srf, d);
    Lo[0] = d[0];
    Hi[0] = d[1];
    Lo[1] = d[2];
    Hi[1] = d[3];
}

class OneSided {
public:
    OneSided(FF A, FF B, double Eps) : A(A), B(B), Eps(std::clamp(Eps > 0.0 ? Eps : 1e-3, 1e-8, 0.1))
    {
        MVPtr mv(B.Crv != nullptr ? MvarCnvrtCrvToMV(B.Crv) : MvarCnvrtSrfToMV(B.Srf));
        HaveForm = mv != nullptr && Form.Build(mv.get());
        Domain(A, Lo, Hi);
    }

    Far Run();

private:
    FF A, B;
    double Eps;
    PointDistForm Form;
    bool HaveForm = false;
    double Lo[2], Hi[2];
    Far Best;

    double Eval(const Point &X, Point *Y = nullptr)
    {
        double xyz[3], d = -1.0;
        Point y;
        if (!Position(A, X, xyz) || !Nearest(B, HaveForm ? &Form : nullptr, xyz, Eps, d, y))
            return -1.0;
        if (d > Best.Dist) {
            Best.Dist = d;
            Best.X = X;
            Best.Y = y;
        }
        if (Y != nullptr)
            *Y = y;
        return d;
    }
    void Antipodal();
    void Boundary();
    void Sample();
    void Refine(Point X, double Step);
};

void OneSided::Antipodal()
{
    const int da = A.Dim(), db = B.Dim(), dim = da + db;
    MVPtr a = A.Crv != nullptr ? CrvToMV(A.Crv, dim, 0) : SrfToMV(A.Srf, dim, 0);
    MVPtr b = B.Crv != nullptr ? CrvToMV(B.Crv, dim, da) : SrfToMV(B.Srf, dim, da);
    AlignDomains({&a, &b});
    MVPtr r = a != nullptr && b != nullptr ? MVPtr(MvarMVSub(a.get(), b.get())) : nullptr;
    if (r == nullptr)
        return;
    // Equidistant freeforms (concentric circles) make a continuum of antipodal
    // pairs: a smaller, silent bound; the sampling below covers such a case.
    zeros::System s = NewSystem(Eps, 1e-10);
    s.ReportBounds = false;
    s.Settings.MaxSubdivisions = std::min(s.Settings.MaxSubdivisions, 20000);
    for (int d = 0; d < dim; ++d) {
        MVPtr tangent(MvarMVDerive(d < da ? a.get() : b.get(), d));
        MVPtr eq = tangent != nullptr ? DotNumerator(r.get(), tangent.get()) : nullptr;
        if (eq == nullptr || !zeros::AddMV(s, eq.get(), zeros::Kind::Equal))
            return;
    }
    for (const Point &p : zeros::SolvePoints(s))
        Eval(Point(p.begin(), p.begin() + da));
}

void OneSided::Boundary()
{
    if (A.Crv != nullptr) {
        Eval({Lo[0]});
        Eval({Hi[0]});
        for (double c : CrvCorners(A.Crv))
            Eval({c});
        return;
    }
    // A surface: the one-sided distance of each boundary curve.
    const std::pair<double, CagdSrfDirType> isos[4] = {
        {Lo[0], CAGD_CONST_U_DIR}, {Hi[0], CAGD_CONST_U_DIR}, {Lo[1], CAGD_CONST_V_DIR}, {Hi[1], CAGD_CONST_V_DIR}};
    for (const auto &iso : isos) {
        CrvPtr crv(CagdCrvFromSrf(A.Srf, iso.first, iso.second));
        if (crv == nullptr)
            continue;
        FF edge;
        edge.Crv = crv.get();
        OneSided sub(edge, B, Eps);
        const Far f = sub.Run();
        if (f.Dist > Best.Dist) {
            Best.Dist = f.Dist;
            Best.X = iso.second == CAGD_CONST_U_DIR ? Point{iso.first, f.X[0]} : Point{f.X[0], iso.first};
            Best.Y = f.Y;
        }
    }
}

// Golden-section (curves) or compass search (surfaces) on d from X.
void OneSided::Refine(Point X, double Step)
{
    const int n = A.Dim();
    double fx = Eval(X);
    for (int iter = 0; iter < 60 && Step > Eps * 1e-3; ++iter) {
        bool moved = false;
        for (int d = 0; d < n && !moved; ++d)
            for (double sign : {1.0, -1.0}) {
                Point y = X;
                y[d] = std::clamp(y[d] + sign * Step * (Hi[d] - Lo[d]), Lo[d], Hi[d]);
                const double fy = Eval(y);
                if (fy > fx) {
                    X = y;
                    fx = fy;
                    moved = true;
                    break;
                }
            }
        if (!moved)
            Step *= 0.5;
    }
}

void OneSided::Sample()
{
    const int n = A.Dim();
    const int count = n == 1 ? 64 : 16;
    struct Sample {
        Point X;
        double D;
    };
    std::vector<Sample> samples;
    if (n == 1)
        for (int i = 0; i <= count; ++i) {
            Point x = {Lo[0] + (Hi[0] - Lo[0]) * i / count};
            samples.push_back({x, Eval(x)});
        }
    else
        for (int j = 0; j <= count; ++j)
            for (int i = 0; i <= count; ++i) {
                Point x = {Lo[0] + (Hi[0] - Lo[0]) * i / count, Lo[1] + (Hi[1] - Lo[1]) * j / count};
                samples.push_back({x, Eval(x)});
            }
    // Refine the best few samples (the crests of d lie near them).
    std::sort(samples.begin(), samples.end(), [](const Sample &a, const Sample &b) { return a.D > b.D; });
    for (size_t i = 0; i < std::min<size_t>(4, samples.size()); ++i)
        Refine(samples[i].X, 0.5 / count);
}

Far OneSided::Run()
{
    Boundary();
    Antipodal();
    Sample();
    return Best;
}

void Fill(MvarHFDistParamStruct *P, int Dim, const Point &X)
{
    if (P == nullptr)
        return;
    std::memset(P, 0, sizeof(*P));
    if (X.empty())
        return;
    P->NumOfParams = 1;
    P->ManifoldDim = Dim;
    for (int i = 0; i < Dim && i < 8; ++i)
        P->T[i] = X[i];
}

FF OfCrv(const CagdCrvStruct *C)
{
    FF f;
    f.Crv = C;
    return f;
}

FF OfSrf(const CagdSrfStruct *S)
{
    FF f;
    f.Srf = S;
    return f;
}

double HD(FF A, FF B, bool TwoSided, double Eps, MvarHFDistParamStruct *P1, MvarHFDistParamStruct *P2)
{
    Fill(P1, A.Dim(), {});
    Fill(P2, B.Dim(), {});
    if ((A.Crv == nullptr && A.Srf == nullptr) || (B.Crv == nullptr && B.Srf == nullptr)) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return -1.0;
    }
    OneSided ab(A, B, Eps);
    const Far f = ab.Run();
    Far g;
    if (TwoSided) {
        OneSided ba(B, A, Eps);
        g = ba.Run();
    }
    if (f.Dist < 0.0 && g.Dist < 0.0)
        return -1.0;
    if (g.Dist > f.Dist) {
        Fill(P1, A.Dim(), g.Y);
        Fill(P2, B.Dim(), g.X);
        return g.Dist;
    }
    Fill(P1, A.Dim(), f.X);
    Fill(P2, B.Dim(), f.Y);
    return f.Dist;
}

} // namespace

extern "C" {

double MvarHFDistFromCrvToCrvC1(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                MvarHFDistParamStruct *Param1, MvarHFDistParamStruct *Param2,
                                double Epsilon)
try {
    return HD(OfCrv(Crv1), OfCrv(Crv2), false, Epsilon, Param1, Param2);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double MvarHFDistCrvCrvC1(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                          MvarHFDistParamStruct *Param1, MvarHFDistParamStruct *Param2, double Epsilon)
try {
    return HD(OfCrv(Crv1), OfCrv(Crv2), true, Epsilon, Param1, Param2);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double MvarHFDistFromCrvToSrfC1(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf,
                                MvarHFDistParamStruct *ParamCrv, MvarHFDistParamStruct *ParamSrf)
try {
    return HD(OfCrv(Crv), OfSrf(Srf), false, 1e-3, ParamCrv, ParamSrf);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double MvarHFDistFromSrfToCrvC1(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv,
                                MvarHFDistParamStruct *ParamSrf, MvarHFDistParamStruct *ParamCrv)
try {
    return HD(OfSrf(Srf), OfCrv(Crv), false, 1e-3, ParamSrf, ParamCrv);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double MvarHFDistSrfCrvC1(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv,
                          MvarHFDistParamStruct *ParamSrf, MvarHFDistParamStruct *ParamCrv)
try {
    return HD(OfSrf(Srf), OfCrv(Crv), true, 1e-3, ParamSrf, ParamCrv);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double MvarHFDistFromSrfToSrfC1(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                MvarHFDistParamStruct *Param1, MvarHFDistParamStruct *Param2)
try {
    return HD(OfSrf(Srf1), OfSrf(Srf2), false, 1e-3, Param1, Param2);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double MvarHFDistSrfSrfC1(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                          MvarHFDistParamStruct *Param1, MvarHFDistParamStruct *Param2)
try {
    return HD(OfSrf(Srf1), OfSrf(Srf2), true, 1e-3, Param1, Param2);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
