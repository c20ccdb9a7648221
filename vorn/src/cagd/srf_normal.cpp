// Tangents and normals of surfaces from their first partial derivatives.
#include <cmath>

#include "cagd.h"
#include "cagd/srf_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

namespace
{

// The cross product is taken as degenerate below this fraction of the
// largest it could be for partials of these lengths; scale invariant.
constexpr double kDegenerateRatio = 1e-10;
// Steps (fractions of the domain size) towards the domain's middle tried
// when the point itself is degenerate, such as the pole of a sphere.
constexpr double kNearbySteps[] = {1e-8, 1e-6, 1e-4, 1e-2};

double Length3(const double V[3])
{
    return std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
}

void Cross(const double A[3], const double B[3], double Out[3])
{
    Out[0] = A[1] * B[2] - A[2] * B[1];
    Out[1] = A[2] * B[0] - A[0] * B[2];
    Out[2] = A[0] * B[1] - A[1] * B[0];
}

enum class CrossResult { Ok, Degenerate, Failed };

// S_u x S_v at (u, v); Failed when the evaluation failed (reported).
CrossResult CrossOfPartials(const CagdSrfStruct *Srf, double u, double v, double Normal[3])
{
    double d[3][3];
    if (!EvalSrfEuclid(Srf, u, v, 1, d))
        return CrossResult::Failed;
    return vorn::cagd::NormalOfPartials(d[1], d[2], Normal) ? CrossResult::Ok
                                                            : CrossResult::Degenerate;
}

// The cross product at (u, v) (clamped already) or, where it is degenerate,
// at a point nearby moving into the domain.
CrossResult CrossNear(const CagdSrfStruct *Srf, double u, double v, double n[3])
{
    double min[2], max[2];
    SrfDomain(Srf, min, max);
    CrossResult result = CrossOfPartials(Srf, u, v, n);
    for (double step : kNearbySteps) {
        if (result != CrossResult::Degenerate)
            break;
        const double du = (u < 0.5 * (min[0] + max[0]) ? step : -step) * (max[0] - min[0]);
        const double dv = (v < 0.5 * (min[1] + max[1]) ? step : -step) * (max[1] - min[1]);
        result = CrossOfPartials(Srf, u + du, v + dv, n);
    }
    return result;
}

} // namespace

namespace vorn::cagd
{

bool NormalOfPartials(const double Su[3], const double Sv[3], double Normal[3])
{
    Cross(Su, Sv, Normal);
    const double scale = Length3(Su) + Length3(Sv);
    return Length3(Normal) > kDegenerateRatio * scale * scale;
}

bool UnitNormalNear(const CagdSrfStruct *Srf, double u, double v, double Normal[3])
{
    double n[3];
    if (CrossNear(Srf, u, v, n) != CrossResult::Ok)
        return false;
    const double len = Length3(n);
    for (int i = 0; i < 3; ++i)
        Normal[i] = n[i] / len;
    return true;
}

} // namespace vorn::cagd

extern "C" {

VornBType CagdSrfTangentToData(const CagdSrfStruct *Srf, double u, double v, CagdSrfDirType Dir,
                               VornBType Normalize, double Tangent[3])
try {
    if (Tangent == nullptr) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return FALSE;
    }
    if (!CheckSrfFast(Srf))
        return FALSE;
    const int d = SrfDirIndex(Dir);
    if (d < 0)
        return FALSE;
    double partials[3][3];
    if (!EvalSrfEuclid(Srf, u, v, 1, partials))
        return FALSE;
    // The tangent of the iso-curve Dir: along v for constant u, along u for constant v.
    const double *t = partials[d == 0 ? 2 : 1];
    const double len = Length3(t);
    for (int i = 0; i < 3; ++i)
        Tangent[i] = Normalize && len > 0.0 ? t[i] / len : t[i];
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType CagdSrfNormalToData(const CagdSrfStruct *Srf, double u, double v, VornBType Normalize,
                              double Normal[3])
try {
    if (Normal == nullptr) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return FALSE;
    }
    if (!CheckSrfFast(Srf))
        return FALSE;
    if (!ClampSrfParam(Srf, 0, u) || !ClampSrfParam(Srf, 1, v))
        return FALSE;
    double n[3];
    // A degenerate point (a pole, a collapsed edge) takes the normal of a
    // point nearby, moving into the domain.
    const CrossResult result = CrossNear(Srf, u, v, n);
    if (result == CrossResult::Failed)
        return FALSE;
    if (result != CrossResult::Ok) {
        VornCagdFatalError(CAGD_ERR_CANNOT_COMPUTE_NRML);
        return FALSE;
    }
    const double len = Length3(n);
    for (int i = 0; i < 3; ++i)
        Normal[i] = Normalize ? n[i] / len : n[i];
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
