// Tensor-product B-splines as grids of Bezier patches, and back.
#include <algorithm>
#include <cassert>

#include "common/tensor_spline.h"

namespace vorn::tensor
{

namespace
{

// Multi-index (i0, i1, i2) of Flat over extents Ext (unused directions 1).
void Unflatten(int Flat, const int *Ext, int Dims, int *Index)
{
    // Direction 0 runs fastest: Flat = 7 over extents 4, 3 gives (3, 1). Entries from Dims on are
    // not written, so callers preset them to 0.
    for (int d = 0; d < Dims; ++d) {
        Index[d] = Flat % Ext[d];
        Flat /= Ext[d];
    }
}

// The inverse of Unflatten, evaluated from the slowest direction down: (3, 1) over extents 4, 3
// gives 1 * 4 + 3 = 7.
int Flatten(const int *Index, const int *Ext, int Dims)
{
    int flat = 0;
    for (int d = Dims - 1; d >= 0; --d)
        flat = flat * Ext[d] + Index[d];
    return flat;
}

} // namespace

// The domain runs from KV[Order - 1] to KV[Length]; repeated knots are skipped, so the breaks
// increase strictly. Order 3 with knots 0 0 0 1 1 2 2 2 gives 0, 1, 2.
std::vector<double> DomainBreaks(const Direction &D)
{
    std::vector<double> breaks;
    for (int i = D.Order - 1; i <= D.Length; ++i)
        if (breaks.empty() || D.KV[i] > breaks.back())
            breaks.push_back(D.KV[i]);
    return breaks;
}

bool ToPatches(const Spline &S, const std::vector<double> *Breaks, std::vector<Spline> &Patches)
{
    // Interior breaks of multiplicity Order - 1 make the points of each span
    // that span's Bezier points (an order-1 direction needs one copy to be
    // cut there at all).
    Spline refined = S;
    for (int d = 0; d < S.Dims; ++d) {
        // The copies are collected before any is inserted, because InsertKnots replaces refined
        // and KnotMult must see the multiplicities from before. For order 4, a break that occurs
        // once gets two more copies. The first and last breaks are skipped, so S needs open ends
        // for the outer patches to be Bezier.
        const Direction &dir = refined.Dir[d];
        std::vector<double> knots;
        for (size_t j = 1; j + 1 < Breaks[d].size(); ++j)
            for (int m = KnotMult(dir, Breaks[d][j]); m < std::max(dir.Order - 1, 1); ++m)
                knots.push_back(Breaks[d][j]);
        if (!knots.empty())
            InsertKnots(refined, d, knots.data(), static_cast<int>(knots.size()), refined);
    }

    // First point of every non-empty span, per direction.
    std::vector<int> firsts[kMaxDims];
    int counts[kMaxDims] = {1, 1, 1}, orders[kMaxDims] = {1, 1, 1};
    for (int d = 0; d < S.Dims; ++d) {
        const Direction &dir = refined.Dir[d];
        // The span from KV[s] to KV[s + 1] depends on points s - Order + 1 to s. For order 3 and
        // knots 0 0 0 1 1 2 2 2, the spans s = 2 and s = 4 start at points 0 and 2, so
        // neighbouring patches share point 2.
        for (int s = dir.Order - 1; s < dir.Length; ++s)
            if (dir.KV[s + 1] > dir.KV[s])
                firsts[d].push_back(s - dir.Order + 1);
        // Fails when Breaks leaves out a knot of the domain, since there are then more spans than
        // intervals. Patches is still untouched at this point.
        if (firsts[d].size() + 1 != Breaks[d].size())
            return false;
        counts[d] = static_cast<int>(firsts[d].size());
        orders[d] = dir.Order;
    }

    int numPatches = 1;
    for (int d = 0; d < S.Dims; ++d)
        numPatches *= counts[d];
    Patches.assign(static_cast<size_t>(numPatches), Spline());
    const int size = S.Size();
    int lens[kMaxDims] = {1, 1, 1};
    for (int d = 0; d < S.Dims; ++d)
        lens[d] = refined.Dir[d].Length;
    for (int p = 0; p < numPatches; ++p) {
        int patchIndex[kMaxDims] = {0, 0, 0};
        Unflatten(p, counts, S.Dims, patchIndex);
        Spline &patch = Patches[static_cast<size_t>(p)];
        patch.Dims = S.Dims;
        patch.PType = S.PType;
        // Each patch gets a Bezier knot vector of its own, so the position of its span survives
        // only in Breaks, which FromPatches needs to rebuild the knots.
        for (int d = 0; d < S.Dims; ++d)
            SetBezierKnots(patch.Dir[d], orders[d]);
        patch.Allocate();
        const int n = patch.NumPoints();
        for (int i = 0; i < n; ++i) {
            int local[kMaxDims] = {0, 0, 0}, global[kMaxDims] = {0, 0, 0};
            Unflatten(i, orders, S.Dims, local);
            for (int d = 0; d < S.Dims; ++d)
                global[d] = firsts[d][static_cast<size_t>(patchIndex[d])] + local[d];
            const int src = Flatten(global, lens, S.Dims);
            for (int c = 0; c < size; ++c)
                patch.Coords[c][static_cast<size_t>(i)] =
                    refined.Coords[c][static_cast<size_t>(src)];
        }
    }
    return true;
}

// Expects the patches in the order ToPatches writes them, direction 0 fastest, with the orders and
// point type of the first one. Discont[d][j] belongs to break j, and only interior breaks are
// read.
bool FromPatches(const std::vector<Spline> &Patches, const std::vector<double> *Breaks,
                 const std::vector<bool> *Discont, Spline &Out)
{
    assert(!Patches.empty());
    const Spline &proto = Patches.front();
    const int dims = proto.Dims;
    Spline out;
    out.Dims = dims;
    out.PType = proto.PType;
    int counts[kMaxDims] = {1, 1, 1}, orders[kMaxDims] = {1, 1, 1}, lens[kMaxDims] = {1, 1, 1};
    // Along each direction: which patch and which of its points every output point comes from.
    std::vector<int> fromPatch[kMaxDims], fromLocal[kMaxDims];
    for (int d = 0; d < dims; ++d) {
        const int k = proto.Dir[d].Order;
        const int n = static_cast<int>(Breaks[d].size()) - 1;
        counts[d] = n;
        orders[d] = k;
        Direction &dir = out.Dir[d];
        dir.Order = k;
        dir.KV.assign(static_cast<size_t>(k), Breaks[d][0]);
        for (int j = 0; j < n; ++j) {
            // At a shared break the last point of patch j - 1 also serves as the first of patch j,
            // so the knot gets k - 1 copies and point 0 is skipped. For k = 3 and breaks 0, 1, 2
            // this gives 5 points and knots 0 0 0 1 1 2 2 2; with Discont set at 1 it gives 6
            // points and a triple knot. For k = 1 a shared break adds neither knot nor point, so
            // Discont must be set to keep patch j.
            const bool shared = j > 0 && !Discont[d][static_cast<size_t>(j)];
            if (j > 0)
                dir.KV.insert(dir.KV.end(), static_cast<size_t>(shared ? k - 1 : k), Breaks[d][j]);
            for (int l = shared ? 1 : 0; l < k; ++l) {
                fromPatch[d].push_back(j);
                fromLocal[d].push_back(l);
            }
        }
        dir.KV.insert(dir.KV.end(), static_cast<size_t>(k), Breaks[d][n]);
        dir.Length = static_cast<int>(fromPatch[d].size());
        lens[d] = dir.Length;
    }
    // Unused directions count 1, so the product holds for fewer than three directions. The check
    // keeps the patch index below within Patches.
    if (static_cast<int>(Patches.size()) != counts[0] * counts[1] * counts[2])
        return false;
    out.Allocate();
    const int size = out.Size(), total = out.NumPoints();
    for (int i = 0; i < total; ++i) {
        int global[kMaxDims] = {0, 0, 0}, patchIndex[kMaxDims] = {0, 0, 0},
            local[kMaxDims] = {0, 0, 0};
        Unflatten(i, lens, dims, global);
        for (int d = 0; d < dims; ++d) {
            // The tables are per direction, so a point's patch and its place there are found one
            // direction at a time and then flattened, with counts for the patch and orders for the
            // point.
            patchIndex[d] = fromPatch[d][static_cast<size_t>(global[d])];
            local[d] = fromLocal[d][static_cast<size_t>(global[d])];
        }
        const Spline &patch = Patches[static_cast<size_t>(Flatten(patchIndex, counts, dims))];
        const int src = Flatten(local, orders, dims);
        for (int c = 0; c < size; ++c)
            out.Coords[c][static_cast<size_t>(i)] = patch.Coords[c][static_cast<size_t>(src)];
    }
    Out = std::move(out);
    return true;
}

} // namespace vorn::tensor
