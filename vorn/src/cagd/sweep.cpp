// Swept surfaces: cross-section curves moved along an axis curve with an
// optional scale and orientation frame (common/sweep_frame.h), their axis
// refinement and their error estimate.
#include <algorithm>
#include <cmath>
#include <vector>

#include "cagd.h"
#include "cagd/crv_util.h"
#include "common/knot_vectors.h"
#include "common/sweep_frame.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;
namespace sweep = vorn::sweep;

namespace
{

// Builds swept surfaces in three steps: the cross sections are copied and made compatible, a
// Sweeper is set up from the axis, scale and frame, and the placement routines fill a homogeneous
// mesh that SweptSrf turns into a surface. CagdSweepSrf places along the open axis's own knots,
// while CagdSweepSrfC1 fits to a tolerance and gets its knots from the fit. CagdSweepSrfError
// samples a finished surface against a Sweeper set up without a frame, and CagdSweepAxisRefine
// gives an axis more knots.
void Report(int Code)
{
    VornCagdFatalError(Code);
}

// Copies of the cross sections, all made compatible with one another.
bool CompatibleSections(const CagdCrvStruct *CrossSecs, std::vector<CrvPtr> &Out)
{
    for (const CagdCrvStruct *c = CrossSecs; c != nullptr; c = c->Pnext) {
        if (!CheckCrv(c))
            return false;
        Out.emplace_back(CagdCrvCopy(c));
        if (!Out.back())
            return false;
        Out.back()->Pnext = nullptr;
    }
    if (Out.empty()) {
        Report(CAGD_ERR_UNDEF_CRV);
        return false;
    }
    // Each call may change the first section as well as the i-th, so after one pass earlier
    // sections can lack what later ones added. With A, B and C, the pair (A, C) can change A after
    // B was matched; the second pass brings B up to it.
    for (int pass = 0; pass < 2 && Out.size() > 1; ++pass)
        for (size_t i = 1; i < Out.size(); ++i) {
            // The call may put other curves behind the two pointers, so ownership is released
            // first and taken back before ok is tested; a failure then still leaves both owned by
            // Out.
            CagdCrvStruct *a = Out[0].release(), *b = Out[i].release();
            const bool ok = CagdMakeCrvsCompatible(&a, &b, TRUE, TRUE);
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
    if (!CheckCrv(Axis) || (ScaleCrv != nullptr && !CheckCrv(ScaleCrv)))
        return false;
    return Sw.Init(sweep::SetupOf(Axis, ScaleCrv, Scale, Frame, FrameKind), Report);
}

// Point type and count come from the first section alone, so Secs must be non-empty and already
// compatible. Params, when given, must hold one value per section; null leaves the list empty.
sweep::Sections SectionsOf(const std::vector<CrvPtr> &Secs, const double *Params)
{
    sweep::Sections s;
    s.PType = Secs[0]->PType;
    s.NumPts = Secs[0]->Length;
    for (const CrvPtr &c : Secs)
        s.Points.push_back(c->Points);
    if (Params != nullptr)
        s.Params.assign(Params, Params + Secs.size());
    return s;
}

// The surface of a swept mesh: u as the section, v over the knots KV.
CagdSrfStruct *SweptSrf(const CagdCrvStruct *Sec, int VLen, int VOrder, const double *VKV,
                        const std::vector<double> *Mesh, bool Rational)
{
    // A section that is not a B-spline becomes one segment over its whole length: with 4 points it
    // gets order 4 and 8 knots in u, none of them interior.
    const bool bsp = CAGD_IS_BSPLINE_CRV(Sec);
    CagdSrfStruct *srf =
        BspPeriodicSrfNew(Sec->Length, VLen, bsp ? Sec->Order : Sec->Length, VOrder, Sec->Periodic,
                          FALSE, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    if (srf == nullptr) {
        Report(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    if (bsp)
        std::copy(Sec->KnotVector, Sec->KnotVector + CAGD_CRV_KV_LEN(Sec), srf->UKnotVector);
    else
        BspKnotUniformOpen(Sec->Length, Sec->Length, srf->UKnotVector);
    std::copy(VKV, VKV + VLen + VOrder, srf->VKnotVector);
    const int n = Sec->Length * VLen;
    for (int i = 0; i < n; ++i) {
        // Mesh[0] holds the weight and the other three hold weighted coordinates. For w = 2 and a
        // stored 6, a rational surface keeps both numbers, a non-rational one gets 6 / 2 = 3.
        const double w = Mesh[0][static_cast<size_t>(i)];
        if (Rational)
            srf->Points[0][i] = w;
        for (int c = 1; c <= 3; ++c)
            srf->Points[c][i] =
                Rational ? Mesh[c][static_cast<size_t>(i)] : Mesh[c][static_cast<size_t>(i)] / w;
    }
    return srf;
}

} // namespace

extern "C" {

CagdCrvStruct *CagdSweepAxisRefine(const CagdCrvStruct *Axis, const CagdCrvStruct *ScaleCrv,
                                   int NumRefine)
try {
    if (!CheckCrv(Axis))
        return nullptr;
    double t0, t1;
    CrvDomain(Axis, t0, t1);
    std::vector<double> knots;
    // Evenly spaced interior parameters without the ends: NumRefine = 3 on [0, 1] gives 0.25, 0.5
    // and 0.75, and zero or less gives none.
    for (int k = 1; k <= NumRefine; ++k)
        knots.push_back(t0 + (t1 - t0) * k / (NumRefine + 1));
    if (ScaleCrv != nullptr && CAGD_IS_BSPLINE_CRV(ScaleCrv) && CheckCrv(ScaleCrv)) {
        double s0, s1;
        CrvDomain(ScaleCrv, s0, s1);
        // Indices Order to Length - 1 skip the end knots of an open vector. The rest are mapped in
        // proportion: a scale knot 3 on [2, 6] lands at 0.25 on an axis over [0, 1].
        for (int i = ScaleCrv->Order; i < ScaleCrv->Length; ++i)
            if (s1 > s0)
                knots.push_back(t0 + (t1 - t0) * (ScaleCrv->KnotVector[i] - s0) / (s1 - s0));
    }
    if (knots.empty())
        return CagdCrvCopy(Axis);
    return CagdCrvRefineAtParams(Axis, FALSE, knots.data(), static_cast<int>(knots.size()));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdSweepSrf(const CagdCrvStruct *CrossSecs, const CagdCrvStruct *Axis,
                            const CagdCrvStruct *ScaleCrv, double Scale, const void *Frame,
                            int FrameKind, const double *SectionParams)
try {
    std::vector<CrvPtr> secs;
    sweep::Sweeper sw;
    if (!CompatibleSections(CrossSecs, secs) ||
        !MakeSweeper(Axis, ScaleCrv, Scale, Frame, FrameKind, sw))
        return nullptr;
    CrvPtr open(ToOpenBsp(Axis));
    if (!open)
        return nullptr;
    std::vector<double> mesh[4];
    if (!sweep::PlaceQuick(sw, SectionsOf(secs, SectionParams), open.get(), mesh, Report))
        return nullptr;
    // The v direction takes over the open axis's order and knots, so a rational axis makes the
    // result rational even when the sections are not.
    const bool rational = CAGD_IS_RATIONAL_PT(secs[0]->PType) || CAGD_IS_RATIONAL_PT(Axis->PType);
    return SweptSrf(secs[0].get(), open->Length, open->Order, open->KnotVector, mesh, rational);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdSweepSrfC1(const CagdCrvStruct *CrossSecs, const CagdCrvStruct *Axis,
                              const CagdCrvStruct *ScaleCrv, double Scale, const void *Frame,
                              int FrameKind, int Continuity, double Tolerance)
try {
    std::vector<CrvPtr> secs;
    sweep::Sweeper sw;
    if (!CompatibleSections(CrossSecs, secs) ||
        !MakeSweeper(Axis, ScaleCrv, Scale, Frame, FrameKind, sw))
        return nullptr;
    // The negated comparison also turns away NaN.
    if (!(Tolerance > 0.0)) {
        Report(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    // The degree is at least one above the wanted continuity, unless CAGD_MAX_ORDER caps it, and a
    // continuity below 1 counts as 1. An axis of order 2 with Continuity 2 gives order 4; an axis
    // of order 4 keeps 4 for Continuity 1.
    const int order =
        std::clamp(std::max(Axis->Order, std::max(Continuity, 1) + 2), 2, CAGD_MAX_ORDER);
    std::vector<double> kv, mesh[4];
    int len = 0;
    if (!sweep::PlaceFitted(sw, SectionsOf(secs, nullptr), order, Tolerance, kv, len, mesh, Report))
        return nullptr;
    return SweptSrf(secs[0].get(), len, order, kv.data(), mesh,
                    CAGD_IS_RATIONAL_PT(secs[0]->PType));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdSweepSrfError(const CagdSrfStruct *SweepSrf, const CagdCrvStruct *CrossSecs,
                                 const CagdCrvStruct *Axis, const CagdCrvStruct *ScaleCrv,
                                 double Scale)
try {
    std::vector<CrvPtr> secs;
    sweep::Sweeper sw;
    if (SweepSrf == nullptr || !CompatibleSections(CrossSecs, secs) ||
        !MakeSweeper(Axis, ScaleCrv, Scale, nullptr, 0, sw)) {
        if (SweepSrf == nullptr)
            Report(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(SweepSrf, &u0, &u1, &v0, &v1))
        return nullptr;
    // Four samples per control point, held within 8 to 256: a length of 5 gives 20, and 100 gives
    // 256. The lower bound also keeps the divisors nu - 1 and nv - 1 above zero.
    const int nu = std::clamp(4 * SweepSrf->ULength, 8, 256),
              nv = std::clamp(4 * SweepSrf->VLength, 8, 256);
    CagdSrfStruct *err = BspSrfNew(nu, nv, 2, 2, CAGD_PT_E1_TYPE);
    if (err == nullptr) {
        Report(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    // A bilinear spline through the sampled squared errors (its control
    // points are the samples, so its box bounds them).
    BspKnotUniformOpen(nu, 2, err->UKnotVector);
    BspKnotAffineTrans(err->UKnotVector, nu + 2, u0, u1);
    BspKnotUniformOpen(nv, 2, err->VKnotVector);
    BspKnotAffineTrans(err->VKnotVector, nv + 2, v0, v1);
    const sweep::Sections sec = SectionsOf(secs, nullptr);
    double s0, s1;
    CrvDomain(secs[0].get(), s0, s1);
    std::vector<double> blended;
    for (int j = 0; j < nv; ++j) {
        const double v = v0 + (v1 - v0) * j / (nv - 1);
        // Surface v and sweep parameter are matched in proportion: v = 0.25 on [0, 1] becomes t =
        // 2.5 when the sweep runs from 2 to 4.
        const double t = sw.T0 + (sw.T1 - sw.T0) * (v - v0) / (v1 - v0);
        // The blended section at t as a curve of its own.
        CrvPtr local(CagdCrvCopy(secs[0].get()));
        if (secs.size() > 1) {
            // The sections are taken as evenly spread from T0 to T1: three of them sit at 0, 0.5
            // and 1 on a unit range.
            std::vector<double> params(secs.size());
            for (size_t k = 0; k < secs.size(); ++k)
                params[k] = sw.T0 + (sw.T1 - sw.T0) * static_cast<double>(k) /
                                        static_cast<double>(secs.size() - 1);
            sweep::BlendSections(sec.Points, sec.PType, sec.NumPts, params, t, blended);
            const int first = CAGD_IS_RATIONAL_PT(sec.PType) ? 0 : 1;
            for (int i = 0; i < sec.NumPts; ++i)
                for (int c = first; c <= CAGD_NUM_OF_PT_COORD(sec.PType); ++c)
                    local->Points[c][i] = blended[static_cast<size_t>(i) * CAGD_MAX_PT_SIZE + c];
        }
        for (int i = 0; i < nu; ++i) {
            const double u = u0 + (u1 - u0) * i / (nu - 1);
            double p[3], c[3];
            CagdSrfEvalToE3(SweepSrf, u, v, p);
            CagdCrvEvalToE3(local.get(), s0 + (s1 - s0) * (u - u0) / (u1 - u0), c);
            err->Points[1][j * nu + i] = sweep::SquaredPlacementError(sw, t, c, p);
        }
    }
    return err;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
