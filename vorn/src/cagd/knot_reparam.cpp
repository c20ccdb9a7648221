// New knots for the control points of open B-splines: spaced evenly, by the
// chord lengths of the control polygon, by their square roots (centripetal)
// or by Nielson and Foley's angle-corrected chords, the interior knots
// averaged from the points' parameters; the domain stays.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cagd.h"
#include "cagd/crv_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

namespace {

// Replaces the interior knots of an open B-spline curve, or of one direction of a surface, with
// knots that follow the spacing of its control points. PointParams turns points into parameters
// from 0 to 1, and AveragedKnots averages neighbouring parameters and maps them onto the existing
// domain. A curve takes this path once; a surface runs PointParams for each control line and
// averages the results, since its lines share one knot vector. OpenBspline must pass first, as the
// later steps rely on its length and order checks. The knots are written in place and last, so a
// rejected input keeps its old ones.
double Dist(const double *a, const double *b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Parameters of the points Pts (Euclidean) over [0, 1] by the spacing Param;
// false for an unknown spacing.
bool PointParams(const std::vector<std::array<double, 3>> &Pts, CagdParametrizationType Param,
                 std::vector<double> &T)
{
    const size_t n = Pts.size();
    std::vector<double> d(n > 0 ? n - 1 : 0);
    for (size_t i = 0; i + 1 < n; ++i)
        d[i] = Dist(Pts[i].data(), Pts[i + 1].data());
    std::vector<double> step(d.size(), 1.0);
    switch (Param) {
    case CAGD_UNIFORM_PARAM:
        break;
    case CAGD_CHORD_LEN_PARAM:
        step = d;
        break;
    case CAGD_CENTRIPETAL_PARAM:
        for (size_t i = 0; i < d.size(); ++i)
            step[i] = std::sqrt(d[i]);
        break;
    case CAGD_NIELSON_FOLEY_PARAM:
        for (size_t i = 0; i < d.size(); ++i) {
            // The turn at each end of the segment, at most a right angle.
            auto turn = [&](size_t j) {
                // An end point of the polygon or a zero-length neighbour has no turn, and the test
                // also keeps zero out of the divisor below.
                if (j == 0 || j + 1 >= n || d[j - 1] == 0.0 || d[j] == 0.0)
                    return 0.0;
                double dot = 0.0;
                for (int c = 0; c < 3; ++c)
                    dot += (Pts[j][c] - Pts[j - 1][c]) * (Pts[j + 1][c] - Pts[j][c]);
                // Rounding can push the cosine just past 1 or -1, where acos would give NaN, hence
                // the clamp.
                return std::min(std::acos(std::clamp(dot / (d[j - 1] * d[j]), -1.0, 1.0)),
                                M_PI / 2);
            };
            // Sharp corners lengthen the steps on both sides: two unit chords meeting at a right
            // angle each grow from 1 to 1 + 1.5 * 1.571 * 1 / 2, about 2.18.
            double s = d[i];
            if (i > 0 && d[i - 1] + d[i] > 0.0)
                s += 1.5 * turn(i) * d[i - 1] * d[i] / (d[i - 1] + d[i]);
            if (i + 1 < d.size() && d[i] + d[i + 1] > 0.0)
                s += 1.5 * turn(i + 1) * d[i] * d[i + 1] / (d[i] + d[i + 1]);
            step[i] = s;
        }
        break;
    default:
        return false;
    }
    T.assign(n, 0.0);
    for (size_t i = 1; i < n; ++i)
        T[i] = T[i - 1] + step[i - 1];
    // Coincident points, a single point or a NaN sum leave no total to divide by, so even spacing
    // stands in.
    if (!(T.back() > 0.0)) {
        for (size_t i = 0; i < n; ++i)
            T[i] = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
        return true;
    }
    // The total sits in the last element, which is divided last, so the earlier ones see it
    // unchanged.
    for (double &v : T)
        v /= T.back();
    return true;
}

// Interior knots of an open vector of Length + Order knots averaged from T,
// mapped onto the domain [KV[Order - 1], KV[Length]], written into KV.
void AveragedKnots(const std::vector<double> &T, int Order, double *KV, int Length)
{
    // Both domain ends lie outside the written range, Order to Length - 1. With Order 3, five
    // points and even parameters 0, 0.25, 0.5, 0.75, 1 on the domain [0, 2], KV[3] becomes 2 *
    // 0.375 = 0.75 and KV[4] becomes 1.25.
    const double a = KV[Order - 1], b = KV[Length];
    for (int j = 1; j <= Length - Order; ++j) {
        double sum = 0.0;
        for (int i = j; i < j + Order - 1; ++i)
            sum += T[static_cast<size_t>(i)];
        const double t = Order > 1 ? sum / (Order - 1) : T[static_cast<size_t>(j)];
        KV[j + Order - 1] = a + (b - a) * t;
    }
}

bool OpenBspline(CagdGeomType GType, const double *KV, int Length, int Order, VornBType Periodic)
{
    if (GType != CAGD_CBSPLINE_TYPE && GType != CAGD_SBSPLINE_TYPE) {
        VornCagdFatalError(CAGD_ERR_BSP_CRV_EXPECT);
        return false;
    }
    if (Periodic || !BspKnotHasOpenEC(KV, Length, Order)) {
        VornCagdFatalError(CAGD_ERR_INVALID_KV);
        return false;
    }
    return true;
}

} // namespace

extern "C" {

VornBType BspReparameterizeCrv(CagdCrvStruct *Crv, CagdParametrizationType Param)
try {
    if (!CheckCrv(Crv) || !OpenBspline(Crv->GType, Crv->KnotVector, Crv->Length, Crv->Order,
                                       Crv->Periodic))
        return FALSE;
    std::vector<std::array<double, 3>> pts(static_cast<size_t>(Crv->Length));
    for (int i = 0; i < Crv->Length; ++i)
        CagdCoerceToE3(pts[static_cast<size_t>(i)].data(), Crv->Points, i, Crv->PType);
    std::vector<double> t;
    if (!PointParams(pts, Param, t)) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return FALSE;
    }
    AveragedKnots(t, Crv->Order, Crv->KnotVector, Crv->Length);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType BspReparameterizeSrf(CagdSrfStruct *Srf, CagdSrfDirType Dir,
                               CagdParametrizationType Param)
try {
    if (Srf == nullptr || (Dir != CAGD_CONST_U_DIR && Dir != CAGD_CONST_V_DIR)) {
        VornCagdFatalError(Srf == nullptr ? CAGD_ERR_UNDEF_SRF : CAGD_ERR_DIR_NOT_CONST_UV);
        return FALSE;
    }
    // CAGD_CONST_U_DIR selects the U knots here, and the control lines then run along the U index,
    // which varies fastest in Points.
    const bool u = Dir == CAGD_CONST_U_DIR;
    const int length = u ? Srf->ULength : Srf->VLength, order = u ? Srf->UOrder : Srf->VOrder;
    double *kv = u ? Srf->UKnotVector : Srf->VKnotVector;
    if (!OpenBspline(Srf->GType, kv, length, order, u ? Srf->UPeriodic : Srf->VPeriodic))
        return FALSE;
    // The parameters of every line along Dir, averaged.
    const int lines = u ? Srf->VLength : Srf->ULength;
    std::vector<double> mean(static_cast<size_t>(length), 0.0), t;
    for (int l = 0; l < lines; ++l) {
        std::vector<std::array<double, 3>> pts(static_cast<size_t>(length));
        for (int i = 0; i < length; ++i)
            CagdCoerceToE3(pts[static_cast<size_t>(i)].data(), Srf->Points,
                           u ? l * Srf->ULength + i : i * Srf->ULength + l, Srf->PType);
        if (!PointParams(pts, Param, t)) {
            VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
            return FALSE;
        }
        // Each line is already scaled to [0, 1], so long and short lines count alike and the mean
        // stays within [0, 1].
        for (int i = 0; i < length; ++i)
            mean[static_cast<size_t>(i)] += t[static_cast<size_t>(i)] / lines;
    }
    AveragedKnots(mean, order, kv, length);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
