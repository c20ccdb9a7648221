// Trivariates composed into trivariates (through the multivariate
// composition) and trivariates moved to another domain.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "mvar.h"
#include "symb.h"
#include "triv_compose_tile.h"
#include "common/exception_guard.h"
#include "common/knot_vectors.h"

namespace tv_compose_tv
{

using TVPtr = std::unique_ptr<TrivTVStruct, void (*)(TrivTVStruct *)>;
using MVPtr = std::unique_ptr<MvarMVStruct, void (*)(MvarMVStruct *)>;

const double *KnotsOf(const TrivTVStruct *TV, int Dir)
{
    return Dir == 0 ? TV->UKnotVector : Dir == 1 ? TV->VKnotVector : TV->WKnotVector;
}
int LengthOf(const TrivTVStruct *TV, int Dir)
{
    return Dir == 0 ? TV->ULength : Dir == 1 ? TV->VLength : TV->WLength;
}
int OrderOf(const TrivTVStruct *TV, int Dir)
{
    return Dir == 0 ? TV->UOrder : Dir == 1 ? TV->VOrder : TV->WOrder;
}

// The distinct knots strictly inside the domain along Dir (none for Bezier).
std::vector<double> InnerKnots(const TrivTVStruct *TV, int Dir)
{
    std::vector<double> out;
    if (TV->GType != TRIV_TVBSPLINE_TYPE)
        return out;
    const double *kv = KnotsOf(TV, Dir);
    const int order = OrderOf(TV, Dir), len = LengthOf(TV, Dir);
    for (int i = order; i < len; ++i)
        if (kv[i] > kv[order - 1] && kv[i] < kv[len] && (out.empty() || kv[i] > out.back()))
            out.push_back(kv[i]);
    return out;
}

// Coordinate Dir + 1 of the polynomial Map as a scalar curve along Map's
// direction Dir, or null when it also varies along another direction (the
// pieces of TV would then meet Map's domain along curved faces).
CagdCrvStruct *SeparableCoord(const TrivTVStruct *Map, int Dir)
{
    const int n[3] = {Map->ULength, Map->VLength, Map->WLength};
    const double *x = Map->Points[Dir + 1];
    double scale = 0.0;
    for (int i = 0; i < Map->UVPlane * Map->WLength; ++i)
        scale = std::max(scale, std::fabs(x[i]));
    const double tol = 1e-12 * std::max(1.0, scale);
    int idx[3];
    for (idx[2] = 0; idx[2] < n[2]; ++idx[2])
        for (idx[1] = 0; idx[1] < n[1]; ++idx[1])
            for (idx[0] = 0; idx[0] < n[0]; ++idx[0]) {
                int base[3] = {0, 0, 0};
                base[Dir] = idx[Dir];
                const double a = x[TRIV_MESH_UVW(Map, idx[0], idx[1], idx[2])],
                             b = x[TRIV_MESH_UVW(Map, base[0], base[1], base[2])];
                if (std::fabs(a - b) > tol)
                    return nullptr;
            }
    const int len = n[Dir], order = OrderOf(Map, Dir);
    CagdCrvStruct *crv = BspCrvNew(len, order, CAGD_PT_E1_TYPE);
    if (crv == nullptr)
        return nullptr;
    std::copy(KnotsOf(Map, Dir), KnotsOf(Map, Dir) + len + order, crv->KnotVector);
    for (int i = 0; i < len; ++i) {
        int at[3] = {0, 0, 0};
        at[Dir] = i;
        crv->Points[1][i] = x[TRIV_MESH_UVW(Map, at[0], at[1], at[2])];
    }
    return crv;
}

// The parameters of Map along Dir where its coordinate Dir + 1 meets one of
// Knots, increasing and inside the domain.
bool Crossings(const TrivTVStruct *Map, int Dir, const std::vector<double> &Knots,
               std::vector<double> &Out)
{
    std::unique_ptr<CagdCrvStruct, void (*)(CagdCrvStruct *)> f(SeparableCoord(Map, Dir),
                                                                 CagdCrvFree);
    if (!f)
        return false;
    for (double k : Knots) {
        for (int i = 0; i < f->Length; ++i)
            f->Points[1][i] -= k;
        CagdPtStruct *zeros = SymbCrvZeroSet(f.get(), 1, 1e-10, TRUE);
        for (const CagdPtStruct *z = zeros; z != nullptr; z = z->Pnext)
            Out.push_back(z->Pt[0]);
        CagdPtFreeList(zeros);
        for (int i = 0; i < f->Length; ++i)
            f->Points[1][i] += k;
    }
    std::sort(Out.begin(), Out.end());
    Out.erase(std::unique(Out.begin(), Out.end(),
                          [](double a, double b) { return b - a <= 1e-13 * (1 + std::fabs(a)); }),
              Out.end());
    return true;
}

// TV(Map) for a TV of several pieces: Map is cut where it crosses TV's inner
// knots, so each block of Map lands in one piece of TV, each block is
// composed with that piece, and the blocks are merged back in Map's
// parameters. Exact; needs a polynomial Map whose coordinate d depends on
// its parameter d alone for each direction d in which TV has inner knots.
TrivTVStruct *PiecewiseCompose(const TrivTVStruct *TV, const TrivTVStruct *Map)
{
    if (CAGD_IS_RATIONAL_PT(Map->PType) || Map->UPeriodic || Map->VPeriodic || Map->WPeriodic ||
        TV->UPeriodic || TV->VPeriodic || TV->WPeriodic) {
        VornTrivFatalError(CAGD_ERR_BSPLINE_NO_SUPPORT);
        return nullptr;
    }
    TVPtr map(Map->GType == TRIV_TVBEZIER_TYPE ? TrivCnvrtBzr2BspTV(Map) : TrivTVCopy(Map),
              TrivTVFree);
    if (!map)
        return nullptr;
    double dom[6], mapDom[6];
    TrivTVDomain(TV, &dom[0], &dom[1], &dom[2], &dom[3], &dom[4], &dom[5]);
    TrivTVDomain(map.get(), &mapDom[0], &mapDom[1], &mapDom[2], &mapDom[3], &mapDom[4],
                 &mapDom[5]);
    // Per direction: TV's spans and Map's cuts.
    std::vector<double> spans[3], cuts[3];
    for (int d = 0; d < 3; ++d) {
        const double *x = map->Points[d + 1];
        const double tol = 1e-10 * std::max({1.0, std::fabs(dom[2 * d]), std::fabs(dom[2 * d + 1])});
        for (int i = 0; i < map->UVPlane * map->WLength; ++i)
            if (!(x[i] >= dom[2 * d] - tol && x[i] <= dom[2 * d + 1] + tol)) {
                VornTrivFatalError(CAGD_ERR_WRONG_DOMAIN);
                return nullptr;
            }
        const std::vector<double> knots = InnerKnots(TV, d);
        spans[d] = {dom[2 * d]};
        spans[d].insert(spans[d].end(), knots.begin(), knots.end());
        spans[d].push_back(dom[2 * d + 1]);
        std::vector<double> at;
        if (!knots.empty() && !Crossings(map.get(), d, knots, at)) {
            VornTrivFatalError(CAGD_ERR_BSPLINE_NO_SUPPORT);
            return nullptr;
        }
        cuts[d] = {mapDom[2 * d]};
        for (double t : at)
            if (t > cuts[d].back() && t < mapDom[2 * d + 1])
                cuts[d].push_back(t);
        cuts[d].push_back(mapDom[2 * d + 1]);
    }
    const CagdSrfDirType dirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};
    // Blocks composed, u fastest; then merged along u, v and w in turn.
    std::vector<MVPtr> blocks;
    const size_t nb[3] = {cuts[0].size() - 1, cuts[1].size() - 1, cuts[2].size() - 1};
    for (size_t k = 0; k < nb[2]; ++k)
        for (size_t j = 0; j < nb[1]; ++j)
            for (size_t i = 0; i < nb[0]; ++i) {
                const size_t at[3] = {i, j, k};
                TVPtr block(TrivTVCopy(map.get()), TrivTVFree), piece(TrivTVCopy(TV), TrivTVFree);
                double mid[3];
                for (int d = 0; d < 3 && block; ++d) {
                    const double a = cuts[d][at[d]], b = cuts[d][at[d] + 1];
                    mid[d] = 0.5 * (a + b);
                    if (a > mapDom[2 * d] || b < mapDom[2 * d + 1])
                        block.reset(TrivTVRegionFromTV(block.get(), a, b, dirs[d]));
                }
                double val[CAGD_MAX_PT_SIZE];
                if (!block || !piece || !TrivTVEvalToData(map.get(), mid[0], mid[1], mid[2], val))
                    return nullptr;
                for (int d = 0; d < 3 && piece; ++d) {
                    if (spans[d].size() == 2)
                        continue;
                    // The span holding the block's middle holds the whole block.
                    const auto s = std::upper_bound(spans[d].begin() + 1, spans[d].end() - 1, val[d]);
                    const double lo = *(s - 1), hi = *s;
                    piece.reset(TrivTVRegionFromTV(piece.get(), lo, hi, dirs[d]));
                }
                if (!piece)
                    return nullptr;
                MVPtr mv(MvarCnvrtTVToMV(piece.get()), MvarMVFree),
                    mvMap(MvarCnvrtTVToMV(block.get()), MvarMVFree);
                if (!mv || !mvMap)
                    return nullptr;
                // The block stays inside its piece up to the crossings' rounding.
                blocks.emplace_back(MvarMVCompose(mv.get(), mvMap.get(), nullptr, FALSE),
                                    MvarMVFree);
                if (!blocks.back())
                    return nullptr;
            }
    size_t count[3] = {nb[0], nb[1], nb[2]};
    for (int d = 0; d < 3; ++d) {
        if (count[d] == 1)
            continue;
        std::vector<MVPtr> merged;
        const size_t rows = blocks.size() / count[d];
        for (size_t r = 0; r < rows; ++r) {
            MVPtr acc(nullptr, MvarMVFree);
            for (size_t m = 0; m < count[d]; ++m) {
                MVPtr &next = blocks[r * count[d] + m];
                if (!acc) {
                    acc = std::move(next);
                    continue;
                }
                acc.reset(MvarMergeMVMV(acc.get(), next.get(), d, FALSE));
                if (!acc)
                    return nullptr;
            }
            merged.push_back(std::move(acc));
        }
        blocks = std::move(merged);
        count[d] = 1;
    }
    return MvarCnvrtMVToTV(blocks.front().get());
}

} // namespace tv_compose_tv

extern "C" {

TrivTVStruct *TrivTVSetDomain(TrivTVStruct *TV, double UMin, double UMax, double VMin,
                              double VMax, double WMin, double WMax)
try {
    if (TV == nullptr) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    const double lo[3] = {UMin, VMin, WMin}, hi[3] = {UMax, VMax, WMax};
    for (int d = 0; d < 3; ++d)
        if (!std::isfinite(lo[d]) || !std::isfinite(hi[d]) || !(lo[d] < hi[d])) {
            VornTrivFatalError(CAGD_ERR_WRONG_DOMAIN);
            return nullptr;
        }
    if (TV->GType == TRIV_TVBEZIER_TYPE) {
        for (int d = 0; d < 3; ++d)
            if (lo[d] != 0.0 || hi[d] != 1.0) {
                VornTrivFatalError(CAGD_ERR_WRONG_DOMAIN);
                return nullptr;
            }
        return TV;
    }
    if (TV->GType != TRIV_TVBSPLINE_TYPE) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    double *kvs[3] = {TV->UKnotVector, TV->VKnotVector, TV->WKnotVector};
    const int lengths[3] = {TV->ULength, TV->VLength, TV->WLength};
    const int orders[3] = {TV->UOrder, TV->VOrder, TV->WOrder};
    const VornBType periodic[3] = {TV->UPeriodic, TV->VPeriodic, TV->WPeriodic};
    for (int d = 0; d < 3; ++d) {
        // The domain runs between the knots Order - 1 and Length (the ends
        // of the valid span); the whole vector follows the same map.
        const int count = vorn::KnotVectorLength(lengths[d], orders[d], periodic[d] != FALSE);
        double *kv = kvs[d];
        const double a = kv[orders[d] - 1], b = kv[count - orders[d]];
        if (!(b > a)) {
            VornTrivFatalError(CAGD_ERR_WRONG_DOMAIN);
            return nullptr;
        }
        for (int i = 0; i < count; ++i)
            kv[i] = lo[d] + (kv[i] - a) * (hi[d] - lo[d]) / (b - a);
    }
    return TV;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *TrivComposeTVTV(const TrivTVStruct *TV, const TrivTVStruct *Map)
try {
    if (TV == nullptr || Map == nullptr) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    if (CAGD_NUM_OF_PT_COORD(Map->PType) < 3) {
        VornTrivFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return nullptr;
    }
    using tv_compose_tv::MVPtr;
    for (int d = 0; d < 3; ++d)
        if (!tv_compose_tv::InnerKnots(TV, d).empty())
            return tv_compose_tv::PiecewiseCompose(TV, Map);
    MVPtr mv(MvarCnvrtTVToMV(TV), MvarMVFree), map(MvarCnvrtTVToMV(Map), MvarMVFree);
    if (!mv || !map)
        return nullptr;
    MVPtr composed(MvarMVCompose(mv.get(), map.get(), nullptr, TRUE), MvarMVFree);
    if (!composed)
        return nullptr;
    return MvarCnvrtMVToTV(composed.get());
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
