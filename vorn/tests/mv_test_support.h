// Fixtures for the multivariate and solver tests: owners of kernel records,
// reproducible random multivariates, Euclidean evaluation and random
// parameters inside a domain.
#ifndef VORN_TESTS_MV_TEST_SUPPORT_H
#define VORN_TESTS_MV_TEST_SUPPORT_H

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "crv_test_support.h"
#include "mvar.h"

namespace vorn_test {

struct MVDeleter {
    void operator()(MvarMVStruct *MV) const { MvarMVFreeList(MV); }
};
using MV = std::unique_ptr<MvarMVStruct, MVDeleter>;

struct MvPtsDeleter {
    void operator()(MvarPtStruct *Pt) const { MvarPtFreeList(Pt); }
};
using MvPts = std::unique_ptr<MvarPtStruct, MvPtsDeleter>;

struct MvPolysDeleter {
    void operator()(MvarPolylineStruct *P) const { MvarPolylineFreeList(P); }
};
using MvPolys = std::unique_ptr<MvarPolylineStruct, MvPolysDeleter>;

struct CagdPtsDeleter {
    void operator()(CagdPtStruct *P) const { CagdPtFreeList(P); }
};
using CagdPts = std::unique_ptr<CagdPtStruct, CagdPtsDeleter>;

// The coordinates of every point of a chain, in order.
inline std::vector<std::vector<double>> MvPoints(const MvarPtStruct *Pts)
{
    std::vector<std::vector<double>> out;
    for (const MvarPtStruct *p = Pts; p != nullptr; p = p->Pnext)
        out.emplace_back(p->Pt, p->Pt + p->Dim);
    return out;
}

// The exact (rational) circle about (Cx, Cy, 0).
inline Crv CircleCrv(double Cx, double Cy, double R)
{
    const double c[3] = {Cx, Cy, 0.0};
    return Crv(BspCrvCreateCircle(c, R));
}

// A B-spline multivariate (Bezier when Bezier is set: orders = lengths) with
// random knots over [0, 1] (open ends), coordinates in [-1, 1] and weights in
// [0.5, 2] when rational.
inline MV RandomMV(int Dim, const int *Orders, const int *Lengths, CagdPointType PType,
                   bool Bezier, unsigned Seed)
{
    std::mt19937 rng(Seed);
    std::uniform_real_distribution<double> coord(-1.0, 1.0), weight(0.5, 2.0), gap(0.5, 1.5);
    MV mv(Bezier ? MvarBzrMVNew(Dim, Lengths, PType) : MvarBspMVNew(Dim, Lengths, Orders, PType));
    if (!mv)
        return mv;
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    for (int i = 0; i < MVAR_CTL_MESH_LENGTH(mv.get()); ++i) {
        const double w = rational ? weight(rng) : 1.0;
        if (rational)
            mv->Points[0][i] = w;
        for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(PType); ++c)
            mv->Points[c][i] = w * coord(rng);
    }
    for (int d = 0; !Bezier && d < Dim; ++d) {
        double *kv = mv->KnotVectors[d];
        const int k = Orders[d], n = Lengths[d];
        std::vector<double> inner;
        double acc = 0.0;
        for (int i = 0; i <= n - k; ++i)
            inner.push_back(acc += gap(rng));
        for (int i = 0; i < k; ++i) {
            kv[i] = 0.0;
            kv[n + i] = 1.0;
        }
        for (int i = k; i < n; ++i)
            kv[i] = inner[i - k] / acc;
    }
    return mv;
}

// Euclidean coordinates of MV at Params (divided by the weight).
inline std::vector<double> EvalEuclid(const MvarMVStruct *M, const double *Params)
{
    double buf[CAGD_MAX_PT_SIZE];
    std::vector<double> out;
    if (!MvarMVEvalToData(M, Params, buf))
        return out;
    const bool rational = CAGD_IS_RATIONAL_PT(M->PType);
    for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(M->PType); ++c)
        out.push_back(rational ? buf[c] / buf[0] : buf[c - 1]);
    return out;
}

// Count random parameter vectors inside the domain of M.
inline std::vector<std::vector<double>> RandomParams(const MvarMVStruct *M, int Count, unsigned Seed)
{
    std::mt19937 rng(Seed);
    std::vector<double> lo(M->Dim), hi(M->Dim);
    MvarMVDomain(M, lo.data(), hi.data(), -1);
    std::vector<std::vector<double>> out;
    for (int i = 0; i < Count; ++i) {
        std::vector<double> p(M->Dim);
        for (int d = 0; d < M->Dim; ++d)
            p[d] = std::uniform_real_distribution<double>(lo[d], hi[d])(rng);
        out.push_back(p);
    }
    return out;
}

inline double MaxAbsDiff(const std::vector<double> &A, const std::vector<double> &B)
{
    if (A.size() != B.size() || A.empty())
        return 1e300;
    double m = 0.0;
    for (size_t i = 0; i < A.size(); ++i)
        m = std::max(m, std::fabs(A[i] - B[i]));
    return m;
}

// The polynomial sum c_I x^I (power coefficients, direction 0 fastest,
// Orders[d] per direction) as a scalar B-spline multivariate over [A, B]^Dim:
// the power form in the local u (x = A + (B - A) u) converted to Bezier, and
// the knots moved to [A, B].
inline MV PolyOverBox(int Dim, const int *Orders, std::vector<double> Coef, double A, double B)
{
    int total = 1;
    for (int d = 0; d < Dim; ++d)
        total *= Orders[d];
    int stride = 1;
    for (int d = 0; d < Dim; ++d) {
        const int k = Orders[d];
        std::vector<double> next(Coef.size(), 0.0);
        for (int base = 0; base < total; ++base) {
            if ((base / stride) % k != 0)
                continue;
            // (A + (B - A) u)^i = sum_j C(i, j) A^(i - j) (B - A)^j u^j.
            for (int i = 0; i < k; ++i) {
                double binom = 1.0;
                for (int j = 0; j <= i; ++j) {
                    next[base + j * stride] +=
                        Coef[base + i * stride] * binom * std::pow(A, i - j) * std::pow(B - A, j);
                    binom = binom * (i - j) / (j + 1);
                }
            }
        }
        Coef = next;
        stride *= k;
    }
    MV power(MvarPwrMVNew(Dim, Orders, CAGD_PT_E1_TYPE));
    for (int i = 0; i < total; ++i)
        power->Points[1][i] = Coef[i];
    MV bezier(MvarCnvrtPwr2BzrMV(power.get()));
    MV bsp(MvarCnvrtBzr2BspMV(bezier.get()));
    for (int d = 0; d < Dim; ++d)
        for (int i = 0; i < 2 * Orders[d]; ++i)
            bsp->KnotVectors[d][i] = i < Orders[d] ? A : B;
    return bsp;
}

} // namespace vorn_test

#endif
