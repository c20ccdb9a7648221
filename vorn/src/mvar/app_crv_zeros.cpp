// The zeros of one coordinate of a curve with their multiplicities: the
// solver finds every zero (a multiple one as a cluster, only about
// eps^(1/m) precise); Newton on the (m - 1)-th derivative, where an m-fold
// zero is simple, gives it to full precision, and the derivatives that
// vanish there tell m.
#include <algorithm>
#include <cmath>
#include <vector>

#include "mvar/inter_common.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;

namespace {

// A derivative below this fraction of its size over the domain counts as
// vanishing.
constexpr double kVanishing = 1e-9;

// Value of the k-th derivative of the scalar multivariates Derivs[k] at t.
double DerivAt(const std::vector<MVPtr> &Derivs, int K, double T)
{
    double buf[CAGD_MAX_PT_SIZE];
    if (!MvarMVEvalToData(Derivs[K].get(), &T, buf))
        return 0.0;
    return buf[0]; // a scalar E1 multivariate keeps its value first
}

} // namespace

extern "C" {

CagdPtStruct *CagdCrvZeroSet(const CagdCrvStruct *Crv, int Axis, int CrossingsOnly, double SubdivTol,
                             double NumericTol)
try {
    if (Crv == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    if (Axis < 1 || Axis > CAGD_NUM_OF_PT_COORD(Crv->PType)) {
        VornCagdFatalError(CAGD_ERR_WRONG_INDEX);
        return nullptr;
    }
    MVPtr mv(MvarCnvrtCrvToMV(Crv));
    if (mv == nullptr)
        return nullptr;
    // The homogeneous coordinate: the weights are positive, so it has the
    // coordinate's zeros.
    std::vector<MVPtr> derivs;
    derivs.emplace_back(MvarMVScalarOfCoord(mv.get(), Axis));
    if (derivs[0] == nullptr)
        return nullptr;
    const int order = derivs[0]->Orders[0];
    for (int k = 1; k < order; ++k) {
        derivs.emplace_back(MvarMVDerive(derivs[k - 1].get(), 0));
        if (derivs.back() == nullptr)
            return nullptr;
    }
    double t0, t1;
    if (!CrvDomain(Crv, t0, t1))
        return nullptr;
    zeros::System s = NewSystem(SubdivTolOf(SubdivTol), NumericTolOf(NumericTol));
    if (!zeros::AddMV(s, derivs[0].get(), zeros::Kind::Equal))
        return nullptr;
    const double span = t1 - t0;
    std::vector<zeros::Point> found;
    // Size of each derivative over the domain (its largest coefficient).
    std::vector<double> size(order, 0.0);
    for (int k = 0; k < order; ++k)
        for (int i = 0; i < MVAR_CTL_MESH_LENGTH(derivs[k].get()); ++i)
            size[k] = std::max(size[k], std::fabs(derivs[k]->Points[1][i]));
    // A coordinate that vanishes everywhere (a planar curve's z) has no
    // isolated zeros: every box of the solver would be a candidate.
    if (size[0] == 0.0)
        return nullptr;
    auto vanishes = [&](int K, double T) { return std::fabs(DerivAt(derivs, K, T)) <= kVanishing * size[K]; };
    for (const zeros::Point &z : zeros::SolvePoints(s)) {
        // The multiplicity is the largest m for which Newton on f^(m-1)
        // from the solver's point stays near it and ends where f ..
        // f^(m-1) vanish and f^(m) does not (a cluster point of a multiple
        // zero is only eps^(1/m) close; Newton on f itself would stall
        // sqrt(eps) away from a double zero).
        int m = order - 1;
        double t = z[0];
        for (; m >= 1; --m) {
            double x = z[0];
            for (int it = 0; it < 60; ++it) {
                const double f = DerivAt(derivs, m - 1, x), df = DerivAt(derivs, m, x);
                if (df == 0.0)
                    break;
                const double step = f / df;
                x = std::clamp(x - step, t0, t1);
                if (std::fabs(step) <= 1e-16 * std::max(1.0, std::fabs(x)))
                    break;
            }
            bool lower = std::fabs(x - z[0]) <= 1e-3 * span;
            for (int k = 0; k < m && lower; ++k)
                lower = vanishes(k, x);
            if (lower && !vanishes(m, x)) {
                t = x;
                break;
            }
        }
        if (m < 1)
            continue; // the coordinate vanishes identically here
        if (CrossingsOnly && m % 2 == 0)
            continue;
        found.push_back({t, static_cast<double>(m)});
    }
    // A multiple zero may have come as nearby clusters: one each.
    std::vector<zeros::Point> merged;
    for (const zeros::Point &p : found)
        if (merged.empty() || p[0] - merged.back()[0] > 1e-9 * span)
            merged.push_back(p);
    CagdPtStruct *head = nullptr, **tail = &head;
    for (const zeros::Point &p : merged) {
        *tail = CagdPtNew();
        if (*tail == nullptr)
            break;
        (*tail)->Pt[0] = p[0];
        (*tail)->Pt[1] = p[1];
        (*tail)->Pt[2] = 0.0;
        tail = &(*tail)->Pnext;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
