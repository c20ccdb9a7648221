// Systems of the zero solver (zeros.h): building them from multivariates,
// evaluating them anywhere in the domain, and Newton polishing.
#include <algorithm>
#include <cmath>

#include <Eigen/Dense>

#include "mvar/srf_bezier_pair.h"
#include "mvar/zeros.h"
#include "mvar/zeros_patch.h"

namespace vorn::mvar::zeros {

namespace {

// Coefficients of an equation this close (relative to its largest) differ
// by rounding only: along such a direction the equation is constant.
constexpr double kConstantDirTol = 1e-15;

// The scalar numerator of a multivariate as a grid over its own breaks.
bool NumeratorGrid(const MvarMVStruct *MV, const std::vector<double> *Extra, Grid &Out)
{
    if (!CheckMV(MV))
        return false;
    if (CAGD_NUM_OF_PT_COORD(MV->PType) != 1) {
        VornMvarFatalError(CAGD_ERR_SCALAR_EXPECTED);
        return false;
    }
    Grid g;
    if (!ToGrid(MV, Extra, g))
        return false;
    // The weight of a rational multivariate is dropped: the quotient vanishes where its numerator
    // does, and with positive weights it also has the same sign, which the inequalities need.
    Out = CAGD_IS_RATIONAL_PT(MV->PType) ? ExtractCoord(g, 1) : std::move(g);
    return true;
}

// Dividing by a positive number changes neither zeros nor signs: -4, 2, 1 becomes -1, 0.5, 0.25.
// It gives the fixed tolerances of the solver a similar meaning for each equation. A grid of zeros
// is left alone.
void Normalize(Grid &G)
{
    double m = 0.0;
    for (double v : G.Data)
        m = std::max(m, std::fabs(v));
    if (m > 0.0 && std::isfinite(m))
        for (double &v : G.Data)
            v /= m;
}

} // namespace

int System::NumEqualities() const
{
    return static_cast<int>(std::count(Kinds.begin(), Kinds.end(), Kind::Equal));
}

// Keeps the rule the other functions build on: all equations of a system have the same dimension
// and breaks, so one cell index addresses the same box in each. The checks come before any change,
// so a rejected grid leaves S as it was.
bool AddGrid(System &S, Grid G, Kind K)
{
    if (G.PType != CAGD_PT_E1_TYPE) {
        VornMvarFatalError(CAGD_ERR_SCALAR_EXPECTED);
        return false;
    }
    if (!S.Eqs.empty()) {
        if (G.Dim != S.Dim) {
            VornMvarFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
            return false;
        }
        std::vector<double> all[kMaxDim];
        bool finer = false, coarser = false;
        for (int d = 0; d < S.Dim; ++d) {
            const std::vector<double> &mine = S.Eqs[0].Breaks[d], &theirs = G.Breaks[d];
            // The ends must agree to 1e-12 of the length of the domain, which is 1e-9 for a domain
            // from 0 to 1000.
            if (std::fabs(mine.front() - theirs.front()) > 1e-12 * (mine.back() - mine.front()) ||
                std::fabs(mine.back() - theirs.back()) > 1e-12 * (mine.back() - mine.front())) {
                VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
                return false;
            }
            all[d] = UnionBreaks(mine, theirs);
            // A union longer than one list means that the other list adds breaks. With 0, 1 in the
            // system and 0, 0.5, 1 in G, only the equations already present have to be cut.
            finer = finer || all[d].size() != mine.size();
            coarser = coarser || all[d].size() != theirs.size();
        }
        if (coarser)
            G = CutAtBreaks(G, all);
        if (finer)
            for (Grid &eq : S.Eqs)
                eq = CutAtBreaks(eq, all);
    }
    else
        S.Dim = G.Dim;
    // An equation that does not depend on a parameter (a coordinate of a
    // surface that varies along one of its directions only) keeps order 1
    // there: every patch operation on it is then that much smaller.
    G = DropConstantDirs(std::move(G), kConstantDirTol);
    if (S.Settings.NormalizeConstraints)
        Normalize(G);
    // Eqs and Kinds run in parallel and must grow together.
    S.Eqs.push_back(std::move(G));
    S.Kinds.push_back(K);
    return true;
}

bool AddMV(System &S, const MvarMVStruct *MV, Kind K)
{
    Grid g;
    return NumeratorGrid(MV, nullptr, g) && AddGrid(S, std::move(g), K);
}

// Without Constraints every multivariate is an equality. If one of them fails, those added before
// it stay in S, so the caller should not go on with that system.
bool FromMVs(System &S, MvarMVStruct *const *MVs, const MvarConstraintType *Constraints, int n)
{
    if (MVs == nullptr || n < 1) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return false;
    }
    for (int i = 0; i < n; ++i) {
        Kind k = Kind::Equal;
        if (Constraints != nullptr) {
            switch (Constraints[i]) {
            case MVAR_CNSTRNT_ZERO:
                break;
            case MVAR_CNSTRNT_POSITIVE:
                k = Kind::Positive;
                break;
            case MVAR_CNSTRNT_NEGATIVE:
                k = Kind::Negative;
                break;
            default:
                VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
                return false;
            }
        }
        if (!AddMV(S, MVs[i], k))
            return false;
    }
    // Extending waits until the last equation is in, because AddGrid compares the ends of the
    // domains. It covers whatever S holds, so a second call on the same system would extend the
    // earlier equations again.
    if (S.Settings.DomainExtension > 0.0)
        for (Grid &g : S.Eqs)
            g = ExtendDomain(g, S.Settings.DomainExtension);
    return true;
}

// Makes a system of its own from one cell, with copied coefficients. The breaks keep their values,
// so a point found in the cell is a point of S without any conversion. SrfPair is not carried
// over.
System CellSystem(const System &S, int Cell)
{
    System out;
    out.Dim = S.Dim;
    out.SubdivTol = S.SubdivTol;
    out.NumericTol = S.NumericTol;
    out.Settings = S.Settings;
    out.ReportBounds = S.ReportBounds;
    out.Kinds = S.Kinds;
    const Grid &g0 = S.Eqs[0];
    int rest = Cell, index[kMaxDim];
    for (int d = 0; d < S.Dim; ++d) {
        // With four cells in direction 0, cell 6 has the index 2 there and 1 in the next
        // direction.
        index[d] = rest % g0.Cells(d);
        rest /= g0.Cells(d);
    }
    for (const Grid &g : S.Eqs) {
        Grid c;
        c.Dim = g.Dim;
        c.PType = g.PType;
        c.Bezier = false;
        std::copy(g.Orders, g.Orders + g.Dim, c.Orders);
        for (int d = 0; d < g.Dim; ++d) {
            c.Breaks[d] = {g.Breaks[d][index[d]], g.Breaks[d][index[d] + 1]};
            c.Discont[d] = {0, 0};
        }
        c.Data.assign(g.Coef(Cell, 0), g.Coef(Cell, 0) + static_cast<size_t>(g.PatchPoints()) * g.Size());
        out.Eqs.push_back(std::move(c));
    }
    return out;
}

// Lists the cells that may hold a solution. A cell drops out when all coefficients of one equality
// lie on the same side of zero, since a Bezier patch stays within the range of its coefficients. A
// listed cell may still have no solution, and inequalities are not looked at.
std::vector<int> LiveCells(const System &S)
{
    const int cells = S.Eqs[0].NumCells();
    std::vector<int> live;
    for (int c = 0; c < cells; ++c) {
        bool ok = true;
        for (size_t i = 0; i < S.Eqs.size() && ok; ++i) {
            if (S.Kinds[i] != Kind::Equal)
                continue;
            const Grid &g = S.Eqs[i];
            const double *p = g.Coef(c, 0);
            const auto [lo, hi] = std::minmax_element(p, p + g.PatchPoints());
            ok = *lo <= 1e-13 && *hi >= -1e-13;
        }
        if (ok)
            live.push_back(c);
    }
    return live;
}

void Eval(const System &S, const double *X, double *F, double *J)
{
    // The shortcut is taken only while the pair still matches the system; otherwise the patches
    // are evaluated.
    if (S.SrfPair != nullptr && PairDescribes(*S.SrfPair, S)) {
        PairEval(*S.SrfPair, X, F, J);
        return;
    }
    const Grid &g0 = S.Eqs[0];
    double local[kMaxDim], h[kMaxDim];
    int cell = 0, stride = 1;
    for (int d = 0; d < S.Dim; ++d) {
        const int c = LocateCell(g0.Breaks[d], X[d], local[d]);
        h[d] = g0.Breaks[d][c + 1] - g0.Breaks[d][c];
        cell += c * stride;
        stride *= g0.Cells(d);
    }
    for (size_t i = 0; i < S.Eqs.size(); ++i) {
        const Grid &g = S.Eqs[i];
        double *grad = J != nullptr ? J + i * S.Dim : nullptr;
        F[i] = patch::Eval(g.Coef(cell, 0), S.Dim, g.Orders, local, grad);
        if (grad != nullptr)
            for (int d = 0; d < S.Dim; ++d)
                grad[d] /= h[d];
    }
}

// The largest absolute value among the equalities; inequalities do not count, and without
// equalities the result is 0.
double Residual(const System &S, const double *X)
{
    // Up to 64 equations are evaluated without allocating memory.
    double f[64];
    std::vector<double> big;
    double *fp = f;
    if (S.Eqs.size() > 64) {
        big.resize(S.Eqs.size());
        fp = big.data();
    }
    Eval(S, X, fp, nullptr);
    double r = 0.0;
    for (size_t i = 0; i < S.Eqs.size(); ++i)
        if (S.Kinds[i] == Kind::Equal)
            r = std::max(r, std::fabs(fp[i]));
    return r;
}

bool InequalitiesHold(const System &S, const double *X)
{
    std::vector<double> f(S.Eqs.size());
    Eval(S, X, f.data(), nullptr);
    // With a NumericTol of 1e-6, a Positive equation still holds at -5e-7, so points on its border
    // are not lost to rounding.
    const double tol = std::fabs(S.NumericTol) + 1e-12;
    for (size_t i = 0; i < S.Eqs.size(); ++i) {
        if (S.Kinds[i] == Kind::Positive && f[i] < -tol)
            return false;
        if (S.Kinds[i] == Kind::Negative && f[i] > tol)
            return false;
    }
    return true;
}

namespace {

// Polish with matrices of at most MaxRows x MaxCols (Eigen::Dynamic: any).
template <int MaxRows, int MaxCols> double PolishWith(const System &S, Point &X, int MaxIters)
{
    using JMat = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, MaxRows, MaxCols>;
    using SqMat = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, MaxCols, MaxCols>;
    using MVec = Eigen::Matrix<double, Eigen::Dynamic, 1, 0, MaxRows, 1>;
    using NVec = Eigen::Matrix<double, Eigen::Dynamic, 1, 0, MaxCols, 1>;
    const int n = S.Dim, all = static_cast<int>(S.Eqs.size());
    const int m = S.NumEqualities();
    // f holds the inequalities too, so MaxRows has to cover all equations, not just the m
    // equalities.
    MVec f(all);
    JMat J(m, n), savedJ(m, n);
    MVec F(m), savedF(m);
    auto evalEq = [&](const double *P) {
        // Row i of the gradients at jac(i, 0 .. n - 1): Eval writes them row
        // after row, so fill a row-major copy first.
        double grads[MaxRows == Eigen::Dynamic ? 1 : MaxRows * MaxCols];
        std::vector<double> big;
        double *g = grads;
        if (MaxRows == Eigen::Dynamic) {
            big.resize(static_cast<size_t>(all) * n);
            g = big.data();
        }
        Eval(S, P, f.data(), g);
        // r advances only for equalities, which packs their rows together at the top of F and J.
        for (int i = 0, r = 0; i < all; ++i) {
            if (S.Kinds[i] != Kind::Equal)
                continue;
            F(r) = f(i);
            for (int d = 0; d < n; ++d)
                J(r, d) = g[static_cast<size_t>(i) * n + d];
            ++r;
        }
    };
    double next[kMaxDim];
    evalEq(X.data());
    double norm = F.norm();
    // Zero stands for plain Newton. The first step that fails to help sets a damping, which later
    // successes shrink but do not reset.
    double lambda = 0.0;
    for (int it = 0; it < MaxIters && norm > 0.0; ++it) {
        NVec dx;
        const SqMat jtj = J.transpose() * J;
        if (lambda == 0.0 && m == n) {
            Eigen::FullPivLU<SqMat> lu(J);
            if (lu.isInvertible())
                dx = -lu.solve(F);
        }
        // dx is still empty if the system is not square, J is singular, or damping is on. Then a
        // damped least-squares step is taken instead.
        if (dx.size() == 0 || !dx.allFinite()) {
            SqMat a = jtj;
            const double scale = std::max(jtj.diagonal().maxCoeff(), 1e-300);
            // The damping is relative to the largest diagonal entry, and its floor of 1e-14
            // matters when there are fewer equations than unknowns, where J^T J alone is singular.
            a.diagonal().array() += std::max(lambda, 1e-14) * scale;
            dx = a.ldlt().solve(-J.transpose() * F);
        }
        if (!dx.allFinite())
            break;
        for (int d = 0; d < n; ++d)
            next[d] = std::clamp(X[d] + dx(d), S.Lo(d), S.Hi(d));
        // evalEq overwrites J and F, so they are saved to be put back if the step is rejected.
        savedJ = J;
        savedF = F;
        evalEq(next);
        const double nextNorm = F.norm();
        double step = 0.0;
        for (int d = 0; d < n; ++d)
            step = std::max(step, std::fabs(next[d] - X[d]) / (S.Hi(d) - S.Lo(d)));
        // Only a step that lowers the norm is accepted, so X never ends up with a larger norm than
        // it came with.
        if (nextNorm < norm) {
            std::copy(next, next + n, X.begin());
            norm = nextNorm;
            lambda *= 0.3;
            if (step < 1e-16)
                break;
        }
        else {
            // At the limit of rounding no step helps: damping cannot either.
            if (lambda == 0.0 && step < 1e-15)
                break;
            J = savedJ;
            F = savedF;
            // Repeated failures raise the damping from 1e-6 tenfold each time, which shortens the
            // step and turns it towards steepest descent.
            lambda = lambda == 0.0 ? 1e-6 : lambda * 10.0;
            if (lambda > 1e8)
                break;
        }
    }
    // The loop compares Euclidean norms, while callers get the largest single residual, so it is
    // computed afresh at the final X.
    return Residual(S, X.data());
}

// Systems of at most this many equations and unknowns polish on the stack.
constexpr int kSmallSystem = 4;

} // namespace

// Improves X in place and returns its residual. Without equalities there is nothing to solve, and
// X stays as it is.
double Polish(const System &S, Point &X, int MaxIters)
{
    if (S.NumEqualities() == 0)
        return 0.0;
    // The number of all equations is tested, not just of the equalities, because the fixed buffers
    // hold the inequalities too.
    if (S.Eqs.size() <= static_cast<size_t>(kSmallSystem) && S.Dim <= kSmallSystem)
        return PolishWith<kSmallSystem, kSmallSystem>(S, X, MaxIters);
    return PolishWith<Eigen::Dynamic, Eigen::Dynamic>(S, X, MaxIters);
}

} // namespace vorn::mvar::zeros
