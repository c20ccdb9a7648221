// The deepest point solved as the dual of "maximise t subject to
// n_i . x + t <= b_i": minimise b . y over y >= 0 with sum y_i (n_i, 1) =
// (0, 0, 0, 1). That dual has only four rows, so a revised simplex keeps a
// 4 x 4 basis, and the basis's dual prices are the primal (x, t): the apex
// of four of the constraints, whose depth t falls with every pivot until no
// constraint is violated there.
#include "kernel_centre_3d.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Dense>

namespace vorn::kernel
{

namespace
{

constexpr int kMaxPivots = 20000;
// Pivots in a row that do not lower the objective before Bland's rule (which
// cannot cycle) replaces the steepest choice.
constexpr int kStallLimit = 50;

} // namespace

bool DeepestPoint(const std::vector<HalfSpace> &Spaces, const Vec3 &Lo, const Vec3 &Hi,
                  Vec3 &Point, double &Depth)
{
    // The first four constraints bound the search by a tetrahedron around
    // the box (x_k <= Hi_k and the corner plane below Lo): their columns
    // with equal dual weights form the starting basis.
    std::vector<HalfSpace> all;
    all.reserve(Spaces.size() + 7);
    const double r3 = std::sqrt(3.0);
    for (int k = 0; k < 3; ++k) {
        HalfSpace h{{0.0, 0.0, 0.0}, Hi[k]};
        h.Normal[k] = 1.0;
        all.push_back(h);
    }
    all.push_back({{-1.0 / r3, -1.0 / r3, -1.0 / r3}, -(Lo[0] + Lo[1] + Lo[2]) / r3});
    for (int k = 0; k < 3; ++k) {
        HalfSpace h{{0.0, 0.0, 0.0}, -Lo[k]};
        h.Normal[k] = -1.0;
        all.push_back(h);
    }
    all.insert(all.end(), Spaces.begin(), Spaces.end());
    const int m = static_cast<int>(all.size());

    double scale = 1.0;
    for (const HalfSpace &h : all)
        scale = std::max(scale, std::fabs(h.Offset));
    const double tol = 1e-12 * scale;

    auto column = [&](int i) {
        const HalfSpace &h = all[static_cast<size_t>(i)];
        return Eigen::Vector4d(h.Normal[0], h.Normal[1], h.Normal[2], 1.0);
    };
    const Eigen::Vector4d rhs(0.0, 0.0, 0.0, 1.0);
    int basis[4] = {0, 1, 2, 3};
    Eigen::Vector4d prices = Eigen::Vector4d::Zero();
    double lastDepth = HUGE_VAL;
    int stalled = 0;
    for (int pivot = 0; pivot < kMaxPivots; ++pivot) {
        Eigen::Matrix4d b;
        Eigen::Vector4d costs;
        for (int k = 0; k < 4; ++k) {
            b.col(k) = column(basis[k]);
            costs[k] = all[static_cast<size_t>(basis[k])].Offset;
        }
        const Eigen::FullPivLU<Eigen::Matrix4d> lu(b);
        if (!lu.isInvertible())
            return false;
        const Eigen::Vector4d weights = lu.solve(rhs);
        prices = b.transpose().fullPivLu().solve(costs);
        // The reduced cost of a constraint is its slack at (x, t) = prices.
        const bool bland = stalled >= kStallLimit;
        int entering = -1;
        double most = -tol;
        for (int i = 0; i < m; ++i) {
            const double slack = all[static_cast<size_t>(i)].Offset - column(i).dot(prices);
            if (slack < most) {
                entering = i;
                most = slack;
                if (bland)
                    break;
            }
        }
        if (entering < 0) {
            Point = {prices[0], prices[1], prices[2]};
            Depth = prices[3];
            return true;
        }
        const Eigen::Vector4d step = lu.solve(column(entering));
        int leaving = -1;
        double ratio = HUGE_VAL;
        for (int k = 0; k < 4; ++k)
            if (step[k] > 1e-12) {
                const double r = std::max(weights[k], 0.0) / step[k];
                if (leaving < 0 || r < ratio || (r == ratio && basis[k] < basis[leaving])) {
                    ratio = r;
                    leaving = k;
                }
            }
        if (leaving < 0)
            return false; // an unbounded dual: cannot happen inside the box
        basis[leaving] = entering;
        stalled = prices[3] < lastDepth - tol ? 0 : stalled + 1;
        lastDepth = std::min(lastDepth, prices[3]);
    }
    return false;
}

} // namespace vorn::kernel
