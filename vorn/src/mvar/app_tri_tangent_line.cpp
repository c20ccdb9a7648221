// Lines tangent to three surfaces: a one-parameter family, traced over the
// six contact parameters. The five conditions are formed on the surfaces'
// homogeneous coordinates (no rational derivatives, so the orders stay
// low), and the tracer is seeded on the domain's faces and on slices across
// the first parameter instead of on the turning points, whose determinant
// in six variables costs minutes.
#include <array>
#include <vector>

#include "mvar/inter_common.h"
#include "mvar_tri_tangents.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;

namespace {

using GridVec3 = std::array<Grid, 3>;

// A surface's homogeneous coordinates over the six parameters.
struct Placed {
    bool Rational = false;
    Grid W;
    GridVec3 X;
};

Grid Dot(const GridVec3 &A, const GridVec3 &B)
{
    return AddScalars(AddScalars(MultScalars(A[0], B[0]), MultScalars(A[1], B[1]), 1.0),
                      MultScalars(A[2], B[2]), 1.0);
}

GridVec3 Cross(const GridVec3 &A, const GridVec3 &B)
{
    return {AddScalars(MultScalars(A[1], B[2]), MultScalars(A[2], B[1]), -1.0),
            AddScalars(MultScalars(A[2], B[0]), MultScalars(A[0], B[2]), -1.0),
            AddScalars(MultScalars(A[0], B[1]), MultScalars(A[1], B[0]), -1.0)};
}

GridVec3 Derive(const GridVec3 &A, int Dir)
{
    return {DeriveScalar(A[0], Dir), DeriveScalar(A[1], Dir), DeriveScalar(A[2], Dir)};
}

GridVec3 Scale(const Grid &S, const GridVec3 &A)
{
    return {MultScalars(S, A[0]), MultScalars(S, A[1]), MultScalars(S, A[2])};
}

GridVec3 Sub(const GridVec3 &A, const GridVec3 &B)
{
    return {AddScalars(A[0], B[0], -1.0), AddScalars(A[1], B[1], -1.0),
            AddScalars(A[2], B[2], -1.0)};
}

// Pj - Pi times wi wj.
GridVec3 Chord(const Placed &I, const Placed &J)
{
    if (!I.Rational && !J.Rational)
        return Sub(J.X, I.X);
    return Sub(I.Rational ? Scale(I.W, J.X) : J.X, J.Rational ? Scale(J.W, I.X) : I.X);
}

// The normal of surface I (directions 2I, 2I + 1) times a positive factor:
// for X / w it is w Xu x Xv - wu X x Xv - wv Xu x X (over w^3).
GridVec3 Normal(const Placed &P, int I)
{
    const GridVec3 xu = Derive(P.X, 2 * I), xv = Derive(P.X, 2 * I + 1);
    if (!P.Rational)
        return Cross(xu, xv);
    const GridVec3 a = Scale(P.W, Cross(xu, xv));
    const GridVec3 b = Scale(DeriveScalar(P.W, 2 * I), Cross(P.X, xv));
    const GridVec3 c = Scale(DeriveScalar(P.W, 2 * I + 1), Cross(xu, P.X));
    return Sub(Sub(a, b), c);
}

bool PlaceAll(const CagdSrfStruct *const *Srfs, Placed *Out)
{
    MVPtr mvs[3];
    for (int i = 0; i < 3; ++i) {
        const bool rational = CAGD_IS_RATIONAL_PT(Srfs[i]->PType);
        SrfPtr open(CagdCnvrtBsp2OpenSrf(Srfs[i]));
        SrfPtr e3(open != nullptr ? CagdCoerceSrfTo(open.get(), rational ? CAGD_PT_P3_TYPE
                                                                         : CAGD_PT_E3_TYPE, FALSE)
                                  : nullptr);
        if (e3 == nullptr)
            return false;
        mvs[i] = SrfToMV(e3.get(), 6, 2 * i);
        Out[i].Rational = rational;
    }
    AlignDomains({&mvs[0], &mvs[1], &mvs[2]});
    std::vector<double> breaks[kMaxDim];
    for (int i = 0; i < 3; ++i) {
        std::vector<double> own[kMaxDim];
        if (mvs[i] == nullptr || !MVBreaks(mvs[i].get(), own))
            return false;
        for (int d = 0; d < 6; ++d)
            breaks[d] = i == 0 ? own[d] : UnionBreaks(breaks[d], own[d]);
    }
    for (int i = 0; i < 3; ++i) {
        Grid g;
        if (!ToGrid(mvs[i].get(), breaks, g))
            return false;
        const int first = Out[i].Rational ? 1 : 0;
        if (Out[i].Rational)
            Out[i].W = ExtractCoord(g, 0);
        for (int c = 0; c < 3; ++c)
            Out[i].X[c] = ExtractCoord(g, first + c);
    }
    return true;
}

// A linear curve through the points, its knots the solver's steps.
CagdCrvStruct *Polyline3(const std::vector<std::array<double, 3>> &Pts)
{
    const int n = static_cast<int>(Pts.size());
    CagdCrvStruct *c = BspCrvNew(n, 2, CAGD_PT_E3_TYPE);
    if (c == nullptr)
        return nullptr;
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k)
            c->Points[k + 1][i] = Pts[i][k];
    BspKnotUniformOpen(n, 2, c->KnotVector);
    return c;
}

} // namespace

extern "C" {

CagdCrvStruct *MvarMVTriTangentLine(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                    const CagdSrfStruct *Srf3, double StepSize,
                                    double SubdivTol, double NumericTol, int Orientation)
try {
    const CagdSrfStruct *srfs[3] = {Srf1, Srf2, Srf3};
    for (const CagdSrfStruct *s : srfs)
        if (s == nullptr) {
            VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
            return nullptr;
        }
    Placed p[3];
    if (!PlaceAll(srfs, p))
        return nullptr;
    const GridVec3 d21 = Chord(p[0], p[1]), d31 = Chord(p[0], p[2]);
    const GridVec3 n1 = Normal(p[0], 0);
    zeros::System s = NewSystem(SubdivTol > 0.0 ? SubdivTol : 1e-3,
                                NumericTol > 0.0 ? NumericTol : 1e-10);
    // The line P1 P2 lies in both tangent planes there; P3 lies on it (in
    // the plane of N1 and off the plane spanned by the line and N1, which
    // N1 . (P2 - P1) = 0 keeps apart), and lies in the third tangent plane.
    std::vector<Grid> eqs;
    eqs.push_back(Dot(d21, n1));
    eqs.push_back(Dot(d21, Normal(p[1], 1)));
    eqs.push_back(Dot(d31, n1));
    eqs.push_back(Dot(d31, Cross(d21, n1)));
    eqs.push_back(Dot(d21, Normal(p[2], 2)));
    for (Grid &e : eqs)
        if (!zeros::AddGrid(s, DropConstantDirs(std::move(e), 1e-15), zeros::Kind::Equal))
            return nullptr;
    if (Orientation != 0 &&
        !zeros::AddGrid(s, Dot(d21, Chord(p[1], p[2])), zeros::Kind::Positive))
        return nullptr;
    const double step = StepSize > 0.0 ? StepSize : 0.02;
    CagdCrvStruct *out = nullptr, *last = nullptr;
    for (const zeros::Polyline &line : zeros::SolveCurvesBySlices(s, step, 0, 4)) {
        if (line.size() < 2)
            continue;
        std::vector<std::array<double, 3>> pts[3];
        for (const zeros::Point &x : line)
            for (int i = 0; i < 3; ++i) {
                std::array<double, 3> q;
                SrfPoint(srfs[i], x[2 * i], x[2 * i + 1], q.data());
                pts[i].push_back(q);
            }
        for (int i = 0; i < 3; ++i) {
            CagdCrvStruct *c = Polyline3(pts[i]);
            if (c == nullptr) {
                CagdCrvFreeList(out);
                return nullptr;
            }
            (last == nullptr ? out : last->Pnext) = c;
            last = c;
        }
    }
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
