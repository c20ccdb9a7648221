// Tangential zeros settled by Newton's method on the extended system and a
// convexity certificate (zeros_tangent.h).
#include "mvar/zeros_tangent.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Dense>

#include "mvar/zeros_patch.h"

namespace vorn::mvar::zeros {

namespace {

using Mat = Eigen::MatrixXd;
using Vec = Eigen::VectorXd;

// A patch of orders of its own: a combination of the equations or a
// derivative.
struct OwnPatch {
    // Just the first Dim entries are filled, the rest stay 0. An order is a coefficient count, so
    // the degree is one less.
    int Orders[kMaxDim] = {0};
    // Direction 0 varies fastest. The size must equal the product of the used orders, because
    // Derive and Raise recover their outer loop count from it.
    std::vector<double> Coef;
};

// Stride between neighbouring coefficients along Dir: orders {3, 4} give 1 for direction 0 and 3
// for direction 1.
int Below(const int *Orders, int Dir)
{
    int s = 1;
    for (int d = 0; d < Dir; ++d)
        s *= Orders[d];
    return s;
}

// The partial derivative along Dir (order 1 stays order 1, all zero).
OwnPatch Derive(const OwnPatch &In, int Dir)
{
    OwnPatch out = In;
    const int k = In.Orders[Dir];
    // A constant keeps one zero coefficient instead of dropping to order 0, so the result is still
    // a valid patch that can be derived again or evaluated.
    if (k == 1) {
        std::fill(out.Coef.begin(), out.Coef.end(), 0.0);
        return out;
    }
    out.Orders[Dir] = k - 1;
    const int below = Below(In.Orders, Dir);
    const int above = static_cast<int>(In.Coef.size()) / (below * k);
    out.Coef.assign(static_cast<size_t>(below * (k - 1) * above), 0.0);
    // Bezier derivative in the local parameter: the degree times the differences of neighbours.
    // Coefficients {1, 3, 7} of order 3 become {4, 8}.
    for (int a = 0; a < above; ++a)
        for (int j = 0; j + 1 < k; ++j)
            for (int b = 0; b < below; ++b)
                out.Coef[static_cast<size_t>((a * (k - 1) + j) * below + b)] =
                    (k - 1) * (In.Coef[static_cast<size_t>((a * k + j + 1) * below + b)] -
                               In.Coef[static_cast<size_t>((a * k + j) * below + b)]);
    return out;
}

// Each partial product is itself a binomial coefficient, so the division leaves no remainder: for
// 4 over 2, r goes 1, 3, 6. K = 0 gives 1.
double Binomial(int N, int K)
{
    double r = 1.0;
    for (int i = 1; i <= K; ++i)
        r = r * (N - K + i) / i;
    return r;
}

// The same polynomial with order Order along Dir (at least its own).
OwnPatch Raise(const OwnPatch &In, int Dir, int Order)
{
    const int k = In.Orders[Dir];
    if (k == Order)
        return In;
    OwnPatch out = In;
    out.Orders[Dir] = Order;
    const int below = Below(In.Orders, Dir);
    const int above = static_cast<int>(In.Coef.size()) / (below * k);
    out.Coef.assign(static_cast<size_t>(below * Order * above), 0.0);
    // Degrees before and after. Order must not be below k, or q - p turns negative and the weights
    // lose their meaning.
    const int p = k - 1, q = Order - 1;
    for (int j = 0; j <= q; ++j)
        for (int i = std::max(0, j - (q - p)); i <= std::min(p, j); ++i) {
            // Degree elevation in one go: new coefficient j is a weighted mean of the old ones.
            // From degree 1 to 2, {0, 4} becomes {0, 2, 4}, the middle one with weights 1/2 and
            // 1/2.
            const double f = Binomial(p, i) * Binomial(q - p, j - i) / Binomial(q, j);
            for (int a = 0; a < above; ++a)
                for (int b = 0; b < below; ++b)
                    out.Coef[static_cast<size_t>((a * Order + j) * below + b)] +=
                        f * In.Coef[static_cast<size_t>((a * k + i) * below + b)];
        }
    return out;
}

void Bounds(const OwnPatch &P, int Dim, double &Lo, double &Hi)
{
    patch::Bounds(P.Coef.data(), Dim, P.Orders, Lo, Hi);
}

// Interval product.
void Mul(double ALo, double AHi, double BLo, double BHi, double &Lo, double &Hi)
{
    // The extremes of a product of intervals lie at end points: [-1, 2] times [3, 4] gives -3, -4,
    // 6, 8, hence [-4, 8].
    const double p[4] = {ALo * BLo, ALo * BHi, AHi * BLo, AHi * BHi};
    Lo = *std::min_element(p, p + 4);
    Hi = *std::max_element(p, p + 4);
}

// Newton moves a starting point to a candidate zero, and Certify then tries to prove that
// candidate the only one in the box. Both rely on at least as many equations as unknowns (M >= N
// >= 1), which the caller checks. The equations are held by reference and must outlive the object.
class Tangency {
public:
    Tangency(const std::vector<EquationPatch> &Eqs, int Dim) : E(Eqs), N(Dim), M(static_cast<int>(Eqs.size()))
    {
        for (const EquationPatch &e : Eqs) {
            OwnPatch p;
            std::copy(e.Orders, e.Orders + N, p.Orders);
            p.Coef.assign(e.Coef, e.Coef + patch::Size(N, e.Orders));
            Own.push_back(p);
            // The push order fixes the index i * N + d by which Eval finds a partial.
            for (int d = 0; d < N; ++d)
                Partials.push_back(Derive(p, d));
        }
    }

    // F, J and the Hessians (H[i] n x n) at Y.
    void Eval(const double *Y, Vec &F, Mat &J, std::vector<Mat> *H) const
    {
        F.resize(M);
        J.resize(M, N);
        double grad[kMaxDim];
        for (int i = 0; i < M; ++i) {
            F(i) = patch::Eval(E[i].Coef, N, E[i].Orders, Y, grad);
            for (int d = 0; d < N; ++d)
                J(i, d) = grad[d];
            if (H == nullptr)
                continue;
            (*H)[i].resize(N, N);
            // Row d of a Hessian is the gradient of the partial along d. The buffer grad is reused
            // here, so the row of J has to be copied out before.
            for (int d = 0; d < N; ++d) {
                const OwnPatch &pd = Partials[static_cast<size_t>(i * N + d)];
                patch::Eval(pd.Coef.data(), N, pd.Orders, Y, grad);
                for (int e = 0; e < N; ++e)
                    (*H)[i](d, e) = grad[e];
            }
        }
    }

    // Gauss-Newton on y and v together. Y is overwritten step by step, also when the result is
    // false, so callers pass a copy. On success Y lies in [0, 1] and V is a unit vector that J
    // nearly annihilates.
    bool Newton(double *Y, Vec &V) const
    {
        Vec F;
        Mat J;
        std::vector<Mat> H(static_cast<size_t>(M));
        Eval(Y, F, J, nullptr);
        Eigen::JacobiSVD<Mat> svd(J, Eigen::ComputeFullV);
        // Singular values come in decreasing order, so the last column is the direction J shrinks
        // most, the best first guess for the null vector.
        V = svd.matrixV().col(N - 1);
        for (int it = 0; it < 40; ++it) {
            Eval(Y, F, J, &H);
            // Rows are F (M), J v (M) and the length of v (1); columns are y (N) and v (N). Two
            // equations in two unknowns give 5 x 4, so each step is a least squares solution.
            Mat G = Mat::Zero(2 * M + 1, 2 * N);
            Vec R(2 * M + 1);
            R.head(M) = F;
            R.segment(M, M) = J * V;
            // The factor 0.5 makes the derivative by v exactly v^T, the last row of G.
            R(2 * M) = 0.5 * (V.squaredNorm() - 1.0);
            G.topLeftCorner(M, N) = J;
            for (int i = 0; i < M; ++i)
                G.block(M + i, 0, 1, N) = (H[static_cast<size_t>(i)] * V).transpose();
            G.block(M, N, M, N) = J;
            G.block(2 * M, N, 1, N) = V.transpose();
            const Vec step = G.colPivHouseholderQr().solve(-R);
            if (!step.allFinite())
                return false;
            double size = 0.0;
            for (int d = 0; d < N; ++d) {
                Y[d] += step(d);
                // Only the movement of y decides when to stop. Running out of iterations is no
                // failure in itself: the tests after the loop judge the point reached.
                size = std::max(size, std::fabs(step(d)));
                // The zero must be in this box.
                if (Y[d] < -0.5 || Y[d] > 1.5)
                    return false;
            }
            V += step.tail(N);
            if (size < 1e-15)
                break;
        }
        // F and J still belong to the point before the last step.
        Eval(Y, F, J, nullptr);
        // The negated comparison also rejects a NaN.
        for (int i = 0; i < M; ++i)
            if (!(std::fabs(F(i)) <= E[static_cast<size_t>(i)].ZeroTol))
                return false;
        // A zero on the box's border may land a rounding error outside: up to 1e-9 is accepted and
        // pulled back onto the border.
        for (int d = 0; d < N; ++d) {
            if (Y[d] < -1e-9 || Y[d] > 1.0 + 1e-9)
                return false;
            Y[d] = std::clamp(Y[d], 0.0, 1.0);
        }
        // The rank dropped: J v vanishes but for rounding.
        V.normalize();
        return (J * V).norm() <= 1e-8 * std::max(J.norm(), 1e-300);
    }

    // Expects the point Newton settled on. False means only that nothing was proved, not that the
    // box has no zero or several. Degenerate is written only when it becomes true, so the caller
    // clears it first.
    bool Certify(const double *Y, bool &Degenerate) const
    {
        Vec F;
        Mat J;
        std::vector<Mat> H(static_cast<size_t>(M));
        Eval(Y, F, J, &H);
        Eigen::JacobiSVD<Mat> svd(J, Eigen::ComputeFullU | Eigen::ComputeFullV);
        const Mat &U = svd.matrixU(), &W = svd.matrixV();
        const Vec v = W.col(N - 1);
        // The split takes the rank to be exactly N - 1. If it is lower still, the smallest
        // eigenvalue aMin below is no longer positive and the proof is given up.
        const Mat range = U.leftCols(N - 1), null = U.rightCols(M - N + 1);
        Vec q(M);
        for (int i = 0; i < M; ++i)
            q(i) = v.dot(H[static_cast<size_t>(i)] * v);
        const Vec along = null.transpose() * q;
        // Makes the next test relative to the size of the second derivatives. If they are all
        // zero, 0 > 0 fails and the contact counts as degenerate.
        double hScale = 0.0;
        for (const Mat &h : H)
            hScale = std::max(hScale, h.cwiseAbs().maxCoeff());
        // A contact of higher order (the second-order term vanishes too).
        if (!(along.norm() > 1e-6 * hScale)) {
            Degenerate = true;
            return false;
        }
        // Normalising along itself also fixes the sign: w . q equals |along|, so w . F curves
        // upwards along v, as convexity needs.
        const Vec w = null * along.normalized();
        // The combined patches, on common orders.
        int orders[kMaxDim];
        // Coefficients can be added one by one only between patches of equal orders, so every
        // equation is raised to the largest order per direction.
        for (int d = 0; d < N; ++d) {
            orders[d] = 1;
            for (const OwnPatch &p : Own)
                orders[d] = std::max(orders[d], p.Orders[d]);
        }
        std::vector<OwnPatch> common;
        for (const OwnPatch &p : Own) {
            OwnPatch r = p;
            for (int d = 0; d < N; ++d)
                r = Raise(r, d, orders[d]);
            common.push_back(std::move(r));
        }
        auto combine = [&](const Vec &C) {
            OwnPatch out = common[0];
            std::fill(out.Coef.begin(), out.Coef.end(), 0.0);
            for (int i = 0; i < M; ++i)
                for (size_t k = 0; k < out.Coef.size(); ++k)
                    out.Coef[k] += C(i) * common[static_cast<size_t>(i)].Coef[k];
            return out;
        };
        const OwnPatch g = combine(w);
        std::vector<OwnPatch> h;
        for (int j = 0; j < N - 1; ++j)
            h.push_back(combine(range.col(j)));
        // mu from the Hessian at Y in the basis (v, Q): Psi's Hessian there is
        // [[a, b^T], [b, C + 2 mu Q^T A Q]] with A = (U^T J)^T (U^T J).
        Mat hg = Mat::Zero(N, N);
        // Hessian of w . F at Y. The squared part of Psi adds only products of gradients there,
        // since F itself is zero at Y.
        for (int i = 0; i < M; ++i)
            hg += w(i) * H[static_cast<size_t>(i)];
        const double a = v.dot(hg * v);
        if (!(a > 0.0))
            return false;
        double muBase = 0.0;
        if (N > 1) {
            const Mat Q = W.leftCols(N - 1);
            const Mat jr = range.transpose() * J;
            const Mat aq = Q.transpose() * jr.transpose() * jr * Q;
            const Vec b = Q.transpose() * hg * v;
            // Schur complement of a: with a > 0, Psi's Hessian at Y is positive definite exactly
            // when c + 2 mu aq is.
            const Mat c = Q.transpose() * hg * Q - b * b.transpose() / a;
            const double aMin = Eigen::SelfAdjointEigenSolver<Mat>(aq).eigenvalues()(0);
            const double cMin = Eigen::SelfAdjointEigenSolver<Mat>(c).eigenvalues()(0);
            if (!(aMin > 0.0))
                return false;
            // Chosen so that the smallest eigenvalue of c + 2 mu aq is at least a. With cMin = -3,
            // a = 1 and aMin = 2, mu is 1 and the bound is 4 - 3 = 1.
            muBase = (std::max(0.0, -cMin) + a) / (2.0 * aMin);
        }
        // Bounds over the box of every part of Psi's Hessian.
        double g2Lo[kMaxDim][kMaxDim], g2Hi[kMaxDim][kMaxDim];
        std::vector<OwnPatch> gd;
        for (int d = 0; d < N; ++d)
            gd.push_back(Derive(g, d));
        // Only entries with e >= d are filled; the loops below read no others.
        for (int d = 0; d < N; ++d)
            for (int e = d; e < N; ++e)
                Bounds(Derive(gd[static_cast<size_t>(d)], e), N, g2Lo[d][e], g2Hi[d][e]);
        struct HBounds {
            double Lo, Hi, DLo[kMaxDim], DHi[kMaxDim], D2Lo[kMaxDim][kMaxDim], D2Hi[kMaxDim][kMaxDim];
        };
        std::vector<HBounds> hb(h.size());
        for (size_t j = 0; j < h.size(); ++j) {
            Bounds(h[j], N, hb[j].Lo, hb[j].Hi);
            for (int d = 0; d < N; ++d) {
                const OwnPatch hd = Derive(h[j], d);
                Bounds(hd, N, hb[j].DLo[d], hb[j].DHi[d]);
                for (int e = d; e < N; ++e)
                    Bounds(Derive(hd, e), N, hb[j].D2Lo[d][e], hb[j].D2Hi[d][e]);
            }
        }
        // A larger mu strengthens the convexity across v but also widens the intervals, so several
        // are tried. The bounds above do not depend on mu and are reused.
        for (double scale : {2.0, 8.0, 0.5}) {
            const double mu = scale * muBase;
            Mat mid(N, N), rad(N, N);
            for (int d = 0; d < N; ++d)
                for (int e = d; e < N; ++e) {
                    double lo = g2Lo[d][e], hi = g2Hi[d][e];
                    for (const HBounds &b : hb) {
                        double pLo, pHi, qLo, qHi;
                        if (d == e) {
                            // A square is bounded tighter than a product of two independent
                            // intervals: [-1, 2] squared is [0, 4], where Mul would give [-2, 4].
                            const double m = std::max(std::fabs(b.DLo[d]), std::fabs(b.DHi[d]));
                            pLo = b.DLo[d] > 0.0 || b.DHi[d] < 0.0
                                      ? std::min(b.DLo[d] * b.DLo[d], b.DHi[d] * b.DHi[d])
                                      : 0.0;
                            pHi = m * m;
                        }
                        else
                            Mul(b.DLo[d], b.DHi[d], b.DLo[e], b.DHi[e], pLo, pHi);
                        Mul(b.Lo, b.Hi, b.D2Lo[d][e], b.D2Hi[d][e], qLo, qHi);
                        // Second derivative of mu h^2: 2 mu (h_d h_e + h h_de). As mu is not
                        // negative, the lower bounds stay lower bounds.
                        lo += 2.0 * mu * (pLo + qLo);
                        hi += 2.0 * mu * (pHi + qHi);
                    }
                    mid(d, e) = mid(e, d) = 0.5 * (lo + hi);
                    rad(d, e) = rad(e, d) = 0.5 * (hi - lo);
                }
            // Any Hessian in the box is mid plus a symmetric matrix with entries within rad, which
            // shifts eigenvalues by at most the largest row sum of rad. A lowest eigenvalue above
            // that sum proves all of them positive definite.
            const double lowest = Eigen::SelfAdjointEigenSolver<Mat>(mid).eigenvalues()(0);
            double spread = 0.0;
            for (int d = 0; d < N; ++d)
                spread = std::max(spread, rad.row(d).sum());
            if (lowest > spread)
                return true;
            // With one unknown there are no h patches, so mu has no effect and another scale would
            // repeat the same test.
            if (N == 1)
                break;
        }
        return false;
    }

private:
    const std::vector<EquationPatch> &E;
    const int N, M;
    std::vector<OwnPatch> Own;
    std::vector<OwnPatch> Partials; // equation i, direction d at i * N + d
};

} // namespace

bool NearlySingularAt(const std::vector<EquationPatch> &Eqs, int Dim, const double *Y)
{
    const int m = static_cast<int>(Eqs.size());
    if (Dim < 1 || m < Dim)
        return false;
    Mat J(m, Dim);
    double grad[kMaxDim];
    for (int i = 0; i < m; ++i) {
        patch::Eval(Eqs[static_cast<size_t>(i)].Coef, Dim, Eqs[static_cast<size_t>(i)].Orders, Y, grad);
        for (int d = 0; d < Dim; ++d)
            J(i, d) = grad[d];
    }
    const Vec sv = Eigen::JacobiSVD<Mat>(J).singularValues();
    // Singular values 4 and 1 pass, 4 and 2 do not. An all-zero Jacobian passes as well.
    return sv(Dim - 1) <= 0.25 * sv(0);
}

bool SettleTangentialZero(const std::vector<EquationPatch> &Eqs, int Dim, double *Y, bool &Degenerate)
{
    Degenerate = false;
    if (Dim < 1 || static_cast<int>(Eqs.size()) < Dim)
        return false;
    const Tangency t(Eqs, Dim);
    // Newton works on this copy, so Y keeps its starting values unless both steps succeed.
    double y[kMaxDim];
    std::copy(Y, Y + Dim, y);
    Vec v;
    if (!t.Newton(y, v) || !t.Certify(y, Degenerate))
        return false;
    std::copy(y, y + Dim, Y);
    return true;
}

} // namespace vorn::mvar::zeros
