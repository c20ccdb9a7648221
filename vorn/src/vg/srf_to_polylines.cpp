// Surface polylines (see srf_polylines.h), CagdSrf2Polylines / CagdSrf2CtlMesh, and the
// knot lines CagdSrf2KnotCurves / CagdSrf2KnotLines.
#include "vg/srf_polylines.h"

#include <algorithm>
#include <cmath>

#include "srf_knot_lines.h"
#include "vg.h"
#include "vg/crv_sampling.h"
#include "common/exception_guard.h"

namespace vorn::vg {

// Turns a surface into polylines: isolines, interior knot lines, boundary curves and the control
// mesh, and can also return the interior knot curves as curve lists. AppendIsoline is the shared
// worker: the isoline, knot line and boundary functions choose the constant parameters and pass it
// the whole domain of the other direction. Lines collect in a PolyList, which the exported
// functions give to the caller through Release. An evaluator must have passed Init before it
// reaches the Append functions. The exported functions let no exception out: they report it and
// return null or FALSE.
void AppendIsoline(const SrfEvaluator &E, int Dir, double C, double T0, double T1,
                   double SamplesOrTol, bool Optimal, PolyList &Out)
{
    if (!(T1 > T0))
        return;
    // Dir is the parameter held at C, so the line runs along the other one: Dir 0 fixes u and
    // walks v.
    const int along = Dir == 0 ? 1 : 0;
    std::vector<double> breaks{T0};
    // Only breaks strictly inside the range are taken, since T0 and T1 are added as the ends and
    // would otherwise appear twice.
    for (double b : E.Breaks(along))
        if (b > T0 && b < T1)
            breaks.push_back(b);
    breaks.push_back(T1);
    std::vector<ParamPoint> pts;
    const int order = E.Order(along);
    // With order 2 or less the line is straight between breaks, so the breaks alone are enough and
    // the tolerance is not consulted even when Optimal is set.
    if (order <= 2 || !Optimal) {
        // SamplesOrTol counts samples for the full domain, so a partial range gets its proportion:
        // 20 over a quarter of the domain passes lround(20 * 0.25) = 5 to UniformParams.
        const double share = (T1 - T0) / (E.DomainMax(along) - E.DomainMin(along));
        const std::vector<double> params =
            order <= 2 ? breaks
                       : UniformParams(breaks, static_cast<int>(std::lround(SamplesOrTol * share)));
        // One grid of a single row: the line's control points are combined once.
        const int n = static_cast<int>(params.size());
        std::vector<SrfSample> samples(params.size());
        // EvalGrid takes the u values before the v values, so the single constant goes first or
        // second depending on Dir.
        if (Dir == 0)
            E.EvalGrid(&C, 1, params.data(), n, false, samples.data());
        else
            E.EvalGrid(params.data(), n, &C, 1, false, samples.data());
        pts.resize(params.size());
        for (size_t k = 0; k < params.size(); ++k) {
            pts[k].T = params[k];
            std::copy(samples[k].P, samples[k].P + 3, pts[k].P);
        }
    }
    else {
        // Here SamplesOrTol is a tolerance. The row is fixed at C once, and the sampler then
        // evaluates it at whatever parameters it needs.
        IsoRow line(E, along);
        line.Set(C);
        const auto eval = [&](double t, double P[3]) {
            SrfSample s;
            line.Eval(t, false, s);
            std::copy(s.P, s.P + 3, P);
        };
        AdaptiveSamples(eval, breaks, SamplesOrTol, AdaptiveStartPieces(order), pts);
    }
    Out.AppendPolyline(pts);
}

std::vector<double> IsoParams(int Count, double Min, double Max)
{
    std::vector<double> params;
    // A single line goes through the middle of the range, and a count of zero or less gives none.
    // Three lines on 0..1 give 0, 0.5 and 1.
    if (Count == 1)
        params.push_back(0.5 * (Min + Max));
    // The last value is Max itself, not the computed sum, so rounding cannot push it past the
    // domain.
    for (int k = 0; Count >= 2 && k < Count; ++k)
        params.push_back(k == Count - 1 ? Max : Min + (Max - Min) * k / (Count - 1));
    return params;
}

void AppendIsolines(const SrfEvaluator &E, const int Counts[2], double SamplesOrTol,
                    bool Optimal, PolyList &Out)
{
    for (int dir = 0; dir < 2; ++dir) {
        const int along = 1 - dir;
        for (double c : IsoParams(Counts[dir], E.DomainMin(dir), E.DomainMax(dir)))
            AppendIsoline(E, dir, c, E.DomainMin(along), E.DomainMax(along), SamplesOrTol,
                          Optimal, Out);
    }
}

void AppendKnotLines(const SrfEvaluator &E, double SamplesOrTol, bool Optimal, PolyList &Out)
{
    for (int dir = 0; dir < 2; ++dir) {
        const std::vector<double> &breaks = E.Breaks(dir);
        const int along = 1 - dir;
        // The first and last breaks are the domain ends, which AppendBoundary draws. Writing the
        // test as k + 1 < size also keeps the unsigned arithmetic from wrapping on an empty list.
        for (size_t k = 1; k + 1 < breaks.size(); ++k)
            AppendIsoline(E, dir, breaks[k], E.DomainMin(along), E.DomainMax(along), SamplesOrTol,
                          Optimal, Out);
    }
}

void AppendBoundary(const SrfEvaluator &E, double SamplesOrTol, bool Optimal, PolyList &Out)
{
    for (int dir = 0; dir < 2; ++dir) {
        const int along = 1 - dir;
        for (double c : {E.DomainMin(dir), E.DomainMax(dir)})
            AppendIsoline(E, dir, c, E.DomainMin(along), E.DomainMax(along), SamplesOrTol,
                          Optimal, Out);
    }
}

void AppendCtlMesh(const SrfEvaluator &E, PolyList &Out)
{
    std::vector<double> xyz, line;
    int nu = 0, nv = 0;
    E.ControlMeshE3(xyz, nu, nv);
    // Points with the same j lie next to each other in xyz, so these rows are passed without
    // copying.
    for (int j = 0; j < nv; ++j)
        Out.AppendPolyline(&xyz[static_cast<size_t>(j) * nu * 3], nu);
    // Points with the same i are nu points apart and have to be gathered first. With nu = 4, point
    // i = 1, j = 2 starts at (2 * 4 + 1) * 3 = 27.
    for (int i = 0; i < nu; ++i) {
        line.clear();
        for (int j = 0; j < nv; ++j) {
            const double *p = &xyz[(static_cast<size_t>(j) * nu + i) * 3];
            line.insert(line.end(), p, p + 3);
        }
        Out.AppendPolyline(line.data(), nv);
    }
}

} // namespace vorn::vg

extern "C" {

VPPolygonStruct *CagdSrf2Polylines(const CagdSrfStruct *Srf, const int NumOfIsocurves[2],
                                   double SamplesOrTol, VornBType Optimal)
try {
    // The negated comparison refuses NaN along with zero and negative tolerances. Without Optimal
    // the value is a sample count and is not checked here.
    if (NumOfIsocurves == nullptr || (Optimal && !(SamplesOrTol > 0.0))) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    vorn::vg::SrfEvaluator eval;
    if (!eval.Init(Srf))
        return nullptr;
    vorn::vg::PolyList out;
    vorn::vg::AppendIsolines(eval, NumOfIsocurves, SamplesOrTol, Optimal != FALSE, out);
    return out.Release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPPolygonStruct *CagdSrf2CtlMesh(const CagdSrfStruct *Srf)
try {
    vorn::vg::SrfEvaluator eval;
    if (!eval.Init(Srf))
        return nullptr;
    vorn::vg::PolyList out;
    vorn::vg::AppendCtlMesh(eval, out);
    return out.Release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"

extern "C" {

VornBType CagdSrf2KnotCurves(const CagdSrfStruct *Srf, CagdCrvStruct **UCrvs, CagdCrvStruct **VCrvs)
try {
    // The outputs are cleared before the arguments are checked, so an early failure leaves the
    // caller with empty lists, not stale pointers.
    if (UCrvs != nullptr)
        *UCrvs = nullptr;
    if (VCrvs != nullptr)
        *VCrvs = nullptr;
    if (Srf == nullptr || UCrvs == nullptr || VCrvs == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_SRF);
        return FALSE;
    }
    // A surface that is not a B-spline has no knot curves to give, which counts as success with
    // both lists empty.
    if (!CAGD_IS_BSPLINE_SRF(Srf))
        return TRUE;
    double dom[2][2];
    if (!CagdSrfDomain(Srf, &dom[0][0], &dom[0][1], &dom[1][0], &dom[1][1]))
        return FALSE;
    for (int dir = 0; dir < 2; ++dir) {
        const double *kv = dir == 0 ? Srf->UKnotVector : Srf->VKnotVector;
        const int len = dir == 0 ? CAGD_SRF_UKV_LEN(Srf) : CAGD_SRF_VKV_LEN(Srf);
        CagdCrvStruct **tail = dir == 0 ? UCrvs : VCrvs;
        // Starting at the domain minimum skips the knots at or below it. Knots 0 0 0 0.5 0.5 1 1 1
        // on the domain 0..1 yield one curve, at 0.5.
        double last = dom[dir][0];
        for (int i = 0; kv != nullptr && i < len; ++i) {
            // Knots are non-decreasing: each distinct interior value once.
            if (!(kv[i] > last) || !(kv[i] < dom[dir][1]))
                continue;
            last = kv[i];
            CagdCrvStruct *c = CagdCrvFromSrf(Srf, kv[i], dir == 0 ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR);
            if (c == nullptr)
                continue;
            *tail = c;
            // tail is the link the next curve goes into, so the list keeps increasing knot order
            // and a skipped curve leaves no gap.
            tail = &c->Pnext;
        }
    }
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return FALSE;
}

VPPolygonStruct *CagdSrf2KnotLines(const CagdSrfStruct *Srf, double Tol)
try {
    if (!(Tol > 0.0)) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    vorn::vg::SrfEvaluator eval;
    if (!eval.Init(Srf))
        return nullptr;
    vorn::vg::PolyList out;
    // Passing true for Optimal makes Tol a tolerance and not a sample count.
    vorn::vg::AppendKnotLines(eval, Tol, true, out);
    return out.Release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
