// Scalar curves as planar curves (t, f(t)), the signed curvature of a planar
// curve as a function, and the planar curve with a given signed curvature.
#include "symb.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/gauss_legendre.h"
#include "common/spline_fit.h"
#include "symb/crv_diff.h"
#include "common/exception_guard.h"

using namespace vorn::symb;

namespace
{

// Arc length of Crv from its start to every parameter of Params (sorted).
std::vector<double> ArcLengths(const CrvDiff &Diff, const std::vector<double> &Params)
{
    // The first entry stays 0 and each later one adds the length of a single span to its
    // predecessor, so Params has to be ascending for the result to ascend too.
    std::vector<double> s(Params.size(), 0.0);
    const auto speed = [&](double t) {
        double p[3], d1[3], d2[3];
        Diff.Eval(t, p, d1, d2);
        return std::sqrt(d1[0] * d1[0] + d1[1] * d1[1] + d1[2] * d1[2]);
    };
    const auto never = [] { return false; };
    for (size_t i = 1; i < Params.size(); ++i) {
        // The plain quadrature over the span is the starting estimate that the adaptive pass
        // refines to 1e-13. That bound applies per span, so errors add up along the sum.
        const double whole = vorn::GaussIntegral(speed, Params[i - 1], Params[i]);
        s[i] = s[i - 1] + vorn::GaussAdaptive(speed, never, Params[i - 1], Params[i], whole, 1e-13);
    }
    return s;
}

} // namespace

extern "C" {

CagdCrvStruct *SymbPrmtSclrCrvTo2D(const CagdCrvStruct *Crv, double Min, double Max)
try {
    // Only the success of the conversion matters here; check is not read again and the work below
    // goes back to Crv.
    Spline check;
    if (!CrvToSpline(Crv, check))
        return nullptr;
    if (NumCoords(Crv->PType) != 1) {
        Report(CAGD_ERR_SCALAR_EXPECTED);
        return nullptr;
    }
    // (0, f(t)) plus (x(t), 0), x linear from Min to Max over f's domain.
    const bool rational = IsRational(Crv->PType);
    // The coercion is used for its point type, length and parametrization, and for the weights
    // when rational; both coordinates are overwritten below.
    CrvPtr y(CagdCoerceCrvTo(Crv, rational ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE, FALSE));
    if (!y)
        return nullptr;
    for (int i = 0; i < y->Length; ++i) {
        // For a rational curve this copies the coordinate already multiplied by its weight, which
        // still matches the weights kept in y.
        y->Points[2][i] = Crv->Points[1][i];
        y->Points[1][i] = 0.0;
    }
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    // The linear term has the same Bezier or B-spline kind as Crv. With Min 2 and Max 6, a quarter
    // of the way through the domain gives x = 3.
    CrvPtr x(CAGD_IS_BSPLINE_CRV(Crv) ? BspCrvNew(2, 2, CAGD_PT_E2_TYPE)
                                      : BzrCrvNew(2, CAGD_PT_E2_TYPE));
    if (!x)
        return nullptr;
    x->Points[1][0] = Min;
    x->Points[1][1] = Max;
    if (CAGD_IS_BSPLINE_CRV(Crv))
        CagdCrvSetDomain(x.get(), t0, t1);
    return SymbCrvAdd(x.get(), y.get());
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbCrvGenSignedCrvtr(const CagdCrvStruct *Crv, int Samples, int Order,
                                     VornBType ArcLen)
try {
    CrvDiff diff;
    if (!diff.Init(Crv))
        return nullptr;
    const int order = std::clamp(Order, 1, CAGD_MAX_ORDER);
    // At least order + 1 samples keeps n - 1 above zero in the division below. Samples 3 with
    // Order 4 gives n = 5, at steps of a quarter of the domain.
    const int n = std::max(Samples, order + 1);
    double t0, t1;
    diff.Domain(t0, t1);
    std::vector<double> params(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        params[static_cast<size_t>(i)] = t0 + (t1 - t0) * i / (n - 1);
    // With ArcLen the result is parametrized from 0 to the curve's length; otherwise it keeps the
    // domain of Crv. Curvature is still evaluated at params, and only the abscissa changes.
    const std::vector<double> at = ArcLen ? ArcLengths(diff, params) : params;
    vorn::fit::Samples s;
    s.Size = 1;
    for (int i = 0; i < n; ++i) {
        double k = 0.0;
        // One sample without a curvature abandons the whole curve, as the fit needs a value at
        // each of the n parameters.
        if (!diff.Curvature(params[static_cast<size_t>(i)], true, k)) {
            Report(CAGD_ERR_CANNOT_COMPUTE_NRML);
            return nullptr;
        }
        s.Add(at[static_cast<size_t>(i)], &k);
    }
    // Interpolated at the samples over knots by averaging their parameters.
    std::vector<double> norm(at);
    // Averaging works on parameters scaled to 0..1, while the samples in s keep their original
    // ones, so the knots must return to the range a to b before the fit.
    const double a = at.front(), b = at.back();
    for (double &v : norm)
        v = (v - a) / (b - a);
    std::vector<double> kv = vorn::fit::KnotsByAveraging(norm, n, order);
    BspKnotAffineTrans(kv.data(), static_cast<int>(kv.size()), a, b);
    vorn::fit::Options opt;
    opt.ClampEnds = order > 1;
    std::vector<double> pts[CAGD_MAX_PT_SIZE];
    // There are as many control points as samples, so this interpolates rather than smooths.
    if (!vorn::fit::FitCtlPoints(kv.data(), n, order, s, opt, pts)) {
        Report(CAGD_ERR_CRV_FAIL_CMPT);
        return nullptr;
    }
    CagdCrvStruct *out = BspCrvNew(n, order, CAGD_PT_E1_TYPE);
    if (out == nullptr) {
        Report(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    std::copy(kv.begin(), kv.end(), out->KnotVector);
    std::copy(pts[0].begin(), pts[0].end(), out->Points[1]);
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbSignedCrvtrGenCrv(const CagdCrvStruct *CrvtrCrv, double Tolerance, int Order,
                                     int MinSamples)
try {
    // The curve from the origin heading along +x whose signed curvature at
    // arc length s is CrvtrCrv(s): theta = the integral of the curvature, the
    // point the integral of (cos theta, sin theta), fitted until within
    // Tolerance of the integrated points.
    Spline check;
    if (!CrvToSpline(CrvtrCrv, check))
        return nullptr;
    // The negated comparison also turns away a NaN tolerance.
    if (NumCoords(CrvtrCrv->PType) != 1 || !(Tolerance > 0.0)) {
        Report(NumCoords(CrvtrCrv->PType) != 1 ? CAGD_ERR_SCALAR_EXPECTED : CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    double s0, s1;
    CagdCrvDomain(CrvtrCrv, &s0, &s1);
    // Rounding can put a step's end slightly outside the domain, hence the clamp. Rational values
    // are divided by their weight in buf[0].
    const auto kappa = [&](double s) {
        double buf[CAGD_MAX_PT_SIZE];
        CagdCrvEvalToData(CrvtrCrv, std::clamp(s, s0, s1), buf);
        return IsRational(CrvtrCrv->PType) ? buf[1] / buf[0] : buf[0];
    };
    const int order = std::clamp(Order, 2, CAGD_MAX_ORDER);
    // Each failed or too coarse attempt starts over with n doubled: MinSamples 10 and Order 4 try
    // 10, 20, 40 and so on. A start above 16384 skips the loop and ends in the error below.
    for (int n = std::max(MinSamples, 2 * order); n <= 1 << 14; n *= 2) {
        // Integrate theta and the point over 2n steps; even steps are fitted,
        // odd ones check the fit.
        const int steps = 2 * n;
        std::vector<double> s(static_cast<size_t>(steps + 1)), x(s.size()), y(s.size());
        double theta = 0.0;
        for (int i = 1; i <= steps; ++i) {
            const double a = s0 + (s1 - s0) * (i - 1) / steps, b = s0 + (s1 - s0) * i / steps;
            // A copy of the heading at the step's start, so thetaAt integrates curvature only from
            // a to t. Constant curvature 0.5 over a length of 2 turns the heading by 1 radian.
            const double theta0 = theta;
            // theta at t inside the step, then the unit tangent integrated.
            const auto thetaAt = [&](double t) {
                return theta0 + vorn::GaussIntegral(kappa, a, t);
            };
            x[static_cast<size_t>(i)] =
                x[static_cast<size_t>(i - 1)] +
                vorn::GaussIntegral([&](double t) { return std::cos(thetaAt(t)); }, a, b);
            y[static_cast<size_t>(i)] =
                y[static_cast<size_t>(i - 1)] +
                vorn::GaussIntegral([&](double t) { return std::sin(thetaAt(t)); }, a, b);
            theta = thetaAt(b);
            s[static_cast<size_t>(i)] = b;
        }
        s[0] = s0;
        vorn::fit::Samples fitS, checkS;
        fitS.Size = checkS.Size = 2;
        for (int i = 0; i <= steps; ++i) {
            const double p[2] = {x[static_cast<size_t>(i)], y[static_cast<size_t>(i)]};
            (i % 2 == 0 ? fitS : checkS).Add(s[static_cast<size_t>(i)], p);
        }
        // About twice as many samples as control points makes this an overdetermined fit: n = 10
        // gives 11 fitted points, 10 check points and 5 control points.
        const int len = std::max(order, n / 2);
        std::vector<double> kv(static_cast<size_t>(len + order));
        BspKnotUniformOpen(len, order, kv.data());
        BspKnotAffineTrans(kv.data(), len + order, s0, s1);
        vorn::fit::Options opt;
        opt.ClampEnds = true;
        std::vector<double> pts[CAGD_MAX_PT_SIZE];
        if (!vorn::fit::FitCtlPoints(kv.data(), len, order, fitS, opt, pts))
            continue;
        // The odd samples took no part in the fit, so they expose deviation between the fitted
        // ones.
        const double err = std::max(vorn::fit::MaxSampleError(kv.data(), len, order, pts, checkS),
                                    vorn::fit::MaxSampleError(kv.data(), len, order, pts, fitS));
        // From n = 8192 on, a successful fit is returned even if err exceeds Tolerance. Callers
        // that depend on the bound must read the error stored in the attribute.
        if (err <= Tolerance || n >= 1 << 13) {
            CagdCrvStruct *out = BspCrvNew(len, order, CAGD_PT_E2_TYPE);
            if (out == nullptr) {
                Report(CAGD_ERR_ALLOC_ERR);
                return nullptr;
            }
            std::copy(kv.begin(), kv.end(), out->KnotVector);
            std::copy(pts[0].begin(), pts[0].end(), out->Points[1]);
            std::copy(pts[1].begin(), pts[1].end(), out->Points[2]);
            AttrIDSetRealAttrib(&out->Attr, VORN_ATTR_ID_FIT_ERROR, err);
            return out;
        }
    }
    Report(CAGD_ERR_CRV_FAIL_CMPT);
    return nullptr;
} catch (...) {
    // Exceptions must not cross the C interface, so they are reported here and the caller gets a
    // null pointer.
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
