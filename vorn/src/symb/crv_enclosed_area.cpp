// The area a closed planar curve encloses: half the integral of x y' - y x'
// (Green's theorem), by adaptive Gauss-Legendre quadrature per knot interval.
#include <algorithm>
#include <cmath>
#include <vector>

#include "cagd.h"
#include "common/gauss_legendre.h"
#include "common/knot_vectors.h"
#include "symb.h"
#include "common/exception_guard.h"

namespace
{

// Relative to the square of the control polygon's extent.
constexpr double kRelTol = 1e-13;

// The largest coordinate of the control points in the plane, weights divided out.
double PlanarExtent(const CagdCrvStruct *Crv)
{
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    const int count = Crv->Length + (Crv->Periodic ? Crv->Order - 1 : 0);
    double extent = 0.0;
    for (int i = 0; i < count && i < Crv->Length; ++i) {
        const double w = rational ? Crv->Points[0][i] : 1.0;
        for (int c = 1; c <= std::min(2, CAGD_NUM_OF_PT_COORD(Crv->PType)); ++c)
            extent = std::fmax(extent, std::fabs(Crv->Points[c][i] / w));
    }
    return extent;
}

} // namespace

extern "C" {

double SymbCrvEnclosedAreaEval(const CagdCrvStruct *Crv)
try {
    double tMin, tMax;
    if (Crv == nullptr || !CagdCrvDomain(Crv, &tMin, &tMax))
        return 0.0;
    // The integrand is smooth between knots.
    const std::vector<double> breaks =
        Crv->GType == CAGD_CBSPLINE_TYPE
            ? vorn::DomainBreaks(Crv->KnotVector, Crv->Length, Crv->Order, Crv->Periodic)
            : std::vector<double>{tMin, tMax};

    bool failed = false;
    auto integrand = [&](double t) {
        double point[3], tangent[3];
        if (!CagdCrvEvalToE3(Crv, t, point) || !CagdCrvTangentToData(Crv, t, FALSE, tangent)) {
            failed = true;
            return 0.0;
        }
        return point[0] * tangent[1] - point[1] * tangent[0];
    };
    const double extent = PlanarExtent(Crv);
    const double tol = kRelTol * std::fmax(extent * extent, 1e-300);
    double twiceArea = 0.0;
    for (size_t i = 0; i + 1 < breaks.size() && !failed; ++i) {
        const double a = breaks[i], b = breaks[i + 1];
        twiceArea += vorn::GaussAdaptive(integrand, [&] { return failed; }, a, b,
                                         vorn::GaussIntegral(integrand, a, b), tol);
    }
    // An open curve is closed by the chord from its end back to its start.
    double start[3], end[3];
    if (!CagdCrvEvalToE3(Crv, tMin, start) || !CagdCrvEvalToE3(Crv, tMax, end))
        return 0.0;
    twiceArea += end[0] * start[1] - end[1] * start[0];
    return failed ? 0.0 : 0.5 * twiceArea;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
