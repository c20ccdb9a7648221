// The area a closed planar curve encloses: half the integral of x y' - y x'
// (Green's theorem), by adaptive Gauss-Legendre quadrature per knot interval.
#include <algorithm>
#include <cmath>
#include <vector>

#include "cagd/crv_util.h"
#include "common/gauss_legendre.h"
#include "symb.h"

using namespace vorn::cagd;

namespace
{

// Relative to the square of the control polygon's extent.
constexpr double kRelTol = 1e-13;

} // namespace

extern "C" {

double SymbCrvEnclosedAreaEval(const CagdCrvStruct *Crv)
{
    if (!CheckCrv(Crv))
        return 0.0;
    CrvPtr flt(ToFloatBsp(Crv));
    if (!flt)
        return 0.0;
    std::vector<double> breaks(static_cast<size_t>(flt->Length) + 1);
    breaks.resize(static_cast<size_t>(DomainBreaks(flt.get(), breaks.data())));

    bool failed = false;
    auto integrand = [&](double t) {
        double d[2][3];
        if (!EvalCrvEuclidDerivs(flt.get(), t, 1, d)) {
            failed = true;
            return 0.0;
        }
        return d[0][0] * d[1][1] - d[0][1] * d[1][0];
    };
    double extent = 0.0;
    const bool rational = CAGD_IS_RATIONAL_PT(flt->PType);
    for (int i = 0; i < flt->Length; ++i) {
        const double w = rational ? flt->Points[0][i] : 1.0;
        for (int c = 1; c <= std::min(2, CAGD_NUM_OF_PT_COORD(flt->PType)); ++c)
            extent = std::fmax(extent, std::fabs(flt->Points[c][i] / w));
    }
    const double tol = kRelTol * std::fmax(extent * extent, 1e-300);
    double twiceArea = 0.0;
    for (size_t i = 0; i + 1 < breaks.size() && !failed; ++i) {
        const double a = breaks[i], b = breaks[i + 1];
        twiceArea += vorn::GaussAdaptive(integrand, [&] { return failed; }, a, b,
                                         vorn::GaussIntegral(integrand, a, b), tol);
    }
    // An open curve is closed by the chord from its end back to its start.
    double start[3], end[3];
    if (!CagdCrvEvalToE3(flt.get(), breaks.front(), start) ||
        !CagdCrvEvalToE3(flt.get(), breaks.back(), end))
        return 0.0;
    twiceArea += end[0] * start[1] - end[1] * start[0];
    return failed ? 0.0 : 0.5 * twiceArea;
}

} // extern "C"
