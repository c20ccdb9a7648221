// Trimmed surfaces to polygons and polylines (see trim_tess.h), and the public
// TrimSrf2Polygons / TrimSrf2Polylines / TrimSrf2TrimPolylines.
#include "vg/trim_tess.h"

#include <algorithm>
#include <cmath>

#include "vg.h"
#include "vg/crv_sampling.h"
#include "vg/srf_polylines.h"
#include "common/exception_guard.h"

namespace vorn::vg {

namespace {

// The loop's points in uv: sampled to the tolerance as mapped on the surface
// (optimal) or by a count per curve.
bool SampleLoop(const SrfEvaluator &E, const UVLoop &L, double SamplesOrTol, bool Optimal,
                std::vector<UVPoint> &Out)
{
    Out.clear();
    // Out collects the points of the loop's curves into one chain, in the order the curves are
    // listed. A single unusable curve fails the loop as a whole, because a chain with a gap would
    // not bound an area.
    for (size_t c = 0; c < L.Crvs.size(); ++c) {
        const CagdCrvStruct *crv = L.Crvs[c];
        if (!CurveUsable(crv))
            return false;
        const std::vector<double> breaks = CurveBreaks(crv);
        // Both lambdas write this flag by reference. A failed evaluation yields zeros so that
        // sampling can run to its end, and the flag is tested only afterwards, before any of this
        // curve's points reach Out.
        bool ok = breaks.size() >= 2;
        const auto uvAt = [&](double t, double UV[3]) {
            if (!CagdCrvEvalToE3(crv, t, UV)) {
                ok = false;
                UV[0] = UV[1] = UV[2] = 0.0;
            }
        };
        std::vector<double> params;
        if (ok && Optimal && crv->Order > 2) {
            const auto onSrf = [&](double t, double P[3]) {
                double uv[3];
                uvAt(t, uv);
                SrfSample s;
                // Trim curves may stray slightly over the domain edge, so the surface is evaluated
                // at clamped values. The uv points that end up in Out are not clamped.
                E.EvalPoint(std::clamp(uv[0], E.UMin(), E.UMax()),
                            std::clamp(uv[1], E.VMin(), E.VMax()), false, s);
                std::copy(s.P, s.P + 3, P);
            };
            std::vector<ParamPoint> pts;
            AdaptiveSamples(onSrf, breaks, SamplesOrTol, AdaptiveStartPieces(crv->Order), pts);
            // Only the parameters are kept from the 3D sampling. The points are evaluated again
            // below in uv, which is what the region needs.
            for (const ParamPoint &p : pts)
                params.push_back(p.T);
        }
        else if (ok) {
            // A curve of order 2 or less is straight in uv between its breaks, so the breaks alone
            // describe it. For higher orders SamplesOrTol is a count here: 10 asks for 20 and 3 is
            // raised to 8.
            params = crv->Order <= 2
                         ? breaks
                         : UniformParams(breaks, std::max(8, static_cast<int>(2 * SamplesOrTol)));
        }
        std::vector<UVPoint> uvs;
        for (double t : params) {
            double uv[3];
            uvAt(t, uv);
            uvs.push_back({uv[0], uv[1]});
        }
        if (!ok)
            return false;
        if (L.Reversed[c])
            std::reverse(uvs.begin(), uvs.end());
        // Consecutive curves normally share an end point, and this keeps one copy of it. The
        // comparison is exact, so points that differ by rounding both stay.
        for (const UVPoint &p : uvs)
            if (Out.empty() || p.U != Out.back().U || p.V != Out.back().V)
                Out.push_back(p);
    }
    return true;
}

// The uv curve of a model segment on the given surface. A seam borders one
// surface twice: its reversed reference walks the second curve.
const CagdCrvStruct *SegCurveOn(const MdlTrimSegStruct *Seg, const MdlTrimSrfStruct *Srf,
                                bool Reversed)
{
    // On a seam both sides name Srf, so the Reversed flag decides: the reversed reference gets the
    // second curve and the forward one the first. When only the second side is Srf, the flag does
    // not matter.
    if (Seg->SrfSecond == Srf && (Seg->SrfFirst != Srf || Reversed) &&
        Seg->UVCrvSecond != nullptr)
        return Seg->UVCrvSecond;
    // The result is null when the segment has neither curve, and LoopsOfModelSrf then leaves the
    // segment out.
    return Seg->UVCrvFirst != nullptr ? Seg->UVCrvFirst : Seg->UVCrvSecond;
}

} // namespace

// The loops borrow the curves of TrimSrf, so it must outlive them. They run forwards as stored,
// hence the false for each curve.
std::vector<UVLoop> LoopsOfTrimSrf(const TrimSrfStruct *TrimSrf)
{
    std::vector<UVLoop> loops;
    for (const TrimCrvStruct *tc = TrimSrf->TrimCrvList; tc != nullptr; tc = tc->Pnext) {
        UVLoop loop;
        for (const TrimCrvSegStruct *seg = tc->TrimCrvSegList; seg != nullptr; seg = seg->Pnext)
            if (seg->UVCrv != nullptr) {
                loop.Crvs.push_back(seg->UVCrv);
                loop.Reversed.push_back(false);
            }
        // A loop without curves is dropped here. If none is left, the functions below treat the
        // surface as untrimmed.
        if (!loop.Crvs.empty())
            loops.push_back(std::move(loop));
    }
    return loops;
}

std::vector<UVLoop> LoopsOfModelSrf(const MdlTrimSrfStruct *MdlSrf)
{
    std::vector<UVLoop> loops;
    for (const MdlLoopStruct *l = MdlSrf->LoopList; l != nullptr; l = l->Pnext) {
        UVLoop loop;
        for (const MdlTrimSegRefStruct *ref = l->SegRefList; ref != nullptr; ref = ref->Pnext) {
            const CagdCrvStruct *crv =
                ref->TrimSeg != nullptr ? SegCurveOn(ref->TrimSeg, MdlSrf, ref->Reversed != FALSE)
                                        : nullptr;
            if (crv != nullptr) {
                loop.Crvs.push_back(crv);
                // Crvs and Reversed must grow together, since SampleLoop reads both with the same
                // index.
                loop.Reversed.push_back(ref->Reversed != FALSE);
            }
        }
        if (!loop.Crvs.empty())
            loops.push_back(std::move(loop));
    }
    return loops;
}

bool BuildTrimRegion(const SrfEvaluator &E, const std::vector<UVLoop> &Loops,
                     double SamplesOrTol, bool Optimal, TrimRegion &Region)
{
    // The order matters: first the domain, then the loops, and Prepare once the last loop is in.
    // When a loop fails, the region is left unprepared and must not be used.
    Region.SetDomain(E.UMin(), E.UMax(), E.VMin(), E.VMax());
    std::vector<UVPoint> pts;
    for (const UVLoop &l : Loops) {
        if (!SampleLoop(E, l, SamplesOrTol, Optimal, pts))
            return false;
        Region.AddLoop(pts);
    }
    Region.Prepare();
    return true;
}

VPPolygonStruct *TrimmedPolygons(const SrfEvaluator &E, const std::vector<UVLoop> &Loops,
                                 const SrfTessParams &P)
{
    // Adaptive meshing serves only untrimmed surfaces. With loops, a grid is used even in optimal
    // mode, and the tolerance then steers the choice of grid lines and the sampling of the loops.
    if (Loops.empty() && P.Optimal)
        return MeshSrfAdaptive(E, P);
    std::vector<double> us, vs;
    ChooseSrfGrid(E, P, us, vs);
    if (Loops.empty())
        return MeshSrfGrid(E, P, us, vs, nullptr);
    TrimRegion region;
    if (!BuildTrimRegion(E, Loops, P.FineNess, P.Optimal, region))
        return nullptr;
    if (region.Empty())
        return nullptr;
    // The region must be bound to the same grid lines that MeshSrfGrid receives, so us and vs may
    // not change after BindGrid.
    region.AddSplitLines(us, vs);
    region.BindGrid(us, vs);
    return MeshSrfGrid(E, P, us, vs, &region);
}

namespace {

void AppendClippedIsos(const SrfEvaluator &E, const TrimRegion &Region, int Dir,
                       const std::vector<double> &Params, double SamplesOrTol, bool Optimal,
                       PolyList &Out)
{
    // Dir is the direction held constant and along is the one the line runs in: for Dir 0 the
    // spans lie in direction 1, and the reverse.
    const int along = 1 - Dir;
    std::vector<std::pair<double, double>> spans;
    for (double c : Params) {
        Region.IsoIntervals(Dir, c, E.DomainMin(along), E.DomainMax(along), spans);
        // A line that leaves the region and enters it again, as across a hole, has several spans,
        // and each becomes a polyline of its own.
        for (const auto &s : spans)
            AppendIsoline(E, Dir, c, s.first, s.second, SamplesOrTol, Optimal, Out);
    }
}

} // namespace

void AppendTrimmedIsolines(const SrfEvaluator &E, const std::vector<UVLoop> &Loops,
                           const int Counts[2], double SamplesOrTol, bool Optimal, PolyList &Out)
{
    if (Loops.empty()) {
        AppendIsolines(E, Counts, SamplesOrTol, Optimal, Out);
        return;
    }
    TrimRegion region;
    // On failure Out stays as it was, since nothing is appended before the region is complete.
    if (!BuildTrimRegion(E, Loops, SamplesOrTol, Optimal, region))
        return;
    for (int dir = 0; dir < 2; ++dir)
        AppendClippedIsos(E, region, dir, IsoParams(Counts[dir], E.DomainMin(dir), E.DomainMax(dir)),
                          SamplesOrTol, Optimal, Out);
}

void AppendTrimmedKnotLines(const SrfEvaluator &E, const std::vector<UVLoop> &Loops,
                            double SamplesOrTol, bool Optimal, PolyList &Out)
{
    if (Loops.empty()) {
        AppendKnotLines(E, SamplesOrTol, Optimal, Out);
        return;
    }
    TrimRegion region;
    if (!BuildTrimRegion(E, Loops, SamplesOrTol, Optimal, region))
        return;
    for (int dir = 0; dir < 2; ++dir) {
        const std::vector<double> &b = E.Breaks(dir);
        // The first and last breaks are left out, so breaks 0, 1, 2, 3 give lines at 1 and 2.
        // There must be at least two breaks, or the iterator range is invalid.
        const std::vector<double> inner(b.begin() + 1, b.end() - 1);
        AppendClippedIsos(E, region, dir, inner, SamplesOrTol, Optimal, Out);
    }
}

void AppendTrimLoops(const SrfEvaluator &E, const std::vector<UVLoop> &Loops, double SamplesOrTol,
                     bool Optimal, PolyList &Out)
{
    if (Loops.empty()) {
        AppendBoundary(E, SamplesOrTol, Optimal, Out);
        return;
    }
    std::vector<UVPoint> uv;
    std::vector<double> xyz;
    for (const UVLoop &l : Loops) {
        // A loop that cannot be sampled is skipped alone and the others are still drawn, unlike in
        // BuildTrimRegion. The test for empty must come before front() is used.
        if (!SampleLoop(E, l, SamplesOrTol, Optimal, uv) || uv.empty())
            continue;
        uv.push_back(uv.front()); // closed
        xyz.clear();
        for (const UVPoint &p : uv) {
            SrfSample s;
            // SampleLoop leaves its points unclamped, so they are brought into the domain here
            // before evaluation.
            E.EvalPoint(std::clamp(p.U, E.UMin(), E.UMax()), std::clamp(p.V, E.VMin(), E.VMax()),
                        false, s);
            xyz.insert(xyz.end(), s.P, s.P + 3);
        }
        Out.AppendPolyline(xyz.data(), static_cast<int>(uv.size()));
    }
}

} // namespace vorn::vg

namespace {

// On success E is ready for use, so callers need no Init of their own. A null surface is reported
// here, while a failed Init is just passed on as false.
bool TrimSrfUsable(const TrimSrfStruct *TrimSrf, vorn::vg::SrfEvaluator &E)
{
    if (TrimSrf == nullptr) {
        VornTrimFatalError(CAGD_ERR_UNDEF_SRF);
        return false;
    }
    return E.Init(TrimSrf->Srf);
}

} // namespace

extern "C" {

VPPolygonStruct *TrimSrf2Polygons(const TrimSrfStruct *TrimSrf, double FineNess,
                                  VornBType Optimal, int ComputeNormals, int FourPerFlat,
                                  int ComputeUV)
try {
    using namespace vorn::vg;
    SrfEvaluator eval;
    if (!TrimSrfUsable(TrimSrf, eval))
        return nullptr;
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    // Without Optimal the number is a fineness and is not checked here.
    if (Optimal && !(FineNess > 0.0)) {
        VornTrimFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    SrfTessParams p;
    p.FineNess = FineNess;
    p.Optimal = Optimal != FALSE;
    p.Normals = ComputeNormals != 0;
    p.FourPerFlat = FourPerFlat != 0;
    p.UV = ComputeUV != 0;
    // Called after the arguments are copied, so the settings are applied to a complete parameter
    // set.
    ApplyTessSettings(p);
    return TrimmedPolygons(eval, LoopsOfTrimSrf(TrimSrf), p);
} catch (...) {
    // No exception may cross the C interface, so it is reported here and the caller gets null.
    vorn::ReportEscapingException(__func__);
    return {};
}

VPPolygonStruct *TrimSrf2Polylines(const TrimSrfStruct *TrimSrf, const int NumOfIsocurves[2],
                                   double SamplesOrTol, VornBType Optimal)
try {
    using namespace vorn::vg;
    SrfEvaluator eval;
    if (!TrimSrfUsable(TrimSrf, eval))
        return nullptr;
    // Two counts are read from the array, one per direction, so a null pointer is refused in both
    // modes.
    if (NumOfIsocurves == nullptr || (Optimal && !(SamplesOrTol > 0.0))) {
        VornTrimFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    PolyList out;
    AppendTrimmedIsolines(eval, LoopsOfTrimSrf(TrimSrf), NumOfIsocurves, SamplesOrTol,
                          Optimal != FALSE, out);
    return out.Release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPPolygonStruct *TrimSrf2TrimPolylines(const TrimSrfStruct *TrimSrf, double SamplesOrTol,
                                       VornBType Optimal)
try {
    using namespace vorn::vg;
    SrfEvaluator eval;
    if (!TrimSrfUsable(TrimSrf, eval))
        return nullptr;
    if (Optimal && !(SamplesOrTol > 0.0)) {
        VornTrimFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    PolyList out;
    // A surface without trimming loops yields its outer boundary instead.
    AppendTrimLoops(eval, LoopsOfTrimSrf(TrimSrf), SamplesOrTol, Optimal != FALSE, out);
    return out.Release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
