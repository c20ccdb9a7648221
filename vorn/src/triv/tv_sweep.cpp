// Swept trivariates: cross-section surfaces moved along an axis curve
// (common/sweep_frame.h), and their error estimate.
#include <algorithm>
#include <memory>
#include <vector>

#include "common/knot_vectors.h"
#include "common/sweep_frame.h"
#include "triv/tv_util.h"
#include "common/exception_guard.h"

using namespace vorn::triv;
namespace sweep = vorn::sweep;

namespace
{

// Places cross sections along an axis and turns the placed points into a trivariate whose w
// direction follows the axis, and measures how far such a trivariate strays from the computed
// placement. The entry points first copy the sections and make them compatible, then set up a
// sweeper from the axis and scale. One sweep takes its w knots from the axis itself, the other
// gets them from a fit to a tolerance, and both hand their mesh to SweptTV. The error estimate
// shares the preparation but samples an existing trivariate.
struct SrfDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFree(Srf); }
};
using SrfPtr = std::unique_ptr<CagdSrfStruct, SrfDeleter>;
struct CrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFree(Crv); }
};

void Report(int Code)
{
    VornTrivFatalError(Code);
}

// Fills Out with owned copies of the chained sections, brought to a common form so that their
// control points correspond one to one. An empty chain is reported and fails; on failure Out may
// be partly filled.
bool CompatibleSections(const CagdSrfStruct *CrossSecs, std::vector<SrfPtr> &Out)
{
    for (const CagdSrfStruct *s = CrossSecs; s != nullptr; s = s->Pnext) {
        Out.emplace_back(CagdSrfCopy(s));
        if (!Out.back())
            return false;
        Out.back()->Pnext = nullptr;
    }
    if (Out.empty()) {
        Report(CAGD_ERR_UNDEF_SRF);
        return false;
    }
    // The sections are matched against the first in turn, and a later match may change the first
    // again. With sections A, B and C, matching A with C can add to A what B lacks, so a second
    // pass brings B level.
    for (int pass = 0; pass < 2 && Out.size() > 1; ++pass)
        for (size_t i = 1; i < Out.size(); ++i) {
            // Ownership is given up for the call because it may replace the surfaces, and is taken
            // back before the result is tested.
            CagdSrfStruct *a = Out[0].release(), *b = Out[i].release();
            const bool ok = CagdMakeSrfsCompatible(&a, &b, TRUE, TRUE, TRUE, TRUE);
            Out[0].reset(a);
            Out[i].reset(b);
            if (!ok)
                return false;
        }
    return true;
}

bool MakeSweeper(const CagdCrvStruct *Axis, const CagdCrvStruct *ScaleCrv, double Scale,
                 const void *Frame, int FrameKind, sweep::Sweeper &Sw)
{
    if (Axis == nullptr) {
        Report(CAGD_ERR_UNDEF_CRV);
        return false;
    }
    return Sw.Init(sweep::SetupOf(Axis, ScaleCrv, Scale, Frame, FrameKind), Report);
}

// The point arrays are borrowed, so Secs must outlive the result. It must also be non-empty and
// already compatible, since type and count come from the first section.
sweep::Sections SectionsOf(const std::vector<SrfPtr> &Secs)
{
    sweep::Sections s;
    s.PType = Secs[0]->PType;
    s.NumPts = Secs[0]->ULength * Secs[0]->VLength;
    for (const SrfPtr &c : Secs)
        s.Points.push_back(c->Points);
    return s;
}

// Mesh points to four arrays, the weights first and then x, y and z multiplied by the weight, with
// u fastest and w slowest. WKV must hold WLen + WOrder knots.
TrivTVStruct *SweptTV(const CagdSrfStruct *Sec, int WLen, int WOrder, const double *WKV,
                      const std::vector<double> *Mesh, bool Rational)
{
    const bool bsp = CAGD_IS_BSPLINE_SRF(Sec);
    const int ul = Sec->ULength, vl = Sec->VLength;
    TrivTVStruct *tv = TrivBspPeriodicTVNew(
        ul, vl, WLen, bsp ? Sec->UOrder : ul, bsp ? Sec->VOrder : vl, WOrder, Sec->UPeriodic,
        Sec->VPeriodic, FALSE, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    if (tv == nullptr) {
        Report(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    if (bsp) {
        std::copy(Sec->UKnotVector, Sec->UKnotVector + CAGD_SRF_UKV_LEN(Sec), tv->UKnotVector);
        std::copy(Sec->VKnotVector, Sec->VKnotVector + CAGD_SRF_VKV_LEN(Sec), tv->VKnotVector);
    } else {
        BspKnotUniformOpen(ul, ul, tv->UKnotVector);
        BspKnotUniformOpen(vl, vl, tv->VKnotVector);
    }
    std::copy(WKV, WKV + WLen + WOrder, tv->WKnotVector);
    const int n = ul * vl * WLen;
    for (int i = 0; i < n; ++i) {
        const double w = Mesh[0][static_cast<size_t>(i)];
        if (Rational)
            tv->Points[0][i] = w;
        // A point with weight 2 and a stored x of 6 is kept as (2, 6) in a rational result and
        // becomes x = 3 in a plain one.
        for (int c = 1; c <= 3; ++c)
            tv->Points[c][i] =
                Rational ? Mesh[c][static_cast<size_t>(i)] : Mesh[c][static_cast<size_t>(i)] / w;
    }
    return tv;
}

} // namespace

extern "C" {

TrivTVStruct *TrivSweepTV(const CagdSrfStruct *CrossSecs, const CagdCrvStruct *Axis,
                          const CagdCrvStruct *ScaleCrv, double Scale, const void *Frame,
                          int FrameKind)
try {
    std::vector<SrfPtr> secs;
    sweep::Sweeper sw;
    if (!CompatibleSections(CrossSecs, secs) ||
        !MakeSweeper(Axis, ScaleCrv, Scale, Frame, FrameKind, sw))
        return nullptr;
    std::unique_ptr<CagdCrvStruct, CrvDeleter> open(
        CAGD_IS_BSPLINE_CRV(Axis) ? CagdCnvrtFloat2OpenCrv(Axis) : CagdCnvrtBzr2BspCrv(Axis));
    if (!open)
        return nullptr;
    std::vector<double> mesh[4];
    if (!sweep::PlaceQuick(sw, SectionsOf(secs), open.get(), mesh, Report))
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(secs[0]->PType) || CAGD_IS_RATIONAL_PT(Axis->PType);
    return SweptTV(secs[0].get(), open->Length, open->Order, open->KnotVector, mesh, rational);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *TrivSweepTVC1(const CagdSrfStruct *CrossSecs, const CagdCrvStruct *Axis,
                            const CagdCrvStruct *ScaleCrv, double Scale, const void *Frame,
                            int FrameKind, int Continuity, double Tolerance)
try {
    std::vector<SrfPtr> secs;
    sweep::Sweeper sw;
    if (!CompatibleSections(CrossSecs, secs) ||
        !MakeSweeper(Axis, ScaleCrv, Scale, Frame, FrameKind, sw))
        return nullptr;
    // The negated comparison turns away NaN as well as zero and negative tolerances.
    if (!(Tolerance > 0.0)) {
        Report(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    // Order k + 2 leaves room for k continuous derivatives: a continuity of 2 with an axis of
    // order 3 gives max(3, 4) = 4, and a continuity below 1 counts as 1.
    const int order =
        std::clamp(std::max(Axis->Order, std::max(Continuity, 1) + 2), 2, CAGD_MAX_ORDER);
    std::vector<double> kv, mesh[4];
    int len = 0;
    if (!sweep::PlaceFitted(sw, SectionsOf(secs), order, Tolerance, kv, len, mesh, Report))
        return nullptr;
    return SweptTV(secs[0].get(), len, order, kv.data(), mesh, CAGD_IS_RATIONAL_PT(secs[0]->PType));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *TrivSweepTVError(const TrivTVStruct *SweepTV, const CagdSrfStruct *CrossSecs,
                                const CagdCrvStruct *Axis, const CagdCrvStruct *ScaleCrv,
                                double Scale)
try {
    std::vector<SrfPtr> secs;
    sweep::Sweeper sw;
    if (SweepTV == nullptr || !CompatibleSections(CrossSecs, secs) ||
        !MakeSweeper(Axis, ScaleCrv, Scale, nullptr, 0, sw)) {
        if (SweepTV == nullptr)
            Report(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    double d[6], s[4];
    if (!TrivTVDomain(SweepTV, d, d + 1, d + 2, d + 3, d + 4, d + 5) ||
        !CagdSrfDomain(secs[0].get(), s, s + 1, s + 2, s + 3))
        return nullptr;
    // The squared placement error over (u, w), the largest along v, as a
    // bilinear spline through the samples (the first section stands for all).
    const int nu = std::clamp(4 * SweepTV->ULength, 8, 128),
              nw = std::clamp(4 * SweepTV->WLength, 8, 128);
    // Four samples per control point, held within 8 and 128: length 5 gives 20, length 1 gives 8
    // and length 40 gives 128. The lower limit also keeps the divisions by count minus one away
    // from zero.
    const int nv = std::clamp(4 * SweepTV->VLength, 8, 128);
    CagdSrfStruct *err = BspSrfNew(nu, nw, 2, 2, CAGD_PT_E1_TYPE);
    if (err == nullptr) {
        Report(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    // Open uniform knots of order 2 make the spline pass through its control points at evenly
    // spaced parameters, so the samples serve as coefficients directly.
    BspKnotUniformOpen(nu, 2, err->UKnotVector);
    BspKnotAffineTrans(err->UKnotVector, nu + 2, d[0], d[1]);
    BspKnotUniformOpen(nw, 2, err->VKnotVector);
    BspKnotAffineTrans(err->VKnotVector, nw + 2, d[4], d[5]);
    for (int k = 0; k < nw; ++k) {
        const double w = d[4] + (d[5] - d[4]) * k / (nw - 1);
        // The w range is mapped linearly onto the sweeper's own range, so the estimate takes w to
        // run in proportion to the axis parameter.
        const double t = sw.T0 + (sw.T1 - sw.T0) * (w - d[4]) / (d[5] - d[4]);
        for (int i = 0; i < nu; ++i) {
            const double fu = static_cast<double>(i) / (nu - 1);
            double worst = 0.0;
            for (int j = 0; j < nv; ++j) {
                const double fv = static_cast<double>(j) / (nv - 1);
                double buf[CAGD_MAX_PT_SIZE], p[3], c[3];
                TrivTVEvalToData(SweepTV, d[0] + fu * (d[1] - d[0]), d[2] + fv * (d[3] - d[2]), w,
                                 buf);
                const bool rational = CAGD_IS_RATIONAL_PT(SweepTV->PType);
                for (int q = 0; q < 3; ++q)
                    p[q] = rational ? buf[q + 1] / buf[0] : buf[q];
                CagdSrfEvalToE3(secs[0].get(), s[0] + fu * (s[1] - s[0]), s[2] + fv * (s[3] - s[2]),
                                c);
                worst = std::max(worst, sweep::SquaredPlacementError(sw, t, c, p));
            }
            err->Points[1][k * nu + i] = worst;
        }
    }
    return err;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
