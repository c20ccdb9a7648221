// A volumetric model as plain trivariates: its elements' volumes, cut into
// equal parameter pieces on request. A trimmed element is untrimmed exactly
// when its trimming is a planar region of two of the trivariate's
// parameters swept along the third: the region is cut into four-sided
// patches and each patch, swept along, is composed with the trivariate.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "misc.h"
#include "mvar.h"
#include "trim_untrim.h"
#include "trim_uv_extra.h"
#include "triv.h"
#include "triv_extra.h"
#include "vmdl_untrim.h"
#include "common/exception_guard.h"

namespace vmdl_untrim
{

using Pt = std::array<double, 3>;

constexpr CagdSrfDirType kDirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};

double Dist(const Pt &A, const Pt &B)
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

// The trivariate's Euclidean point (coordinates past the third dropped).
// The evaluation gives the weight first only for rational point types.
bool TVPoint(const TrivTVStruct *TV, const double Prm[3], Pt &P)
{
    double buf[CAGD_MAX_PT_SIZE] = {};
    if (!TrivTVEvalToData(TV, Prm[0], Prm[1], Prm[2], buf))
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    const int dim = CAGD_NUM_OF_PT_COORD(TV->PType), first = rational ? 1 : 0;
    for (int c = 0; c < 3; ++c)
        P[static_cast<size_t>(c)] =
            c < dim ? buf[first + c] / (rational ? buf[0] : 1.0) : 0.0;
    return true;
}

// The size of TV: the diagonal of its control points' box, to scale the
// tolerances.
double TVSize(const TrivTVStruct *TV)
{
    const int n = TV->UVPlane * TV->WLength, dim = std::min(3, CAGD_NUM_OF_PT_COORD(TV->PType));
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < dim; ++c) {
            const double v = rational ? TV->Points[c + 1][i] / TV->Points[0][i] : TV->Points[c + 1][i];
            lo[c] = i == 0 ? v : std::min(lo[c], v);
            hi[c] = i == 0 ? v : std::max(hi[c], v);
        }
    return std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                     (hi[2] - lo[2]) * (hi[2] - lo[2]));
}

// The trivariate's parameters (u, v, w) of the point (a, b) of an
// iso-surface across direction D (its parameters the other two in order)
// at t along D.
void SweptParams(int D, double A, double B, double T, double Prm[3])
{
    const int other0 = D == 0 ? 1 : 0, other1 = D == 2 ? 1 : 2;
    Prm[other0] = A;
    Prm[other1] = B;
    Prm[D] = T;
}

// What the untrimming learnt of an element: the direction D it is swept
// along and the cap (at the low end of D) whose trimmed domain is the
// region.
struct Sweep {
    int D = -1;
    const TrimSrfStruct *Cap = nullptr;
};

// Whether Srf is TV's iso-surface at T across D point for point (the same
// domain, the same points at a grid of samples).
bool IsIsoSurface(const TrivTVStruct *TV, int D, double T, const CagdSrfStruct *Srf, double Tol)
{
    CagdSrfStruct *iso = TrivSrfFromTV(TV, T, kDirs[D], FALSE);
    if (iso == nullptr)
        return false;
    double a[4], b[4];
    bool same = CagdSrfDomain(iso, &a[0], &a[1], &a[2], &a[3]) &&
                CagdSrfDomain(Srf, &b[0], &b[1], &b[2], &b[3]);
    for (int k = 0; k < 4 && same; ++k)
        same = std::fabs(a[k] - b[k]) <= 1e-9 * (1 + std::fabs(a[k]));
    constexpr int kN = 6;
    for (int j = 0; j <= kN && same; ++j)
        for (int i = 0; i <= kN && same; ++i) {
            const double u = a[0] + (a[1] - a[0]) * i / kN, v = a[2] + (a[3] - a[2]) * j / kN;
            Pt p, q;
            same = CagdSrfEvalToE3(iso, u, v, p.data()) && CagdSrfEvalToE3(Srf, u, v, q.data()) &&
                   Dist(p, q) <= Tol;
        }
    CagdSrfFree(iso);
    return same;
}

// Loop by loop and segment by segment the same uv trimming curves.
bool SameLoops(const TrimCrvStruct *A, const TrimCrvStruct *B, double Tol)
{
    for (; A != nullptr && B != nullptr; A = A->Pnext, B = B->Pnext) {
        const TrimCrvSegStruct *s = A->TrimCrvSegList, *t = B->TrimCrvSegList;
        for (; s != nullptr && t != nullptr; s = s->Pnext, t = t->Pnext)
            if (!CagdCrvsSame(s->UVCrv, t->UVCrv, Tol))
                return false;
        if (s != nullptr || t != nullptr)
            return false;
    }
    return A == nullptr && B == nullptr;
}

// The point of the wall the trimming curve Crv sweeps through TV along D.
bool WallPoint(const TrivTVStruct *TV, int D, const CagdCrvStruct *Crv, double Tau, double T,
               Pt &P)
{
    double uv[3], prm[3];
    if (!CagdCrvEvalToE3(Crv, Tau, uv))
        return false;
    SweptParams(D, uv[0], uv[1], T, prm);
    return TVPoint(TV, prm, P);
}

// The distance of P from the walls the trimming curves Crvs sweep through TV
// along D from T0 to T1: the nearest of a grid of samples, then refined by
// Gauss-Newton steps in the curve's and the sweep's parameters.
double DistToWalls(const TrivTVStruct *TV, int D, const std::vector<const CagdCrvStruct *> &Crvs,
                   double T0, double T1, const Pt &P)
{
    double best = HUGE_VAL;
    for (const CagdCrvStruct *crv : Crvs) {
        double a, b;
        if (!CagdCrvDomain(crv, &a, &b))
            continue;
        constexpr int kTau = 48, kT = 12;
        double tau = a, t = T0, d = HUGE_VAL;
        for (int i = 0; i <= kTau; ++i)
            for (int j = 0; j <= kT; ++j) {
                const double ti = a + (b - a) * i / kTau, tj = T0 + (T1 - T0) * j / kT;
                Pt q;
                if (WallPoint(TV, D, crv, ti, tj, q) && Dist(q, P) < d)
                    d = Dist(q, P), tau = ti, t = tj;
            }
        for (int it = 0; it < 20 && d > 0; ++it) {
            const double h0 = 1e-7 * (b - a), h1 = 1e-7 * (T1 - T0);
            Pt q, qa, qb;
            if (!WallPoint(TV, D, crv, tau, t, q) ||
                !WallPoint(TV, D, crv, std::min(b, tau + h0), t, qa) ||
                !WallPoint(TV, D, crv, tau, std::min(T1, t + h1), qb))
                break;
            const double sa = std::min(b, tau + h0) - tau, sb = std::min(T1, t + h1) - t;
            double ja[3], jb[3], r[3];
            for (int c = 0; c < 3; ++c) {
                const size_t k = static_cast<size_t>(c);
                ja[c] = sa > 0 ? (qa[k] - q[k]) / sa : 0;
                jb[c] = sb > 0 ? (qb[k] - q[k]) / sb : 0;
                r[c] = P[k] - q[k];
            }
            const double aa = ja[0] * ja[0] + ja[1] * ja[1] + ja[2] * ja[2],
                         ab = ja[0] * jb[0] + ja[1] * jb[1] + ja[2] * jb[2],
                         bb = jb[0] * jb[0] + jb[1] * jb[1] + jb[2] * jb[2],
                         ra = ja[0] * r[0] + ja[1] * r[1] + ja[2] * r[2],
                         rb = jb[0] * r[0] + jb[1] * r[1] + jb[2] * r[2];
            const double det = aa * bb - ab * ab;
            double dTau = 0, dT = 0;
            if (det > 1e-14 * aa * bb && det > 0) {
                dTau = (ra * bb - rb * ab) / det;
                dT = (aa * rb - ab * ra) / det;
            } else if (aa > 0) {
                dTau = ra / aa;
            } else if (bb > 0) {
                dT = rb / bb;
            }
            const double nTau = std::clamp(tau + dTau, a, b), nT = std::clamp(t + dT, T0, T1);
            Pt n;
            if (!WallPoint(TV, D, crv, nTau, nT, n) || !(Dist(n, P) < d))
                break;
            d = Dist(n, P), tau = nTau, t = nT;
        }
        best = std::min(best, d);
    }
    return best;
}

// Every other boundary surface of the element lies on the walls the cap's
// trimming curves sweep through TV (sampled inside each surface's trimmed
// domain). With the two caps alike this makes the element the swept region.
bool WallsOnSweep(const TrivTVStruct *TV, const Sweep &S, const TrimSrfStruct *Top,
                  const TrimSrfStruct *Bndry, double T0, double T1, double Tol)
{
    std::vector<const CagdCrvStruct *> crvs;
    for (const TrimCrvStruct *l = S.Cap->TrimCrvList; l != nullptr; l = l->Pnext)
        for (const TrimCrvSegStruct *s = l->TrimCrvSegList; s != nullptr; s = s->Pnext)
            crvs.push_back(s->UVCrv);
    for (const TrimSrfStruct *f = Bndry; f != nullptr; f = f->Pnext) {
        if (f == S.Cap || f == Top)
            continue;
        double d[4];
        if (!CagdSrfDomain(f->Srf, &d[0], &d[1], &d[2], &d[3]))
            return false;
        constexpr int kN = 5;
        for (int j = 0; j < kN; ++j)
            for (int i = 0; i < kN; ++i) {
                const double uv[2] = {d[0] + (d[1] - d[0]) * (i + 0.5) / kN,
                                      d[2] + (d[3] - d[2]) * (j + 0.5) / kN};
                if (f->TrimCrvList != nullptr && !TrimIsPointInsideTrimSrfUV(f, uv))
                    continue;
                Pt p;
                if (!CagdSrfEvalToE3(f->Srf, uv[0], uv[1], p.data()) ||
                    !(DistToWalls(TV, S.D, crvs, T0, T1, p) <= Tol))
                    return false;
            }
    }
    return true;
}

// Finds the direction the element is swept along: two boundary surfaces on
// the iso-surfaces at both ends of one direction, trimmed alike, and every
// other boundary surface on the walls their trimming curves sweep. An
// empty answer (D < 0) sets Why.
Sweep FindSweep(const VMdlVolumeElementStruct *VE, double Tol, const char *&Why)
{
    double dom[6];
    Why = "no two of its boundary surfaces lie on the iso-surfaces at both ends of one "
          "parameter of its trivariate";
    if (!TrivTVDomain(VE->TV, &dom[0], &dom[1], &dom[2], &dom[3], &dom[4], &dom[5]))
        return {};
    for (int d = 2; d >= 0; --d) {
        const TrimSrfStruct *low = nullptr, *high = nullptr;
        for (const TrimSrfStruct *f = VE->BndrySrfs; f != nullptr; f = f->Pnext) {
            if (low == nullptr && IsIsoSurface(VE->TV, d, dom[2 * d], f->Srf, Tol))
                low = f;
            else if (high == nullptr && IsIsoSurface(VE->TV, d, dom[2 * d + 1], f->Srf, Tol))
                high = f;
        }
        if (low == nullptr || high == nullptr)
            continue;
        if (!SameLoops(low->TrimCrvList, high->TrimCrvList, 1e-9)) {
            Why = "its two end faces are trimmed differently, so its trimming is no planar "
                  "region swept along one parameter";
            continue;
        }
        const Sweep s{d, low};
        if (WallsOnSweep(VE->TV, s, high, VE->BndrySrfs, dom[2 * d], dom[2 * d + 1], Tol))
            return s;
        Why = "a boundary surface leaves the walls its end faces' trimming curves sweep "
              "(a pocket or a void inside), so its trimming is no planar region swept along "
              "one parameter";
    }
    return {};
}

// The knots of TV along direction D from A to B, both ends included.
std::vector<double> Breaks(const TrivTVStruct *TV, int D, double A, double B)
{
    std::vector<double> out = {A};
    if (TV->GType == TRIV_TVBSPLINE_TYPE) {
        const double *kv = D == 0 ? TV->UKnotVector : D == 1 ? TV->VKnotVector : TV->WKnotVector;
        const int len = D == 0 ? TV->ULength : D == 1 ? TV->VLength : TV->WLength;
        const int order = D == 0 ? TV->UOrder : D == 1 ? TV->VOrder : TV->WOrder;
        for (int i = order; i < len; ++i)
            if (kv[i] > out.back() && kv[i] < B)
                out.push_back(kv[i]);
    }
    out.push_back(B);
    return out;
}

// The patch UVSrf (in the cap's parameters) swept across the block Lo..Hi
// of the trivariate's parameters: a trivariate of the patch's parameters and
// a linear third whose coordinates are the trivariate's parameters mapped
// from the block onto [0, 1] (the block's Bezier domain), D the sweep's.
TrivTVStruct *SweptMap(const CagdSrfStruct *UVSrf, int D, const double Lo[3], const double Hi[3])
{
    const bool rational = CAGD_IS_RATIONAL_PT(UVSrf->PType);
    const CagdPointType pt = rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE;
    TrivTVStruct *map = nullptr;
    if (CAGD_IS_BEZIER_SRF(UVSrf)) {
        map = TrivBzrTVNew(UVSrf->ULength, UVSrf->VLength, 2, pt);
    } else if (CAGD_IS_BSPLINE_SRF(UVSrf) && !UVSrf->UPeriodic && !UVSrf->VPeriodic) {
        map = TrivBspTVNew(UVSrf->ULength, UVSrf->VLength, 2, UVSrf->UOrder, UVSrf->VOrder, 2, pt);
        if (map != nullptr) {
            std::copy(UVSrf->UKnotVector, UVSrf->UKnotVector + UVSrf->ULength + UVSrf->UOrder,
                      map->UKnotVector);
            std::copy(UVSrf->VKnotVector, UVSrf->VKnotVector + UVSrf->VLength + UVSrf->VOrder,
                      map->VKnotVector);
            map->WKnotVector[0] = map->WKnotVector[1] = 0;
            map->WKnotVector[2] = map->WKnotVector[3] = 1;
        }
    }
    if (map == nullptr)
        return nullptr;
    const int other0 = D == 0 ? 1 : 0, other1 = D == 2 ? 1 : 2;
    const int n = UVSrf->ULength * UVSrf->VLength;
    auto unit = [&](int C, double X, double W) { return (X - Lo[C] * W) / (Hi[C] - Lo[C]); };
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < n; ++i) {
            const double w = rational ? UVSrf->Points[0][i] : 1.0;
            const int at = i + k * map->UVPlane;
            if (rational)
                map->Points[0][at] = w;
            map->Points[other0 + 1][at] = unit(other0, UVSrf->Points[1][i], w);
            map->Points[other1 + 1][at] = unit(other1, UVSrf->Points[2][i], w);
            map->Points[D + 1][at] = w * k;
        }
    return map;
}

// The span of TV's knots along D from A to B holding T.
void SpanAt(const TrivTVStruct *TV, int D, double A, double B, double T, double &S0, double &S1)
{
    const std::vector<double> br = Breaks(TV, D, A, B);
    S0 = br.front(), S1 = br.back();
    for (size_t k = 0; k + 1 < br.size(); ++k)
        if (T >= br[k] && T <= br[k + 1]) {
            S0 = br[k], S1 = br[k + 1];
            return;
        }
}

// The Bezier piece of TV over the block Lo..Hi of its knot spans.
TrivTVStruct *BezierBlock(const TrivTVStruct *TV, const double Dom[6], const double Lo[3],
                          const double Hi[3])
{
    TrivTVStruct *piece = TrivTVCopy(TV);
    for (int d = 0; d < 3 && piece != nullptr; ++d) {
        if (Lo[d] == Dom[2 * d] && Hi[d] == Dom[2 * d + 1])
            continue;
        TrivTVStruct *r = TrivTVRegionFromTV(piece, Lo[d], Hi[d], kDirs[d]);
        TrivTVFree(piece);
        piece = r;
    }
    if (piece == nullptr || piece->GType == TRIV_TVBEZIER_TYPE)
        return piece;
    TrivTVStruct *bzr = TrivCnvrtBsp2BzrTV(piece);
    TrivTVFree(piece);
    if (bzr != nullptr && bzr->Pnext != nullptr) {
        TrivTVFreeList(bzr);
        VornTrivFatalError(CAGD_ERR_BSPLINE_NO_SUPPORT);
        return nullptr;
    }
    return bzr;
}

// Piece(Map) by symbolic composition. The map's control points may leave
// the piece's domain where the patch's own points do not (a rational arc's
// middle control point): the polynomial piece is exact there as well.
TrivTVStruct *Compose(const TrivTVStruct *Piece, const TrivTVStruct *Map)
{
    MvarMVStruct *mv = MvarCnvrtTVToMV(Piece), *map = MvarCnvrtTVToMV(Map);
    MvarMVStruct *composed =
        mv != nullptr && map != nullptr ? MvarMVCompose(mv, map, nullptr, FALSE) : nullptr;
    TrivTVStruct *tv = composed != nullptr ? MvarCnvrtMVToTV(composed) : nullptr;
    MvarMVFree(mv);
    MvarMVFree(map);
    MvarMVFree(composed);
    return tv;
}

// The trivariates filling the swept element: each patch of the cap's
// region, swept along one span of TV at a time, composed with that block of
// TV. Null when a patch cannot be made or composed (reported).
TrivTVStruct *UntrimSwept(const TrivTVStruct *TV, const Sweep &S)
{
    double dom[6];
    if (!TrivTVDomain(TV, &dom[0], &dom[1], &dom[2], &dom[3], &dom[4], &dom[5]))
        return nullptr;
    TrimUntrimResultStruct *patches = TrimUntrimTrimSrf(S.Cap, nullptr, 2, 1);
    if (patches == nullptr)
        return nullptr;
    const int d = S.D, other0 = d == 0 ? 1 : 0, other1 = d == 2 ? 1 : 2;
    const std::vector<double> along = Breaks(TV, d, dom[2 * d], dom[2 * d + 1]);
    TrivTVStruct *head = nullptr, **tail = &head;
    bool ok = true;
    for (const TrimUntrimResultStruct *p = patches; p != nullptr && ok; p = p->Pnext) {
        // The untrimming cuts at the surface's knots, which are the
        // trivariate's across the sweep: each patch lies in one span there.
        double pd[4], mid[3];
        ok = CagdSrfDomain(p->UVSrf, &pd[0], &pd[1], &pd[2], &pd[3]) &&
             CagdSrfEvalToE3(p->UVSrf, (pd[0] + pd[1]) / 2, (pd[2] + pd[3]) / 2, mid);
        double lo[3], hi[3];
        if (ok) {
            SpanAt(TV, other0, dom[2 * other0], dom[2 * other0 + 1], mid[0], lo[other0], hi[other0]);
            SpanAt(TV, other1, dom[2 * other1], dom[2 * other1 + 1], mid[1], lo[other1], hi[other1]);
        }
        for (size_t k = 0; k + 1 < along.size() && ok; ++k) {
            lo[d] = along[k], hi[d] = along[k + 1];
            TrivTVStruct *block = BezierBlock(TV, dom, lo, hi);
            TrivTVStruct *map = block != nullptr ? SweptMap(p->UVSrf, d, lo, hi) : nullptr;
            TrivTVStruct *tv = map != nullptr ? Compose(block, map) : nullptr;
            TrivTVFree(block);
            TrivTVFree(map);
            ok = tv != nullptr;
            if (ok) {
                tv->Pnext = nullptr;
                *tail = tv;
                tail = &tv->Pnext;
            }
        }
    }
    TrimUntrimmingResultFreeList(patches);
    if (!ok) {
        TrivTVFreeList(head);
        return nullptr;
    }
    return head;
}

// TV cut into N x N x N equal parameter pieces (a copy for N = 1), appended
// at *Tail. False (nothing appended) on failure.
bool AppendSplit(const TrivTVStruct *TV, int N, TrivTVStruct ***Tail)
{
    double d[6];
    if (!TrivTVDomain(TV, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]))
        return false;
    TrivTVStruct *head = nullptr, **tail = &head;
    for (int k = 0; k < N; ++k)
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < N; ++i) {
                const int at[3] = {i, j, k};
                TrivTVStruct *piece = TrivTVCopy(TV);
                for (int a = 0; a < 3 && piece != nullptr && N > 1; ++a) {
                    const double lo = d[2 * a], hi = d[2 * a + 1];
                    TrivTVStruct *r = TrivTVRegionFromTV(piece, lo + (hi - lo) * at[a] / N,
                                                         lo + (hi - lo) * (at[a] + 1) / N,
                                                         kDirs[a]);
                    TrivTVFree(piece);
                    piece = r;
                }
                if (piece == nullptr) {
                    TrivTVFreeList(head);
                    return false;
                }
                piece->Pnext = nullptr;
                *tail = piece;
                tail = &piece->Pnext;
            }
    **Tail = head;
    *Tail = tail;
    return true;
}

} // namespace vmdl_untrim

extern "C" {

TrivTVStruct *VMdlUntrimVModel(const void *Reserved1, const VMdlVModelStruct *VModel,
                               const void *Reserved2, const void *Reserved3, int ParamsGiven,
                               int Splits, double MinSize)
try {
    using namespace vmdl_untrim;
    (void)Reserved1, (void)Reserved2, (void)Reserved3, (void)MinSize;
    // Beyond this a model of a few elements becomes hundreds of thousands.
    constexpr int kMaxSplits = 64;
    if (VModel == nullptr || VModel->VolElements == nullptr) {
        VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    const int n = ParamsGiven && Splits > 1 ? Splits : 1;
    if (n > kMaxSplits) {
        VornMdlFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    // Every element is judged before any geometry is made, so a refusal
    // costs nothing.
    std::vector<Sweep> sweeps;
    int index = 0;
    for (const VMdlVolumeElementStruct *ve = VModel->VolElements; ve != nullptr;
         ve = ve->Pnext, ++index) {
        if (ve->TV == nullptr) {
            VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
            return nullptr;
        }
        if (ve->BndrySrfs == nullptr) {
            sweeps.push_back({});
            continue;
        }
        const char *why = nullptr;
        const TrivTVStruct *tv = ve->TV;
        if (tv->UPeriodic || tv->VPeriodic || tv->WPeriodic)
            why = "its trivariate is periodic";
        const Sweep s = why == nullptr ? FindSweep(ve, 1e-6 * (1 + TVSize(tv)), why) : Sweep{};
        if (s.D < 0) {
            char msg[400];
            std::snprintf(msg, sizeof msg,
                          "VMdlUntrimVModel: volume element %d cannot be untrimmed exactly: %s.",
                          index, why);
            VornFatalError(msg);
            return nullptr;
        }
        sweeps.push_back(s);
    }
    TrivTVStruct *head = nullptr, **tail = &head;
    index = 0;
    for (const VMdlVolumeElementStruct *ve = VModel->VolElements; ve != nullptr;
         ve = ve->Pnext, ++index) {
        const Sweep &s = sweeps[static_cast<size_t>(index)];
        TrivTVStruct *filled = s.D < 0 ? TrivTVCopy(ve->TV) : UntrimSwept(ve->TV, s);
        bool ok = filled != nullptr;
        for (const TrivTVStruct *t = filled; t != nullptr && ok; t = t->Pnext)
            ok = AppendSplit(t, n, &tail);
        TrivTVFreeList(filled);
        if (!ok) {
            TrivTVFreeList(head);
            return nullptr;
        }
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
