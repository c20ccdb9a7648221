// Surface area: the integral of |dS/du x dS/dv| over the domain, by nested
// adaptive Gauss-Legendre quadrature over each knot rectangle.
#include <algorithm>
#include <cmath>
#include <vector>

#include "cagd.h"
#include "cagd/srf_util.h"
#include "geom.h"
#include "common/gauss_legendre.h"
#include "common/exception_guard.h"

namespace
{

// Distinct knots of an open B-spline direction inside its domain, ends included.
std::vector<double> Breaks(const double *Knots, int Length, int Order)
{
    std::vector<double> breaks;
    for (int i = Order - 1; i <= Length; ++i)
        if (breaks.empty() || Knots[i] > breaks.back())
            breaks.push_back(Knots[i]);
    return breaks;
}

} // namespace

extern "C" {

double CagdSrfArea(const CagdSrfStruct *Srf, double Tol)
try {
    if (!vorn::cagd::CheckSrf(Srf))
        return 0.0;
    CagdSrfStruct *open = CagdCnvrtFloat2OpenSrf(Srf);
    if (open == nullptr)
        return 0.0;
    const std::vector<double> uBreaks = Breaks(open->UKnotVector, open->ULength, open->UOrder);
    const std::vector<double> vBreaks = Breaks(open->VKnotVector, open->VLength, open->VOrder);
    bool failed = false;
    auto stop = [&] { return failed; };
    // |S_u x S_v| straight from the partials: where they are parallel (a
    // collapsed edge, a strip of coincident control points) the surface adds
    // no area, so no normal from nearby is wanted.
    auto normalLength = [&](double u, double v) {
        double d[3][3], n[3];
        if (!vorn::cagd::EvalSrfEuclid(open, u, v, 1, d)) {
            failed = true;
            return 0.0;
        }
        GMVecCrossProd(n, d[1], d[2]);
        return GMVecLength(n);
    };
    // A first estimate of the whole area scales the tolerance.
    double estimate = 0.0;
    for (size_t i = 0; i + 1 < uBreaks.size(); ++i)
        for (size_t j = 0; j + 1 < vBreaks.size(); ++j)
            estimate += vorn::GaussIntegral(
                [&](double u) {
                    return vorn::GaussIntegral([&](double v) { return normalLength(u, v); },
                                               vBreaks[j], vBreaks[j + 1]);
                },
                uBreaks[i], uBreaks[i + 1]);
    const double cells = static_cast<double>((uBreaks.size() - 1) * (vBreaks.size() - 1));
    const double tol = std::fabs(Tol) * std::fmax(estimate, 1e-300) / cells;
    double area = 0.0;
    for (size_t i = 0; i + 1 < uBreaks.size() && !failed; ++i)
        for (size_t j = 0; j + 1 < vBreaks.size() && !failed; ++j) {
            const double v0 = vBreaks[j], v1 = vBreaks[j + 1];
            const double vTol = tol / (uBreaks[i + 1] - uBreaks[i]);
            auto inner = [&](double u) {
                auto f = [&](double v) { return normalLength(u, v); };
                return vorn::GaussAdaptive(f, stop, v0, v1, vorn::GaussIntegral(f, v0, v1), vTol, 0,
                                           12);
            };
            area += vorn::GaussAdaptive(inner, stop, uBreaks[i], uBreaks[i + 1],
                                        vorn::GaussIntegral(inner, uBreaks[i], uBreaks[i + 1]), tol,
                                        0, 12);
        }
    CagdSrfFree(open);
    return failed ? 0.0 : area;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
