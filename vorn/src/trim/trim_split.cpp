// Cutting a trimmed surface along an iso-line of its domain: the surface is
// subdivided, and the trimming loops are cut where they cross the line; on
// each side the arcs that lie there are joined into loops again by segments
// of the line (the trimmed region follows the even-odd rule, so the pieces
// of the line that close it are the intervals between successive crossings).
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "common/knot_vectors.h"
#include "common/srf_boundary.h"
#include "trim.h"
#include "trim/trim_checks.h"
#include "common/exception_guard.h"

namespace {

using vorn::trim::CheckTrimSrf;

struct CrvListFree {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFreeList(Crv); }
};
using CrvPtr = std::unique_ptr<CagdCrvStruct, CrvListFree>;

constexpr int kMaxRootDepth = 64;

struct TrimCrvDeleter {
    void operator()(TrimCrvStruct *Loops) const { TrimCrvFreeList(Loops); }
};
using LoopPtr = std::unique_ptr<TrimCrvStruct, TrimCrvDeleter>;

struct TrimSrfDeleter {
    void operator()(TrimSrfStruct *TrimSrf) const { TrimSrfFreeList(TrimSrf); }
};
using TrimSrfPtr = std::unique_ptr<TrimSrfStruct, TrimSrfDeleter>;

struct SrfDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFreeList(Srf); }
};
using SrfPtr = std::unique_ptr<CagdSrfStruct, SrfDeleter>;

// ---- Where a uv curve crosses the line Axis = Value.

int SignChanges(const double *C, int n)
{
    int changes = 0, last = 0;
    for (int i = 0; i < n; ++i) {
        const int s = C[i] > 0.0 ? 1 : C[i] < 0.0 ? -1 : 0;
        if (s != 0 && last != 0 && s != last)
            ++changes;
        if (s != 0)
            last = s;
    }
    return changes;
}

double EvalBernstein(const double *C, int n, double s)
{
    double work[CAGD_MAX_ORDER];
    std::copy(C, C + n, work);
    for (int r = 1; r < n; ++r)
        for (int i = 0; i < n - r; ++i)
            work[i] = (1.0 - s) * work[i] + s * work[i + 1];
    return work[0];
}

// Roots in [0, 1] of a Bernstein polynomial of n coefficients, mapped onto
// [Lo, Hi] and appended to Roots.
void BernsteinRoots(const double *C, int n, double Lo, double Hi, int Depth,
                    std::vector<double> &Roots)
{
    if (C[0] == 0.0)
        Roots.push_back(Lo);
    if (C[n - 1] == 0.0)
        Roots.push_back(Hi);
    const int changes = SignChanges(C, n);
    if (changes == 0)
        return;
    if (changes == 1 && C[0] != 0.0 && C[n - 1] != 0.0) {
        // Exactly one simple crossing: bisection on the polynomial itself.
        double a = 0.0, b = 1.0;
        const bool rising = C[0] < 0.0;
        for (int iter = 0; iter < 60 && b - a > 1e-17; ++iter) {
            const double m = 0.5 * (a + b);
            ((EvalBernstein(C, n, m) < 0.0) == rising ? a : b) = m;
        }
        Roots.push_back(Lo + 0.5 * (a + b) * (Hi - Lo));
        return;
    }
    if (Depth >= kMaxRootDepth || Hi - Lo < 1e-15) {
        Roots.push_back(0.5 * (Lo + Hi));
        return;
    }
    // Split at the middle (de Casteljau) and search both halves.
    double left[CAGD_MAX_ORDER], right[CAGD_MAX_ORDER], work[CAGD_MAX_ORDER];
    std::copy(C, C + n, work);
    for (int r = 0; r < n; ++r) {
        left[r] = work[0];
        right[n - 1 - r] = work[n - 1 - r];
        for (int i = 0; i < n - 1 - r; ++i)
            work[i] = 0.5 * (work[i] + work[i + 1]);
    }
    const double mid = 0.5 * (Lo + Hi);
    // A root exactly at the middle is found by both halves; the caller merges it.
    BernsteinRoots(left, n, Lo, mid, Depth + 1, Roots);
    BernsteinRoots(right, n, mid, Hi, Depth + 1, Roots);
}

// Sorted parameters of Crv where coordinate Axis equals Value; roots within a
// relative 1e-10 of each other count once.
bool Crossings(const CagdCrvStruct *Crv, int Axis, double Value, std::vector<double> &Params)
{
    double t0, t1;
    if (!CagdCrvDomain(Crv, &t0, &t1))
        return false;
    // The Bezier pieces of the curve, piece i over [breaks[i], breaks[i + 1]].
    std::vector<double> breaks{t0, t1};
    CrvPtr pieces;
    if (Crv->GType == CAGD_CBSPLINE_TYPE) {
        breaks = vorn::DomainBreaks(Crv->KnotVector, Crv->Length, Crv->Order, Crv->Periodic);
        pieces.reset(CagdCnvrtBsp2BzrCrv(Crv));
    } else if (Crv->GType == CAGD_CPOWER_TYPE) {
        pieces.reset(CagdCnvrtPwr2BzrCrv(Crv));
    } else {
        pieces.reset(CagdCrvCopy(Crv));
    }
    if (!pieces)
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    std::vector<double> roots;
    size_t i = 0;
    for (const CagdCrvStruct *p = pieces.get(); p != nullptr && i + 1 < breaks.size();
         p = p->Pnext, ++i) {
        double f[CAGD_MAX_ORDER];
        for (int j = 0; j < p->Order; ++j)
            f[j] = p->Points[Axis + 1][j] - Value * (rational ? p->Points[0][j] : 1.0);
        BernsteinRoots(f, p->Order, breaks[i], breaks[i + 1], 0, roots);
    }
    std::sort(roots.begin(), roots.end());
    const double tol = 1e-10 * (breaks.back() - breaks.front());
    Params.clear();
    for (double r : roots)
        if (Params.empty() || r - Params.back() > tol)
            Params.push_back(r);
    return true;
}

// ---- Arcs of the loops on each side of the line.

struct Point2 {
    double X[2];
};

Point2 CrvPoint(const CagdCrvStruct *Crv, bool End)
{
    double t0, t1, e3[3];
    CagdCrvDomain(Crv, &t0, &t1);
    CagdCrvEvalToE3(Crv, End ? t1 : t0, e3);
    return {{e3[0], e3[1]}};
}

// A run of curve pieces of one loop from one point on the line to the next
// (or a whole loop that does not reach the line), on one side of it.
struct Arc {
    std::vector<CrvPtr> Pieces;
    int Side = 0;
    bool Closed = false;
};

// The side of a piece: -1 below the line, 1 above, 0 on it.
int SideOf(const CagdCrvStruct *Crv, int Axis, double Value, double Tol)
{
    double t0, t1, e3[3];
    CagdCrvDomain(Crv, &t0, &t1);
    CagdCrvEvalToE3(Crv, 0.5 * (t0 + t1), e3);
    return e3[Axis] < Value - Tol ? -1 : e3[Axis] > Value + Tol ? 1 : 0;
}

// The pieces of one loop, its curves cut where they cross the line.
bool LoopPieces(const TrimCrvStruct *Loop, int Axis, double Value, std::vector<CrvPtr> &Pieces)
{
    for (const TrimCrvSegStruct *seg = Loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext) {
        const CagdCrvStruct *uv = seg->UVCrv;
        if (uv == nullptr)
            continue;
        std::vector<double> roots;
        if (!Crossings(uv, Axis, Value, roots))
            return false;
        double t0, t1;
        CagdCrvDomain(uv, &t0, &t1);
        const double tol = 1e-10 * (t1 - t0);
        std::vector<double> cuts = {t0};
        for (double r : roots)
            if (r > t0 + tol && r < t1 - tol)
                cuts.push_back(r);
        cuts.push_back(t1);
        for (size_t k = 0; k + 1 < cuts.size(); ++k) {
            CrvPtr piece(cuts.size() == 2 ? CagdCrvCopy(uv)
                                          : CagdCrvRegionFromCrv(uv, cuts[k], cuts[k + 1]));
            if (!piece)
                return false;
            Pieces.push_back(std::move(piece));
        }
    }
    return true;
}

// Cuts every loop into arcs between its points on the line.
bool LoopArcs(const TrimCrvStruct *Loops, int Axis, double Value, double Tol,
              std::vector<Arc> &Arcs)
{
    for (const TrimCrvStruct *loop = Loops; loop != nullptr; loop = loop->Pnext) {
        std::vector<CrvPtr> pieces;
        if (!LoopPieces(loop, Axis, Value, pieces))
            return false;
        const size_t n = pieces.size();
        std::vector<bool> onLine(n);
        size_t first = n;
        for (size_t i = 0; i < n; ++i) {
            onLine[i] = std::fabs(CrvPoint(pieces[i].get(), false).X[Axis] - Value) <= Tol;
            if (onLine[i] && first == n)
                first = i;
        }
        if (first == n) {
            // The loop stays on one side: it goes there whole.
            Arc arc;
            arc.Closed = true;
            for (CrvPtr &p : pieces) {
                if (arc.Side == 0)
                    arc.Side = SideOf(p.get(), Axis, Value, Tol);
                arc.Pieces.push_back(std::move(p));
            }
            if (arc.Side != 0)
                Arcs.push_back(std::move(arc));
            continue;
        }
        // From the first point on the line round the loop, a new arc at each.
        for (size_t k = 0; k < n; ++k) {
            const size_t i = (first + k) % n;
            if (onLine[i])
                Arcs.emplace_back();
            Arc &arc = Arcs.back();
            const int side = SideOf(pieces[i].get(), Axis, Value, Tol);
            if (side != 0)
                arc.Side = side;
            arc.Pieces.push_back(std::move(pieces[i]));
        }
    }
    // Pieces along the line itself are closed by the line's own segments.
    Arcs.erase(std::remove_if(Arcs.begin(), Arcs.end(), [](const Arc &A) { return A.Side == 0; }),
               Arcs.end());
    return true;
}

// The straight uv segment from A to B (order 2, E2).
CagdCrvStruct *Segment(const Point2 &A, const Point2 &B)
{
    CagdCrvStruct *seg = BspCrvNew(2, 2, CAGD_PT_E2_TYPE);
    if (seg == nullptr)
        return nullptr;
    BspKnotUniformOpen(2, 2, seg->KnotVector);
    for (int c = 0; c < 2; ++c) {
        seg->Points[c + 1][0] = A.X[c];
        seg->Points[c + 1][1] = B.X[c];
    }
    return seg;
}

// Appends a curve to a loop under construction; null curves fail it.
bool AppendSeg(std::vector<CrvPtr> &Loop, CagdCrvStruct *Crv)
{
    if (Crv == nullptr)
        return false;
    Loop.emplace_back(Crv);
    return true;
}

TrimCrvStruct *MakeLoop(std::vector<CrvPtr> &Curves)
{
    TrimCrvSegStruct *segs = nullptr;
    for (size_t i = Curves.size(); i-- > 0;) {
        TrimCrvSegStruct *seg = TrimCrvSegNew(Curves[i].get(), nullptr);
        if (seg == nullptr) {
            TrimCrvSegFreeList(segs);
            return nullptr;
        }
        Curves[i].release();
        seg->Pnext = segs;
        segs = seg;
    }
    TrimCrvStruct *loop = TrimCrvNew(segs);
    if (loop == nullptr)
        TrimCrvSegFreeList(segs);
    return loop;
}

// The loops of one side: its whole loops, and its arcs joined through the
// intervals of the line between successive crossings.
bool SideLoops(std::vector<Arc> &Arcs, int Side, int Axis, TrimCrvStruct *&Loops)
{
    const int other = 1 - Axis;
    struct End {
        size_t ArcIndex;
        bool AtStart;
        Point2 P;
    };
    std::vector<End> ends;
    for (size_t a = 0; a < Arcs.size(); ++a) {
        Arc &arc = Arcs[a];
        if (arc.Side != Side)
            continue;
        if (arc.Closed) {
            TrimCrvStruct *loop = MakeLoop(arc.Pieces);
            if (loop == nullptr)
                return false;
            loop->Pnext = Loops;
            Loops = loop;
            continue;
        }
        ends.push_back({a, true, CrvPoint(arc.Pieces.front().get(), false)});
        ends.push_back({a, false, CrvPoint(arc.Pieces.back().get(), true)});
    }
    std::vector<size_t> order(ends.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) {
        return ends[i].P.X[other] < ends[j].P.X[other];
    });
    // partner[e]: the end that the line's interval from e leads to.
    std::vector<size_t> partner(ends.size());
    for (size_t k = 0; k + 1 < order.size(); k += 2) {
        partner[order[k]] = order[k + 1];
        partner[order[k + 1]] = order[k];
    }
    // The ends of arc a are 2 i and 2 i + 1 in the order they were added.
    std::vector<bool> used(ends.size(), false);
    for (size_t startEnd = 0; startEnd < ends.size(); startEnd += 2) {
        if (used[startEnd])
            continue;
        std::vector<CrvPtr> curves;
        size_t e = startEnd; // entering the arc at this end
        while (!used[e]) {
            const size_t exitEnd = e ^ 1u;
            used[e] = used[exitEnd] = true;
            Arc &arc = Arcs[ends[e].ArcIndex];
            // Enter at the start: run forwards; at the end: backwards.
            if (ends[e].AtStart) {
                for (CrvPtr &p : arc.Pieces)
                    curves.push_back(std::move(p));
            } else {
                for (size_t i = arc.Pieces.size(); i-- > 0;)
                    if (!AppendSeg(curves, CagdCrvReverse(arc.Pieces[i].get())))
                        return false;
            }
            const size_t next = partner[exitEnd];
            const Point2 &a = ends[exitEnd].P, &b = ends[next].P;
            if (std::hypot(a.X[0] - b.X[0], a.X[1] - b.X[1]) > 0.0 &&
                !AppendSeg(curves, Segment(a, b)))
                return false;
            e = next;
        }
        TrimCrvStruct *loop = MakeLoop(curves);
        if (loop == nullptr)
            return false;
        loop->Pnext = Loops;
        Loops = loop;
    }
    return true;
}

// Applies x -> Scale x + Shift to coordinate Axis of every uv curve.
void MapLoops(TrimCrvStruct *Loops, int Axis, double Scale, double Shift)
{
    for (TrimCrvStruct *loop = Loops; loop != nullptr; loop = loop->Pnext)
        for (TrimCrvSegStruct *seg = loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext) {
            CagdCrvStruct *uv = seg->UVCrv;
            if (uv == nullptr)
                continue;
            const bool rational = CAGD_IS_RATIONAL_PT(uv->PType);
            for (int i = 0; i < uv->Length; ++i)
                uv->Points[Axis + 1][i] =
                    Scale * uv->Points[Axis + 1][i] + Shift * (rational ? uv->Points[0][i] : 1.0);
        }
}

// The trimmed surface on both sides of the line Axis = t: Out[0] below,
// Out[1] above (null for a side the trimmed region does not reach).
bool SplitTrimSrf(const TrimSrfStruct *TrimSrf, int Axis, double t, TrimSrfPtr Out[2])
{
    const CagdSrfStruct *srf = TrimSrf->Srf;
    double lo[2], hi[2];
    vorn::SrfParamDomain(srf, lo[0], hi[0], lo[1], hi[1]);
    const double tol = 1e-10 * (hi[Axis] - lo[Axis]);
    if (!(t > lo[Axis] + tol && t < hi[Axis] - tol)) {
        VornTrimFatalError(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    const CagdSrfDirType dir = Axis == 0 ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR;
    SrfPtr halves(CagdSrfSubdivAtParam(srf, t, dir));
    if (!halves || halves->Pnext == nullptr)
        return false;
    std::vector<Arc> arcs;
    if (!LoopArcs(TrimSrf->TrimCrvList, Axis, t, tol, arcs))
        return false;
    // Bezier and power pieces come out over [0, 1]: their uv curves follow.
    const bool unitPieces = !CAGD_IS_BSPLINE_SRF(srf);
    CagdSrfStruct *pieces[2] = {halves.get(), halves->Pnext};
    for (int side = 0; side < 2; ++side) {
        TrimCrvStruct *loops = nullptr;
        if (!SideLoops(arcs, side == 0 ? -1 : 1, Axis, loops)) {
            TrimCrvFreeList(loops);
            return false;
        }
        if (loops == nullptr)
            continue;
        LoopPtr owned(loops);
        if (unitPieces) {
            const double a = side == 0 ? lo[Axis] : t, b = side == 0 ? t : hi[Axis];
            MapLoops(loops, Axis, 1.0 / (b - a), -a / (b - a));
        }
        SrfPtr piece(CagdSrfCopy(pieces[side]));
        if (!piece)
            return false;
        Out[side].reset(TrimSrfNew(piece.get(), loops, TRUE));
        if (!Out[side])
            return false;
        piece.release();
        owned.release();
        Out[side]->Attr = AttrCopyAttributes(TrimSrf->Attr);
    }
    return true;
}

int AxisOf(CagdSrfDirType Dir)
{
    if (Dir == CAGD_CONST_U_DIR)
        return 0;
    if (Dir == CAGD_CONST_V_DIR)
        return 1;
    VornTrimFatalError(CAGD_ERR_DIR_NOT_CONST_UV);
    return -1;
}

} // namespace

extern "C" {

TrimSrfStruct *TrimSrfSubdivAtParam(const TrimSrfStruct *TrimSrf, double t, CagdSrfDirType Dir)
try {
    if (!CheckTrimSrf(TrimSrf))
        return nullptr;
    const int axis = AxisOf(Dir);
    TrimSrfPtr sides[2];
    if (axis < 0 || !SplitTrimSrf(TrimSrf, axis, t, sides))
        return nullptr;
    if (!sides[0])
        return sides[1].release();
    sides[0]->Pnext = sides[1].release();
    return sides[0].release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrimSrfStruct *TrimSrfRegionFromTrimSrf(const TrimSrfStruct *TrimSrf, double t1, double t2,
                                        CagdSrfDirType Dir)
try {
    if (!CheckTrimSrf(TrimSrf))
        return nullptr;
    const int axis = AxisOf(Dir);
    if (axis < 0)
        return nullptr;
    if (t1 > t2)
        std::swap(t1, t2);
    double lo[2], hi[2];
    vorn::SrfParamDomain(TrimSrf->Srf, lo[0], hi[0], lo[1], hi[1]);
    const double tol = 1e-10 * (hi[axis] - lo[axis]);
    if (t1 < lo[axis] - tol || t2 > hi[axis] + tol || t2 - t1 <= tol) {
        VornTrimFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    TrimSrfPtr current(TrimSrfCopy(TrimSrf));
    if (!current)
        return nullptr;
    // Bezier pieces restart at [0, 1]: the second cut moves with the first.
    const bool unitPieces = !CAGD_IS_BSPLINE_SRF(TrimSrf->Srf);
    if (t1 > lo[axis] + tol) {
        TrimSrfPtr sides[2];
        if (!SplitTrimSrf(current.get(), axis, t1, sides))
            return nullptr;
        current = std::move(sides[1]);
        if (unitPieces)
            t2 = (t2 - t1) / (hi[axis] - t1);
    }
    if (current && t2 < (unitPieces ? 1.0 : hi[axis]) - tol) {
        TrimSrfPtr sides[2];
        if (!SplitTrimSrf(current.get(), axis, t2, sides))
            return nullptr;
        current = std::move(sides[0]);
    }
    if (!current)
        VornTrimFatalError(CAGD_ERR_WRONG_DOMAIN);
    return current.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
