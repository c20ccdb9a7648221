// Turning points of the curve solver (see zeros_turning.h): interval bounds
// of det [J; A] over parts of each cell clear the cells without one, the
// determinant is built as a Bezier equation only for the cells left, and
// crossings of the curves are found directly instead of by subdivision.
#include "mvar/zeros_turning.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <Eigen/Dense>

#include "mvar/srf_bezier_pair.h"
#include "mvar/zeros_interval.h"
#include "mvar/zeros_patch.h"
#include "mvar/zeros_turning_det.h"

namespace vorn::mvar::zeros {

namespace {

// Boxes of the turning-point search below this largest side (relative to
// the cell) that no test settles are searched for a crossing of the curves.
constexpr double kBranchBoxSize = 1.0 / 8.0;
// Boxes lying within this distance (relative to the cell, along every
// direction) of a verified crossing are left out with it.
constexpr double kBranchReach = 1.0 / 16.0;
// A cell is probed for turning points by interval bounds over its parts down
// to this side (relative to the cell), at most kProbeBudget parts.
constexpr double kProbeSize = 0.25;
constexpr int kProbeBudget = 48;
// Two surfaces kept apart are probed far more cheaply, crossings settled
// from the probe's boxes without the determinant: down to this side
// (relative to the cell), at most this many boxes per cell.
constexpr double kPairProbeSize = 1.0 / 256.0;
constexpr int kPairProbeBudget = 4096;
// A probe box is clipped by the hulls when a direction keeps at most this
// much of its width; the clip widens by kClipMargin (local) against rounding.
constexpr double kUsefulProbeClip = 0.85;
constexpr double kClipMargin = 1e-10;

// Square interval matrices of the determinant bounds, on the stack. The
// expansion has n! terms: larger systems are not probed.
constexpr int kMaxProbeDim = 6;
using IntervalMatrix = Interval[kMaxProbeDim][kMaxProbeDim];

// Interval enclosure of the determinant of rows Row.. of M restricted to the
// columns in Mask (expansion along row Row).
Interval IntervalMinor(const IntervalMatrix &M, int n, int Row, unsigned Mask)
{
    Interval sum;
    int pos = 0;
    for (int j = 0; j < n; ++j) {
        if (!(Mask & (1u << j)))
            continue;
        Interval term = M[Row][j];
        if (Row + 1 < n)
            term = term * IntervalMinor(M, n, Row + 1, Mask & ~(1u << j));
        if (pos++ % 2 == 1)
            term = -term;
        sum = sum + term;
    }
    return sum;
}

Interval IntervalDet(const IntervalMatrix &M, int n)
{
    return IntervalMinor(M, n, 0, (1u << n) - 1);
}

// The equalities of a one-cell system as patches over a box: the working
// form of the interval test for turning points.
struct ProbeBox {
    double Lo[kMaxDim], Hi[kMaxDim];
    // Every equality's patch, one after another (not zeroed when made: the
    // splits write every coefficient).
    std::unique_ptr<double[]> Coef;
};

struct ProbeLayout {
    int Dim = 0;
    std::vector<const int *> Orders; // per equality
    std::vector<int> Offsets, Sizes;
    std::vector<double> ZeroTol;     // coefficients within it may be zero
};

// True when det [J; a] keeps one sign over the box, J bounded by the Bezier
// coefficients of the partial derivatives: the box holds no turning point.
// Tried as it is and with the rows of J combined by (Jc Jc^T)^-1, Jc the
// Jacobian at the centre (the determinant only changes by a positive
// factor): near a regular stretch of the curve the combined rows are nearly
// constant, so their bounds are far tighter.
bool NoTurningPoint(const ProbeLayout &L, const ProbeBox &B, const double *A)
{
    const int n = L.Dim, rows = static_cast<int>(L.Orders.size());
    if (rows != n - 1 || n > kMaxProbeDim)
        return false;
    using Small =
        Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, kMaxProbeDim, kMaxProbeDim>;
    IntervalMatrix m;
    Small jc(rows, n);
    double y[kMaxDim], grad[kMaxDim];
    for (int d = 0; d < n; ++d)
        y[d] = 0.5;
    for (int r = 0; r < rows; ++r) {
        const double *patch = B.Coef.get() + L.Offsets[r];
        for (int d = 0; d < n; ++d) {
            const double h = B.Hi[d] - B.Lo[d];
            patch::DerivBounds(patch, n, L.Orders[r], d, m[r][d].Lo, m[r][d].Hi);
            m[r][d].Lo /= h;
            m[r][d].Hi /= h;
        }
    }
    for (int d = 0; d < n; ++d)
        m[n - 1][d] = {A[d], A[d]};
    const Interval plain = IntervalDet(m, n);
    if (plain.Lo > 0.0 || plain.Hi < 0.0)
        return true;
    // The Jacobian at the centre only for the combined rows.
    for (int r = 0; r < rows; ++r) {
        patch::Eval(B.Coef.get() + L.Offsets[r], n, L.Orders[r], y, grad);
        for (int d = 0; d < n; ++d)
            jc(r, d) = grad[d] / (B.Hi[d] - B.Lo[d]);
    }
    const Small gram = jc * jc.transpose();
    Eigen::FullPivLU<Small> lu(gram);
    if (!lu.isInvertible())
        return false;
    const Small pre = lu.inverse();
    if (!pre.allFinite())
        return false;
    IntervalMatrix c;
    for (int d = 0; d < n; ++d)
        c[n - 1][d] = m[n - 1][d];
    for (int r = 0; r < rows; ++r)
        for (int d = 0; d < n; ++d) {
            double mid = 0.0, rad = 0.0;
            for (int k = 0; k < rows; ++k) {
                mid += pre(r, k) * 0.5 * (m[k][d].Lo + m[k][d].Hi);
                rad += std::fabs(pre(r, k)) * 0.5 * (m[k][d].Hi - m[k][d].Lo);
            }
            // Rounding of the product: widen by a relative hair.
            rad += 1e-12 * (std::fabs(mid) + rad);
            c[r][d] = {mid - rad, mid + rad};
        }
    const Interval combined = IntervalDet(c, n);
    return combined.Lo > 0.0 || combined.Hi < 0.0;
}

// An equality keeps one sign beyond its zero tolerance: no curve passes.
bool NoCurve(const ProbeLayout &L, const ProbeBox &B)
{
    for (size_t r = 0; r < L.Orders.size(); ++r) {
        double lo, hi;
        patch::Bounds(B.Coef.get() + L.Offsets[r], L.Dim, L.Orders[r], lo, hi);
        if (lo > L.ZeroTol[r] || hi < -L.ZeroTol[r])
            return true;
    }
    return false;
}

// Clips the box to where the convex hull of every equality's control points
// meets zero along each direction (every point of the curves in the box stays
// in it). Empty when a hull misses zero; true when a direction shrank enough
// to be worth testing the box again before cutting it.
bool ClipProbeBox(const ProbeLayout &L, ProbeBox &B, std::vector<double> &Scratch, bool &Empty)
{
    const int n = L.Dim;
    bool clipped = false;
    Empty = false;
    for (int d = 0; d < n; ++d) {
        double a = 0.0, b = 1.0;
        for (size_t r = 0; r < L.Orders.size(); ++r) {
            double ea, eb;
            if (!patch::HullInterval(B.Coef.get() + L.Offsets[r], n, L.Orders[r], d, L.ZeroTol[r],
                                     ea, eb)) {
                Empty = true;
                return false;
            }
            a = std::max(a, ea);
            b = std::min(b, eb);
        }
        if (!patch::SafeClipWindow(a, b, kClipMargin, 1e-9)) {
            Empty = true;
            return false;
        }
        if (b - a > kUsefulProbeClip)
            continue;
        for (size_t r = 0; r < L.Orders.size(); ++r) {
            double *patch = B.Coef.get() + L.Offsets[r];
            patch::Region(patch, n, L.Orders[r], d, a, b, Scratch.data());
            std::copy(Scratch.data(), Scratch.data() + L.Sizes[r], patch);
        }
        const double lo = B.Lo[d], w = B.Hi[d] - B.Lo[d];
        B.Lo[d] = lo + a * w;
        B.Hi[d] = lo + b * w;
        clipped = true;
    }
    return clipped;
}

// Adds the box [Lo, Hi] of cell Cell to the branch point X (a new one unless
// it is one already found).
void AddBranchBox(const System &S, int Cell, const Point &X, const double *Lo, const double *Hi,
                  std::vector<BranchPoint> &Branches)
{
    BranchPoint *same = nullptr;
    for (BranchPoint &b : Branches) {
        double dist = 0.0;
        for (int d = 0; d < S.Dim; ++d)
            dist = std::max(dist, std::fabs(b.X[d] - X[d]) / (S.Hi(d) - S.Lo(d)));
        if (b.Cell == Cell && dist <= 1e-7)
            same = &b;
    }
    if (same == nullptr) {
        Branches.push_back({X, Cell, {}, {}});
        same = &Branches.back();
    }
    same->Lo.emplace_back(Lo, Lo + S.Dim);
    same->Hi.emplace_back(Hi, Hi + S.Dim);
}

// True when every part of the one-cell system Cell, cut down to kProbeSize
// of it, is shown free of turning points (no curve passes or the interval
// test holds) within kProbeBudget boxes: its determinant need not be built.
bool CellFree(const System &Cell, const double *A, const std::vector<double> &Scale)
{
    const int n = Cell.Dim;
    ProbeLayout layout;
    layout.Dim = n;
    ProbeBox first;
    int total = 0;
    for (size_t i = 0; i < Cell.Eqs.size(); ++i) {
        if (Cell.Kinds[i] != Kind::Equal)
            continue;
        const Grid &g = Cell.Eqs[i];
        layout.Orders.push_back(g.Orders);
        layout.Offsets.push_back(total);
        layout.Sizes.push_back(g.PatchPoints());
        layout.ZeroTol.push_back(std::max(1e-13, std::max(Cell.NumericTol, 0.0)) * Scale[i]);
        total += g.PatchPoints();
    }
    first.Coef = std::make_unique_for_overwrite<double[]>(total);
    for (size_t r = 0, i = 0; i < Cell.Eqs.size(); ++i)
        if (Cell.Kinds[i] == Kind::Equal) {
            const Grid &g = Cell.Eqs[i];
            std::copy(g.Coef(0, 0), g.Coef(0, 0) + g.PatchPoints(),
                      first.Coef.get() + layout.Offsets[r++]);
        }
    for (int d = 0; d < n; ++d) {
        first.Lo[d] = Cell.Lo(d);
        first.Hi[d] = Cell.Hi(d);
    }
    int largest = 0;
    for (int size : layout.Sizes)
        largest = std::max(largest, size);
    std::vector<double> scratch(static_cast<size_t>(largest));
    std::vector<ProbeBox> stack;
    stack.push_back(std::move(first));
    int visited = 0;
    while (!stack.empty()) {
        if (++visited > kProbeBudget)
            return false;
        ProbeBox box = std::move(stack.back());
        stack.pop_back();
        if (NoCurve(layout, box) || NoTurningPoint(layout, box, A))
            continue;
        bool empty = false;
        if (ClipProbeBox(layout, box, scratch, empty)) {
            stack.push_back(std::move(box));
            continue;
        }
        if (empty)
            continue;
        int dir = 0;
        double widest = 0.0;
        for (int d = 0; d < n; ++d) {
            const double w = (box.Hi[d] - box.Lo[d]) / (Cell.Hi(d) - Cell.Lo(d));
            if (w > widest) {
                widest = w;
                dir = d;
            }
        }
        if (widest <= kProbeSize)
            return false;
        // The box keeps its right half (split in place), Left gets the other.
        ProbeBox left;
        left.Coef = std::make_unique_for_overwrite<double[]>(total);
        std::copy(box.Lo, box.Lo + n, left.Lo);
        std::copy(box.Hi, box.Hi + n, left.Hi);
        for (size_t r = 0; r < layout.Orders.size(); ++r) {
            double *patch = box.Coef.get() + layout.Offsets[r];
            patch::Split(patch, n, layout.Orders[r], dir, 0.5, left.Coef.get() + layout.Offsets[r],
                         patch);
        }
        left.Hi[dir] = box.Lo[dir] = 0.5 * (box.Lo[dir] + box.Hi[dir]);
        stack.push_back(std::move(box));
        stack.push_back(std::move(left));
    }
    return true;
}

// True when the box [Lo, Hi] of cell Cell lies within reach of a verified
// crossing (one of that cell unless AnyCell); the box is added to it then.
bool NearCrossing(const System &S, int Cell, const double *Lo, const double *Hi, bool AnyCell,
                  std::vector<BranchPoint> &Branches)
{
    const Grid &g0 = S.Eqs[0];
    double width[kMaxDim];
    for (int d = 0, rest = Cell; d < S.Dim; ++d) {
        const int index = rest % g0.Cells(d);
        rest /= g0.Cells(d);
        width[d] = g0.Breaks[d][index + 1] - g0.Breaks[d][index];
    }
    for (const BranchPoint &b : Branches) {
        bool near = AnyCell || b.Cell == Cell;
        for (int d = 0; d < S.Dim && near; ++d) {
            const double reach = kBranchReach * width[d];
            near = Lo[d] >= b.X[d] - reach && Hi[d] <= b.X[d] + reach;
        }
        if (near) {
            const Point x = b.X; // Branches may grow
            AddBranchBox(S, Cell, x, Lo, Hi, Branches);
            return true;
        }
    }
    return false;
}

// A point in the box [Lo, Hi] where the curves of S cross or touch: F = 0
// and J^T w = 0 for a unit w, by Gauss-Newton from the box's centre in the
// parameters normalised to S's domain (the second derivatives by central
// differences of the gradients).
// False when Newton does not settle on such a point there (with InBox
// false, anywhere near the box).
bool FindBranchPoint(const System &S, const double *Lo, const double *Hi, Point &X, bool InBox = true)
{
    const int n = S.Dim;
    std::vector<int> eqs;
    for (size_t i = 0; i < S.Kinds.size(); ++i)
        if (S.Kinds[i] == Kind::Equal)
            eqs.push_back(static_cast<int>(i));
    const int m = static_cast<int>(eqs.size());
    if (m != n - 1)
        return false;
    double lo[kMaxDim], ext[kMaxDim], boxLo[kMaxDim], boxHi[kMaxDim];
    for (int d = 0; d < n; ++d) {
        lo[d] = S.Lo(d);
        ext[d] = S.Hi(d) - S.Lo(d);
        boxLo[d] = (Lo[d] - lo[d]) / ext[d];
        boxHi[d] = (Hi[d] - lo[d]) / ext[d];
    }
    std::vector<double> f(S.Eqs.size()), grads(S.Eqs.size() * n), x(n);
    // Equations and their gradients in normalised parameters at Y.
    auto eval = [&](const Eigen::VectorXd &Y, Eigen::VectorXd &F, Eigen::MatrixXd &J) {
        for (int d = 0; d < n; ++d)
            x[d] = lo[d] + Y(d) * ext[d];
        Eval(S, x.data(), f.data(), grads.data());
        F.resize(m);
        J.resize(m, n);
        for (int r = 0; r < m; ++r) {
            F(r) = f[eqs[r]];
            for (int d = 0; d < n; ++d)
                J(r, d) = grads[static_cast<size_t>(eqs[r]) * n + d] * ext[d];
        }
    };
    Eigen::VectorXd y(n), w;
    for (int d = 0; d < n; ++d)
        y(d) = 0.5 * (boxLo[d] + boxHi[d]);
    Eigen::VectorXd F, Fp, Fm;
    Eigen::MatrixXd J, Jp, Jm;
    constexpr double kDiff = 1e-6;
    bool settled = false;
    for (int it = 0; it < 30 && !settled; ++it) {
        eval(y, F, J);
        if (it == 0) {
            Eigen::JacobiSVD<Eigen::MatrixXd> svd(J, Eigen::ComputeFullU);
            w = svd.matrixU().col(m - 1);
        }
        // Rows: F (m), J^T w (n), w.w - 1; columns: y (n), w (m).
        Eigen::MatrixXd a = Eigen::MatrixXd::Zero(m + n + 1, n + m);
        Eigen::VectorXd r(m + n + 1);
        r.head(m) = F;
        r.segment(m, n) = J.transpose() * w;
        r(m + n) = w.squaredNorm() - 1.0;
        a.topLeftCorner(m, n) = J;
        for (int d = 0; d < n; ++d) {
            Eigen::VectorXd yp = y, ym = y;
            yp(d) += kDiff;
            ym(d) -= kDiff;
            eval(yp, Fp, Jp);
            eval(ym, Fm, Jm);
            // Column d of the derivative of J^T w.
            a.block(m, d, n, 1) = (Jp - Jm).transpose() * w / (2.0 * kDiff);
        }
        a.block(m, n, n, m) = J.transpose();
        a.block(m + n, n, 1, m) = 2.0 * w.transpose();
        Eigen::VectorXd step = a.colPivHouseholderQr().solve(-r);
        if (!step.allFinite())
            return false;
        // Newton leaving the box by far is not converging to a point of it.
        for (int d = 0; d < n; ++d) {
            const double margin = boxHi[d] - boxLo[d];
            if (!(y(d) + step(d) >= boxLo[d] - margin && y(d) + step(d) <= boxHi[d] + margin))
                return false;
        }
        y += step.head(n);
        w += step.tail(m);
        settled = step.lpNorm<Eigen::Infinity>() < 1e-13;
    }
    eval(y, F, J);
    const double scale = std::max(J.lpNorm<Eigen::Infinity>(), 1e-300);
    const double tol = std::max(S.NumericTol, 1e-10);
    if (!(F.lpNorm<Eigen::Infinity>() <= tol) ||
        !((J.transpose() * w).lpNorm<Eigen::Infinity>() <= 1e-7 * scale) ||
        !(std::fabs(w.norm() - 1.0) <= 1e-6))
        return false;
    for (int d = 0; d < n && InBox; ++d)
        if (y(d) < boxLo[d] - 1e-9 || y(d) > boxHi[d] + 1e-9)
            return false;
    X.assign(n, 0.0);
    for (int d = 0; d < n; ++d)
        X[d] = lo[d] + y(d) * ext[d];
    return true;
}

// Drops points closer than Tol (relative to the domain of S) to an earlier one.
void MergeClose(const System &S, std::vector<Point> &Pts, double Tol)
{
    std::vector<Point> kept;
    for (Point &p : Pts) {
        bool dup = false;
        for (const Point &q : kept) {
            double dist = 0.0;
            for (int d = 0; d < S.Dim; ++d)
                dist = std::max(dist, std::fabs(p[d] - q[d]) / (S.Hi(d) - S.Lo(d)));
            if (dist <= Tol) {
                dup = true;
                break;
            }
        }
        if (!dup)
            kept.push_back(std::move(p));
    }
    Pts = std::move(kept);
}

// The turning points of the one-cell system Box by the point solver; with
// Settle set, boxes it cannot settle below kBranchBoxSize go to Settle first.
std::vector<Point> SolveBox(const System &Box, const double *A, BoxHook Settle, bool &Complete)
{
    System crit = Box;
    Grid g = TurningDeterminant(crit, A);
    if (crit.Settings.NormalizeConstraints) {
        double m = 0.0;
        for (double v : g.Data)
            m = std::max(m, std::fabs(v));
        if (m > 0.0)
            for (double &v : g.Data)
                v /= m;
    }
    crit.Eqs.push_back(std::move(g));
    crit.Kinds.push_back(Kind::Equal);
    crit.SettleBox = std::move(Settle);
    crit.SettleBelow = kBranchBoxSize;
    Complete = true;
    return SolvePoints(crit, &Complete);
}

} // namespace

TurningSearch FindTurningPoints(const System &S, const double *A, bool FindBranches)
{
    TurningSearch out;
    std::vector<double> scale;
    for (const Grid &g : S.Eqs) {
        double m = 0.0;
        for (double v : g.Data)
            m = std::max(m, std::fabs(v));
        scale.push_back(m);
    }
    std::vector<int> cells = LiveCells(S);
    const bool apart = S.SrfPair != nullptr && PairDescribes(*S.SrfPair, S);
    if (apart) {
        std::vector<double> zeroTol;
        for (double m : scale)
            zeroTol.push_back(std::max(1e-13, std::max(S.NumericTol, 0.0)) * m);
        CellBoxHook settle, near;
        // Crossings verified so far, wherever Newton found them: a box
        // holding one takes it without Newton, a box next to one is left to
        // the search (Newton from it would find the same one).
        std::vector<Point> crossings;
        const auto within = [&](const Point &X, const double *Lo, const double *Hi, double Grow) {
            for (int d = 0; d < S.Dim; ++d) {
                const double slack = 1e-9 * (S.Hi(d) - S.Lo(d)) + Grow * (Hi[d] - Lo[d]);
                if (X[d] < Lo[d] - slack || X[d] > Hi[d] + slack)
                    return false;
            }
            return true;
        };
        if (FindBranches) {
            settle = [&](int Cell, const double *Lo, const double *Hi) {
                if (NearCrossing(S, Cell, Lo, Hi, false, out.Branches))
                    return true;
                for (size_t k = 0; k < crossings.size(); ++k)
                    if (within(crossings[k], Lo, Hi, 0.0)) {
                        const Point x = crossings[k];
                        AddBranchBox(S, Cell, x, Lo, Hi, out.Branches);
                        return true;
                    }
                for (const Point &x : crossings)
                    if (within(x, Lo, Hi, 1.0))
                        return false;
                Point x;
                if (!FindBranchPoint(S, Lo, Hi, x, false))
                    return false;
                crossings.push_back(x);
                if (!within(x, Lo, Hi, 0.0))
                    return false;
                AddBranchBox(S, Cell, x, Lo, Hi, out.Branches);
                return true;
            };
            near = [&](int Cell, const double *Lo, const double *Hi) {
                return NearCrossing(S, Cell, Lo, Hi, true, out.Branches);
            };
        }
        cells = PairUnsettledCells(*S.SrfPair, S, cells, A, zeroTol.data(), settle, near, crossings,
                                   kBranchReach, kBranchBoxSize, kPairProbeSize, kPairProbeBudget);
        // Cells left are solved as a whole, their crossings found there again.
        std::erase_if(out.Branches, [&](const BranchPoint &b) {
            return std::binary_search(cells.begin(), cells.end(), b.Cell);
        });
    }
    for (int cell : cells) {
        const System box = CellSystem(S, cell);
        if (!apart && CellFree(box, A, scale))
            continue;
        BoxHook settle;
        if (FindBranches)
            settle = [&](const double *Lo, const double *Hi) {
                // Boxes within reach of a crossing already verified go with it.
                if (NearCrossing(S, cell, Lo, Hi, false, out.Branches))
                    return true;
                Point x;
                if (!FindBranchPoint(S, Lo, Hi, x))
                    return false;
                AddBranchBox(S, cell, x, Lo, Hi, out.Branches);
                return true;
            };
        bool complete = true;
        for (Point &p : SolveBox(box, A, std::move(settle), complete))
            out.Turning.push_back(std::move(p));
        out.Complete = out.Complete && complete;
    }
    // A turning point on the face between two cells is found in both.
    MergeClose(S, out.Turning, std::max(S.SubdivTol, 1e-9));
    return out;
}

std::vector<Point> TurningPointsNear(const System &S, const BranchPoint &B, const double *A,
                                     bool &Complete)
{
    Complete = true;
    std::vector<Point> out;
    const System cell = CellSystem(S, B.Cell);
    for (size_t k = 0; k < B.Lo.size(); ++k) {
        const Point &lo = B.Lo[k], &hi = B.Hi[k];
        System box = cell;
        double shrink = 0.0;
        for (Grid &g : box.Eqs) {
            std::vector<double> part(g.Data.size());
            for (int d = 0; d < S.Dim; ++d) {
                const double from = g.Breaks[d][0], w = g.Breaks[d][1] - from;
                patch::Region(g.Data.data(), g.Dim, g.Orders, d, (lo[d] - from) / w,
                              (hi[d] - from) / w, part.data());
                g.Data.swap(part);
                shrink = std::max(shrink, (hi[d] - lo[d]) / w);
                g.Breaks[d] = {lo[d], hi[d]};
            }
        }
        // The same subdivision tolerance in the parameters as the cell's search.
        box.SubdivTol = std::min(0.25, S.SubdivTol / std::max(shrink, 1e-300));
        bool complete = true;
        for (Point &p : SolveBox(box, A, nullptr, complete))
            out.push_back(std::move(p));
        Complete = Complete && complete;
    }
    return out;
}

} // namespace vorn::mvar::zeros
