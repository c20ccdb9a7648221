// Trivariates from sequences of surfaces (the surfaces as control layers, or
// interpolated), from grids of points and from scattered (u, v, w) data.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <Eigen/Dense>

#include "common/knot_vectors.h"
#include "common/spline_fit.h"
#include "triv/tv_util.h"
#include "common/exception_guard.h"

using namespace vorn::triv;
namespace fit = vorn::fit;

namespace
{

// The matrix taking the Count samples at Params to the Len control points
// that fit::FitCtlPoints gives for them (the fit is linear in the samples):
// column j is the fit of the unit sample j.
bool FitMap(const std::vector<double> &KV, const std::vector<double> &Params, int Len, int Order,
            const fit::Options &Opt, Eigen::MatrixXd &Map)
{
    const int count = static_cast<int>(Params.size());
    // One row for each control point and one column for each sample, so Map times a column of
    // samples gives that line's control points.
    Map.resize(Len, count);
    // A sample carries up to CAGD_MAX_PT_SIZE coordinates, and each coordinate is fitted on its
    // own, so one fit yields that many columns. If the limit were 10, 25 samples would take fits
    // of 10, 10 and 5.
    for (int j0 = 0; j0 < count; j0 += CAGD_MAX_PT_SIZE) {
        const int batch = std::min(CAGD_MAX_PT_SIZE, count - j0);
        fit::Samples s;
        s.Size = batch;
        for (int i = 0; i < count; ++i) {
            double pt[CAGD_MAX_PT_SIZE] = {};
            // Coordinate b of the batch is 1 at sample j0 + b and 0 at the others, which makes
            // pts[b] column j0 + b of the map.
            if (i >= j0 && i < j0 + batch)
                pt[i - j0] = 1.0;
            s.Add(Params[static_cast<size_t>(i)], pt);
        }
        std::vector<double> pts[CAGD_MAX_PT_SIZE];
        if (!fit::FitCtlPoints(KV.data(), Len, Order, s, Opt, pts))
            return false;
        for (int b = 0; b < batch; ++b)
            for (int i = 0; i < Len; ++i)
                Map(i, j0 + b) = pts[b][static_cast<size_t>(i)];
    }
    return true;
}

struct SrfDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFree(Srf); }
};
using SrfPtr = std::unique_ptr<CagdSrfStruct, SrfDeleter>;

// Copies of the chain, all made compatible with one another (the first
// collects every knot, then hands the union back to the rest).
bool CompatibleCopies(const CagdSrfStruct *SrfList, std::vector<SrfPtr> &Out)
{
    for (const CagdSrfStruct *s = SrfList; s != nullptr; s = s->Pnext) {
        Out.emplace_back(CagdSrfCopy(s));
        if (!Out.back())
            return false;
        // A copy must stand alone, since it is owned by its own pointer.
        Out.back()->Pnext = nullptr;
    }
    // An empty list also ends here, so on success there are at least two surfaces.
    if (Out.size() < 2) {
        VornTrivFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return false;
    }
    // With three surfaces, the second is matched in the first pass before the knots of the third
    // are known to Out[0]; the second pass brings them to it.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 1; i < Out.size(); ++i) {
            // The call takes the addresses of both pointers and may replace the surfaces, so
            // ownership is given up before it. Whatever it leaves in a and b is taken back ahead
            // of the check, on failure too.
            CagdSrfStruct *a = Out[0].release(), *b = Out[i].release();
            const bool ok = CagdMakeSrfsCompatible(&a, &b, TRUE, TRUE, TRUE, TRUE);
            Out[0].reset(a);
            Out[i].reset(b);
            if (!ok)
                return false;
        }
    return true;
}

// A trivariate whose w layers are the meshes Layers[k] (all of Srf's shape),
// knots along w given.
TrivTVStruct *Stack(const CagdSrfStruct *Shape, int WLen, int WOrder, bool Periodic,
                    const std::vector<double> &WKV,
                    const std::vector<const double *const *> &Layers)
{
    // A shape that is not a B-spline has no orders or knot vectors of its own. Its order in each
    // direction is taken to be its number of control points, as for a Bezier surface.
    const bool bsp = CAGD_IS_BSPLINE_SRF(Shape);
    const int ul = Shape->ULength, vl = Shape->VLength;
    TrivTVStruct *tv =
        TrivBspPeriodicTVNew(ul, vl, WLen, bsp ? Shape->UOrder : ul, bsp ? Shape->VOrder : vl,
                             WOrder, Shape->UPeriodic, Shape->VPeriodic, Periodic, Shape->PType);
    if (tv == nullptr) {
        VornTrivFatalError(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    if (bsp) {
        std::copy(Shape->UKnotVector, Shape->UKnotVector + CAGD_SRF_UKV_LEN(Shape),
                  tv->UKnotVector);
        std::copy(Shape->VKnotVector, Shape->VKnotVector + CAGD_SRF_VKV_LEN(Shape),
                  tv->VKnotVector);
    } else {
        // Open uniform knots with as many control points as the order have no interior knots, so
        // this B-spline basis is the Bernstein basis and the shape is kept.
        BspKnotUniformOpen(ul, ul, tv->UKnotVector);
        BspKnotUniformOpen(vl, vl, tv->VKnotVector);
    }
    // WKV must have exactly the length of the new volume's w knot vector: WLen + WOrder, and
    // WOrder - 1 more when periodic. Nothing here checks it against the allocation.
    std::copy(WKV.begin(), WKV.end(), tv->WKnotVector);
    // Slot 0 holds the weights and exists only for rational types, so Euclidean layers start at
    // slot 1.
    const int first = CAGD_IS_RATIONAL_PT(Shape->PType) ? 0 : 1;
    // Layers lie one after another in each coordinate array: with ul = 4 and vl = 3, layer 2
    // starts at index 24. The values are copied, so the meshes in Layers need to live only until
    // the return.
    for (int k = 0; k < WLen; ++k)
        for (int c = first; c <= CAGD_NUM_OF_PT_COORD(Shape->PType); ++c)
            std::copy(Layers[static_cast<size_t>(k)][c],
                      Layers[static_cast<size_t>(k)][c] + ul * vl, tv->Points[c] + k * ul * vl);
    return tv;
}

std::vector<double> KnotsOfKind(int Len, int Order, int EndCond)
{
    // A periodic vector carries Order - 1 extra knots for the wrapped control points: length 5 and
    // order 3 need 8 knots, or 10 when periodic. An EndCond that is neither floating nor periodic
    // gives open ends.
    std::vector<double> kv(
        static_cast<size_t>(Len + Order + (EndCond == CAGD_END_COND_PERIODIC ? Order - 1 : 0)));
    switch (EndCond) {
    case CAGD_END_COND_FLOAT:
        BspKnotUniformFloat(Len, Order, kv.data());
        break;
    case CAGD_END_COND_PERIODIC:
        BspKnotUniformPeriodic(Len + Order - 1, Order, kv.data());
        break;
    default:
        BspKnotUniformOpen(Len, Order, kv.data());
        break;
    }
    return kv;
}

} // namespace

extern "C" {

// The surfaces serve as control layers, so in general the volume only approaches the inner ones;
// with open ends it meets the first and the last. The caller owns the volume and the array put in
// WParams.
TrivTVStruct *TrivTVFromSrfs(const CagdSrfStruct *SrfList, int WOrder, int EndCond,
                             double **WParams)
{
    return vorn::GuardedEntry("TrivTVFromSrfs", [&]() -> TrivTVStruct * {
        std::vector<SrfPtr> srfs;
        if (!CompatibleCopies(SrfList, srfs))
            return nullptr;
        const int n = static_cast<int>(srfs.size());
        const bool periodic = EndCond == CAGD_END_COND_PERIODIC;
        // An order too high for the number of layers is lowered instead of refused: three surfaces
        // with WOrder 4 give order 3.
        const int order = std::clamp(WOrder, 1, std::min(n, CAGD_MAX_ORDER));
        const std::vector<double> kv = KnotsOfKind(n, order, EndCond);
        std::vector<const double *const *> layers;
        // These are pointers into the copies, so srfs has to stay alive until Stack has returned.
        for (const SrfPtr &s : srfs)
            layers.push_back(s->Points);
        TrivTVStruct *tv = Stack(srfs[0].get(), n, order, periodic, kv, layers);
        if (tv != nullptr && WParams != nullptr) {
            // The parameter each layer stands for: its Greville abscissa.
            *WParams = static_cast<double *>(VornMalloc(sizeof(double) * static_cast<size_t>(n)));
            if (*WParams != nullptr)
                for (int k = 0; k < n; ++k)
                    (*WParams)[k] = vorn::GrevilleAbscissa(kv.data(), order, k);
        }
        return tv;
    });
}

// Unlike TrivTVFromSrfs, this solves for control layers that make the volume pass through the
// surfaces at their w parameters. Each control point position of the common mesh is treated as a
// separate curve in w with n samples.
TrivTVStruct *TrivTVInterpolateSrfs(const CagdSrfStruct *SrfList, int WOrder, int EndCond,
                                    CagdParametrizationType ParamType, const double *WParams)
{
    return vorn::GuardedEntry("TrivTVInterpolateSrfs", [&]() -> TrivTVStruct * {
        std::vector<SrfPtr> srfs;
        if (!CompatibleCopies(SrfList, srfs))
            return nullptr;
        const int n = static_cast<int>(srfs.size());
        const bool periodic = EndCond == CAGD_END_COND_PERIODIC;
        const int order = std::clamp(WOrder, 1, std::min(n, CAGD_MAX_ORDER));
        const CagdSrfStruct *shape = srfs[0].get();
        // Holds for each surface in srfs, because CompatibleCopies has given them the same
        // lengths, orders and point type.
        const int meshSize = shape->ULength * shape->VLength;
        const int first = CAGD_IS_RATIONAL_PT(shape->PType) ? 0 : 1;
        const int size = CAGD_PT_SIZE(shape->PType);

        // Layer parameters from the mean distance between consecutive meshes.
        std::vector<double> params;
        if (WParams != nullptr) {
            // Reads n values, one for each surface in list order.
            params.assign(WParams, WParams + n);
        } else {
            std::vector<double> centres[3];
            const double *rows[3];
            // A periodic volume also needs the distance from the last surface back to the first,
            // so the first is visited again through k % n. Four surfaces give five centres; the
            // fifth parameter is dropped below, as it belongs to the repeated surface.
            const int count = periodic ? n + 1 : n;
            for (int k = 0; k < count; ++k) {
                const CagdSrfStruct *s = srfs[static_cast<size_t>(k % n)].get();
                double sum[3] = {0, 0, 0};
                for (int i = 0; i < meshSize; ++i) {
                    double e[3];
                    // Each mesh is represented by the mean of its control points. They are made
                    // Euclidean first so that weights do not distort the distances.
                    CagdCoerceToE3(e, s->Points, i, s->PType);
                    for (int c = 0; c < 3; ++c)
                        sum[c] += e[c] / meshSize;
                }
                for (int c = 0; c < 3; ++c)
                    centres[c].push_back(sum[c]);
            }
            for (int c = 0; c < 3; ++c)
                rows[c] = centres[c].data();
            params = fit::ParamsOfPoints(rows, count, 3, ParamType);
            if (periodic)
                params.pop_back();
        }
        std::vector<double> kv;
        fit::Options opt;
        opt.Periodic = periodic;
        if (periodic) {
            kv = KnotsOfKind(n, order, EndCond);
        } else {
            kv = fit::KnotsByAveraging(params, n, order);
            // Stretches the knots so that the domain runs from the first to the last parameter.
            // With caller's parameters from 2 to 5, the end surfaces then lie exactly on the ends
            // of the domain, as ClampEnds expects.
            BspKnotAffineTrans(kv.data(), static_cast<int>(kv.size()), params.front(), params.back());
            opt.ClampEnds = true;
        }
        // mesh[c] holds coordinate c of the whole volume, with value i of layer k at k * meshSize
        // + i, the order in which Stack copies it.
        std::vector<std::vector<double>> mesh(static_cast<size_t>(size),
                                              std::vector<double>(static_cast<size_t>(meshSize * n)));
        for (int i = 0; i < meshSize; ++i) {
            fit::Samples s;
            s.Size = size;
            for (int k = 0; k < n; ++k) {
                double pt[CAGD_MAX_PT_SIZE];
                for (int c = 0; c < size; ++c)
                    pt[c] = srfs[static_cast<size_t>(k)]->Points[first + c][i];
                s.Add(params[static_cast<size_t>(k)], pt);
            }
            std::vector<double> pts[CAGD_MAX_PT_SIZE];
            // There are as many control points as samples, so this is an interpolation and not a
            // least-squares fit.
            if (!fit::FitCtlPoints(kv.data(), n, order, s, opt, pts)) {
                VornTrivFatalError(CAGD_ERR_SRF_FAIL_CMPT);
                return nullptr;
            }
            for (int c = 0; c < size; ++c)
                for (int k = 0; k < n; ++k)
                    mesh[static_cast<size_t>(c)][static_cast<size_t>(k * meshSize + i)] =
                        pts[c][static_cast<size_t>(k)];
        }
        // Stack looks up Layers[k][c] by point slot, hence the offset by first; unused slots stay
        // null. Both mesh and layerPtrs have their final size before their addresses are taken, so
        // the pointers remain valid until Stack has copied the values.
        std::vector<std::vector<double *>> layerPtrs(static_cast<size_t>(n),
                                                     std::vector<double *>(CAGD_MAX_PT_SIZE, nullptr));
        std::vector<const double *const *> layers;
        for (int k = 0; k < n; ++k) {
            for (int c = 0; c < size; ++c)
                layerPtrs[static_cast<size_t>(k)][static_cast<size_t>(first + c)] =
                    mesh[static_cast<size_t>(c)].data() + k * meshSize;
            layers.push_back(layerPtrs[static_cast<size_t>(k)].data());
        }
        return Stack(shape, n, order, periodic, kv, layers);
    });
}

// The control points of PtGrid are taken as data points, and its knots and orders are not used.
// Equal lengths interpolate the grid; smaller ones approximate it.
TrivTVStruct *TrivTVInterpPts(const TrivTVStruct *PtGrid, int UOrder, int VOrder, int WOrder,
                              int ULength, int VLength, int WLength)
{
    return vorn::GuardedEntry("TrivTVInterpPts", [&]() -> TrivTVStruct * {
        if (!CheckTV(PtGrid))
            return nullptr;
        const int counts[3] = {PtGrid->ULength, PtGrid->VLength, PtGrid->WLength};
        const int orders[3] = {UOrder, VOrder, WOrder};
        int lens[3] = {ULength, VLength, WLength};
        for (int d = 0; d < 3; ++d) {
            // A length of zero or less asks for as many control points as the grid has in that
            // direction.
            if (lens[d] <= 0)
                lens[d] = counts[d];
            // More control points than samples would leave the fit undetermined, and a single
            // sample would make the parameter step below divide by zero.
            if (lens[d] > counts[d] || orders[d] < 1 || counts[d] < 2) {
                VornTrivFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
                return nullptr;
            }
        }
        int ord[3];
        // Lowers an order that exceeds the number of control points, since a B-spline needs at
        // least as many control points as its order.
        for (int d = 0; d < 3; ++d)
            ord[d] = std::min({orders[d], lens[d], CAGD_MAX_ORDER});
        // The grid's points (Euclidean) fitted direction by direction at uniform parameters.
        const int dim = CAGD_NUM_OF_PT_COORD(PtGrid->PType);
        const CagdPointType euclid = CAGD_MAKE_PT_TYPE(false, dim);
        int cur[3] = {counts[0], counts[1], counts[2]};
        std::vector<double> data[CAGD_MAX_PT_COORD];
        for (int c = 0; c < dim; ++c)
            data[c].resize(static_cast<size_t>(cur[0] * cur[1] * cur[2]));
        for (int i = 0; i < cur[0] * cur[1] * cur[2]; ++i) {
            double slots[CAGD_MAX_PT_SIZE], e[CAGD_MAX_PT_SIZE];
            // A Euclidean grid has no weight array, so the slot is filled with 1 instead of being
            // read.
            slots[0] = CAGD_IS_RATIONAL_PT(PtGrid->PType) ? PtGrid->Points[0][i] : 1.0;
            for (int c = 1; c <= dim; ++c)
                slots[c] = PtGrid->Points[c][i];
            CagdCoercePointsTo(e, euclid, slots, PtGrid->PType);
            for (int c = 0; c < dim; ++c)
                data[c][static_cast<size_t>(i)] = e[c + 1];
        }
        std::vector<double> kvs[3];
        // The output of one direction is the input of the next, and cur tracks its size. A 10 x 8
        // x 6 grid reduced to 5 x 4 x 3 goes through 5 x 8 x 6 and 5 x 4 x 6.
        for (int d = 0; d < 3; ++d) {
            std::vector<double> params(static_cast<size_t>(counts[d]));
            // Five samples get the parameters 0, 0.25, 0.5, 0.75 and 1, whatever the distances
            // between the points.
            for (int i = 0; i < counts[d]; ++i)
                params[static_cast<size_t>(i)] = static_cast<double>(i) / (counts[d] - 1);
            kvs[d] = fit::KnotsByAveraging(params, lens[d], ord[d]);
            int next[3] = {cur[0], cur[1], cur[2]};
            next[d] = lens[d];
            std::vector<double> out[CAGD_MAX_PT_COORD];
            for (int c = 0; c < dim; ++c)
                out[c].resize(static_cast<size_t>(next[0] * next[1] * next[2]));
            // Neighbours along u are adjacent, along v one row apart and along w one whole u-v
            // layer apart. Input and output need separate strides because the fit may shorten the
            // rows.
            const int strideIn = d == 0 ? 1 : d == 1 ? cur[0] : cur[0] * cur[1];
            const int strideOut = d == 0 ? 1 : d == 1 ? next[0] : next[0] * next[1];
            fit::Options opt;
            // The end control points are fixed to the end samples only when interpolating; a
            // shorter fit leaves them free.
            opt.ClampEnds = lens[d] == counts[d];
            // Every line along d is fitted at the same parameters to the same
            // knots, and a fit is linear in its samples: the map from samples
            // to control points is found once, from unit samples in batches,
            // and applied to all lines at once (a fit per line made a 100^3
            // volume take 30 000 fits).
            Eigen::MatrixXd map;
            if (!FitMap(kvs[d], params, lens[d], ord[d], opt, map)) {
                VornTrivFatalError(CAGD_ERR_SRF_FAIL_CMPT);
                return nullptr;
            }
            // Taken from cur and not from counts, because the directions already done may have
            // fewer control points than the grid had samples.
            const int across[2] = {cur[(d + 1) % 3], cur[(d + 2) % 3]};
            const long lines = static_cast<long>(across[0]) * across[1];
            // Bounds the memory for in and fitted, which have one column per line.
            constexpr long kChunk = 4096; // lines gathered at a time
            Eigen::MatrixXd in, fitted;
            for (int c = 0; c < dim; ++c)
                for (long first = 0; first < lines; first += kChunk) {
                    const long chunk = std::min(kChunk, lines - first);
                    in.resize(counts[d], chunk);
                    const auto bases = [&](long Line, int &BaseIn, int &BaseOut) {
                        int idx[3] = {0, 0, 0};
                        idx[(d + 1) % 3] = static_cast<int>(Line / across[1]);
                        idx[(d + 2) % 3] = static_cast<int>(Line % across[1]);
                        BaseIn = idx[0] + cur[0] * (idx[1] + cur[1] * idx[2]);
                        BaseOut = idx[0] + next[0] * (idx[1] + next[1] * idx[2]);
                    };
                    for (long l = 0; l < chunk; ++l) {
                        int baseIn, baseOut;
                        bases(first + l, baseIn, baseOut);
                        for (int i = 0; i < counts[d]; ++i)
                            in(i, l) = data[c][static_cast<size_t>(baseIn + i * strideIn)];
                    }
                    // The product can be written straight into fitted because it shares no storage
                    // with map or in.
                    fitted.noalias() = map * in;
                    for (long l = 0; l < chunk; ++l) {
                        int baseIn, baseOut;
                        bases(first + l, baseIn, baseOut);
                        for (int i = 0; i < lens[d]; ++i)
                            out[c][static_cast<size_t>(baseOut + i * strideOut)] = fitted(i, l);
                    }
                }
            for (int c = 0; c < dim; ++c)
                data[c] = std::move(out[c]);
            // Must follow the loops above, whose input indices depend on the old size.
            cur[d] = lens[d];
        }
        // The result is Euclidean even for a rational grid, since the weights were divided out
        // before fitting.
        TrivTVStruct *tv = TrivBspTVNew(lens[0], lens[1], lens[2], ord[0], ord[1], ord[2], euclid);
        if (tv == nullptr) {
            VornTrivFatalError(CAGD_ERR_ALLOC_ERR);
            return nullptr;
        }
        std::copy(kvs[0].begin(), kvs[0].end(), tv->UKnotVector);
        std::copy(kvs[1].begin(), kvs[1].end(), tv->VKnotVector);
        std::copy(kvs[2].begin(), kvs[2].end(), tv->WKnotVector);
        for (int c = 0; c < dim; ++c)
            std::copy(data[c].begin(), data[c].end(), tv->Points[c + 1]);
        return tv;
    });
}

// Fits the values by a volume over the (u, v, w) carried by each point. Given knot vectors are
// read for length plus order values; a null one is built from the data.
TrivTVStruct *TrivTVInterpScatPts(const CagdCtlPtStruct *PtList, int ULength, int VLength,
                                  int WLength, int UOrder, int VOrder, int WOrder,
                                  const double *UKV, const double *VKV, const double *WKV)
{
    return vorn::GuardedEntry("TrivTVInterpScatPts", [&]() -> TrivTVStruct * {
        int dim = 0;
        // The widest point decides the dimension, and the others are converted to it below.
        for (const CagdCtlPtStruct *p = PtList; p != nullptr; p = p->Pnext)
            dim = std::max(dim, CAGD_NUM_OF_PT_COORD(p->PtType));
        const int len[3] = {ULength, VLength, WLength}, order[3] = {UOrder, VOrder, WOrder};
        for (int d = 0; d < 3; ++d)
            if (order[d] < 1 || order[d] > CAGD_MAX_ORDER || len[d] < order[d]) {
                VornTrivFatalError(CAGD_ERR_WRONG_ORDER);
                return nullptr;
            }
        // A point needs its three parameters and at least one value. An empty list leaves dim at 0
        // and stops here, so the search for the smallest and largest parameter always has a point.
        if (dim < 4) {
            VornTrivFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
            return nullptr;
        }
        // Points are (u, v, w, values...).
        std::vector<double> params[3];
        fit::Samples s;
        s.Size = dim - 3;
        const CagdPointType euclid = CAGD_MAKE_PT_TYPE(false, dim);
        for (const CagdCtlPtStruct *p = PtList; p != nullptr; p = p->Pnext) {
            double e[CAGD_MAX_PT_SIZE];
            CagdCoercePointsTo(e, euclid, p->Coords, p->PtType);
            for (int d = 0; d < 3; ++d)
                params[d].push_back(e[d + 1]);
            // A placeholder that keeps one entry per sample; the real parameters go to
            // FitScattered separately, in params.
            s.Params.push_back(0.0);
            for (int c = 0; c < s.Size; ++c)
                s.Coords[c].push_back(e[c + 4]);
        }
        std::vector<double> kv[3];
        const double *given[3] = {UKV, VKV, WKV};
        for (int d = 0; d < 3; ++d) {
            if (given[d] != nullptr) {
                kv[d].assign(given[d], given[d] + len[d] + order[d]);
                continue;
            }
            const auto [lo, hi] = std::minmax_element(params[d].begin(), params[d].end());
            kv[d].resize(static_cast<size_t>(len[d] + order[d]));
            BspKnotUniformOpen(len[d], order[d], kv[d].data());
            // The domain spans exactly the parameters found. If they are all equal it is widened
            // by 1, so that points all at w = 2 give the domain 2 to 3 and not an empty one.
            BspKnotAffineTrans(kv[d].data(), len[d] + order[d], *lo, *hi > *lo ? *hi : *lo + 1.0);
        }
        std::vector<double> mesh[CAGD_MAX_PT_SIZE];
        // The second call, with 1e-6 in place of 0.0, runs only if the first one fails; an error
        // is raised when both do.
        if (!fit::FitScattered(3, kv, len, order, params, s, 0.0, nullptr, mesh) &&
            !fit::FitScattered(3, kv, len, order, params, s, 1e-6, nullptr, mesh)) {
            VornTrivFatalError(CAGD_ERR_SRF_FAIL_CMPT);
            return nullptr;
        }
        // Only the values become coordinates of the volume: points with six coordinates give a
        // volume with three, as u, v and w have been used as parameters.
        TrivTVStruct *tv = TrivBspTVNew(len[0], len[1], len[2], order[0], order[1], order[2],
                                        CAGD_MAKE_PT_TYPE(false, s.Size));
        if (tv == nullptr) {
            VornTrivFatalError(CAGD_ERR_ALLOC_ERR);
            return nullptr;
        }
        std::copy(kv[0].begin(), kv[0].end(), tv->UKnotVector);
        std::copy(kv[1].begin(), kv[1].end(), tv->VKnotVector);
        std::copy(kv[2].begin(), kv[2].end(), tv->WKnotVector);
        for (int c = 0; c < s.Size; ++c)
            std::copy(mesh[c].begin(), mesh[c].end(), tv->Points[c + 1]);
        return tv;
    });
}

} // extern "C"
