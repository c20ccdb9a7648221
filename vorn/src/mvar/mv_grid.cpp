// Grids of Bezier patches (mv_grid.h): conversion from and to records, and
// the Bernstein algebra of scalar patches.
#include "mvar/mv_grid.h"

#include <algorithm>
#include <cmath>

#include "common/bzr_coeffs.h"
#include "mvar/zeros_patch.h"

namespace vorn::mvar {

namespace {

// Binomial coefficients C(n, k), n up to twice the largest order (products of
// two patches), built once.
class BinomialTable {
public:
    // Stores Pascal's triangle row by row in one array, with Row[n] the start of row n. Row 3
    // starts at 1 + 2 + 3 = 6, and C(3, 1) is the sum of entries 0 and 1 of row 2, 1 + 2 = 3.
    BinomialTable()
    {
        for (int n = 0; n < kRows; ++n) {
            Row[n] = Values.size();
            for (int k = 0; k <= n; ++k)
                Values.push_back(k == 0 || k == n ? 1.0 : Values[Row[n - 1] + k - 1] + Values[Row[n - 1] + k]);
        }
    }
    // Rows beyond the table are computed directly, so a large N is slower but not out of bounds. K
    // must lie in 0 .. N.
    double operator()(int N, int K) const
    {
        return N < kRows ? Values[Row[N] + K] : bzr::Binomial(N, K);
    }

private:
    static constexpr int kRows = 2 * CAGD_MAX_ORDER + 1;
    size_t Row[kRows];
    std::vector<double> Values;
};

// The table is built on the first call, and the language guarantees that concurrent first calls
// build it once.
double Binomial(int N, int K)
{
    static const BinomialTable table;
    return table(N, K);
}

// The tolerance is relative for large values and absolute below magnitude 1: values near 1e6 may
// differ by about 1e-6, values near 0 by 1e-12.
bool Close(double a, double b)
{
    return std::fabs(a - b) <= 1e-12 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Calls F(multi-index) for every index of the box Counts[0 .. Dim - 1],
// direction 0 fastest.
template <class F> void ForEachIndex(int Dim, const int *Counts, F &&Fn)
{
    int idx[kMaxDim] = {0};
    for (;;) {
        Fn(idx);
        int d = 0;
        // Counts up like an odometer: a direction that reaches its count returns to 0 and carries
        // into the next. Fn runs before the first test, so counts must be at least 1. With Dim 0
        // it runs once, which the iso grid of a one-direction grid relies on.
        while (d < Dim && ++idx[d] == Counts[d])
            idx[d++] = 0;
        if (d == Dim)
            return;
    }
}

// An empty box gives 1, so a grid left without directions still has one cell and one point.
int Product(int Dim, const int *Counts)
{
    int n = 1;
    for (int d = 0; d < Dim; ++d)
        n *= Counts[d];
    return n;
}

// Uses the same order as ForEachIndex. For counts 3 x 4, index (1, 2) becomes 1 + 2 * 3 = 7.
int Flatten(int Dim, const int *Idx, const int *Counts)
{
    int pos = 0, stride = 1;
    for (int d = 0; d < Dim; ++d) {
        pos += Idx[d] * stride;
        stride *= Counts[d];
    }
    return pos;
}

// Distinct knot values of the open B-spline direction d over its domain, and
// their multiplicities.
void OwnBreaks(const MvarMVStruct *MV, int d, std::vector<double> &Breaks, std::vector<int> &Mults)
{
    const double *kv = MV->KnotVectors[d];
    const int k = MV->Orders[d], n = MV->Lengths[d];
    const int len = n + k;
    // Knots k - 1 to n bound the domain. With order 3 and knots 0 0 0 1 1 2 2 2, n is 5, and the
    // scan finds breaks 0, 1, 2 with multiplicities 3, 2, 3.
    for (int i = k - 1; i <= n; ++i) {
        // Compares exactly, so knots that are merely close count as separate breaks.
        if (!Breaks.empty() && kv[i] == Breaks.back())
            continue;
        Breaks.push_back(kv[i]);
        // Knot vectors are sorted: the run of equal values is the multiplicity.
        const auto run = std::equal_range(kv, kv + len, kv[i]);
        Mults.push_back(static_cast<int>(run.second - run.first));
    }
}

// Bernstein degree raising of a patch along Dir (in place into Out).
void RaisePatchDir(const double *In, const int *Orders, int Dim, int Dir, int NewOrder, double *Out)
{
    int outOrders[kMaxDim];
    std::copy(Orders, Orders + Dim, outOrders);
    outOrders[Dir] = NewOrder;
    int lineCounts[kMaxDim];
    std::copy(Orders, Orders + Dim, lineCounts);
    // A count of 1 along Dir makes the walk visit just the first point of each line in that
    // direction.
    lineCounts[Dir] = 1;
    int inStride = 1, outStride = 1;
    for (int d = 0; d < Dir; ++d) {
        inStride *= Orders[d];
        outStride *= outOrders[d];
    }
    double line[CAGD_MAX_ORDER], raised[CAGD_MAX_ORDER];
    // Set up once and applied to each line, since the orders are the same for all of them. Both
    // orders must fit the line buffers of CAGD_MAX_ORDER.
    const bzr::Raiser raiser(Orders[Dir], NewOrder);
    ForEachIndex(Dim, lineCounts, [&](const int *Idx) {
        const int inBase = Flatten(Dim, Idx, Orders), outBase = Flatten(Dim, Idx, outOrders);
        for (int i = 0; i < Orders[Dir]; ++i)
            line[i] = In[inBase + i * inStride];
        raiser.Apply(line, raised);
        for (int i = 0; i < NewOrder; ++i)
            Out[outBase + i * outStride] = raised[i];
    });
}

} // namespace

int Grid::NumCells() const
{
    int n = 1;
    for (int d = 0; d < Dim; ++d)
        n *= Cells(d);
    return n;
}

int Grid::PatchPoints() const
{
    return Product(Dim, Orders);
}

// Copies breaks and continuity flags but not the orders, the point type or the data. A caller has
// to set these itself before using the patch size.
void Grid::CopyLayout(const Grid &Other)
{
    Dim = Other.Dim;
    Bezier = Other.Bezier;
    for (int d = 0; d < Dim; ++d) {
        Breaks[d] = Other.Breaks[d];
        Discont[d] = Other.Discont[d];
    }
}

std::vector<double> UnionBreaks(const std::vector<double> &A, const std::vector<double> &B)
{
    // A's values win over close values of B, so that A's breaks stay exact.
    // Both are sorted: a value of B close to any of A is close to its
    // nearest neighbour in A on one side or the other.
    std::vector<double> out = A;
    // With A = {0, 0.5, 1} and B = {0, 0.5 + 1e-13, 0.7, 1} only 0.7 is added. Values of B are
    // compared with A alone, not with each other.
    for (double b : B) {
        const auto it = std::lower_bound(A.begin(), A.end(), b);
        const bool near = (it != A.end() && Close(*it, b)) || (it != A.begin() && Close(*(it - 1), b));
        if (!near)
            out.push_back(b);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Fills one list per direction. Bezier and power forms have the single cell [0, 1]; a B-spline is
// opened first so that its domain ends are breaks.
bool MVBreaks(const MvarMVStruct *MV, std::vector<double> *Breaks)
{
    if (MV->GType != MVAR_BSPLINE_TYPE) {
        for (int d = 0; d < MV->Dim; ++d)
            Breaks[d] = {0.0, 1.0};
        return true;
    }
    MVPtr open(ToOpenBspline(MV));
    if (open == nullptr)
        return false;
    for (int d = 0; d < MV->Dim; ++d) {
        std::vector<int> mults;
        Breaks[d].clear();
        OwnBreaks(open.get(), d, Breaks[d], mults);
    }
    return true;
}

// Raises the multiplicity of each interior break to the order, after which each cell owns a
// separate block of Bezier coefficients that can be copied out. Extra, if given, holds one break
// list per direction over the same domain. After a false result Out may be partly filled and must
// not be used.
bool ToGrid(const MvarMVStruct *MV, const std::vector<double> *Extra, Grid &Out)
{
    if (!CheckMV(MV))
        return false;
    MVPtr cur(ToOpenBspline(MV));
    if (cur == nullptr)
        return false;
    Out.Dim = MV->Dim;
    Out.PType = MV->PType;
    Out.Bezier = MV->GType != MVAR_BSPLINE_TYPE;
    for (int d = 0; d < MV->Dim; ++d) {
        const int k = cur->Orders[d];
        std::vector<double> own;
        std::vector<int> mults;
        OwnBreaks(cur.get(), d, own, mults);
        std::vector<double> breaks = own;
        if (Extra != nullptr) {
            // Extra may refine the domain but not change it. Ends within tolerance are accepted,
            // and UnionBreaks then keeps the multivariate's own values.
            if (!Close(Extra[d].front(), own.front()) || !Close(Extra[d].back(), own.back())) {
                VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
                return false;
            }
            breaks = UnionBreaks(own, Extra[d]);
        }
        std::vector<double> insert;
        Out.Discont[d].assign(breaks.size(), 0);
        // The two ends are skipped: an open knot vector already has them at full multiplicity.
        for (size_t b = 1; b + 1 < breaks.size(); ++b) {
            auto it = std::find(own.begin(), own.end(), breaks[b]);
            // A break that comes only from Extra has no knot yet and counts as multiplicity 0.
            const int m = it == own.end() ? 0 : mults[it - own.begin()];
            // Has to be recorded before the knots are inserted, because afterwards each interior
            // break has full multiplicity and a real jump can no longer be told from a cut.
            Out.Discont[d][b] = m >= k;
            // For order 4 and a single knot, three more are inserted.
            for (int r = m; r < k; ++r)
                insert.push_back(breaks[b]);
        }
        Out.Breaks[d] = breaks;
        Out.Orders[d] = k;
        if (!insert.empty()) {
            // The refined multivariate is made from the current one before reset releases it. The
            // next direction continues from the refined mesh.
            cur.reset(MvarMVRefineAtParams(cur.get(), d, FALSE, insert.data(),
                                           static_cast<int>(insert.size())));
            if (cur == nullptr)
                return false;
        }
        // The copy below relies on exactly k points per cell along d, for example 12 for order 4
        // and three cells.
        if (cur->Lengths[d] != k * Out.Cells(d)) {
            VornMvarFatalError(CAGD_ERR_INVALID_KV);
            return false;
        }
    }
    const int size = Out.Size(), pts = Out.PatchPoints();
    Out.Data.assign(static_cast<size_t>(Out.NumCells()) * size * pts, 0.0);
    int cellCounts[kMaxDim];
    for (int d = 0; d < Out.Dim; ++d)
        cellCounts[d] = Out.Cells(d);
    const MvarMVStruct *mv = cur.get();
    const int first = FirstCoord(mv->PType);
    ForEachIndex(Out.Dim, cellCounts, [&](const int *Cell) {
        const int cell = Flatten(Out.Dim, Cell, cellCounts);
        int base = 0;
        // Cells share no points after the refinement, so a cell starts Cell[d] * order points
        // along each direction.
        for (int d = 0; d < Out.Dim; ++d)
            base += Cell[d] * Out.Orders[d] * mv->SubSpaces[d];
        for (int c = 0; c < size; ++c) {
            double *patch = Out.Coef(cell, c);
            ForEachIndex(Out.Dim, Out.Orders, [&](const int *P) {
                int pos = base;
                for (int d = 0; d < Out.Dim; ++d)
                    pos += P[d] * mv->SubSpaces[d];
                patch[Flatten(Out.Dim, P, Out.Orders)] = mv->Points[first + c][pos];
            });
        }
    });
    return true;
}

// Cuts both operands at the union of their breaks, so that their cells correspond one to one and
// the scalar operations can work cell by cell. Dimensions and domains must agree.
bool ToGrids(const MvarMVStruct *A, const MvarMVStruct *B, Grid &GA, Grid &GB)
{
    if (!CheckMV(A) || !CheckMV(B))
        return false;
    if (A->Dim != B->Dim) {
        VornMvarFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return false;
    }
    std::vector<double> ba[kMaxDim], bb[kMaxDim], all[kMaxDim];
    if (!MVBreaks(A, ba) || !MVBreaks(B, bb))
        return false;
    // The domains are compared before any grid is built, since a union of breaks is meaningful
    // only over a common domain.
    for (int d = 0; d < A->Dim; ++d) {
        if (!Close(ba[d].front(), bb[d].front()) || !Close(ba[d].back(), bb[d].back())) {
            VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
            return false;
        }
        all[d] = UnionBreaks(ba[d], bb[d]);
    }
    return ToGrid(A, all, GA) && ToGrid(B, all, GB);
}

// Reverses ToGrid: neighbouring cells share their joint points again, except at breaks marked
// discontinuous. Continuous joints get multiplicity k - 1 even where the source was smoother, so
// the function comes back but not necessarily its original knots.
MvarMVStruct *FromGrid(const Grid &G)
{
    const int dim = G.Dim, size = G.Size();
    int lengths[kMaxDim], cellCounts[kMaxDim];
    bool oneCell = true;
    for (int d = 0; d < dim; ++d) {
        cellCounts[d] = G.Cells(d);
        int len = G.Orders[d] * cellCounts[d];
        // Each continuous joint merges two points into one. Order 4 with three cells and no jumps
        // has 12 - 2 = 10 points, matching the 4 + 3 + 3 + 4 = 14 knots built below.
        for (int b = 1; b < cellCounts[d]; ++b)
            if (!G.Discont[d][b])
                --len;
        lengths[d] = len;
        oneCell = oneCell && cellCounts[d] == 1;
    }
    // The Bezier form has no place for breaks, so it is used only for a single cell that also
    // carries the Bezier flag.
    const bool bezier = oneCell && G.Bezier;
    std::vector<std::vector<double>> kvs(dim);
    const double *kvPtrs[kMaxDim];
    for (int d = 0; d < dim; ++d) {
        const int k = G.Orders[d];
        kvs[d].assign(k, G.Breaks[d].front());
        // For order 1 a continuous break gets multiplicity 0 and vanishes, in step with the length
        // computed above, and its cells merge into one point.
        for (int b = 1; b < cellCounts[d]; ++b)
            kvs[d].insert(kvs[d].end(), G.Discont[d][b] ? k : k - 1, G.Breaks[d][b]);
        kvs[d].insert(kvs[d].end(), k, G.Breaks[d].back());
        kvPtrs[d] = kvs[d].data();
    }
    MvarMVStruct *mv = BuildMV(bezier ? MVAR_BEZIER_TYPE : MVAR_BSPLINE_TYPE, G.PType, dim,
                               lengths, G.Orders, nullptr, kvPtrs);
    if (mv == nullptr)
        return nullptr;
    // Global index along d of local point i of cell c: shared joints map the
    // first point of a cell onto the last of the previous one (averaged).
    std::vector<int> cellStart[kMaxDim];
    for (int d = 0; d < dim; ++d) {
        cellStart[d].resize(cellCounts[d]);
        int pos = 0;
        for (int c = 0; c < cellCounts[d]; ++c) {
            // For order 4 the cells start at 0, 3, 6; with a jump at the first interior break they
            // start at 0, 4, 7.
            if (c > 0)
                pos += G.Discont[d][c] ? G.Orders[d] : G.Orders[d] - 1;
            cellStart[d][c] = pos;
        }
    }
    const int total = MVAR_CTL_MESH_LENGTH(mv);
    std::vector<double> count(total, 0.0);
    const int first = FirstCoord(G.PType);
    // The points are used as accumulators below, so they have to start at zero.
    for (int c = 0; c < size; ++c)
        std::fill(mv->Points[first + c], mv->Points[first + c] + total, 0.0);
    ForEachIndex(dim, cellCounts, [&](const int *Cell) {
        const int cell = Flatten(dim, Cell, cellCounts);
        ForEachIndex(dim, G.Orders, [&](const int *P) {
            int pos = 0;
            for (int d = 0; d < dim; ++d)
                pos += (cellStart[d][Cell[d]] + P[d]) * mv->SubSpaces[d];
            const int local = Flatten(dim, P, G.Orders);
            for (int c = 0; c < size; ++c)
                mv->Points[first + c][pos] += G.Coef(cell, c)[local];
            // Counts the cells that contribute to a point: 1 inside a patch, and 4 at a corner
            // where four cells meet continuously in two directions.
            count[pos] += 1.0;
        });
    });
    // Averaging evens out rounding differences between copies of a joint point. The cells cover
    // the whole mesh, so no count is zero.
    for (int c = 0; c < size; ++c)
        for (int i = 0; i < total; ++i)
            mv->Points[first + c][i] /= count[i];
    return mv;
}

namespace {

// Replaces the cells of direction Dir: cell c of the result is the piece
// [Lo[c], Hi[c]] (local parameters of source cell Src[c], possibly outside
// [0, 1] to extrapolate) of that source cell.
Grid RecutDir(const Grid &G, int Dir, const std::vector<double> &NewBreaks, const std::vector<int> &Src,
              const std::vector<double> &Lo, const std::vector<double> &Hi, const std::vector<char> &Discont)
{
    Grid out;
    out.CopyLayout(G);
    out.PType = G.PType;
    std::copy(G.Orders, G.Orders + G.Dim, out.Orders);
    // The new breaks must be in place before the data are sized, because the cell count follows
    // from them. The patch size stays that of G, as the orders do not change.
    out.Breaks[Dir] = NewBreaks;
    out.Discont[Dir] = Discont;
    const int size = G.Size(), pts = G.PatchPoints();
    out.Data.resize(static_cast<size_t>(out.NumCells()) * size * pts);
    int cellCounts[kMaxDim], srcCounts[kMaxDim];
    for (int d = 0; d < G.Dim; ++d) {
        cellCounts[d] = out.Cells(d);
        srcCounts[d] = G.Cells(d);
    }
    std::vector<double> tmp(pts);
    ForEachIndex(G.Dim, cellCounts, [&](const int *Cell) {
        int src[kMaxDim];
        std::copy(Cell, Cell + G.Dim, src);
        // Cells correspond one to one except along Dir, where Src names the cell to cut from. The
        // two flattenings need their own counts, since the number of cells along Dir may differ.
        src[Dir] = Src[Cell[Dir]];
        const int from = Flatten(G.Dim, src, srcCounts), to = Flatten(G.Dim, Cell, cellCounts);
        for (int c = 0; c < size; ++c) {
            const double a = Lo[Cell[Dir]], b = Hi[Cell[Dir]];
            // An uncut cell is copied, which keeps its coefficients bit for bit.
            if (a == 0.0 && b == 1.0)
                std::copy(G.Coef(from, c), G.Coef(from, c) + pts, out.Coef(to, c));
            else
                patch::Region(G.Coef(from, c), G.Dim, G.Orders, Dir, a, b, out.Coef(to, c));
        }
    });
    return out;
}

} // namespace

// Subdivides cells without changing the function, one direction at a time, each step working on
// the result of the last.
Grid CutAtBreaks(const Grid &G, const std::vector<double> *Breaks)
{
    Grid cur = G;
    for (int d = 0; d < G.Dim; ++d) {
        // This refers into cur, so it must not be used once cur is replaced at the end of the
        // pass.
        const std::vector<double> &old = cur.Breaks[d];
        const std::vector<double> all = UnionBreaks(old, Breaks[d]);
        // The union keeps all of the old breaks, so an equal size means that nothing was added.
        if (all.size() == old.size())
            continue;
        std::vector<int> src;
        std::vector<double> lo, hi;
        std::vector<char> discont(all.size(), 0);
        for (size_t i = 0; i + 1 < all.size(); ++i) {
            // Finds the last old break not above the start of the new cell. With old breaks {0, 1,
            // 3} and a cut at 2, the cell from 2 to 3 comes from old cell 1 with local range 0.5
            // to 1.
            const long found = std::upper_bound(old.begin(), old.end(), all[i]) - old.begin() - 1;
            const size_t cell = static_cast<size_t>(std::clamp(found, 0L, static_cast<long>(old.size()) - 2));
            const double h = old[cell + 1] - old[cell];
            src.push_back(static_cast<int>(cell));
            // The clamp holds the range inside the source cell. A cell that stays whole gets
            // exactly 0 and 1, which RecutDir recognises as a plain copy.
            lo.push_back(std::clamp((all[i] - old[cell]) / h, 0.0, 1.0));
            hi.push_back(std::clamp((all[i + 1] - old[cell]) / h, 0.0, 1.0));
        }
        for (size_t i = 1; i + 1 < all.size(); ++i) {
            auto it = std::find(old.begin(), old.end(), all[i]);
            // The exact search works because the union keeps old values untouched. A new cut lies
            // within one polynomial piece and is therefore continuous.
            discont[i] = it != old.end() ? cur.Discont[d][it - old.begin()] : 0;
        }
        cur = RecutDir(cur, d, all, src, lo, hi, discont);
    }
    return cur;
}

// A break belongs to the cell on its right, but the last break belongs to the last cell. For
// breaks {0, 1, 3}, x = 1 gives cell 1 with Local 0 and x = 3 gives cell 1 with Local 1. Outside
// the domain the nearest end cell is returned with Local below 0 or above 1.
int LocateCell(const std::vector<double> &Breaks, double x, double &Local)
{
    const int cells = static_cast<int>(Breaks.size()) - 1;
    const int c = std::clamp(
        static_cast<int>(std::upper_bound(Breaks.begin(), Breaks.end(), x) - Breaks.begin()) - 1, 0,
        cells - 1);
    Local = (x - Breaks[c]) / (Breaks[c + 1] - Breaks[c]);
    return c;
}

// Evaluates the cells that contain t along Dir and drops that direction. At a discontinuous break
// the value is that of the right-hand cell, following LocateCell.
Grid IsoGrid(const Grid &G, int Dir, double t)
{
    const std::vector<double> &br = G.Breaks[Dir];
    double local = 0.0;
    const int c = LocateCell(br, t, local);
    // A t outside the domain is taken at the nearest domain end, not extrapolated.
    local = std::clamp(local, 0.0, 1.0);
    Grid out;
    out.Dim = G.Dim - 1;
    out.PType = G.PType;
    out.Bezier = G.Bezier;
    for (int d = 0, o = 0; d < G.Dim; ++d) {
        if (d == Dir)
            continue;
        out.Breaks[o] = G.Breaks[d];
        out.Discont[o] = G.Discont[d];
        out.Orders[o++] = G.Orders[d];
    }
    const int size = G.Size(), outPts = out.PatchPoints();
    out.Data.resize(static_cast<size_t>(out.NumCells()) * size * outPts);
    int srcCounts[kMaxDim], outCounts[kMaxDim];
    for (int d = 0; d < G.Dim; ++d)
        srcCounts[d] = G.Cells(d);
    for (int d = 0; d < out.Dim; ++d)
        outCounts[d] = out.Cells(d);
    // The Bernstein values along Dir at the local parameter.
    double basis[CAGD_MAX_ORDER];
    const int k = G.Orders[Dir];
    // For order 3 and local 0.5 the values are 0.25, 0.5, 0.25.
    for (int i = 0; i < k; ++i)
        basis[i] = bzr::Binomial(k - 1, i) * std::pow(local, i) * std::pow(1.0 - local, k - 1 - i);
    int stride = 1;
    for (int d = 0; d < Dir; ++d)
        stride *= G.Orders[d];
    // On a break (the domain's faces among them) the iso patch is the end
    // layer of coefficients itself.
    const int endLayer = local == 0.0 ? 0 : local == 1.0 ? k - 1 : -1;
    const int aboveCount = outPts / stride;
    ForEachIndex(out.Dim, outCounts, [&](const int *Cell) {
        int src[kMaxDim];
        // Dir takes the located cell, and the other directions take the result's cell indices in
        // order.
        for (int d = 0, o = 0; d < G.Dim; ++d)
            src[d] = d == Dir ? c : Cell[o++];
        const int from = Flatten(G.Dim, src, srcCounts), to = Flatten(out.Dim, Cell, outCounts);
        for (int cc = 0; cc < size; ++cc) {
            const double *in = G.Coef(from, cc);
            double *o = out.Coef(to, cc);
            // The result's index splits into the part below Dir and the part above.
            for (int above = 0; above < aboveCount; ++above) {
                // Start of the block for this upper index: each block holds k layers of stride
                // points, and the result keeps one layer per block.
                const double *line = in + above * stride * k;
                if (endLayer >= 0) {
                    // Copying avoids rounding, so the iso patch matches the stored coefficients
                    // exactly. o advances by the layer just written, as the summing branch does
                    // point by point.
                    std::copy(line + endLayer * stride, line + (endLayer + 1) * stride, o);
                    o += stride;
                    continue;
                }
                for (int below = 0; below < stride; ++below) {
                    double sum = 0.0;
                    for (int j = 0; j < k; ++j)
                        sum += basis[j] * line[below + j * stride];
                    *o++ = sum;
                }
            }
        }
    });
    return out;
}

// Lets the first and last cells of each direction reach further out by Ext times the domain
// length, continuing their polynomials. The number of cells does not change.
Grid ExtendDomain(const Grid &G, double Ext)
{
    Grid cur = G;
    // The negated test returns the grid unchanged for zero, negative and NaN values.
    if (!(Ext > 0.0))
        return cur;
    for (int d = 0; d < G.Dim; ++d) {
        std::vector<double> breaks = cur.Breaks[d];
        const int cells = cur.Cells(d);
        const double grow = Ext * (breaks.back() - breaks.front());
        std::vector<int> src(cells);
        std::vector<double> lo(cells, 0.0), hi(cells, 1.0);
        for (int c = 0; c < cells; ++c)
            src[c] = c;
        // The widths are taken before the end breaks move, because the local parameters below
        // refer to the old cells.
        const double h0 = breaks[1] - breaks[0], hn = breaks[cells] - breaks[cells - 1];
        // For breaks {0, 1, 2} and Ext 0.1, grow is 0.2, so the first cell runs from local -0.2
        // and the last to local 1.2.
        lo[0] = -grow / h0;
        hi[cells - 1] += grow / hn;
        breaks.front() -= grow;
        breaks.back() += grow;
        cur = RecutDir(cur, d, breaks, src, lo, hi, cur.Discont[d]);
    }
    return cur;
}

// Coord counts stored coordinates from 0: on a rational grid 0 is the weight, on a non-rational
// one it is the first coordinate.
Grid ExtractCoord(const Grid &G, int Coord)
{
    Grid out;
    out.CopyLayout(G);
    out.PType = CAGD_PT_E1_TYPE;
    std::copy(G.Orders, G.Orders + G.Dim, out.Orders);
    const int pts = G.PatchPoints(), cells = G.NumCells();
    out.Data.resize(static_cast<size_t>(cells) * pts);
    for (int cell = 0; cell < cells; ++cell)
        std::copy(G.Coef(cell, Coord), G.Coef(cell, Coord) + pts, out.Coef(cell, 0));
    return out;
}

// Multiplies cell by cell, so A and B must have the same directions and matching cells, as ToGrids
// provides. Only the first stored coordinate of each is read.
Grid MultScalars(const Grid &A, const Grid &B)
{
    Grid out;
    out.CopyLayout(A);
    out.Bezier = A.Bezier && B.Bezier;
    out.PType = CAGD_PT_E1_TYPE;
    const int dim = A.Dim;
    for (int d = 0; d < dim; ++d) {
        // Degrees add up: orders 3 and 4 are degrees 2 and 3, so the product has degree 5 and
        // order 6.
        out.Orders[d] = A.Orders[d] + B.Orders[d] - 1;
        // A jump in either factor may show in the product, so the flags are combined.
        for (size_t b = 0; b < out.Discont[d].size(); ++b)
            out.Discont[d][b] = A.Discont[d][b] || B.Discont[d][b];
    }
    const int pa = A.PatchPoints(), pb = B.PatchPoints(), po = out.PatchPoints();
    const int cells = A.NumCells();
    out.Data.assign(static_cast<size_t>(cells) * po, 0.0);
    // Scaled Bernstein: a_J C(p, J), b_K C(q, K) multiply to the product's
    // c_I C(p + q, I).
    std::vector<double> scaleA(pa), scaleB(pb), unscale(po);
    // Built as a tensor product, direction by direction (the last slowest),
    // without a multi-index per entry: the product grids are large.
    auto fillScale = [&](const int *Orders, std::vector<double> &Scale, bool Invert) {
        // Each pass puts its direction fastest, so starting with the last leaves direction 0
        // fastest. Orders {2, 3} give 1 2 1 first and then 1 1 2 2 1 1.
        Scale.assign(1, 1.0);
        std::vector<double> next;
        for (int d = dim - 1; d >= 0; --d) {
            const int k = Orders[d];
            next.resize(Scale.size() * k);
            for (size_t j = 0; j < Scale.size(); ++j)
                for (int i = 0; i < k; ++i)
                    next[i + k * j] = Scale[j] * Binomial(k - 1, i);
            Scale.swap(next);
        }
        if (Invert)
            for (double &v : Scale)
                v = 1.0 / v;
    };
    fillScale(A.Orders, scaleA, false);
    fillScale(B.Orders, scaleB, false);
    fillScale(out.Orders, unscale, true);
    // Offsets of the product index: I = J + K flattens to offA[J] + offB[K].
    std::vector<int> offA(pa), offB(pb);
    // The offsets can simply be added because both use the product's strides, and J + K stays
    // below the product's order in each direction, so nothing carries over.
    ForEachIndex(dim, A.Orders, [&](const int *J) { offA[Flatten(dim, J, A.Orders)] = Flatten(dim, J, out.Orders); });
    ForEachIndex(dim, B.Orders, [&](const int *K) { offB[Flatten(dim, K, B.Orders)] = Flatten(dim, K, out.Orders); });
    std::vector<double> sa(pa), sb(pb);
    for (int cell = 0; cell < cells; ++cell) {
        const double *a = A.Coef(cell, 0), *b = B.Coef(cell, 0);
        double *o = out.Coef(cell, 0);
        for (int j = 0; j < pa; ++j)
            sa[j] = a[j] * scaleA[j];
        for (int k = 0; k < pb; ++k)
            sb[k] = b[k] * scaleB[k];
        // For the linear patches {1, 2} and {3, 4} the sums are 3, 4 + 6 = 10 and 8; unscaling by
        // 1, 2, 1 gives the coefficients 3, 5, 8.
        for (int j = 0; j < pa; ++j) {
            if (sa[j] == 0.0)
                continue;
            for (int k = 0; k < pb; ++k)
                o[offA[j] + offB[k]] += sa[j] * sb[k];
        }
        for (int i = 0; i < po; ++i)
            o[i] *= unscale[i];
    }
    return out;
}

// Raises one direction after another without changing the function. AddScalars and Assemble pass
// the larger of the orders involved, so an order is never lowered here.
Grid RaiseScalar(const Grid &A, const int *NewOrders)
{
    Grid cur = A;
    for (int d = 0; d < A.Dim; ++d) {
        if (NewOrders[d] == cur.Orders[d])
            continue;
        Grid next;
        next.CopyLayout(cur);
        next.PType = cur.PType;
        std::copy(cur.Orders, cur.Orders + cur.Dim, next.Orders);
        next.Orders[d] = NewOrders[d];
        const int cells = cur.NumCells(), size = cur.Size();
        next.Data.resize(static_cast<size_t>(cells) * size * next.PatchPoints());
        for (int cell = 0; cell < cells; ++cell)
            for (int c = 0; c < size; ++c)
                RaisePatchDir(cur.Coef(cell, c), cur.Orders, cur.Dim, d, NewOrders[d],
                              next.Coef(cell, c));
        cur = std::move(next);
    }
    return cur;
}

// Forms A + Scale * B; a Scale of -1 gives the difference. Both grids must have matching cells.
Grid AddScalars(const Grid &A, const Grid &B, double Scale)
{
    int orders[kMaxDim];
    for (int d = 0; d < A.Dim; ++d)
        orders[d] = std::max(A.Orders[d], B.Orders[d]);
    // After raising to common orders both data arrays have the same layout, which lets the sum run
    // over them entry by entry.
    Grid out = RaiseScalar(A, orders);
    const Grid b = RaiseScalar(B, orders);
    out.Bezier = A.Bezier && B.Bezier;
    for (int d = 0; d < A.Dim; ++d)
        for (size_t i = 0; i < out.Discont[d].size(); ++i)
            out.Discont[d][i] = A.Discont[d][i] || B.Discont[d][i];
    for (size_t i = 0; i < out.Data.size(); ++i)
        out.Data[i] += Scale * b.Data[i];
    return out;
}

// Reduces a direction to order 1 when the coefficients along it agree within the tolerance in each
// cell. It expects a scalar grid, since one coordinate per cell is compared and kept. G is a copy,
// so the caller's grid is unaffected.
Grid DropConstantDirs(Grid G, double RelTol)
{
    double scale = 0.0;
    for (double v : G.Data)
        scale = std::max(scale, std::fabs(v));
    // Relative to the largest coefficient of the grid. If all are zero the tolerance is 0, the
    // differences are 0 as well, and each direction is dropped.
    const double tol = RelTol * scale;
    const int cells = G.NumCells();
    for (int d = 0; d < G.Dim; ++d) {
        const int k = G.Orders[d];
        if (k < 2)
            continue;
        // Computed anew for each direction because an earlier drop may have shrunk the patch.
        int stride = 1, outer = 1;
        for (int e = 0; e < d; ++e)
            stride *= G.Orders[e];
        for (int e = d + 1; e < G.Dim; ++e)
            outer *= G.Orders[e];
        const int pts = G.PatchPoints();
        bool constant = true;
        for (int cell = 0; cell < cells && constant; ++cell) {
            const double *c = G.Coef(cell, 0);
            // Each layer is compared with layer 0, not with its neighbour, so small steps cannot
            // add up to an unnoticed drift. One differing cell keeps the direction for the whole
            // grid.
            for (int o = 0; o < outer && constant; ++o)
                for (int i = 1; i < k && constant; ++i)
                    for (int j = 0; j < stride; ++j)
                        if (std::fabs(c[j + stride * (i + k * o)] - c[j + stride * k * o]) > tol) {
                            constant = false;
                            break;
                        }
        }
        if (!constant)
            continue;
        std::vector<double> data(static_cast<size_t>(cells) * (pts / k));
        for (int cell = 0; cell < cells; ++cell) {
            const double *c = G.Coef(cell, 0);
            double *out = data.data() + static_cast<size_t>(cell) * (pts / k);
            // Keeps layer 0 of the direction. A patch of orders 3 x 2 dropped along direction 1
            // goes from 6 coefficients to the first 3.
            for (int o = 0; o < outer; ++o)
                for (int j = 0; j < stride; ++j)
                    out[j + stride * o] = c[j + stride * k * o];
        }
        // Order and data change together, after the last read of the old layout.
        G.Orders[d] = 1;
        G.Data = std::move(data);
    }
    return G;
}

// Differentiates each cell on its own by scaled differences of neighbouring coefficients. It
// handles each stored coordinate separately, so on a rational grid it is not the derivative of the
// quotient.
Grid DeriveScalar(const Grid &A, int Dir)
{
    Grid out;
    out.CopyLayout(A);
    out.PType = A.PType;
    std::copy(A.Orders, A.Orders + A.Dim, out.Orders);
    const int k = A.Orders[Dir];
    out.Orders[Dir] = std::max(1, k - 1);
    // A function that is continuous at a break may have a derivative that jumps there. Marking the
    // breaks stops FromGrid from averaging the two sides.
    for (size_t b = 1; b + 1 < out.Discont[Dir].size(); ++b)
        out.Discont[Dir][b] = 1;
    int cellCounts[kMaxDim], lineCounts[kMaxDim];
    for (int d = 0; d < A.Dim; ++d) {
        cellCounts[d] = A.Cells(d);
        lineCounts[d] = d == Dir ? 1 : A.Orders[d];
    }
    int inStride = 1, outStride = 1;
    for (int d = 0; d < Dir; ++d) {
        inStride *= A.Orders[d];
        outStride *= out.Orders[d];
    }
    const int size = A.Size();
    // The zero fill is the result itself when the order along Dir is 1.
    out.Data.assign(static_cast<size_t>(A.NumCells()) * size * out.PatchPoints(), 0.0);
    ForEachIndex(A.Dim, cellCounts, [&](const int *Cell) {
        const int cell = Flatten(A.Dim, Cell, cellCounts);
        // The differences give the slope over the local range [0, 1]; dividing by the cell width
        // turns it into the slope in the true parameter.
        const double h = A.Breaks[Dir][Cell[Dir] + 1] - A.Breaks[Dir][Cell[Dir]];
        for (int c = 0; c < size; ++c) {
            const double *in = A.Coef(cell, c);
            double *o = out.Coef(cell, c);
            if (k == 1)
                continue; // a constant along Dir: the derivative is zero
            ForEachIndex(A.Dim, lineCounts, [&](const int *Idx) {
                const int ib = Flatten(A.Dim, Idx, A.Orders), ob = Flatten(A.Dim, Idx, out.Orders);
                // For order 3, coefficients {0, 1, 4} and a cell width of 2 the results are 2 * 1
                // / 2 = 1 and 2 * 3 / 2 = 3.
                for (int i = 0; i + 1 < k; ++i)
                    o[ob + i * outStride] =
                        (k - 1) * (in[ib + (i + 1) * inStride] - in[ib + i * inStride]) / h;
            });
        }
    });
    return out;
}

// Joins scalar grids into one grid of type PType after raising them to common orders. Coords is
// indexed by coordinate number, so for a non-rational type entry 0 is not read. The cells of the
// grids must match.
Grid Assemble(CagdPointType PType, const Grid *Coords)
{
    const int first = FirstCoord(PType), last = CAGD_NUM_OF_PT_COORD(PType);
    int orders[kMaxDim];
    // The last coordinate is used for dimension and breaks because it is present in rational and
    // non-rational types alike.
    const int dim = Coords[last].Dim;
    for (int d = 0; d < dim; ++d) {
        orders[d] = 1;
        for (int c = first; c <= last; ++c)
            orders[d] = std::max(orders[d], Coords[c].Orders[d]);
    }
    Grid out;
    out.CopyLayout(Coords[last]);
    out.PType = PType;
    out.Bezier = true;
    std::copy(orders, orders + dim, out.Orders);
    const int pts = out.PatchPoints(), cells = out.NumCells(), size = out.Size();
    out.Data.resize(static_cast<size_t>(cells) * size * pts);
    for (int c = first; c <= last; ++c) {
        const Grid raised = RaiseScalar(Coords[c], orders);
        // The Bezier flag survives only if each coordinate has it, while a jump in one coordinate
        // marks the break for all of them.
        out.Bezier = out.Bezier && Coords[c].Bezier;
        for (int d = 0; d < dim; ++d)
            for (size_t b = 0; b < out.Discont[d].size(); ++b)
                out.Discont[d][b] = out.Discont[d][b] || Coords[c].Discont[d][b];
        for (int cell = 0; cell < cells; ++cell)
            std::copy(raised.Coef(cell, 0), raised.Coef(cell, 0) + pts, out.Coef(cell, c - first));
    }
    return out;
}

// Applies the quotient rule in homogeneous form: the new weight is w * w and each coordinate
// becomes w * x' - w' * x. MV must be rational, since stored coordinate 0 is taken as the weight.
MvarMVStruct *DeriveRational(const MvarMVStruct *MV, int Dir)
{
    Grid g;
    if (!ToGrid(MV, nullptr, g))
        return nullptr;
    const int last = CAGD_NUM_OF_PT_COORD(MV->PType);
    const Grid w = ExtractCoord(g, 0);
    const Grid dw = DeriveScalar(w, Dir);
    Grid coords[CAGD_MAX_PT_SIZE];
    // For order 3 along Dir the squared weight has order 5 and the numerators order 4, and
    // Assemble raises the latter.
    coords[0] = MultScalars(w, w);
    for (int c = 1; c <= last; ++c) {
        const Grid x = ExtractCoord(g, c);
        // Both products have the same cells, as they come from one grid. The interior breaks along
        // Dir are marked as jumps by DeriveScalar, so they keep full multiplicity in the result.
        coords[c] = AddScalars(MultScalars(w, DeriveScalar(x, Dir)), MultScalars(dw, x), -1.0);
    }
    return FromGrid(Assemble(MV->PType, coords));
}

} // namespace vorn::mvar
