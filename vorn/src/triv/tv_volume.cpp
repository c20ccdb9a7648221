// Volume of a trivariate: the integral of its Jacobian determinant over the
// domain, by Gauss-Legendre quadrature over every knot box.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/gauss_legendre.h"
#include "triv.h"
#include "triv/tv_util.h"
#include "common/exception_guard.h"

using namespace vorn::triv;

namespace {

constexpr int kMaxRulePoints = 32;

// The distinct knots of direction d inside the domain, its ends included.
std::vector<double> Breaks(const vorn::tensor::Direction &D)
{
    std::vector<double> breaks;
    for (int i = D.Order - 1; i <= D.EvalLength(); ++i)
        if (breaks.empty() || D.KV[static_cast<size_t>(i)] > breaks.back())
            breaks.push_back(D.KV[static_cast<size_t>(i)]);
    return breaks;
}

// The Euclidean 3-vector of a derivative trivariate at (u, v, w).
bool EvalEuclid(const TrivTVStruct *TV, double u, double v, double w, double Out[3])
{
    double buf[CAGD_MAX_PT_SIZE];
    if (!TrivTVEvalToData(TV, u, v, w, buf))
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    const int numCoords = CAGD_NUM_OF_PT_COORD(TV->PType);
    const double weight = rational ? buf[0] : 1.0;
    for (int c = 0; c < 3; ++c)
        Out[c] = c < numCoords ? buf[c + (rational ? 1 : 0)] / weight : 0.0;
    return true;
}

} // namespace

extern "C" {

double TrivTVVolume(const TrivTVStruct *TV, VornBType Absolute)
try {
    vorn::tensor::Spline spline;
    if (!CheckTV(TV) || !TVToSpline(TV, spline))
        return 0.0;
    TVPtr partials[3] = {TVPtr(TrivTVDerive(TV, CAGD_CONST_U_DIR)),
                         TVPtr(TrivTVDerive(TV, CAGD_CONST_V_DIR)),
                         TVPtr(TrivTVDerive(TV, CAGD_CONST_W_DIR))};
    for (const TVPtr &p : partials)
        if (!p)
            return 0.0;
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    const int maxOrder = std::max({TV->UOrder, TV->VOrder, TV->WOrder});
    // The determinant of a polynomial trivariate has degree 3 k - 4 per
    // direction at most, which ceil((3 k - 3) / 2) points integrate exactly; a
    // rational one is smooth inside each knot box, where the rule converges fast.
    const int n = std::clamp(rational ? 3 * maxOrder + 4 : (3 * maxOrder - 2) / 2, 1,
                             kMaxRulePoints);
    double nodes[kMaxRulePoints], weights[kMaxRulePoints];
    vorn::GaussLegendreRule(n, nodes, weights);

    // Quadrature abscissae and weights of every direction over its whole domain.
    std::vector<double> t[3], tw[3];
    for (int d = 0; d < 3; ++d) {
        const std::vector<double> breaks = Breaks(spline.Dir[d]);
        for (size_t j = 0; j + 1 < breaks.size(); ++j) {
            const double a = breaks[j], step = breaks[j + 1] - a;
            for (int i = 0; i < n; ++i) {
                t[d].push_back(a + 0.5 * step * (nodes[i] + 1.0));
                tw[d].push_back(0.5 * step * weights[i]);
            }
        }
    }
    double volume = 0.0;
    for (size_t k = 0; k < t[2].size(); ++k)
        for (size_t j = 0; j < t[1].size(); ++j)
            for (size_t i = 0; i < t[0].size(); ++i) {
                double du[3], dv[3], dw[3];
                if (!EvalEuclid(partials[0].get(), t[0][i], t[1][j], t[2][k], du) ||
                    !EvalEuclid(partials[1].get(), t[0][i], t[1][j], t[2][k], dv) ||
                    !EvalEuclid(partials[2].get(), t[0][i], t[1][j], t[2][k], dw))
                    return 0.0;
                const double det = du[0] * (dv[1] * dw[2] - dv[2] * dw[1]) -
                                   du[1] * (dv[0] * dw[2] - dv[2] * dw[0]) +
                                   du[2] * (dv[0] * dw[1] - dv[1] * dw[0]);
                volume += (Absolute ? std::fabs(det) : det) * tw[0][i] * tw[1][j] * tw[2][k];
            }
    return volume;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
