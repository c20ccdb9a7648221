// A scalar trivariate approximating the distance to a set of curves: an
// implicit form whose level sets are tubes about the curves.
//
// The trivariate's parameters are the coordinates of the box around the
// curves; each coefficient is the distance from its Greville point (node) to
// the nearest curve. That quasi-interpolant reproduces linear fields, and as
// the distance is 1-Lipschitz it stays within the node spacing (times the
// order) of the true distance.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "symb.h"
#include "triv_implicit.h"
#include "common/exception_guard.h"

namespace vorn::tv_implicit {

struct PrepFree {
    void operator()(SymbDistCrvPointPrepStruct *P) const { SymbDistCrvPointFree(P); }
};
using PrepPtr = std::unique_ptr<SymbDistCrvPointPrepStruct, PrepFree>;

double NearestDist(const CagdCrvStruct *Crvs, const std::vector<PrepPtr> &Preps,
                   const double Pt[3])
{
    double best = HUGE_VAL;
    size_t i = 0;
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext, ++i) {
        const double t = SymbDistCrvPoint(c, Preps[i].get(), Pt, TRUE, 1e-8, 0);
        double buf[CAGD_MAX_PT_SIZE] = {};
        if (!CagdCrvEvalToData(c, t, buf))
            continue;
        // The weight comes first only when rational.
        const bool rational = CAGD_IS_RATIONAL_PT(c->PType);
        const double w = rational ? buf[0] : 1.0;
        const int n = std::min(3, CAGD_NUM_OF_PT_COORD(c->PType)), first = rational ? 1 : 0;
        double d2 = 0;
        for (int k = 0; k < 3; ++k) {
            const double x = k < n ? buf[k + first] / w : 0.0;
            d2 += (x - Pt[k]) * (x - Pt[k]);
        }
        best = std::min(best, std::sqrt(d2));
    }
    return best;
}

} // namespace vorn::tv_implicit

extern "C" {

TrivTVStruct *TrivImplicitTVFromDistCrvs(int Resolution, int Order, const CagdCrvStruct *Crvs,
                                         double Margin, const double Range[2])
try {
    if (Crvs == nullptr || Order < 2 || Resolution < Order || Resolution > 256 ||
        !std::isfinite(Margin) || Margin < 0) {
        VornTrivFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    CagdBBoxStruct box = {{HUGE_VAL, HUGE_VAL, HUGE_VAL}, {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL}};
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
        CagdBBoxStruct b;
        if (!CagdCrvBBox(c, &b))
            return nullptr;
        for (int k = 0; k < 3; ++k) {
            box.Min[k] = std::min(box.Min[k], b.Min[k]);
            box.Max[k] = std::max(box.Max[k], b.Max[k]);
        }
    }
    // A flat box (planar curves) still gets a thickness: the margin, or the
    // box's size when there is none.
    double size = 0;
    for (int k = 0; k < 3; ++k)
        size = std::max(size, box.Max[k] - box.Min[k]);
    const double pad = std::max(Margin, size > 0 ? 0.0 : 1.0);
    for (int k = 0; k < 3; ++k) {
        box.Min[k] -= pad;
        box.Max[k] += pad;
        if (box.Max[k] - box.Min[k] <= 0) {
            box.Min[k] -= size / 2;
            box.Max[k] += size / 2;
        }
    }
    // The distance forms of the curves, made once for every node.
    std::vector<vorn::tv_implicit::PrepPtr> preps;
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext)
        preps.emplace_back(SymbDistCrvPointPrep(c));
    TrivTVStruct *tv = TrivBspTVNew(Resolution, Resolution, Resolution, Order, Order, Order,
                                    CAGD_PT_E1_TYPE);
    if (tv == nullptr)
        return nullptr;
    double *kvs[3] = {tv->UKnotVector, tv->VKnotVector, tv->WKnotVector};
    double nodes[3][256];
    for (int k = 0; k < 3; ++k) {
        BspKnotUniformOpen(Resolution, Order, kvs[k]);
        for (int i = 0; i < Resolution + Order; ++i)
            kvs[k][i] = box.Min[k] + (box.Max[k] - box.Min[k]) * kvs[k][i];
        for (int i = 0; i < Resolution; ++i) {
            double sum = 0;
            for (int j = 1; j < Order; ++j)
                sum += kvs[k][i + j];
            nodes[k][i] = sum / (Order - 1);
        }
    }
    const bool clamp = Range != nullptr && Range[0] < Range[1];
    for (int w = 0; w < Resolution; ++w)
        for (int v = 0; v < Resolution; ++v)
            for (int u = 0; u < Resolution; ++u) {
                const double pt[3] = {nodes[0][u], nodes[1][v], nodes[2][w]};
                double d = vorn::tv_implicit::NearestDist(Crvs, preps, pt);
                if (clamp)
                    d = std::clamp(d, Range[0], Range[1]);
                tv->Points[1][TRIV_MESH_UVW(tv, u, v, w)] = d;
            }
    return tv;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
