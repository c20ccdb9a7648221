// Multi-resolution decomposition of curves: least-squares projections onto
// the spaces of ever fewer knots (every other interior knot dropped), the
// coarsest approximation first and then the details each finer level adds,
// which sum back to the curve exactly. And the B-wavelet: the function of a
// knot space orthogonal to the space without one of its knots.
#include "symb.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include <Eigen/Dense>

#include "common/gauss_legendre.h"
#include "common/spline_fit.h"
#include "symb/basis_value.h"
#include "symb/symb_records.h"
#include "common/exception_guard.h"

using namespace vorn::symb;

namespace
{

// The Gram matrix of two bases over the knots' common span (Gauss on every
// knot interval; exact for orders summing to 21 at most).
Eigen::MatrixXd Gram(const std::vector<double> &KA, int LA, const std::vector<double> &KB, int LB, int Order)
{
    std::vector<double> cuts(KA.begin(), KA.end());
    cuts.insert(cuts.end(), KB.begin(), KB.end());
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    Eigen::MatrixXd g = Eigen::MatrixXd::Zero(LA, LB);
    const vorn::GaussRule &rule = vorn::GaussRule10();
    for (size_t c = 0; c + 1 < cuts.size(); ++c) {
        const double a = cuts[c], b = cuts[c + 1], mid = 0.5 * (a + b), half = 0.5 * (b - a);
        for (int q = 0; q < vorn::kGaussPoints; ++q) {
            const double t = mid + half * rule.Nodes[static_cast<size_t>(q)], w = half * rule.Weights[static_cast<size_t>(q)];
            for (int i = 0; i < LA; ++i) {
                const double bi = BasisValue(KA.data(), Order, i, t);
                if (bi == 0.0)
                    continue;
                for (int j = 0; j < LB; ++j)
                    g(i, j) += w * bi * BasisValue(KB.data(), Order, j, t);
            }
        }
    }
    return g;
}

// The interior knot values of an open knot vector, every other one kept.
std::vector<double> Coarser(const std::vector<double> &KV, int Order)
{
    const int len = static_cast<int>(KV.size()) - Order;
    std::vector<double> out(KV.begin(), KV.begin() + Order);
    std::vector<double> distinct;
    for (int i = Order; i < len; ++i)
        if (distinct.empty() || KV[static_cast<size_t>(i)] != distinct.back())
            distinct.push_back(KV[static_cast<size_t>(i)]);
    for (size_t d = 1; d < distinct.size(); d += 2)
        for (int i = Order; i < len; ++i)
            if (KV[static_cast<size_t>(i)] == distinct[d])
                out.push_back(distinct[d]);
    out.insert(out.end(), KV.end() - Order, KV.end());
    return out;
}

// The projection of Crv (open, its points P) onto the space of KV: the
// control points of the L2 projection (Gram systems) or of the discrete
// least-squares fit at the Greville abscissae of the fine space.
bool Project(const CagdCrvStruct *Crv, const std::vector<double> &KV, bool L2,
             std::vector<std::vector<double>> &Out)
{
    const int order = Crv->Order, len = static_cast<int>(KV.size()) - order;
    const int size = CAGD_PT_SIZE(Crv->PType), first = IsRational(Crv->PType) ? 0 : 1;
    const std::vector<double> fine(Crv->KnotVector, Crv->KnotVector + Crv->Length + order);
    Out.assign(static_cast<size_t>(size), std::vector<double>(static_cast<size_t>(len)));
    if (L2) {
        const Eigen::MatrixXd gc = Gram(KV, len, KV, len, order), gx = Gram(KV, len, fine, Crv->Length, order);
        const Eigen::LDLT<Eigen::MatrixXd> ldlt(gc);
        for (int c = 0; c < size; ++c) {
            Eigen::VectorXd p(Crv->Length);
            for (int i = 0; i < Crv->Length; ++i)
                p[i] = Crv->Points[first + c][i];
            const Eigen::VectorXd x = ldlt.solve(gx * p);
            for (int i = 0; i < len; ++i)
                Out[static_cast<size_t>(c)][static_cast<size_t>(i)] = x[i];
        }
        return true;
    }
    std::vector<double> params;
    std::vector<std::vector<double>> cols(static_cast<size_t>(size));
    double buf[CAGD_MAX_PT_SIZE];
    const int samples = std::max(2 * Crv->Length, 2 * len);
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    for (int s = 0; s <= samples; ++s) {
        const double t = t0 + (t1 - t0) * s / samples;
        CagdCrvEvalToData(Crv, t, buf);
        params.push_back(t);
        for (int c = 0; c < size; ++c)
            cols[static_cast<size_t>(c)].push_back(buf[c]);
    }
    return vorn::fit::FitColumns(KV.data(), len, order, params, cols, true, Out);
}

CagdCrvStruct *CurveOf(const CagdCrvStruct *Shape, const std::vector<double> &KV,
                       const std::vector<std::vector<double>> &Pts)
{
    const int order = Shape->Order, len = static_cast<int>(KV.size()) - order;
    CagdCrvStruct *crv = BspCrvNew(len, order, Shape->PType);
    if (crv == nullptr)
        return nullptr;
    std::copy(KV.begin(), KV.end(), crv->KnotVector);
    const int first = IsRational(Shape->PType) ? 0 : 1;
    for (size_t c = 0; c < Pts.size(); ++c)
        std::copy(Pts[c].begin(), Pts[c].end(), crv->Points[first + static_cast<int>(c)]);
    return crv;
}

} // namespace

extern "C" {

SymbMultiResCrvStruct *SymbCrvMultiResDecomp2(const CagdCrvStruct *Crv, int Levels, VornBType L2Projection)
{
    return vorn::GuardedEntry("SymbCrvMultiResDecomp2", [&]() -> SymbMultiResCrvStruct * {
        Spline check;
        if (!CrvToSpline(Crv, check))
            return nullptr;
        CrvPtr open(CAGD_IS_BSPLINE_CRV(Crv) ? CagdCnvrtFloat2OpenCrv(Crv) : CagdCnvrtBzr2BspCrv(Crv));
        if (!open)
            return nullptr;
        // The knot spaces from the finest (the curve's) down.
        std::vector<std::vector<double>> spaces = {
            std::vector<double>(open->KnotVector, open->KnotVector + open->Length + open->Order)};
        while ((Levels <= 0 || static_cast<int>(spaces.size()) < Levels) &&
               static_cast<int>(spaces.back().size()) > 2 * open->Order)
            spaces.push_back(Coarser(spaces.back(), open->Order));
        // Approximations at every level (the finest is the curve itself).
        std::vector<CrvPtr> approx(spaces.size());
        approx[0].reset(CagdCrvCopy(open.get()));
        for (size_t l = 1; l < spaces.size(); ++l) {
            std::vector<std::vector<double>> pts;
            if (!Project(open.get(), spaces[l], L2Projection != FALSE, pts)) {
                Report(CAGD_ERR_CRV_FAIL_CMPT);
                return nullptr;
            }
            approx[l].reset(CurveOf(open.get(), spaces[l], pts));
            if (!approx[l])
                return nullptr;
        }
        auto *mr = new (std::nothrow) SymbMultiResCrvStruct();
        if (mr == nullptr)
            return nullptr;
        const int levels = static_cast<int>(spaces.size());
        mr->Levels = levels;
        mr->HieCrv = new (std::nothrow) CagdCrvStruct *[static_cast<size_t>(levels)]();
        if (mr->HieCrv == nullptr) {
            delete mr;
            return nullptr;
        }
        // Level 0 the coarsest approximation, level i the detail the next finer
        // approximation adds (its difference, on the finer knots).
        mr->HieCrv[0] = CagdCrvCopy(approx[static_cast<size_t>(levels - 1)].get());
        for (int i = 1; i < levels; ++i) {
            const size_t fine = static_cast<size_t>(levels - 1 - i), coarse = fine + 1;
            mr->HieCrv[i] = SymbCrvSub(approx[fine].get(), approx[coarse].get());
            if (mr->HieCrv[i] == nullptr) {
                SymbCrvMultiResFree(mr);
                return nullptr;
            }
        }
        return mr;
    });
}

SymbMultiResCrvStruct *SymbCrvMultiResDecomp(const CagdCrvStruct *Crv, int Levels)
{
    return SymbCrvMultiResDecomp2(Crv, Levels, TRUE);
}

void SymbCrvMultiResFree(SymbMultiResCrvStruct *MRCrv)
try {
    if (MRCrv == nullptr)
        return;
    for (int i = 0; i < MRCrv->Levels; ++i)
        CagdCrvFree(MRCrv->HieCrv[i]);
    delete[] MRCrv->HieCrv;
    delete MRCrv;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

CagdCrvStruct *SymbCrvMultiResBWavelet(const double *KV, int Order, int KVLength, int KnotIndex)
try {
    const int len = KVLength - Order;
    if (KV == nullptr || Order < 1 || Order > 10 || len < Order + 1 || KnotIndex < Order || KnotIndex >= len) {
        Report(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    // The fine space (KV) and the coarse one (KnotIndex dropped): the one
    // direction of the fine space orthogonal to all of the coarse one.
    const std::vector<double> fine(KV, KV + KVLength);
    std::vector<double> coarse = fine;
    coarse.erase(coarse.begin() + KnotIndex);
    const Eigen::MatrixXd g = Gram(coarse, len - 1, fine, len, Order);
    const Eigen::FullPivLU<Eigen::MatrixXd> lu(g);
    const Eigen::MatrixXd kernel = lu.kernel();
    if (kernel.cols() != 1) {
        Report(CAGD_ERR_CRV_FAIL_CMPT);
        return nullptr;
    }
    Eigen::VectorXd c = kernel.col(0);
    const double norm = std::sqrt(c.dot(Gram(fine, len, fine, len, Order) * c));
    c /= norm;
    CagdCrvStruct *w = BspCrvNew(len, Order, CAGD_PT_E1_TYPE);
    if (w == nullptr)
        return nullptr;
    std::copy(fine.begin(), fine.end(), w->KnotVector);
    for (int i = 0; i < len; ++i)
        w->Points[1][i] = c[i];
    return w;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbTwoCrvsMorphingMultiRes(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double t)
{
    return vorn::GuardedEntry("SymbTwoCrvsMorphingMultiRes", [&]() -> CagdCrvStruct * {
        // Coarse shape first, details later: level i of the multi-resolution
        // decompositions of the two (compatible) curves blends with its own
        // share of t, the coarsest leading.
        if (Crv1 == nullptr || Crv2 == nullptr) {
            Report(CAGD_ERR_UNDEF_CRV);
            return nullptr;
        }
        if (Crv1->Order != Crv2->Order || Crv1->Length != Crv2->Length || Crv1->PType != Crv2->PType) {
            Report(CAGD_ERR_CRVS_INCOMPATIBLE);
            return nullptr;
        }
        SymbMultiResCrvStruct *a = SymbCrvMultiResDecomp(Crv1, 0), *b = SymbCrvMultiResDecomp(Crv2, 0);
        CrvPtr result;
        if (a != nullptr && b != nullptr && a->Levels == b->Levels) {
            const int levels = a->Levels;
            for (int i = 0; i < levels; ++i) {
                const double start = 0.5 * i / levels, share = std::clamp((t - start) / (1.0 - start), 0.0, 1.0);
                CrvPtr blend(SymbTwoCrvsMorphing(a->HieCrv[i], b->HieCrv[i], t <= 0.0 ? 0.0 : t >= 1.0 ? 1.0 : share));
                if (!blend) {
                    result.reset();
                    break;
                }
                result.reset(result ? SymbCrvAdd(result.get(), blend.get()) : blend.release());
                if (!result)
                    break;
            }
        } else if (a != nullptr && b != nullptr) {
            Report(CAGD_ERR_CRVS_INCOMPATIBLE);
        }
        SymbCrvMultiResFree(a);
        SymbCrvMultiResFree(b);
        return result.release();
    });
}

} // extern "C"
