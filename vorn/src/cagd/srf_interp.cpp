// Surfaces through or near points: grids of points (separable tensor fit,
// rows then columns), samples of another surface, and scattered (u, v)
// data, optionally inside four fixed boundary curves.
#include <algorithm>
#include <cmath>
#include <vector>

#include "cagd.h"
#include "cagd/crv_util.h"
#include "cagd/srf_util.h"
#include "common/knot_vectors.h"
#include "common/record_checks.h"
#include "common/spline_fit.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;
namespace fit = vorn::fit;

namespace
{

// A grid of Rows x Cols points of Dim coordinates: Pts[c][r * Cols + k].
struct Grid {
    // Pts starts with x at index 0, while a surface keeps x in Points[1], hence the shift by one
    // wherever a mesh is copied out. Both users in this file leave Dim at 3.
    int Rows = 0, Cols = 0, Dim = 3;
    std::vector<double> Pts[CAGD_MAX_PT_COORD];
    double At(int c, int r, int k) const { return Pts[c][static_cast<size_t>(r * Cols + k)]; }
};

// Parameters along rows (u) averaged over the rows, and along columns (v).
void GridParams(const Grid &G, int Method, std::vector<double> &U, std::vector<double> &V)
{
    // A tensor product surface has one set of u parameters for all its rows, so the separate
    // estimates of the rows are averaged; the same holds for v and the columns. The grid must not
    // be empty, which FitGrid checks before it calls.
    U.assign(static_cast<size_t>(G.Cols), 0.0);
    V.assign(static_cast<size_t>(G.Rows), 0.0);
    // These arrays limit Dim to three here, although Grid itself has room for more coordinates.
    std::vector<double> line[3];
    const double *rows[3];
    for (int r = 0; r < G.Rows; ++r) {
        for (int c = 0; c < G.Dim; ++c) {
            line[c].assign(G.Pts[c].begin() + r * G.Cols, G.Pts[c].begin() + (r + 1) * G.Cols);
            rows[c] = line[c].data();
        }
        const std::vector<double> t = fit::ParamsOfPoints(rows, G.Cols, G.Dim, Method);
        for (int k = 0; k < G.Cols; ++k)
            U[static_cast<size_t>(k)] += t[static_cast<size_t>(k)] / G.Rows;
    }
    for (int k = 0; k < G.Cols; ++k) {
        for (int c = 0; c < G.Dim; ++c) {
            line[c].resize(static_cast<size_t>(G.Rows));
            for (int r = 0; r < G.Rows; ++r)
                line[c][static_cast<size_t>(r)] = G.At(c, r, k);
            rows[c] = line[c].data();
        }
        const std::vector<double> t = fit::ParamsOfPoints(rows, G.Rows, G.Dim, Method);
        for (int r = 0; r < G.Rows; ++r)
            V[static_cast<size_t>(r)] += t[static_cast<size_t>(r)] / G.Cols;
    }
    // Summed shares can miss the ends by rounding: a tenth added ten times falls just short of 1
    // in doubles. Setting the ends exactly keeps the range at 0 to 1.
    U.front() = V.front() = 0.0;
    U.back() = V.back() = 1.0;
}

// Fits every line of Count samples (stride Stride) of In to Len points of a
// spline with knots KV; Out gets Len points per line at the same stride layout.
bool FitLines(const std::vector<double> *In, int Lines, int Count, int LineStep, int Stride,
              const std::vector<double> &Params, const std::vector<double> &KV, int Len, int Order,
              int Dim, std::vector<double> *Out, int OutLineStep, int OutStride)
{
    fit::Options opt;
    // The ends are clamped when there are as many control points as samples, the case in which the
    // fit can pass through all of them.
    opt.ClampEnds = Len == Count;
    for (int l = 0; l < Lines; ++l) {
        // The samples are appended below, so each line has to start from an empty record.
        fit::Samples s;
        s.Size = Dim;
        s.Params = Params;
        for (int c = 0; c < Dim; ++c)
            for (int i = 0; i < Count; ++i)
                s.Coords[c].push_back(In[c][static_cast<size_t>(l * LineStep + i * Stride)]);
        std::vector<double> pts[CAGD_MAX_PT_SIZE];
        // A failure leaves Out partly written, and the caller must then discard it.
        if (!fit::FitCtlPoints(KV.data(), Len, Order, s, opt, pts))
            return false;
        for (int c = 0; c < Dim; ++c)
            for (int i = 0; i < Len; ++i)
                Out[c][static_cast<size_t>(l * OutLineStep + i * OutStride)] =
                    pts[c][static_cast<size_t>(i)];
    }
    return true;
}

// A size of zero or less asks for as many control points as there are samples in that direction,
// which interpolates; a smaller positive size gives a least squares fit. The caller owns the
// surface.
CagdSrfStruct *FitGrid(const Grid &G, int UOrder, int VOrder, int USize, int VSize, int Method)
{
    const int ulen = USize <= 0 ? G.Cols : USize, vlen = VSize <= 0 ? G.Rows : VSize;
    // More control points than samples would leave the line fits undetermined.
    if (G.Rows < 2 || G.Cols < 2 || ulen > G.Cols || vlen > G.Rows || UOrder < 1 || VOrder < 1) {
        VornCagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return nullptr;
    }
    // The order cannot exceed the number of control points, so order 4 with three points becomes
    // 3.
    const int uo = std::min({UOrder, ulen, CAGD_MAX_ORDER}),
              vo = std::min({VOrder, vlen, CAGD_MAX_ORDER});
    std::vector<double> u, v;
    GridParams(G, Method, u, v);
    const std::vector<double> ukv = fit::KnotsByAveraging(u, ulen, uo);
    const std::vector<double> vkv = fit::KnotsByAveraging(v, vlen, vo);
    // Rows along u first (Rows x ulen), then the columns of that along v.
    std::vector<double> mid[CAGD_MAX_PT_COORD], out[CAGD_MAX_PT_COORD];
    // With 20 rows, 30 columns and a 10 by 6 mesh, mid holds 20 * 10 = 200 values per coordinate
    // and out 6 * 10 = 60.
    for (int c = 0; c < G.Dim; ++c) {
        mid[c].assign(static_cast<size_t>(G.Rows * ulen), 0.0);
        out[c].assign(static_cast<size_t>(vlen * ulen), 0.0);
    }
    // The first pass walks along rows, so lines lie a whole row apart and samples are adjacent. In
    // the second pass the lines are the ulen columns of mid: neighbours lie one apart and samples
    // ulen apart, for input and output alike. It reads mid, so the order of the passes is fixed.
    if (!FitLines(G.Pts, G.Rows, G.Cols, G.Cols, 1, u, ukv, ulen, uo, G.Dim, mid, ulen, 1) ||
        !FitLines(mid, ulen, G.Rows, 1, ulen, v, vkv, vlen, vo, G.Dim, out, 1, ulen)) {
        VornCagdFatalError(CAGD_ERR_SRF_FAIL_CMPT);
        return nullptr;
    }
    CagdSrfStruct *srf = BspSrfNew(ulen, vlen, uo, vo, CAGD_MAKE_PT_TYPE(false, G.Dim));
    if (srf == nullptr) {
        VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    std::copy(ukv.begin(), ukv.end(), srf->UKnotVector);
    std::copy(vkv.begin(), vkv.end(), srf->VKnotVector);
    for (int c = 0; c < G.Dim; ++c)
        std::copy(out[c].begin(), out[c].end(), srf->Points[c + 1]);
    return srf;
}

// Uniform open knots of Len points over [Min, Max].
std::vector<double> OpenKnots(int Len, int Order, double Min, double Max)
{
    std::vector<double> kv(static_cast<size_t>(Len + Order));
    // The knots are first made on the generator's own range and then mapped, so the transform has
    // to come second.
    BspKnotUniformOpen(Len, Order, kv.data());
    BspKnotAffineTrans(kv.data(), Len + Order, Min, Max);
    return kv;
}

// Scattered (u, v, values...) points: parameters and values.
bool ReadScattered(const CagdCtlPtStruct *PtList, std::vector<double> Params[2], fit::Samples &S)
{
    // The point with the most coordinates sets the size for all, and the others are coerced to it.
    int dim = 0;
    for (const CagdCtlPtStruct *p = PtList; p != nullptr; p = p->Pnext)
        dim = std::max(dim, CAGD_NUM_OF_PT_COORD(p->PtType));
    // The first two coordinates are u and v, so at least one more is needed as a value. An empty
    // list leaves dim at 0 and fails here too, so callers can rely on having at least one point
    // afterwards.
    if (dim < 3) {
        VornCagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return false;
    }
    // Points with five coordinates thus give a surface in 3D, and points with three give a surface
    // with a single coordinate.
    S.Size = dim - 2;
    const CagdPointType euclid = CAGD_MAKE_PT_TYPE(false, dim);
    for (const CagdCtlPtStruct *p = PtList; p != nullptr; p = p->Pnext) {
        double e[CAGD_MAX_PT_SIZE];
        CagdCoercePointsTo(e, euclid, p->Coords, p->PtType);
        // Slot 0 belongs to the weight, so u and v are in slots 1 and 2 and the values follow from
        // 3.
        Params[0].push_back(e[1]);
        Params[1].push_back(e[2]);
        // One entry per point is added as a filler, since the real parameters come in pairs and
        // travel in Params.
        S.Params.push_back(0.0);
        for (int c = 0; c < S.Size; ++c)
            S.Coords[c].push_back(e[c + 3]);
    }
    return true;
}

// This is the common last step of both scattered entries. Fixed is null when all control points
// are free; otherwise it marks those whose values the caller has already placed in Mesh. Mesh runs
// fastest in u, which lets it be copied straight into the surface.
CagdSrfStruct *ScatteredSrf(const std::vector<double> KV[2], const int Len[2], const int Order[2],
                            const std::vector<double> Params[2], const fit::Samples &S,
                            const std::vector<bool> *Fixed, std::vector<double> *Mesh)
{
    // A whisper of smoothing only when the data leave the fit undetermined.
    if (!fit::FitScattered(2, KV, Len, Order, Params, S, 0.0, Fixed, Mesh) &&
        !fit::FitScattered(2, KV, Len, Order, Params, S, 1e-6, Fixed, Mesh)) {
        VornCagdFatalError(CAGD_ERR_SRF_FAIL_CMPT);
        return nullptr;
    }
    CagdSrfStruct *srf =
        BspSrfNew(Len[0], Len[1], Order[0], Order[1], CAGD_MAKE_PT_TYPE(false, S.Size));
    if (srf == nullptr) {
        VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    std::copy(KV[0].begin(), KV[0].end(), srf->UKnotVector);
    std::copy(KV[1].begin(), KV[1].end(), srf->VKnotVector);
    for (int c = 0; c < S.Size; ++c)
        std::copy(Mesh[c].begin(), Mesh[c].end(), srf->Points[c + 1]);
    return srf;
}

} // namespace

extern "C" {

// PtList is an array of point lists closed by a null pointer, each list being one row along u.
// Appending them in turn produces the layout that Grid::At reads.
CagdSrfStruct *BspSrfInterpPts(const CagdPtStruct *const *PtList, int UOrder, int VOrder, int USize,
                               int VSize, CagdParametrizationType ParamType)
{
    return vorn::GuardedEntry("BspSrfInterpPts", [&]() -> CagdSrfStruct * {
        Grid g;
        if (PtList == nullptr) {
            VornCagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
            return nullptr;
        }
        // An array without lists leaves Rows at 0, which FitGrid refuses.
        for (int r = 0; PtList[r] != nullptr; ++r) {
            const int count = CagdListLength(PtList[r]);
            if (r == 0)
                g.Cols = count;
            // The first list sets the width, and a list of another length would shift all the
            // points after it.
            if (count != g.Cols) {
                VornCagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
                return nullptr;
            }
            for (const CagdPtStruct *p = PtList[r]; p != nullptr; p = p->Pnext)
                for (int c = 0; c < 3; ++c)
                    g.Pts[c].push_back(p->Pt[c]);
            ++g.Rows;
        }
        return FitGrid(g, UOrder, VOrder, USize, VSize, ParamType);
    });
}

// The surface is sampled on a regular grid and those points are fitted anew. The parameters come
// from the spacing of the samples, so the result runs over 0 to 1 and need not match Srf at equal
// (u, v).
CagdSrfStruct *BspSrfFitLstSqr(const CagdSrfStruct *Srf, int UOrder, int VOrder, int USize,
                               int VSize, CagdParametrizationType ParamType, double *Err)
{
    return vorn::GuardedEntry("BspSrfFitLstSqr", [&]() -> CagdSrfStruct * {
        if (!CheckSrf(Srf))
            return nullptr;
        // FitGrid would read a size of zero or less as a request for one control point per sample,
        // so small sizes are refused beforehand.
        if (USize < 2 || VSize < 2) {
            VornCagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
            return nullptr;
        }
        double dmin[2], dmax[2];
        SrfDomain(Srf, dmin, dmax);
        Grid g;
        // Three samples per control point, and at least 20, keep the fit overdetermined: a size of
        // 5 takes 20 samples, a size of 10 takes 30.
        g.Cols = std::max(3 * USize, 20);
        g.Rows = std::max(3 * VSize, 20);
        for (int r = 0; r < g.Rows; ++r)
            for (int k = 0; k < g.Cols; ++k) {
                double p[3];
                // Dividing by one less than the count puts the first and last samples on the
                // domain ends.
                const double u = dmin[0] + (dmax[0] - dmin[0]) * k / (g.Cols - 1);
                const double v = dmin[1] + (dmax[1] - dmin[1]) * r / (g.Rows - 1);
                if (!CagdSrfEvalToE3(Srf, u, v, p))
                    return nullptr;
                for (int c = 0; c < 3; ++c)
                    g.Pts[c].push_back(p[c]);
            }
        CagdSrfStruct *out = FitGrid(g, UOrder, VOrder, USize, VSize, ParamType);
        // Err is written only after a successful fit, so on failure it keeps its old value.
        if (out != nullptr && Err != nullptr) {
            std::vector<double> u, v;
            // These are the same parameters that FitGrid derived from this grid, so each sample is
            // compared at the place where it was fitted.
            GridParams(g, ParamType, u, v);
            double worst = 0.0;
            for (int r = 0; r < g.Rows; ++r)
                for (int k = 0; k < g.Cols; ++k) {
                    double p[3];
                    CagdSrfEvalToE3(out, u[static_cast<size_t>(k)], v[static_cast<size_t>(r)], p);
                    double d2 = 0.0;
                    for (int c = 0; c < 3; ++c)
                        d2 += (p[c] - g.At(c, r, k)) * (p[c] - g.At(c, r, k));
                    // This is the largest distance at the samples; the deviation between them is
                    // not measured.
                    worst = std::max(worst, std::sqrt(d2));
                }
            *Err = worst;
        }
        return out;
    });
}

// The points may lie anywhere in (u, v), so the whole mesh is solved as one system instead of line
// by line. Knots passed in are copied, and a missing vector is replaced by uniform open knots over
// the range of the data.
CagdSrfStruct *BspSrfInterpScatPts(const CagdCtlPtStruct *PtList, int UOrder, int VOrder,
                                   int ULength, int VLength, const double *UKV, const double *VKV)
{
    return vorn::GuardedEntry("BspSrfInterpScatPts", [&]() -> CagdSrfStruct * {
        std::vector<double> params[2];
        fit::Samples s;
        if (!ReadScattered(PtList, params, s))
            return nullptr;
        const int len[2] = {ULength, VLength};
        const int order[2] = {UOrder, VOrder};
        if (UOrder < 1 || VOrder < 1 || ULength < UOrder || VLength < VOrder ||
            UOrder > CAGD_MAX_ORDER || VOrder > CAGD_MAX_ORDER) {
            VornCagdFatalError(CAGD_ERR_WRONG_ORDER);
            return nullptr;
        }
        // The net's size is refused before its knots and system are built.
        int meshSize = 0;
        if (!vorn::MeshSize(VornCagdFatalError, {ULength, VLength}, meshSize))
            return nullptr;
        std::vector<double> kv[2];
        const double *given[2] = {UKV, VKV};
        for (int d = 0; d < 2; ++d) {
            if (given[d] != nullptr) {
                // A given vector must hold length plus order values.
                kv[d].assign(given[d], given[d] + len[d] + order[d]);
            } else {
                const auto [lo, hi] = std::minmax_element(params[d].begin(), params[d].end());
                // If all points share one parameter, the range would be empty. It is widened by 1,
                // so points that all have u = 2 get the domain 2 to 3.
                kv[d] = OpenKnots(len[d], order[d], *lo, *hi > *lo ? *hi : *lo + 1.0);
            }
        }
        std::vector<double> mesh[CAGD_MAX_PT_SIZE];
        return ScatteredSrf(kv, len, order, params, s, nullptr, mesh);
    });
}

// The boundary curves become the rim of the control mesh and stay fixed, while the scattered
// points determine the inside. Points and curves must agree on the number of coordinates after u
// and v, or the curves are coerced to that number.
CagdSrfStruct *BspSrfInterpScatPtsC0Bndry(const CagdCtlPtStruct *PtList,
                                          const CagdCrvStruct *UMinCrv,
                                          const CagdCrvStruct *UMaxCrv,
                                          const CagdCrvStruct *VMinCrv,
                                          const CagdCrvStruct *VMaxCrv)
{
    return vorn::GuardedEntry("BspSrfInterpScatPtsC0Bndry", [&]() -> CagdSrfStruct * {
        std::vector<double> params[2];
        fit::Samples s;
        if (!CheckCrv(UMinCrv) || !CheckCrv(UMaxCrv) || !CheckCrv(VMinCrv) || !CheckCrv(VMaxCrv) ||
            !ReadScattered(PtList, params, s))
            return nullptr;
        // The v-min / v-max curves run along u, the u-min / u-max ones along v;
        // each pair is made compatible and gives its direction's order and knots.
        CagdCrvStruct *alongU[2] = {CagdCrvCopy(VMinCrv), CagdCrvCopy(VMaxCrv)};
        CagdCrvStruct *alongV[2] = {CagdCrvCopy(UMinCrv), CagdCrvCopy(UMaxCrv)};
        // Making the curves compatible can change the pointers, so they are handed to their owners
        // after both calls. This happens before ok is tested, so that a failure frees the curves
        // as well.
        CrvPtr hold[4];
        bool ok = CagdMakeCrvsCompatible(&alongU[0], &alongU[1], TRUE, TRUE) &&
                  CagdMakeCrvsCompatible(&alongV[0], &alongV[1], TRUE, TRUE);
        hold[0].reset(alongU[0]);
        hold[1].reset(alongU[1]);
        hold[2].reset(alongV[0]);
        hold[3].reset(alongV[1]);
        if (!ok)
            return nullptr;
        for (CrvPtr &h : hold) {
            CrvPtr coerced(CagdCoerceCrvTo(h.get(), CAGD_MAKE_PT_TYPE(false, s.Size), FALSE));
            // With open ends the curve starts and ends at its outer control points, so fixing a
            // rim of control points fixes the boundary itself.
            h.reset(coerced ? ToOpenBsp(coerced.get()) : nullptr);
            if (!h)
                return nullptr;
        }
        const CagdCrvStruct *u0 = hold[0].get(), *u1 = hold[1].get(), *v0 = hold[2].get(),
                            *v1 = hold[3].get();
        const int len[2] = {u0->Length, v0->Length}, order[2] = {u0->Order, v0->Order};
        // The domain is that of the curves, so the u and v of the points are read on the same
        // scale as the curve parameters.
        std::vector<double> kv[2] = {
            std::vector<double>(u0->KnotVector, u0->KnotVector + len[0] + order[0]),
            std::vector<double>(v0->KnotVector, v0->KnotVector + len[1] + order[1])};
        std::vector<double> mesh[CAGD_MAX_PT_SIZE];
        std::vector<bool> fixed(static_cast<size_t>(len[0] * len[1]), false);
        for (int c = 0; c < s.Size; ++c)
            mesh[c].assign(fixed.size(), 0.0);
        // The first and last mesh rows are taken whole, corners included.
        for (int i = 0; i < len[0]; ++i)
            for (int row : {0, len[1] - 1}) {
                const CagdCrvStruct *crv = row == 0 ? u0 : u1;
                fixed[static_cast<size_t>(row * len[0] + i)] = true;
                for (int c = 0; c < s.Size; ++c)
                    mesh[c][static_cast<size_t>(row * len[0] + i)] = crv->Points[c + 1][i];
            }
        // The corners are already set by the curves along u, so the columns skip them. In a mesh
        // of 5 by 4 the rows fix 10 points, the columns 4 more, and 3 * 2 = 6 stay free for the
        // fit.
        for (int j = 1; j + 1 < len[1]; ++j)
            for (int col : {0, len[0] - 1}) {
                const CagdCrvStruct *crv = col == 0 ? v0 : v1;
                fixed[static_cast<size_t>(j * len[0] + col)] = true;
                for (int c = 0; c < s.Size; ++c)
                    mesh[c][static_cast<size_t>(j * len[0] + col)] = crv->Points[c + 1][j];
            }
        return ScatteredSrf(kv, len, order, params, s, &fixed, mesh);
    });
}

} // extern "C"
