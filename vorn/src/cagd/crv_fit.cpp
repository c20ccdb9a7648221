// Least-squares and interpolating B-spline fits through a collocation matrix.
#include "cagd/crv_fit.h"

#include <cmath>

#include <Eigen/Dense>
#include <Eigen/Sparse>

#include "common/bsp_basis.h"

namespace vorn::cagd {

bool FitPoints(const double *KV, int Length, int Order, bool Periodic,
               const std::vector<double> &Params, const std::vector<double> &Targets, int Dims,
               double *const *Points)
{
    const int rows = static_cast<int>(Params.size());
    // The basis runs over the repeated points of a periodic curve; they fold
    // back onto the first ones.
    const int evalLength = Length + (Periodic ? Order - 1 : 0);
    std::vector<Eigen::Triplet<double>> entries;
    entries.reserve(static_cast<size_t>(rows) * Order);
    Eigen::MatrixXd b(rows, Dims);
    double basis[bsp::kMaxOrder];
    for (int s = 0; s < rows; ++s) {
        const int span = bsp::FindSpan(KV, evalLength, Order, Params[static_cast<size_t>(s)]);
        bsp::BasisFuncs(KV, Order, span, Params[static_cast<size_t>(s)], basis);
        for (int j = 0; j < Order; ++j)
            entries.emplace_back(s, (span - Order + 1 + j) % Length, basis[j]);
        for (int c = 0; c < Dims; ++c)
            b(s, c) = Targets[static_cast<size_t>(s) * Dims + c];
    }
    Eigen::SparseMatrix<double> a(rows, Length);
    a.setFromTriplets(entries.begin(), entries.end());
    Eigen::MatrixXd p;
    if (rows == Length) {
        // Interpolation: the square collocation matrix itself.
        Eigen::SparseLU<Eigen::SparseMatrix<double>> lu(a);
        if (lu.info() != Eigen::Success) {
            VornCagdFatalError(CAGD_ERR_CRV_FAIL_CMPT);
            return false;
        }
        p = lu.solve(b);
    }
    else {
        // Least squares by the normal equations: banded (cyclic when periodic).
        const Eigen::SparseMatrix<double> normal = a.transpose() * a;
        Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> ldlt(normal);
        if (ldlt.info() != Eigen::Success || rows < Length) {
            VornCagdFatalError(CAGD_ERR_CRV_FAIL_CMPT);
            return false;
        }
        p = ldlt.solve(a.transpose() * b);
    }
    if (!p.allFinite()) {
        VornCagdFatalError(CAGD_ERR_CRV_FAIL_CMPT);
        return false;
    }
    for (int c = 0; c < Dims; ++c)
        for (int i = 0; i < Length; ++i)
            Points[c][i] = p(i, c);
    return true;
}

std::vector<double> UniformKnots(int Spans, int Multiplicity, int Order, bool Periodic,
                                 int &Length)
{
    std::vector<double> kv;
    if (Periodic) {
        // The knots repeat with period 1 every Spans * Multiplicity knots, with
        // the domain starting at knot Order - 1.
        Length = Spans * Multiplicity;
        const int count = Length + 2 * Order - 1;
        for (int i = 0; i < count; ++i) {
            const int k = i - (Order - 1);
            const int block = k >= 0 ? k / Multiplicity : -((-k - 1) / Multiplicity) - 1;
            kv.push_back(static_cast<double>(block) / Spans);
        }
        return kv;
    }
    Length = Spans * Multiplicity + Order - Multiplicity;
    kv.assign(static_cast<size_t>(Order), 0.0);
    for (int j = 1; j < Spans; ++j)
        kv.insert(kv.end(), static_cast<size_t>(Multiplicity), static_cast<double>(j) / Spans);
    kv.insert(kv.end(), static_cast<size_t>(Order), 1.0);
    return kv;
}

} // namespace vorn::cagd
