// The Jacobian determinant of a trivariate, exact as Du . (Dv x Dw) of its
// derivative multivariates, and a smoothing of interior control points that
// keeps only the moves after which the Jacobian is no less even.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "mvar_tv_jacobian.h"
#include "common/exception_guard.h"

namespace
{

struct TvJacMvDeleter {
    void operator()(MvarMVStruct *MV) const { MvarMVFree(MV); }
};
using TvJacMvPtr = std::unique_ptr<MvarMVStruct, TvJacMvDeleter>;

// Samples per direction, both ends included, which makes 512 evaluations for each ratio.
constexpr int kTvJacSamples = 8;
constexpr double kTvJacRefused = -2.0;

MvarMVStruct *TvJacobian(const TrivTVStruct *TV)
{
    if (TV == nullptr || (TV->PType != CAGD_PT_E3_TYPE && TV->PType != CAGD_PT_P3_TYPE)) {
        VornWarningMsg("Trivariate Jacobian: an E3 or P3 trivariate expected.");
        return nullptr;
    }
    TvJacMvPtr mv(MvarCnvrtTVToMV(TV));
    if (!mv)
        return nullptr;
    // The derivatives in directions 0, 1 and 2. All intermediate multivariates sit in owning
    // pointers, so each early return frees whatever was made.
    TvJacMvPtr du(MvarMVDerive(mv.get(), 0)), dv(MvarMVDerive(mv.get(), 1)),
        dw(MvarMVDerive(mv.get(), 2));
    if (!du || !dv || !dw)
        return nullptr;
    TvJacMvPtr cross(MvarMVCrossProd(dv.get(), dw.get()));
    // For a P3 trivariate the result is rational as well, its weight being the product of the
    // factors' weights. The caller owns it.
    return cross ? MvarMVDotProd(du.get(), cross.get()) : nullptr;
}

double TvJacRatio(const TrivTVStruct *TV)
{
    TvJacMvPtr jac(TvJacobian(TV));
    if (!jac)
        return kTvJacRefused;
    double lo[3], hi[3];
    if (!MvarMVDomain(jac.get(), lo, hi, -1))
        return kTvJacRefused;
    const bool rational = CAGD_IS_RATIONAL_PT(jac->PType);
    std::vector<double> values;
    values.reserve(kTvJacSamples * kTvJacSamples * kTvJacSamples);
    double sum = 0.0;
    for (int k = 0; k < kTvJacSamples; k++)
        for (int j = 0; j < kTvJacSamples; j++)
            for (int i = 0; i < kTvJacSamples; i++) {
                const int at[3] = {i, j, k};
                double p[3];
                // Dividing by one less than the sample count puts index 0 on the lower end of the
                // domain and index 7 on the upper.
                for (int d = 0; d < 3; d++)
                    p[d] = lo[d] + (hi[d] - lo[d]) * at[d] / (kTvJacSamples - 1);
                const double *b = MvarMVEval(jac.get(), p);
                // A rational value has its weight in b[0] and must be divided by it; a polynomial
                // value is in b[0] itself.
                const double v = rational ? b[1] / b[0] : b[0];
                values.push_back(v);
                sum += v;
            }
    // Signed by the majority, so a left-handed parametrisation measures as
    // well as a right-handed one.
    const double sign = sum < 0 ? -1.0 : 1.0;
    double smallest = HUGE_VAL, largest = -HUGE_VAL;
    for (double v : values) {
        smallest = std::min(smallest, sign * v);
        largest = std::max(largest, sign * v);
    }
    // If every sample is zero there is nothing to divide by. The negated test catches NaN here
    // too.
    if (!(largest > 0.0))
        return kTvJacRefused;
    // A constant Jacobian gives 1 and values from 2 to 4 give 0.5. A result below 0, such as -0.25
    // for values from -1 to 4, means that the sign changes among the samples, so the map folds
    // over.
    return smallest / largest;
}

} // namespace

MvarMVStruct *MvarCalculateTVJacobian(const TrivTVStruct *TV)
try {
    return TvJacobian(TV);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double MvarTrivJacobianRatio(const TrivTVStruct *TV)
try {
    return TvJacRatio(TV);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return kTvJacRefused;
}

// Moves TV's control points in place and returns the ratio reached. Each trial move recomputes the
// whole Jacobian and all its samples, so the cost is rounds times interior points times one full
// measurement.
double MvarTrivJacobianImprove(TrivTVStruct *TV, double StepSize, int NumIters)
try {
    double best = TvJacRatio(TV);
    if (best == kTvJacRefused)
        return kTvJacRefused;
    // A step outside (0, 1], or NaN, is replaced by one half; a step of 1 moves a point right onto
    // the mean of its neighbours.
    if (!(StepSize > 0.0 && StepSize <= 1.0))
        StepSize = 0.5;
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    const int ul = TV->ULength, vl = TV->VLength, wl = TV->WLength;
    for (int round = 0; round < NumIters; round++) {
        bool moved = false;
        // The loops skip the first and last layer in every direction, so the outer control points
        // never move. With fewer than 3 points in some direction there is no interior and nothing
        // changes.
        for (int k = 1; k + 1 < wl; k++)
            for (int j = 1; j + 1 < vl; j++)
                for (int i = 1; i + 1 < ul; i++) {
                    const int at = TRIV_MESH_UVW(TV, i, j, k);
                    const int nb[6] = {TRIV_MESH_UVW(TV, i - 1, j, k), TRIV_MESH_UVW(TV, i + 1, j, k),
                                       TRIV_MESH_UVW(TV, i, j - 1, k), TRIV_MESH_UVW(TV, i, j + 1, k),
                                       TRIV_MESH_UVW(TV, i, j, k - 1), TRIV_MESH_UVW(TV, i, j, k + 1)};
                    double old[4], target[3] = {0.0, 0.0, 0.0};
                    const double w = rational ? TV->Points[0][at] : 1.0;
                    for (int c = 1; c <= 3; c++) {
                        old[c] = TV->Points[c][at];
                        // Euclidean neighbours: a weight scales a point, not its place.
                        for (int n : nb)
                            target[c - 1] += TV->Points[c][n] / (rational ? TV->Points[0][n] : 1.0);
                        target[c - 1] /= 6.0;
                    }
                    // The target is a Euclidean place, so it is multiplied by the weight to match
                    // the stored value. With weight 2, stored 6 (place 3), target 5 and step 0.5:
                    // 6 + 0.5 * (10 - 6) = 8, which is place 4. The weight itself stays.
                    for (int c = 1; c <= 3; c++)
                        TV->Points[c][at] = old[c] + StepSize * (target[c - 1] * w - old[c]);
                    const double ratio = TvJacRatio(TV);
                    // Only a strict gain is kept, so best never falls; any other outcome restores
                    // the saved coordinates. An accepted move counts at once for the neighbours
                    // visited after it.
                    if (ratio > best) {
                        best = ratio;
                        moved = true;
                    } else {
                        for (int c = 1; c <= 3; c++)
                            TV->Points[c][at] = old[c];
                    }
                }
        // After a round without a move the mesh is unchanged, so another round would only try the
        // same moves again.
        if (!moved)
            break;
    }
    return best;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return kTvJacRefused;
}
