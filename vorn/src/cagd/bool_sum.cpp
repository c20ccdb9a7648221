// Boolean sums (Coons patches) of boundary curves, formed exactly in
// Euclidean space (common/tensor_coons.h), and surfaces bounded by a loop of
// curves.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "cagd.h"
#include "cagd/crv_util.h"
#include "common/tensor_coons.h"
#include "common/tensor_spline.h"
#include "common/tensor_lift.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;
using namespace vorn::tensor;

namespace
{

void Report(int Code)
{
    VornCagdFatalError(Code);
}

bool CrvSpline(const CagdCrvStruct *Crv, Spline &Out)
{
    if (Crv == nullptr) {
        Report(CAGD_ERR_UNDEF_CRV);
        return false;
    }
    if (!CheckCrv(Crv) || !FromCrv(Crv, Out, Report))
        return false;
    if (!NormalizeDomain(Out)) {
        Report(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    return true;
}

CagdSrfStruct *ToSurface(const Spline &S)
{
    const bool bezier = S.Dir[0].IsBezier() && S.Dir[1].IsBezier();
    return ToSrf(S, bezier ? Basis::Bezier : Basis::BSpline, Report);
}

// A copy of the piece [a, b] (fractions of the domain) of Crv.
CagdCrvStruct *Piece(const CagdCrvStruct *Crv, double a, double b)
{
    double t0, t1;
    CrvDomain(Crv, t0, t1);
    return CagdCrvRegionFromCrv(Crv, t0 + a * (t1 - t0), t0 + b * (t1 - t0));
}

struct SrfDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFree(Srf); }
};
using SrfPtr = std::unique_ptr<CagdSrfStruct, SrfDeleter>;

// The run of the loop between loop positions A < B, curve i spanning [i, i + 1]
// (modulo the count), as one curve.
CagdCrvStruct *LoopRun(const std::vector<CrvPtr> &Crvs, double A, double B)
{
    const int n = static_cast<int>(Crvs.size());
    constexpr double kTol = 1e-12;
    CagdCrvStruct *chain = nullptr, **tail = &chain;
    for (double pos = A; pos < B - kTol;) {
        const double at = std::floor(pos + kTol);
        const double end = std::min(B, at + 1.0);
        const CagdCrvStruct *c = Crvs[static_cast<size_t>(static_cast<int>(at) % n)].get();
        const double a = std::max(pos - at, 0.0), b = std::min(end - at, 1.0);
        CagdCrvStruct *piece = a <= kTol && b >= 1.0 - kTol ? CagdCrvCopy(c) : Piece(c, a, b);
        if (piece == nullptr) {
            CagdCrvFreeList(chain);
            return nullptr;
        }
        piece->Pnext = nullptr;
        *tail = piece;
        tail = &piece->Pnext;
        pos = end;
    }
    if (chain == nullptr || chain->Pnext == nullptr)
        return chain;
    CrvPtr hold(chain);
    return CagdMergeCrvList(chain, FALSE);
}

// The Coons patch of the loop cut at the four loop positions Cuts (rising,
// within one turn): v = 0 forward, u = 1 forward, v = 1 and u = 0 backward.
CagdSrfStruct *LoopPatch(const std::vector<CrvPtr> &Crvs, const std::vector<double> &Cuts)
{
    const double turn = static_cast<double>(Crvs.size());
    CrvPtr sides[4];
    for (int k = 0; k < 4; ++k) {
        sides[k].reset(LoopRun(Crvs, Cuts[static_cast<size_t>(k)],
                               k < 3 ? Cuts[static_cast<size_t>(k + 1)] : Cuts[0] + turn));
        if (!sides[k])
            return nullptr;
    }
    CrvPtr top(CagdCrvReverse(sides[2].get())), left(CagdCrvReverse(sides[3].get()));
    if (!top || !left)
        return nullptr;
    return CagdBoolSumSrf2(sides[0].get(), top.get(), left.get(), sides[1].get());
}

// Where to cut a loop of curves with these weights into four sides, the
// usual split first: a lone curve in quarters, two in halves each, the first
// of three in halves, four whole, more merged into four runs of similar
// weight. Then the other splits: other curves cut (a curve in thirds beside
// a whole one), a lone curve's quarters turned by an eighth, the runs
// started at another curve.
std::vector<std::vector<double>> SplitCandidates(const std::vector<double> &Weight)
{
    const int n = static_cast<int>(Weight.size());
    std::vector<std::vector<double>> cuts;
    switch (n) {
    case 1: return {{0.0, 0.25, 0.5, 0.75}, {0.125, 0.375, 0.625, 0.875}};
    case 2: return {{0.0, 0.5, 1.0, 1.5}, {0.0, 1.0 / 3.0, 2.0 / 3.0, 1.0}, {0.0, 1.0, 4.0 / 3.0, 5.0 / 3.0}};
    case 3: return {{0.0, 0.5, 1.0, 2.0}, {0.0, 1.0, 1.5, 2.0}, {0.0, 1.0, 2.0, 2.5}};
    case 4: return {{0.0, 1.0, 2.0, 3.0}};
    default: break;
    }
    double total = 0.0;
    for (double w : Weight)
        total += w;
    for (int r = 0; r < n; ++r) {
        // At least one curve per side, leaving one for each side to come.
        std::vector<double> c;
        int next = 0;
        double done = 0.0;
        for (int s = 0; s < 4; ++s) {
            c.push_back(r + next);
            const double target = total * (s + 1) / 4.0;
            do {
                done += Weight[static_cast<size_t>((r + next) % n)];
                ++next;
            } while (next < n - (3 - s) &&
                     (s == 3 || done + 0.5 * Weight[static_cast<size_t>((r + next) % n)] <= target));
        }
        cuts.push_back(c);
    }
    return cuts;
}

// The Euclidean XYZ of control point I of Crv.
void CtlPt(const CagdCrvStruct *Crv, int I, double P[3])
{
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    const double w = rational ? Crv->Points[0][I] : 1.0;
    const int coords = CAGD_NUM_OF_PT_COORD(Crv->PType);
    for (int k = 0; k < 3; ++k)
        P[k] = k < coords ? Crv->Points[k + 1][I] / w : 0.0;
}

// The unit direction from control point From towards the first control
// point after it (Step +1) or before it (Step -1) that differs; false when
// all coincide.
bool EndDir(const CagdCrvStruct *Crv, int From, int Step, double D[3])
{
    double a[3], b[3];
    CtlPt(Crv, From, a);
    for (int i = From + Step; i >= 0 && i < Crv->Length; i += Step) {
        CtlPt(Crv, i, b);
        const double len = std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) +
                                     (b[2] - a[2]) * (b[2] - a[2]));
        if (len > 1e-12) {
            for (int k = 0; k < 3; ++k)
                D[k] = (b[k] - a[k]) / len;
            return true;
        }
    }
    return false;
}

// The loop as the runs between its corners (where the tangent turns by more
// than a degree), the first run starting at a corner; empty for a loop
// without corners. A curve is cut where its knots allow a corner.
std::vector<CrvPtr> CornerEdges(const std::vector<CrvPtr> &Crvs)
{
    std::vector<CrvPtr> pieces;
    for (const CrvPtr &c : Crvs) {
        double t0, t1;
        CrvDomain(c.get(), t0, t1);
        std::vector<double> breaks = {t0};
        if (c->KnotVector != nullptr && !c->Periodic) {
            const double *kv = c->KnotVector;
            const double tol = 1e-12 * (1.0 + std::fabs(t1 - t0));
            for (int i = c->Order; i < c->Length;) {
                int j = i;
                while (j + 1 < c->Length && std::fabs(kv[j + 1] - kv[i]) <= tol)
                    ++j;
                if (j - i + 1 >= c->Order - 1 && kv[i] > t0 + tol && kv[i] < t1 - tol)
                    breaks.push_back(kv[i]);
                i = j + 1;
            }
        }
        breaks.push_back(t1);
        for (size_t b = 0; b + 1 < breaks.size(); ++b) {
            CagdCrvStruct *piece = breaks.size() == 2
                                       ? CagdCrvCopy(c.get())
                                       : CagdCrvRegionFromCrv(c.get(), breaks[b], breaks[b + 1]);
            if (piece == nullptr)
                return {};
            piece->Pnext = nullptr;
            pieces.emplace_back(piece);
        }
    }
    const int m = static_cast<int>(pieces.size());
    std::vector<bool> corner(static_cast<size_t>(m), false); // before piece i
    int first = -1;
    for (int i = 0; i < m && m > 1; ++i) {
        const CagdCrvStruct *prev = pieces[static_cast<size_t>((i + m - 1) % m)].get();
        const CagdCrvStruct *cur = pieces[static_cast<size_t>(i)].get();
        double in[3], out[3];
        if (!EndDir(prev, prev->Length - 1, -1, in) || !EndDir(cur, 0, 1, out))
            continue;
        // in points backwards along prev: a smooth join has in = -out.
        const double cosTurn = -(in[0] * out[0] + in[1] * out[1] + in[2] * out[2]);
        if (cosTurn < std::cos(M_PI / 180.0)) {
            corner[static_cast<size_t>(i)] = true;
            if (first < 0)
                first = i;
        }
    }
    std::vector<CrvPtr> edges;
    if (first < 0)
        return edges;
    CagdCrvStruct *run = nullptr, **tail = &run;
    for (int k = 0; k <= m; ++k) {
        const int i = (first + k) % m;
        if (k > 0 && (k == m || corner[static_cast<size_t>(i)])) {
            CrvPtr hold(run);
            edges.emplace_back(run->Pnext == nullptr ? CagdCrvCopy(run) : CagdMergeCrvList(run, FALSE));
            if (!edges.back())
                return {};
            edges.back()->Pnext = nullptr;
            run = nullptr;
            tail = &run;
        }
        if (k < m) {
            *tail = pieces[static_cast<size_t>(i)].release();
            tail = &(*tail)->Pnext;
        }
    }
    return edges;
}

// How far the patch folds over itself: sampled inside its domain, the
// normals dS/du x dS/dv that point against their sum, measured against the
// largest. Zero for a patch that keeps one side up.
double FoldAmount(const CagdSrfStruct *Srf)
{
    constexpr int kN = 24;
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    double us[kN], vs[kN];
    for (int i = 0; i < kN; ++i) {
        us[i] = u0 + (u1 - u0) * (i + 0.5) / kN;
        vs[i] = v0 + (v1 - v0) * (i + 0.5) / kN;
    }
    std::vector<double> pts(3 * kN * kN), du(3 * kN * kN), dv(3 * kN * kN), nrm(3 * kN * kN);
    // nrm holds the unnormalised normals: the unit ones would hide how much
    // of the patch points each way.
    if (!CagdSrfEvalGrid(Srf, us, kN, vs, kN, pts.data(), du.data(), dv.data(), nullptr))
        return HUGE_VAL;
    double sum[3] = {0.0, 0.0, 0.0}, largest = 0.0;
    for (int i = 0; i < kN * kN; ++i) {
        const double *a = &du[3 * i], *b = &dv[3 * i];
        double *c = &nrm[3 * i];
        c[0] = a[1] * b[2] - a[2] * b[1];
        c[1] = a[2] * b[0] - a[0] * b[2];
        c[2] = a[0] * b[1] - a[1] * b[0];
        for (int k = 0; k < 3; ++k)
            sum[k] += c[k];
        largest = std::max(largest, std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]));
    }
    const double len = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
    if (!(largest > 0.0) || !(len > 0.0))
        return HUGE_VAL;
    double against = 0.0;
    for (int i = 0; i < kN * kN; ++i) {
        const double d = (nrm[3 * i] * sum[0] + nrm[3 * i + 1] * sum[1] + nrm[3 * i + 2] * sum[2]) / len;
        if (d < -1e-9 * largest)
            against -= d;
    }
    return against / largest;
}

} // namespace

extern "C" {

CagdSrfStruct *CagdBoolSumSrf2(const CagdCrvStruct *VMinCrv, const CagdCrvStruct *VMaxCrv,
                               const CagdCrvStruct *UMinCrv, const CagdCrvStruct *UMaxCrv)
try {
    Spline v0, v1, u0, u1;
    if (!CrvSpline(VMinCrv, v0) || !CrvSpline(VMaxCrv, v1) || !CrvSpline(UMinCrv, u0) ||
        !CrvSpline(UMaxCrv, u1))
        return nullptr;
    Spline patch;
    return CoonsSurface(v0, v1, u0, u1, patch, Report) ? ToSurface(patch) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdOneSidedBoolSumSrf(const CagdCrvStruct *VMinCrv, const CagdCrvStruct *VMaxCrv)
try {
    Spline v0, v1, ruled;
    const int alongU[1] = {0};
    if (!CrvSpline(VMinCrv, v0) || !CrvSpline(VMaxCrv, v1) ||
        !RuledBlend(v0, v1, 2, 1, alongU, ruled, Report))
        return nullptr;
    return ToSurface(ruled);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdSrfFromNBndryCrvs(const CagdCrvStruct *CrvList, VornBType ByParam)
try {
    std::vector<CrvPtr> crvs;
    for (const CagdCrvStruct *c = CrvList; c != nullptr; c = c->Pnext) {
        if (!CheckCrv(c))
            return nullptr;
        crvs.emplace_back(CagdCrvCopy(c));
        if (!crvs.back())
            return nullptr;
        crvs.back()->Pnext = nullptr;
    }
    if (crvs.empty()) {
        Report(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    SrfPtr best;
    double bestFold = 0.0;
    // Keeps Srf when it folds less than the best so far; true once one does
    // not fold (rounding near a flat corner is no fold).
    const auto consider = [&](CagdSrfStruct *Srf) {
        SrfPtr srf(Srf);
        if (srf) {
            const double fold = FoldAmount(srf.get());
            if (!best || fold < bestFold) {
                best = std::move(srf);
                bestFold = fold;
            }
        }
        return best && bestFold <= 1e-6;
    };
    const auto weights = [&](const std::vector<CrvPtr> &Crvs) {
        std::vector<double> w(Crvs.size(), 1.0);
        if (Crvs.size() > 4 && !ByParam)
            for (size_t i = 0; i < Crvs.size(); ++i)
                w[i] = std::max(CagdCrvArcLength(Crvs[i].get(), 1e-6), 0.0);
        return w;
    };
    // The usual split first. A loop whose patch folds over itself (a loop
    // given as one curve cut in quarters by parameter, its corners landing
    // mid-side) is cut again at its corners, then split the other ways; the
    // patch that folds least is kept.
    const std::vector<std::vector<double>> cuts = SplitCandidates(weights(crvs));
    if (consider(LoopPatch(crvs, cuts[0])))
        return best.release();
    const std::vector<CrvPtr> edges = CornerEdges(crvs);
    if (!edges.empty())
        for (const std::vector<double> &c : SplitCandidates(weights(edges)))
            if (consider(LoopPatch(edges, c)))
                return best.release();
    for (size_t i = 1; i < cuts.size(); ++i)
        if (consider(LoopPatch(crvs, cuts[i])))
            break;
    return best.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
