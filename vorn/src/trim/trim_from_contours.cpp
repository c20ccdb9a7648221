// Trimmed surfaces cut from a surface by closed contours in its parameter
// space, and the trimming curves of a trimmed surface.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "common/spline_fit.h"
#include "trim.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace
{

// Frees the whole chain, so a CrvPtr to the first loop also owns every curve linked behind it.
struct CrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFreeList(Crv); }
};
using CrvPtr = std::unique_ptr<CagdCrvStruct, CrvDeleter>;

// Parent is an index into the contour list, and -1 means that no other contour holds this one. The
// same -1 later stands for the region outside all contours.
struct Contour {
    std::vector<std::array<double, 2>> Pts; // closed: the last point is not the first again
    int Parent = -1, Depth = 0;
};

// Even-odd test: counts the edges crossed by a ray from P towards larger u. For the square (0,0)
// to (2,2) and P = (1,1), only the edge at u = 2 lies to the right, so one crossing means inside.
bool Inside(const Contour &C, const std::array<double, 2> &P)
{
    bool in = false;
    const size_t n = C.Pts.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const auto &a = C.Pts[i], &b = C.Pts[j];
        // An edge counts only if its ends lie on different sides of P's v, with an end at exactly
        // that v taken as not above. A vertex on the ray is thus not counted twice, and level
        // edges are skipped before the division by their zero height.
        if ((a[1] > P[1]) != (b[1] > P[1]) &&
            P[0] < (b[0] - a[0]) * (P[1] - a[1]) / (b[1] - a[1]) + a[0])
            in = !in;
    }
    return in;
}

// Shoelace sum; the absolute value makes the result independent of the contour's direction. A
// square of side 2 sums to 8 and gives 4.
double AbsArea(const Contour &C)
{
    double a = 0.0;
    const size_t n = C.Pts.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++)
        a += C.Pts[j][0] * C.Pts[i][1] - C.Pts[i][0] * C.Pts[j][1];
    return 0.5 * std::fabs(a);
}

// A closed linear uv curve through the points (order 2).
CagdCrvStruct *LoopCurve(const std::vector<std::array<double, 2>> &Pts)
{
    const int n = static_cast<int>(Pts.size());
    // One control point more than there are points: the index i % n repeats the first at the end,
    // which closes the loop.
    CagdCrvStruct *crv = BspCrvNew(n + 1, 2, CAGD_PT_E2_TYPE);
    if (crv == nullptr)
        return nullptr;
    for (int i = 0; i <= n; ++i) {
        crv->Points[1][i] = Pts[static_cast<size_t>(i % n)][0];
        crv->Points[2][i] = Pts[static_cast<size_t>(i % n)][1];
    }
    // Chord-length knots keep the loop's speed even.
    std::vector<double> len(1, 0.0);
    for (int i = 1; i <= n; ++i)
        len.push_back(len.back() + std::hypot(crv->Points[1][i] - crv->Points[1][i - 1],
                                              crv->Points[2][i] - crv->Points[2][i - 1]));
    // Order 2 needs n + 3 knots, the end values doubled. A triangle with sides 3, 4 and 5 has
    // lengths 0, 3, 7, 12 and gets the knots 0, 0, 0.25, 0.583, 1, 1. A loop of zero length falls
    // back to even spacing, to avoid dividing by zero.
    crv->KnotVector[0] = 0.0;
    for (int i = 0; i <= n; ++i)
        crv->KnotVector[i + 1] = len.back() > 0.0 ? len[static_cast<size_t>(i)] / len.back()
                                                  : static_cast<double>(i) / n;
    crv->KnotVector[n + 2] = 1.0;
    return crv;
}

// The Euclidean image of a uv curve on the surface, fitted by a cubic whose
// knots keep the uv curve's breaks (C0 there) and split every span evenly,
// finer until within a millionth of the surface's size.
CagdCrvStruct *EuclidOfUV(const CagdSrfStruct *Srf, const CagdCrvStruct *UV)
{
    double t0, t1;
    CagdCrvDomain(UV, &t0, &t1);
    // Breaks are kept strictly increasing, so a repeated interior knot is entered once and no span
    // is empty.
    std::vector<double> breaks = {t0};
    if (CAGD_IS_BSPLINE_CRV(UV))
        for (int i = UV->Order; i < UV->Length; ++i)
            if (UV->KnotVector[i] > breaks.back() && UV->KnotVector[i] < t1)
                breaks.push_back(UV->KnotVector[i]);
    breaks.push_back(t1);
    CagdBBoxStruct box;
    CagdSrfBBox(Srf, &box);
    // The size is the diagonal of the bounding box. Its lower bound keeps the tolerance above zero
    // for a surface shrunk to a point.
    const double tol =
        1e-6 *
        std::max(1e-12, std::hypot(std::hypot(box.Max[0] - box.Min[0], box.Max[1] - box.Min[1]),
                                   box.Max[2] - box.Min[2]));
    constexpr int kOrder = 4;
    // Each round starts afresh with twice as many pieces per span, until the error is small enough
    // or 1024 is reached.
    for (int split = 1; split <= 1024; split *= 2) {
        // End knots appear four times, and each inner break three times, which lets the cubic have
        // a corner there. Breaks 0, 0.5, 1 with split 2 give 0 four times, 0.25, 0.5 three times,
        // 0.75 and 1 four times: 13 knots, hence 9 control points.
        std::vector<double> kv(kOrder, t0);
        for (size_t i = 0; i + 1 < breaks.size(); ++i) {
            for (int k = 1; k < split; ++k)
                kv.push_back(breaks[i] + (breaks[i + 1] - breaks[i]) * k / split);
            if (i + 2 < breaks.size())
                kv.insert(kv.end(), kOrder - 1, breaks[i + 1]);
        }
        kv.insert(kv.end(), kOrder, t1);
        const int len = static_cast<int>(kv.size()) - kOrder;
        vorn::fit::Samples fitS, checkS;
        fitS.Size = checkS.Size = 3;
        for (size_t i = 0; i + 1 < breaks.size(); ++i) {
            // Even samples go to the fit and odd ones only to the check, so split 1 gives 5 and 4
            // per span. The number grows with split, so each knot piece keeps the same density of
            // samples.
            const int n = 8 * split;
            for (int k = 0; k <= n; ++k) {
                const double t = breaks[i] + (breaks[i + 1] - breaks[i]) * k / n;
                double uv[3], p[3];
                if (!CagdCrvEvalToE3(UV, t, uv) || !CagdSrfEvalToE3(Srf, uv[0], uv[1], p))
                    return nullptr;
                (k % 2 == 0 ? fitS : checkS).Add(t, p);
            }
        }
        vorn::fit::Options opt;
        opt.ClampEnds = true;
        std::vector<double> pts[CAGD_MAX_PT_SIZE];
        if (!vorn::fit::FitCtlPoints(kv.data(), len, kOrder, fitS, opt, pts))
            return nullptr;
        // The samples left out of the fit are measured too; otherwise a curve swinging away
        // between fitted points would pass.
        const double err = std::max(vorn::fit::MaxSampleError(kv.data(), len, kOrder, pts, fitS),
                                    vorn::fit::MaxSampleError(kv.data(), len, kOrder, pts, checkS));
        // The last split is accepted whatever its error, so callers get the best effort there and
        // not a guaranteed tolerance.
        if (err <= tol || split == 1024) {
            CagdCrvStruct *crv = BspCrvNew(len, kOrder, CAGD_PT_E3_TYPE);
            if (crv == nullptr)
                return nullptr;
            std::copy(kv.begin(), kv.end(), crv->KnotVector);
            for (int c = 0; c < 3; ++c)
                std::copy(pts[c].begin(), pts[c].end(), crv->Points[c + 1]);
            return crv;
        }
    }
    return nullptr;
}

} // namespace

extern "C" {

TrimSrfStruct *TrimSrfsFromContours(const CagdSrfStruct *Srf, const VPPolygonStruct *Contours)
{
    return vorn::GuardedEntry("TrimSrfsFromContours", [&]() -> TrimSrfStruct * {
        if (Srf == nullptr) {
            VornTrimFatalError(CAGD_ERR_UNDEF_SRF);
            return nullptr;
        }
        double u0, u1, v0, v1;
        if (!CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
            return nullptr;
        // The contours (x, y as u, v; an open one closed by the segment back to
        // its start; points clamped into the domain).
        std::vector<Contour> contours;
        for (const VPPolygonStruct *pl = Contours; pl != nullptr; pl = pl->Pnext) {
            Contour c;
            const VPVertexStruct *first = pl->PVertex;
            // Handles both kinds of vertex list: one ending in null and one linked back to its
            // first vertex.
            for (const VPVertexStruct *v = first; v != nullptr;) {
                const std::array<double, 2> p = {std::clamp(v->Coord[0], u0, u1),
                                                 std::clamp(v->Coord[1], v0, v1)};
                // Clamping can push neighbouring vertices onto the same spot; such repeats are
                // dropped, as they would form edges of zero length.
                if (c.Pts.empty() || std::hypot(p[0] - c.Pts.back()[0], p[1] - c.Pts.back()[1]) > 1e-14)
                    c.Pts.push_back(p);
                v = v->Pnext;
                if (v == first)
                    break;
            }
            // A contour that repeats its first point at the end loses the repeat, because
            // LoopCurve adds the closing point itself.
            if (c.Pts.size() > 1 && std::hypot(c.Pts.front()[0] - c.Pts.back()[0],
                                               c.Pts.front()[1] - c.Pts.back()[1]) <= 1e-14)
                c.Pts.pop_back();
            // A contour lying wholly beyond one side of the domain is flattened onto the border by
            // the clamping. It then has no area and is ignored.
            if (c.Pts.size() >= 3 && AbsArea(c) > 0.0)
                contours.push_back(std::move(c));
        }
        // Nesting: each contour's parent is the smallest contour holding it.
        for (size_t i = 0; i < contours.size(); ++i) {
            // Only the first point of a contour is tested, which relies on contours not crossing
            // one another. With nested areas 100, 25 and 4, the innermost lies inside both others
            // and takes the one of area 25 as its parent.
            double best = INFINITY;
            for (size_t j = 0; j < contours.size(); ++j)
                if (i != j && Inside(contours[j], contours[i].Pts[0]) && AbsArea(contours[j]) < best) {
                    best = AbsArea(contours[j]);
                    contours[i].Parent = static_cast<int>(j);
                }
        }
        for (Contour &c : contours)
            for (int p = c.Parent; p >= 0; p = contours[static_cast<size_t>(p)].Parent)
                ++c.Depth;
        // One region outside every contour and one inside each even-depth or
        // odd-depth contour alike: the contour with its direct children as holes.
        const std::vector<std::array<double, 2>> domain = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        TrimSrfStruct *result = nullptr, **tail = &result;
        // Region -1 uses the domain rectangle as its outer loop, and top-level contours, whose
        // Parent is -1, become its holes. A contour A holding B gives three pieces: the domain
        // without A, A without B, and B. With no contours the single piece covers the whole
        // domain.
        for (int region = -1; region < static_cast<int>(contours.size()); ++region) {
            CrvPtr loops(LoopCurve(region < 0 ? domain : contours[static_cast<size_t>(region)].Pts));
            if (!loops) {
                TrimSrfFreeList(result);
                return nullptr;
            }
            CagdCrvStruct *last = loops.get();
            for (size_t k = 0; k < contours.size(); ++k)
                if (contours[k].Parent == region) {
                    // Linking each hole at once puts it under the ownership of loops, so the early
                    // returns free it as well.
                    last->Pnext = LoopCurve(contours[k].Pts);
                    if (last->Pnext == nullptr) {
                        TrimSrfFreeList(result);
                        return nullptr;
                    }
                    last = last->Pnext;
                }
            // Each piece needs its own copy of the surface, since the trimmed surface built from
            // it takes it over.
            CagdSrfStruct *copy = CagdSrfCopy(Srf);
            TrimSrfStruct *piece = copy != nullptr ? TrimSrfNew2(copy, loops.get(), TRUE) : nullptr;
            if (piece == nullptr) {
                // TrimSrfNew2 took nothing on failure: the surface copy is freed here, the curves
                // by loops, and the earlier pieces through result.
                CagdSrfFree(copy);
                TrimSrfFreeList(result);
                return nullptr;
            }
            // The piece now owns the curves, so the pointer must let go of them or they would be
            // freed twice.
            loops.release();
            *tail = piece;
            tail = &piece->Pnext;
        }
        return result;
    });
}

// Returns one chain of new curves, loop by loop and segment by segment, which the caller must
// free. Null can mean a failure or simply that there was nothing to return.
CagdCrvStruct *TrimGetTrimmingCurves(const TrimSrfStruct *TrimSrf, VornBType ParamSpace,
                                     VornBType EvalEuclid)
try {
    if (TrimSrf == nullptr || TrimSrf->Srf == nullptr) {
        VornTrimFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    CagdCrvStruct *head = nullptr, **tail = &head;
    for (const TrimCrvStruct *loop = TrimSrf->TrimCrvList; loop != nullptr; loop = loop->Pnext)
        for (const TrimCrvSegStruct *seg = loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext) {
            // The two modes treat a missing curve differently. In parameter space a segment
            // without a uv curve leaves crv null and fails the whole call. In Euclidean space a
            // segment without a stored curve is computed from its uv curve if EvalEuclid is set,
            // and is otherwise skipped.
            CagdCrvStruct *crv = nullptr;
            if (ParamSpace)
                crv = seg->UVCrv != nullptr ? CagdCrvCopy(seg->UVCrv) : nullptr;
            else if (seg->EucCrv != nullptr)
                crv = CagdCrvCopy(seg->EucCrv);
            else if (EvalEuclid && seg->UVCrv != nullptr)
                crv = EuclidOfUV(TrimSrf->Srf, seg->UVCrv);
            else
                continue;
            // One failed curve discards those gathered so far, so a partial set is never returned.
            if (crv == nullptr) {
                CagdCrvFreeList(head);
                return nullptr;
            }
            *tail = crv;
            tail = &crv->Pnext;
        }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
