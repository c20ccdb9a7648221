// Arc length: the control polygon's length and adaptive Gauss-Legendre
// quadrature of the speed |C'(t)|.
#include <cmath>
#include <vector>

#include "cagd.h"
#include "cagd/crv_util.h"
#include "common/gauss_legendre.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

namespace {

// Measures a curve in two independent ways: by summing the distances between neighbouring control
// points, and by integrating the speed until a tolerance is met. The integral splits the domain at
// the knots and sends the pieces through SpeedIntegrator, which evaluates the first derivative and
// passes the speed to shared quadrature helpers as a callback. A failed evaluation sets a flag
// that stays set, ends the loop over the pieces and turns the result into -1.0.
constexpr int kMaxDepth = 40;

struct SpeedIntegrator {
    const CagdCrvStruct *Crv;
    bool Failed = false;

    // The quadrature needs a plain number back, so a failed evaluation yields 0.0 and is
    // remembered in Failed; a sum means nothing until that flag has been checked.
    double Speed(double t)
    {
        double d[2][3];
        if (!EvalCrvEuclidDerivs(Crv, t, 1, d)) {
            Failed = true;
            return 0.0;
        }
        return std::sqrt(d[1][0] * d[1][0] + d[1][1] * d[1][1] + d[1][2] * d[1][2]);
    }

    double Gauss(double a, double b)
    {
        return vorn::GaussIntegral([this](double t) { return Speed(t); }, a, b);
    }

    double Adaptive(double a, double b, double Whole, double Tol, int Depth)
    {
        return vorn::GaussAdaptive([this](double t) { return Speed(t); },
                                   [this] { return Failed; }, a, b, Whole, Tol, Depth, kMaxDepth);
    }
};

} // namespace

extern "C" {

double CagdCrvArcLenPoly(const CagdCrvStruct *Crv)
{
    if (!CheckCrv(Crv))
        return 0.0;
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    const int numCoords = CAGD_NUM_OF_PT_COORD(Crv->PType);
    const int count = EvalLength(Crv);
    double length = 0.0, prev[CAGD_MAX_PT_COORD] = {}, pt[CAGD_MAX_PT_COORD];
    for (int i = 0; i < count; ++i) {
        // The modulo lets count exceed Length, as on a curve whose control points wrap: with
        // Length 6, i = 7 reads point 1 again.
        const int index = i % Crv->Length;
        const double w = rational ? Crv->Points[0][index] : 1.0;
        for (int c = 0; c < numCoords; ++c)
            pt[c] = Crv->Points[c + 1][index] / w;
        if (i > 0) {
            double sq = 0.0;
            for (int c = 0; c < numCoords; ++c)
                sq += (pt[c] - prev[c]) * (pt[c] - prev[c]);
            length += std::sqrt(sq);
        }
        std::copy(pt, pt + numCoords, prev);
    }
    return length;
}

double CagdCrvArcLength(const CagdCrvStruct *Crv, double Tol)
try {
    if (!CheckCrv(Crv))
        return -1.0;
    if (!(Tol > 0.0)) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return -1.0;
    }
    // The speed is smooth inside each knot interval, so the quadrature runs
    // per interval.
    std::vector<double> breaks;
    if (CAGD_IS_BSPLINE_CRV(Crv)) {
        CrvPtr flt(ToFloatBsp(Crv));
        if (!flt)
            return -1.0;
        breaks.resize(static_cast<size_t>(flt->Length) + 1);
        breaks.resize(static_cast<size_t>(DomainBreaks(flt.get(), breaks.data())));
    }
    else {
        breaks = {0.0, 1.0};
    }
    SpeedIntegrator integrator{Crv};
    // The tolerance is shared out evenly so that the errors of the intervals together stay near
    // Tol: 0.001 over 4 intervals gives 0.00025 for each.
    const double tol = Tol / static_cast<double>(breaks.size() - 1);
    double length = 0.0;
    for (size_t i = 0; i + 1 < breaks.size() && !integrator.Failed; ++i) {
        const double a = breaks[i], b = breaks[i + 1];
        length += integrator.Adaptive(a, b, integrator.Gauss(a, b), tol, 0);
    }
    return integrator.Failed ? -1.0 : length;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
