// Even spreads of points: arc length by Gauss-Legendre quadrature inverted
// with Newton's method, area by a cell table whose cumulative sums are
// inverted piecewise linearly (the area element is nearly constant over a
// cell of a 64 x 64 grid).
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "cagd.h"
#include "misc.h"
#include "symb_pt_distrib.h"
#include "common/exception_guard.h"

namespace vorn_pt_distrib
{

// Eight-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr double kNodes[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290,
                              -0.1834346424956498, 0.1834346424956498,  0.5255324099163290,
                              0.7966664774136267,  0.9602898564975363};
constexpr double kWeights[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066371691917,
                                0.3626837833783620, 0.3626837833783620, 0.3137066371691917,
                                0.2223810344533745, 0.1012285362903763};

// Length of the curve's derivative vector at t. ArcLen integrates it and the Newton step divides
// by it, so the FALSE argument matters: a unit tangent would make every speed 1.
double Speed(const CagdCrvStruct *Crv, double t)
{
    double d[3] = {0.0, 0.0, 0.0};
    CagdCrvTangentToData(Crv, t, FALSE, d);
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// Maps the nodes from [-1, 1] to [a, b] through midpoint m and half-width h. The final factor h
// rescales the sum, and a == b gives 0.
double ArcLen(const CagdCrvStruct *Crv, double a, double b)
{
    const double h = 0.5 * (b - a), m = 0.5 * (a + b);
    double s = 0.0;
    for (int k = 0; k < 8; k++)
        s += kWeights[k] * Speed(Crv, m + h * kNodes[k]);
    return s * h;
}

// Integrates the length of the unnormalised normal over one parameter rectangle. Both weights of
// the two-point rule are 1, so the four samples are simply added and scaled by the half-widths.
double Area(const CagdSrfStruct *Srf, double u0, double u1, double v0, double v1)
{
    // Two-point Gauss in each direction.
    const double g = 0.5773502691896258;
    const double hu = 0.5 * (u1 - u0), hv = 0.5 * (v1 - v0);
    const double mu = 0.5 * (u0 + u1), mv = 0.5 * (v0 + v1);
    double s = 0.0;
    for (double a : {-g, g})
        for (double b : {-g, g}) {
            double n[3] = {0.0, 0.0, 0.0};
            CagdSrfNormalToData(Srf, mu + hu * a, mv + hv * b, FALSE, n);
            s += std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        }
    return s * hu * hv;
}

// Mirrors the bits of i about the binary point, which gives a value in [0, 1). For example, i = 6
// (binary 110) gives 0.25 + 0.125 = 0.375, and i = 0 gives 0.
double RadicalInverse2(unsigned i)
{
    double r = 0.0, f = 0.5;
    for (; i != 0; i >>= 1, f *= 0.5)
        if (i & 1u)
            r += f;
    return r;
}

// The parameter of [T0, T1] (cumulative values Cum over Steps equal spans,
// Cum[0] = 0) where the cumulative value reaches Target, linearly within a
// span.
double Invert(const std::vector<double> &Cum, double T0, double T1, double Target)
{
    const int steps = static_cast<int>(Cum.size()) - 1;
    // The search skips Cum[0], so j below cannot be negative, and the min keeps j + 1 inside the
    // table when rounding puts Target past the last entry. With Cum = {0, 1, 4}, Target = 2.5 and
    // domain [0, 1], j = 1, f = 0.5 and the result is 0.75.
    const auto it = std::lower_bound(Cum.begin() + 1, Cum.end(), Target);
    const int j = std::min(static_cast<int>(it - Cum.begin()), steps) - 1;
    const double span = Cum[j + 1] - Cum[j];
    // A span with no accumulated value has no slope to invert, so its middle is taken instead of
    // dividing by zero.
    const double f = span > 0.0 ? std::clamp((Target - Cum[j]) / span, 0.0, 1.0) : 0.5;
    return T0 + (T1 - T0) * (j + f) / steps;
}

// Copies the result into a VornMalloc block that outlives the vector and passes to the caller. A
// failed allocation yields null.
double *ToArray(const std::vector<double> &V)
{
    auto *out = static_cast<double *>(VornMalloc(sizeof(double) * V.size()));
    if (out != nullptr)
        std::copy(V.begin(), V.end(), out);
    return out;
}

} // namespace vorn_pt_distrib

extern "C" {

// Returns NumPts curve parameters, one at the middle of each of NumPts equal shares of the domain
// or of the arc length.
double *SymbUniformAprxPtOnCrvDistrib(const CagdCrvStruct *Crv, VornBType ParamUniform, int NumPts)
try {
    using namespace vorn_pt_distrib;
    // Must come before the vector is sized, since a negative count would convert to a huge size.
    if (Crv == nullptr || NumPts < 1) {
        VornSymbFatalError(Crv == nullptr ? CAGD_ERR_UNDEF_CRV : CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    std::vector<double> params(NumPts);
    if (ParamUniform) {
        for (int i = 0; i < NumPts; i++)
            params[i] = t0 + (t1 - t0) * (i + 0.5) / NumPts;
        return ToArray(params);
    }
    // Cumulative arc length over small spans inside the knot spans (the
    // speed is smooth there), then Newton's method on s(t) = target from the
    // table's estimate.
    std::vector<double> breaks = {t0};
    // The strict comparisons drop repeated knots and those at the domain ends, so no span in
    // breaks is empty.
    if (CAGD_IS_BSPLINE_CRV(Crv))
        for (int k = Crv->Order; k < Crv->Length; k++)
            if (Crv->KnotVector[k] > breaks.back() && Crv->KnotVector[k] < t1)
                breaks.push_back(Crv->KnotVector[k]);
    breaks.push_back(t1);
    // Aims for about 64 table spans in total but at least two per knot span: 4 knot spans get 16
    // pieces each, 40 get 2 each.
    const int sub = std::max(2, 64 / static_cast<int>(breaks.size() - 1));
    std::vector<double> ts = {t0}, cum = {0.0};
    for (size_t k = 0; k + 1 < breaks.size(); k++)
        for (int j = 1; j <= sub; j++) {
            const double t = breaks[k] + (breaks[k + 1] - breaks[k]) * j / sub;
            cum.push_back(cum.back() + ArcLen(Crv, ts.back(), t));
            ts.push_back(t);
        }
    const double total = cum.back();
    for (int i = 0; i < NumPts; i++) {
        // With total = 6 and three points the targets are 1, 3 and 5.
        const double target = total * (i + 0.5) / NumPts;
        // A curve of zero length has no arc length to divide, so the points fall back to even
        // parameter spacing.
        if (total <= 0.0) {
            params[i] = t0 + (t1 - t0) * (i + 0.5) / NumPts;
            continue;
        }
        const size_t j = std::min<size_t>(
            std::lower_bound(cum.begin() + 1, cum.end(), target) - cum.begin(), cum.size() - 1) - 1;
        const double span = cum[j + 1] - cum[j];
        double t = ts[j] + (ts[j + 1] - ts[j]) * (span > 0.0 ? (target - cum[j]) / span : 0.5);
        // Newton within the table's span, where s(t) = cum[j] + the arc from ts[j].
        for (int it = 0; it < 30; it++) {
            // The derivative of arc length is the speed, so err / v is the Newton step. Clamping
            // to the table span keeps a slow spot from throwing t out of the bracket that holds
            // the target.
            const double err = cum[j] + ArcLen(Crv, ts[j], t) - target;
            const double v = Speed(Crv, t);
            // Where the speed vanishes the step is undefined, and the current estimate is kept.
            if (v <= 0.0)
                break;
            const double next = std::clamp(t - err / v, ts[j], ts[j + 1]);
            const bool done = std::fabs(next - t) <= 1e-15 * (t1 - t0);
            t = next;
            if (done)
                break;
        }
        params[i] = t;
    }
    return ToArray(params);
} catch (...) {
    // The handler stops exceptions, such as a failed vector allocation, from crossing the C
    // interface; the caller gets null instead.
    vorn::ReportEscapingException(__func__);
    return {};
}

// Returns NumPts (u, v) pairs. Each point picks u from the column totals, then v from the cells of
// the column that u fell in.
double *SymbUniformAprxPtOnSrfDistrib(const CagdSrfStruct *Srf, VornBType ParamUniform, int NumPts,
                                      int Random)
try {
    using namespace vorn_pt_distrib;
    if (Srf == nullptr || NumPts < 1) {
        VornSymbFatalError(Srf == nullptr ? CAGD_ERR_UNDEF_SRF : CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    constexpr int kGrid = 64;
    // Cell areas: column sums give u's distribution, a column's cumulative
    // sums v's distribution in it.
    std::vector<double> cell(kGrid * kGrid, 1.0);
    if (!ParamUniform)
        for (int a = 0; a < kGrid; a++)
            for (int b = 0; b < kGrid; b++)
                cell[a * kGrid + b] = Area(Srf, u0 + (u1 - u0) * a / kGrid,
                                           u0 + (u1 - u0) * (a + 1) / kGrid,
                                           v0 + (v1 - v0) * b / kGrid,
                                           v0 + (v1 - v0) * (b + 1) / kGrid);
    std::vector<double> cumU(kGrid + 1, 0.0);
    for (int a = 0; a < kGrid; a++) {
        double col = 0.0;
        for (int b = 0; b < kGrid; b++)
            col += cell[a * kGrid + b];
        cumU[a + 1] = cumU[a] + col;
    }
    // The generator is local with a fixed seed, so repeated calls with the same arguments give the
    // same points.
    std::mt19937_64 gen(0x5eed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> uv(2 * static_cast<size_t>(NumPts));
    for (int i = 0; i < NumPts; i++) {
        // Random affects only the u coordinate; v follows the bit-reversed sequence in either
        // mode.
        const double x = Random ? unit(gen) : (i + 0.5) / NumPts;
        const double y = RadicalInverse2(static_cast<unsigned>(i));
        // Scaling x by the grand total saves normalising the table.
        const double u = Invert(cumU, u0, u1, x * cumU[kGrid]);
        // At u == u1 the quotient is 64, one past the last column, hence the clamp to 63.
        const int a = std::clamp(static_cast<int>((u - u0) / (u1 - u0) * kGrid), 0, kGrid - 1);
        std::vector<double> cumV(kGrid + 1, 0.0);
        for (int b = 0; b < kGrid; b++)
            cumV[b + 1] = cumV[b] + cell[a * kGrid + b];
        // Pairs are interleaved as u0, v0, u1, v1 and so on, making 2 * NumPts doubles.
        uv[2 * i] = u;
        uv[2 * i + 1] = Invert(cumV, v0, v1, y * cumV[kGrid]);
    }
    return ToArray(uv);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
