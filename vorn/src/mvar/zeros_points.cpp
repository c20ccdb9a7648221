// The point solver: subdivision of the Bezier patches of every equation over
// boxes of the domain, with
//  - exclusion of boxes where an equation's coefficients keep one sign,
//  - domain reduction by the convex hull of the control points (the box is
//    clipped to where the hull of every equation meets zero),
//  - the Krawczyk test of the preconditioned Jacobian: in local parameters
//    y of the box X = [0, 1]^n, with c its centre and Y the inverse (or
//    pseudo-inverse) of the Jacobian at c,
//        K = c - Y f(c) + (I - Y J(X)) (X - c),
//    where J(X) bounds the Jacobian by the Bezier coefficients of the
//    partial derivatives. Every zero in X lies in K: an empty X n K excludes
//    the box, a smaller one reduces it; when K lies inside X and
//    ||I - Y J(X)|| < 1 the box holds exactly one zero, which Newton's method
//    from c reaches at full precision,
//  - boxes below the subdivision tolerance kept as candidates; touching
//    candidates form clusters (a tangential or otherwise singular zero), and
//    each cluster gives at most one solution after damped Newton.
// Solutions closer than the subdivision tolerance are merged.
#include <algorithm>
#include <cmath>
#include <numeric>

#include <Eigen/Dense>

#include "mvar/zeros.h"
#include "mvar/zeros_patch.h"
#include "mvar/zeros_tangent.h"

namespace vorn::mvar::zeros {

namespace {

constexpr int kMaxDepth = 200;
// Clipping must keep at least this much of a direction to be worth a new box.
constexpr double kUsefulClip = 0.8;
// Safety margin (local parameters) around clipped intervals and Krawczyk boxes
// against rounding.
constexpr double kMargin = 1e-10;
// Coefficients within this fraction of an equation's largest one count as
// zero when excluding boxes: rounding must not lose a zero on a box's edge.
constexpr double kZeroTol = 1e-13;
// Boxes are cut a little off their middle: zeros at simple parameters (a
// half, a quarter) are common, and a zero on a cut lies on the edge of every
// box around it, where no box can prove it single, so it would be
// subdivided down to the tolerance.
constexpr double kSplitAt = 0.4897;
// Below this size (relative to the domain) a box the hulls clipped is tested
// for a single zero right away.
constexpr double kProveBelow = 0.05;
// Systems of at most this many equations work on matrices of fixed room.
constexpr int kSmallSystem = 4;
// Below this size (relative to the domain) a box that no test settles is
// tried for a single tangential zero, again each time it has shrunk to a
// quarter of the size it was last tried at.
constexpr double kTangentBelow = 0.125;
constexpr double kTangentRetry = 0.25;
// Attempts that settle nothing (a near miss, a set of zeros that is not
// isolated) are given up after this many, plus a few per tangency found.
constexpr int kTangentFailures = 32;
constexpr int kTangentFailuresPerFound = 4;

struct Node {
    double Lo[kMaxDim], Hi[kMaxDim];
    std::vector<double> Coef; // every equation's patch, one after another
    int Depth = 0;
    double TangentTried = HUGE_VAL; // size of the box (or its parent) last tried for a tangency
};

struct Candidate {
    double Lo[kMaxDim], Hi[kMaxDim];
};

enum class TestResult { None, Excluded, Unique, Reduced };

class PointSolver {
public:
    explicit PointSolver(const System &S) : Sys(S), Dim(S.Dim)
    {
        int offset = 0;
        for (const Grid &g : S.Eqs) {
            Offsets.push_back(offset);
            Sizes.push_back(g.PatchPoints());
            offset += g.PatchPoints();
        }
        TotalSize = offset;
        for (size_t i = 0; i < S.Kinds.size(); ++i)
            if (S.Kinds[i] == Kind::Equal)
                EqualIdx.push_back(static_cast<int>(i));
        for (int d = 0; d < Dim; ++d)
            Extent[d] = S.Hi(d) - S.Lo(d);
        for (const Grid &g : S.Eqs) {
            double m = 0.0;
            for (double v : g.Data)
                m = std::max(m, std::fabs(v));
            // Values within the numeric tolerance count as zero: a near miss
            // within it is a contact (found once, as a cluster).
            ZeroTol.push_back(std::max(kZeroTol, std::max(S.NumericTol, 0.0)) * m);
        }
    }

    std::vector<Point> Run(bool &Complete);

private:
    const System &Sys;
    const int Dim;
    std::vector<int> Offsets, Sizes, EqualIdx;
    // Per equation: coefficients this close to zero may be zero but for rounding.
    std::vector<double> ZeroTol;
    int TotalSize = 0;
    double Extent[kMaxDim];
    std::vector<Point> Solutions;
    std::vector<Candidate> Candidates;
    bool BoundHit = false;
    int TangentFailed = 0, TangentFound = 0;
    // The other buffer of a box being clipped (swapped with its patches).
    mutable std::vector<double> RestrictScratch;

    const int *Orders(int Eq) const { return Sys.Eqs[Eq].Orders; }
    double *Patch(Node &N, int Eq) const { return N.Coef.data() + Offsets[Eq]; }
    const double *Patch(const Node &N, int Eq) const { return N.Coef.data() + Offsets[Eq]; }

    template <class PatchOf> bool ExcludedBy(PatchOf Of) const;
    bool Excluded(const Node &N) const;
    bool Flat(const Node &N) const;
    void AddCandidate(const Node &N);
    bool ClipBox(Node &N, bool &Empty) const;
    void Restrict(Node &N, int Dir, double A, double B) const;
    TestResult Krawczyk(Node &N, Point &Root) const;
    template <int MaxRows, int MaxCols> TestResult KrawczykWith(Node &N, Point &Root) const;
    // The Krawczyk test: true when it settles the box (no zero in it, or its
    // single zero added to the solutions); Reduced when it clipped the box.
    bool Prove(Node &N, bool &Reduced);
    // A single tangential zero (zeros_tangent.h): true when the box holds
    // exactly one zero, which was added to the solutions.
    bool SettleTangent(Node &N);
    void Split(Node &N, std::vector<Node> &Stack) const;
    Point ToGlobal(const Node &N, const double *Y) const;
    // Largest side of a box relative to the domain.
    double Widest(const Node &N) const
    {
        double widest = 0.0;
        for (int d = 0; d < Dim; ++d)
            widest = std::max(widest, (N.Hi[d] - N.Lo[d]) / Extent[d]);
        return widest;
    }
    void AddSolution(Point P, bool Polished = true);
    void ResolveCandidates();
};

template <class PatchOf> bool PointSolver::ExcludedBy(PatchOf Of) const
{
    for (size_t i = 0; i < Sys.Eqs.size(); ++i) {
        double lo, hi;
        patch::Bounds(Of(static_cast<int>(i)), Dim, Orders(static_cast<int>(i)), lo, hi);
        lo -= ZeroTol[i];
        hi += ZeroTol[i];
        switch (Sys.Kinds[i]) {
        case Kind::Equal:
            if (lo > 0.0 || hi < 0.0)
                return true;
            break;
        case Kind::Positive:
            if (hi < 0.0)
                return true;
            break;
        case Kind::Negative:
            if (lo > 0.0)
                return true;
            break;
        }
    }
    return false;
}

bool PointSolver::Excluded(const Node &N) const
{
    return ExcludedBy([&](int Eq) { return Patch(N, Eq); });
}

void PointSolver::Restrict(Node &N, int Dir, double A, double B) const
{
    std::vector<double> &out = RestrictScratch;
    out.resize(N.Coef.size());
    for (size_t i = 0; i < Sys.Eqs.size(); ++i) {
        const int e = static_cast<int>(i);
        patch::Region(Patch(N, e), Dim, Orders(e), Dir, A, B, out.data() + Offsets[e]);
    }
    N.Coef.swap(out);
    const double w = N.Hi[Dir] - N.Lo[Dir];
    const double lo = N.Lo[Dir];
    N.Lo[Dir] = lo + A * w;
    N.Hi[Dir] = lo + B * w;
}

// Every equation vanishes on the whole box to within its zero tolerance: the
// box holds one cluster of zeros (a multiple zero, blurred by rounding).
// Splitting it would only multiply candidates until a bound is reached.
// Boxes with inequalities are left to the split: they may hold in part only.
bool PointSolver::Flat(const Node &N) const
{
    if (EqualIdx.size() != Sys.Eqs.size())
        return false;
    // The hull lies in the band when every coefficient does; most boxes
    // leave it at their first coefficient.
    for (size_t i = 0; i < Sys.Eqs.size(); ++i) {
        const double *coef = Patch(N, static_cast<int>(i));
        for (int k = 0; k < Sizes[i]; ++k)
            if (std::fabs(coef[k]) > ZeroTol[i])
                return false;
    }
    return true;
}

void PointSolver::AddCandidate(const Node &N)
{
    Candidate c;
    std::copy(N.Lo, N.Lo + Dim, c.Lo);
    std::copy(N.Hi, N.Hi + Dim, c.Hi);
    Candidates.push_back(c);
}

// Domain reduction by the convex hulls. Returns true when the box was
// clipped enough to be worth examining again; Empty when no zero can be in it.
bool PointSolver::ClipBox(Node &N, bool &Empty) const
{
    Empty = false;
    bool clipped = false;
    for (int d = 0; d < Dim; ++d) {
        double a = 0.0, b = 1.0;
        for (size_t i = 0; i < Sys.Eqs.size(); ++i) {
            const int e = static_cast<int>(i);
            double ea, eb;
            const bool meets =
                Sys.Kinds[i] == Kind::Equal
                    ? patch::HullInterval(Patch(N, e), Dim, Orders(e), d, ZeroTol[i], ea, eb)
                    : patch::HullIntervalSign(Patch(N, e), Dim, Orders(e), d,
                                              Sys.Kinds[i] == Kind::Positive ? 1 : -1, ZeroTol[i], ea, eb);
            if (!meets) {
                Empty = true;
                return false;
            }
            a = std::max(a, ea);
            b = std::min(b, eb);
        }
        if (!patch::SafeClipWindow(a, b, kMargin, 1e-12)) {
            Empty = true;
            return false;
        }
        if (b - a < kUsefulClip) {
            Restrict(N, d, a, b);
            clipped = true;
        }
    }
    return clipped;
}

TestResult PointSolver::Krawczyk(Node &N, Point &Root) const
{
    const int m = static_cast<int>(EqualIdx.size()), n = Dim;
    if (m < n)
        return TestResult::None;
    // Small systems (curves against curves, surfaces against surfaces) keep
    // their matrices on the stack.
    if (m <= kSmallSystem)
        return KrawczykWith<kSmallSystem, kSmallSystem>(N, Root);
    return KrawczykWith<Eigen::Dynamic, Eigen::Dynamic>(N, Root);
}

template <int MaxRows, int MaxCols> TestResult PointSolver::KrawczykWith(Node &N, Point &Root) const
{
    using JMat = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, MaxRows, MaxCols>;
    using YMat = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, MaxCols, MaxRows>;
    using SqMat = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, MaxCols, MaxCols>;
    using MVec = Eigen::Matrix<double, Eigen::Dynamic, 1, 0, MaxRows, 1>;
    using NVec = Eigen::Matrix<double, Eigen::Dynamic, 1, 0, MaxCols, 1>;
    const int m = static_cast<int>(EqualIdx.size()), n = Dim;
    double y[kMaxDim], grad[kMaxDim];
    for (int d = 0; d < n; ++d)
        y[d] = 0.5;
    JMat Jc(m, n), Jlo(m, n), Jhi(m, n);
    MVec fc(m);
    for (int r = 0; r < m; ++r) {
        const int e = EqualIdx[r];
        fc(r) = patch::Eval(Patch(N, e), n, Orders(e), y, grad);
        for (int d = 0; d < n; ++d) {
            Jc(r, d) = grad[d];
            patch::DerivBounds(Patch(N, e), n, Orders(e), d, Jlo(r, d), Jhi(r, d));
        }
    }
    YMat Y;
    if (m == n) {
        Eigen::FullPivLU<SqMat> lu(Jc);
        if (!lu.isInvertible())
            return TestResult::None;
        Y = lu.inverse();
    }
    else {
        SqMat jtj = Jc.transpose() * Jc;
        Eigen::FullPivLU<SqMat> lu(jtj);
        if (!lu.isInvertible())
            return TestResult::None;
        Y = lu.inverse() * Jc.transpose();
    }
    if (!Y.allFinite())
        return TestResult::None;
    const JMat mid = 0.5 * (Jlo + Jhi), rad = 0.5 * (Jhi - Jlo);
    const SqMat center = SqMat::Identity(n, n) - Y * mid;
    const SqMat spread = Y.cwiseAbs() * rad;
    const NVec step = Y * fc;
    // Exclusion and reduction hold for f within its zero tolerance too.
    MVec tol(m);
    for (int r = 0; r < m; ++r)
        tol(r) = ZeroTol[EqualIdx[r]];
    const NVec slack = Y.cwiseAbs() * tol;
    double norm = 0.0;
    double kLo[kMaxDim], kHi[kMaxDim];
    bool inside = true;
    for (int i = 0; i < n; ++i) {
        double row = 0.0;
        for (int j = 0; j < n; ++j)
            row += std::fabs(center(i, j)) + spread(i, j);
        norm = std::max(norm, row);
        const double c = 0.5 - step(i), r = 0.5 * row;
        kLo[i] = c - r - kMargin - slack(i);
        kHi[i] = c + r + kMargin + slack(i);
        if (kHi[i] < 0.0 || kLo[i] > 1.0)
            return TestResult::Excluded;
        inside = inside && c - r - kMargin > 0.0 && c + r + kMargin < 1.0;
    }
    if (!std::isfinite(norm))
        return TestResult::None;
    if (inside && norm < 1.0) {
        // Exactly one zero of Y f in the box: Newton from the centre.
        Point local(y, y + n);
        for (int it = 0; it < 60; ++it) {
            JMat J(m, n);
            MVec f(m);
            for (int r = 0; r < m; ++r) {
                const int e = EqualIdx[r];
                f(r) = patch::Eval(Patch(N, e), n, Orders(e), local.data(), grad);
                for (int d = 0; d < n; ++d)
                    J(r, d) = grad[d];
            }
            const NVec dy = m == n ? NVec(J.fullPivLu().solve(f)) : NVec(J.colPivHouseholderQr().solve(f));
            if (!dy.allFinite())
                break;
            double size = 0.0;
            for (int d = 0; d < n; ++d) {
                local[d] = std::clamp(local[d] - dy(d), -0.01, 1.01);
                size = std::max(size, std::fabs(dy(d)));
            }
            // The polish on the exact equations (AddSolution) gives the last
            // digits: a box of the clipped size cannot resolve them.
            if (size < 1e-12)
                break;
        }
        Root = ToGlobal(N, local.data());
        return TestResult::Unique;
    }
    // Every zero lies in K: clip the box to K when that helps.
    bool reduced = false;
    for (int d = 0; d < n; ++d) {
        const double a = std::max(0.0, kLo[d]), b = std::min(1.0, kHi[d]);
        if (b - a < kUsefulClip && b > a) {
            Restrict(N, d, a, b);
            reduced = true;
        }
    }
    return reduced ? TestResult::Reduced : TestResult::None;
}

bool PointSolver::Prove(Node &N, bool &Reduced)
{
    Point root;
    const TestResult r = Krawczyk(N, root);
    Reduced = r == TestResult::Reduced;
    if (r == TestResult::Unique)
        AddSolution(std::move(root));
    return r == TestResult::Excluded || r == TestResult::Unique;
}

bool PointSolver::SettleTangent(Node &N)
{
    std::vector<EquationPatch> eqs;
    for (int e : EqualIdx)
        eqs.push_back({Patch(N, e), Orders(e), ZeroTol[static_cast<size_t>(e)]});
    double y[kMaxDim];
    for (int d = 0; d < Dim; ++d)
        y[d] = 0.5;
    if (!NearlySingularAt(eqs, Dim, y))
        return false;
    bool degenerate = false;
    if (!SettleTangentialZero(eqs, Dim, y, degenerate)) {
        // A zero that is not isolated: no box near it will do better.
        TangentFailed = degenerate ? kTangentFailures + kTangentFailuresPerFound * TangentFound : TangentFailed + 1;
        return false;
    }
    ++TangentFound;
    // The zero is given to full precision already: Newton on the singular
    // system would only blur it.
    AddSolution(ToGlobal(N, y), false);
    return true;
}

void PointSolver::Split(Node &N, std::vector<Node> &Stack) const
{
    int dir = 0;
    double widest = -1.0;
    for (int d = 0; d < Dim; ++d) {
        const double w = (N.Hi[d] - N.Lo[d]) / Extent[d];
        if (w > widest) {
            widest = w;
            dir = d;
        }
    }
    Node left, right;
    left.Coef.resize(N.Coef.size());
    right.Coef.resize(N.Coef.size());
    for (size_t i = 0; i < Sys.Eqs.size(); ++i) {
        const int e = static_cast<int>(i);
        patch::Split(Patch(N, e), Dim, Orders(e), dir, kSplitAt, left.Coef.data() + Offsets[e],
                     right.Coef.data() + Offsets[e]);
    }
    std::copy(N.Lo, N.Lo + Dim, left.Lo);
    std::copy(N.Hi, N.Hi + Dim, left.Hi);
    std::copy(N.Lo, N.Lo + Dim, right.Lo);
    std::copy(N.Hi, N.Hi + Dim, right.Hi);
    const double mid = N.Lo[dir] + kSplitAt * (N.Hi[dir] - N.Lo[dir]);
    left.Hi[dir] = right.Lo[dir] = mid;
    left.Depth = right.Depth = N.Depth + 1;
    left.TangentTried = right.TangentTried = N.TangentTried;
    Stack.push_back(std::move(right));
    Stack.push_back(std::move(left));
}

Point PointSolver::ToGlobal(const Node &N, const double *Y) const
{
    Point p(Dim);
    for (int d = 0; d < Dim; ++d)
        p[d] = N.Lo[d] + Y[d] * (N.Hi[d] - N.Lo[d]);
    return p;
}

void PointSolver::AddSolution(Point P, bool Polished)
{
    const double res = Polished ? Polish(Sys, P) : Residual(Sys, P.data());
    if (Sys.NumericTol > 0.0 && !(res <= Sys.NumericTol))
        return;
    if (!InequalitiesHold(Sys, P.data()))
        return;
    Solutions.push_back(std::move(P));
}

void PointSolver::ResolveCandidates()
{
    const int count = static_cast<int>(Candidates.size());
    if (count == 0 || Sys.Settings.SubdivTolAction == 2)
        return;
    // Touching candidate boxes form one cluster (union-find over a sweep along
    // the first direction).
    std::vector<int> parent(count);
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](int i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return Candidates[a].Lo[0] < Candidates[b].Lo[0]; });
    for (int a = 0; a < count; ++a) {
        const Candidate &ca = Candidates[order[a]];
        for (int b = a + 1; b < count; ++b) {
            const Candidate &cb = Candidates[order[b]];
            if (cb.Lo[0] > ca.Hi[0] + 1e-12 * Extent[0])
                break;
            bool touch = true;
            for (int d = 1; d < Dim && touch; ++d)
                touch = cb.Lo[d] <= ca.Hi[d] + 1e-12 * Extent[d] && ca.Lo[d] <= cb.Hi[d] + 1e-12 * Extent[d];
            if (touch)
                parent[find(order[a])] = find(order[b]);
        }
    }
    std::vector<std::vector<int>> clusters(count);
    for (int i = 0; i < count; ++i)
        clusters[find(i)].push_back(i);
    for (const std::vector<int> &cluster : clusters) {
        if (cluster.empty())
            continue;
        // Start from the candidate centre of least residual.
        Point best;
        double bestRes = HUGE_VAL;
        for (int i : cluster) {
            Point c(Dim);
            for (int d = 0; d < Dim; ++d)
                c[d] = 0.5 * (Candidates[i].Lo[d] + Candidates[i].Hi[d]);
            const double r = Residual(Sys, c.data());
            if (r < bestRes) {
                bestRes = r;
                best = c;
            }
        }
        // A singular zero converges slowly (linearly): allow more steps.
        const double res = Polish(Sys, best, 200);
        const bool keep = Sys.Settings.SubdivTolAction == 1 || Sys.NumericTol <= 0.0 ||
                          res <= Sys.NumericTol;
        if (keep && InequalitiesHold(Sys, best.data()))
            Solutions.push_back(best);
    }
}

std::vector<Point> PointSolver::Run(bool &Complete)
{
    const ZeroSettings &set = Sys.Settings;
    // One node per cell of the common breaks.
    const Grid &g0 = Sys.Eqs[0];
    const int cells = g0.NumCells();
    std::vector<Node> stack;
    for (int cell = cells - 1; cell >= 0; --cell) {
        // Most cells of long curves or large surfaces hold no zero: test
        // them before copying their patches.
        if (ExcludedBy([&](int Eq) { return Sys.Eqs[Eq].Coef(cell, 0); }))
            continue;
        Node n;
        int rest = cell;
        for (int d = 0; d < Dim; ++d) {
            const int c = rest % g0.Cells(d);
            rest /= g0.Cells(d);
            n.Lo[d] = g0.Breaks[d][c];
            n.Hi[d] = g0.Breaks[d][c + 1];
        }
        n.Coef.resize(TotalSize);
        for (size_t i = 0; i < Sys.Eqs.size(); ++i)
            std::copy(Sys.Eqs[i].Coef(cell, 0), Sys.Eqs[i].Coef(cell, 0) + Sizes[i],
                      n.Coef.data() + Offsets[i]);
        stack.push_back(std::move(n));
    }
    int examined = 0;
    while (!stack.empty()) {
        if (++examined > set.MaxSubdivisions ||
            static_cast<int>(Solutions.size() + Candidates.size()) > set.MaxSolutions) {
            BoundHit = true;
            break;
        }
        Node node = std::move(stack.back());
        stack.pop_back();
        if (Excluded(node))
            continue;
        const double widest = Widest(node);
        if (widest <= Sys.SubdivTol || node.Depth >= kMaxDepth) {
            if (node.Depth >= kMaxDepth && widest > Sys.SubdivTol)
                BoundHit = true;
            Candidate c;
            std::copy(node.Lo, node.Lo + Dim, c.Lo);
            std::copy(node.Hi, node.Hi + Dim, c.Hi);
            Candidates.push_back(c);
            continue;
        }
        if (Flat(node)) {
            AddCandidate(node);
            continue;
        }
        // Clipping by the hulls first (cheap); the Krawczyk test where the
        // hulls no longer shrink the box.
        if (set.DomainReduction) {
            bool empty = false;
            if (ClipBox(node, empty)) {
                ++node.Depth;
                // A box the hulls have shrunk to a small part of the domain
                // mostly holds one simple zero: prove that at once instead of
                // clipping it down to the tolerance.
                bool reduced = false;
                if (set.SingleSolutionTest && Widest(node) <= kProveBelow && Prove(node, reduced))
                    continue;
                stack.push_back(std::move(node));
                continue;
            }
            if (empty)
                continue;
        }
        if (set.SingleSolutionTest) {
            bool reduced = false;
            if (Prove(node, reduced))
                continue;
            if (reduced) {
                ++node.Depth;
                stack.push_back(std::move(node));
                continue;
            }
        }
        if (set.SingleSolutionTest && static_cast<int>(EqualIdx.size()) >= Dim) {
            const double size = Widest(node);
            if (size <= kTangentBelow && size <= kTangentRetry * node.TangentTried &&
                TangentFailed < kTangentFailures + kTangentFailuresPerFound * TangentFound) {
                node.TangentTried = size;
                if (SettleTangent(node))
                    continue;
            }
        }
        if (Sys.SettleBox && Widest(node) <= Sys.SettleBelow && Sys.SettleBox(node.Lo, node.Hi))
            continue;
        Split(node, stack);
    }
    ResolveCandidates();
    // Solutions closer than the subdivision tolerance are one.
    std::vector<Point> merged;
    for (Point &p : Solutions) {
        bool dup = false;
        for (const Point &q : merged) {
            double dist = 0.0;
            for (int d = 0; d < Dim; ++d)
                dist = std::max(dist, std::fabs(p[d] - q[d]) / Extent[d]);
            if (dist <= std::max(Sys.SubdivTol, 1e-9)) {
                dup = true;
                break;
            }
        }
        if (!dup)
            merged.push_back(std::move(p));
    }
    std::sort(merged.begin(), merged.end());
    if (BoundHit && Sys.ReportBounds)
        VornWarningMsg("MvarMVsZeros: a bound of the solver was reached (subdivisions, depth or "
                       "solutions); the solutions may be incomplete");
    Complete = !BoundHit;
    return merged;
}

} // namespace

std::vector<Point> SolvePoints(const System &S, bool *Complete)
{
    bool complete = true;
    std::vector<Point> out;
    if (S.Eqs.empty() || S.NumEqualities() < S.Dim) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        complete = false;
    }
    else {
        PointSolver solver(S);
        out = solver.Run(complete);
    }
    if (Complete != nullptr)
        *Complete = complete;
    return out;
}

} // namespace vorn::mvar::zeros
