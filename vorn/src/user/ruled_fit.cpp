// Ruled surfaces fitted to surfaces: a least-squares line per sampled
// iso-curve, its ends interpolated into the two rails.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cagd_interp_pts.h"
#include "misc.h"
#include "user_ruled_fit.h"
#include "common/exception_guard.h"

extern "C" {

// Approximates a surface by a ruled one and measures how far apart the two are. At each of Samples
// positions across the rulings, a straight line is fitted by least squares to points of the
// iso-curve there. The line's two ends, lengthened by ExtendDomain, are added to two point lists,
// which are interpolated into rails and joined by a ruled surface. Both error outputs are zeroed
// first and filled only on success; the returned surface belongs to the caller.
CagdSrfStruct *UserRuledSrfFit(const CagdSrfStruct *Srf, int Dir, double ExtendDomain,
                               int Samples, double *Error, double *MeanError)
try {
    if (Error != nullptr)
        *Error = 0;
    if (MeanError != nullptr)
        *MeanError = 0;
    if (Srf == nullptr)
        return nullptr;
    if (Samples < 2) {
        VornFatalError("UserRuledSrfFit: at least two samples expected");
        return nullptr;
    }
    // These two values make the rulings run in u; any other makes them run in v.
    const bool alongU = Dir == 0 || Dir == 1301;
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    // s: across the rulings, t: along them.
    const double s0 = alongU ? v0 : u0, s1 = alongU ? v1 : u1;
    const double t0 = alongU ? u0 : v0, t1 = alongU ? u1 : v1;
    const auto eval = [&](double S, double T, double *P) {
        CagdSrfEvalToE3(Srf, alongU ? T : S, alongU ? S : T, P);
    };
    // Points per ruling, and also the side of the error grid. Samples is at least 2, so m is at
    // least 4 and m - 1 is never zero.
    const int m = 2 * Samples;
    std::vector<CagdPtStruct *> rails(2, nullptr);
    // Each entry points at the link to fill next, so points are appended in order. The first two
    // point into rails, which must therefore not be resized.
    std::vector<CagdPtStruct **> tails = {&rails[0], &rails[1]};
    for (int i = 0; i < Samples; i++) {
        const double s = s0 + (s1 - s0) * i / (Samples - 1);
        // x(tau) = a + b tau for each coordinate, tau = 0..1 along the ruling.
        double sumT = 0, sumTT = 0, sumP[3] = {0, 0, 0}, sumTP[3] = {0, 0, 0};
        for (int k = 0; k < m; k++) {
            const double tau = static_cast<double>(k) / (m - 1);
            double p[3];
            eval(s, t0 + (t1 - t0) * tau, p);
            sumT += tau;
            sumTT += tau * tau;
            for (int c = 0; c < 3; c++) {
                sumP[c] += p[c];
                sumTP[c] += tau * p[c];
            }
        }
        // Determinant of the normal equations, positive because the tau values differ. For m = 4,
        // sumT = 2 and sumTT = 14/9, so det = 56/9 - 4 = 20/9.
        const double det = m * sumTT - sumT * sumT;
        std::array<double, 3> a{}, b{};
        for (int c = 0; c < 3; c++) {
            b[c] = (m * sumTP[c] - sumT * sumP[c]) / det;
            a[c] = (sumP[c] - b[c] * sumT) / m;
        }
        for (int end = 0; end < 2; end++) {
            // ExtendDomain is a fraction of the ruling's length at each end: 0.1 puts the ends at
            // tau -0.1 and 1.1.
            const double tau = end == 0 ? -ExtendDomain : 1 + ExtendDomain;
            CagdPtStruct *pt = CagdPtNew();
            for (int c = 0; c < 3; c++)
                pt->Pt[c] = a[c] + b[c] * tau;
            *tails[end] = pt;
            tails[end] = &pt->Pnext;
        }
    }
    // Cubic where the points allow it; two samples give order 2, a straight rail.
    const int order = std::min(4, Samples);
    CagdCrvStruct *rail0 = BspCrvInterpPts(rails[0], order, Samples, CAGD_UNIFORM_PARAM, FALSE);
    CagdCrvStruct *rail1 = BspCrvInterpPts(rails[1], order, Samples, CAGD_UNIFORM_PARAM, FALSE);
    CagdPtFreeList(rails[0]);
    CagdPtFreeList(rails[1]);
    CagdSrfStruct *out = nullptr;
    // Both rails take the source's range across the rulings. If any step fails, out stays null and
    // the rails are still freed below.
    if (rail0 != nullptr && rail1 != nullptr && CagdCrvSetDomain(rail0, s0, s1) &&
        CagdCrvSetDomain(rail1, s0, s1))
        out = CagdRuledSrf(rail0, rail1, 2, 2);
    CagdCrvFree(rail0);
    CagdCrvFree(rail1);
    if (out == nullptr)
        return nullptr;
    double worst = 0, sum = 0;
    double ru0, ru1, rv0, rv1;
    CagdSrfDomain(out, &ru0, &ru1, &rv0, &rv1);
    // Compares points of equal parameters, not closest points, so the result can exceed the true
    // distance between the surfaces.
    for (int i = 0; i < m; i++)
        for (int k = 0; k < m; k++) {
            const double fs = static_cast<double>(i) / (m - 1), ft = static_cast<double>(k) / (m - 1);
            double p[3], q[3];
            eval(s0 + (s1 - s0) * fs, t0 + (t1 - t0) * ft, p);
            // The ruling parameter of the same point on the lengthened line.
            const double tau = (ft + ExtendDomain) / (1 + 2 * ExtendDomain);
            // The rails run in u of the result and the rulings in v. With ExtendDomain 0.1, the
            // source's edge ft = 0 lies at tau = 0.1 / 1.2, about 0.083.
            CagdSrfEvalToE3(out, ru0 + (ru1 - ru0) * fs, rv0 + (rv1 - rv0) * tau, q);
            const double d = std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
            worst = std::max(worst, d);
            sum += d;
        }
    if (Error != nullptr)
        *Error = worst;
    if (MeanError != nullptr)
        *MeanError = sum / (m * m);
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
