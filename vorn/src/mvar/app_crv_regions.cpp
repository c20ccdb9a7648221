// The regions enclosed between two crossing planar curves and how their
// area moves with the control points. A region runs along Crv1 from one
// crossing to the next and back along Crv2; its signed area A = 1/2 closed
// integral of (x dy - y dx) changes, when the boundary moves by dX, by the
// integral of (dx y' - dy x') dt along the boundary in its direction (the
// crossings slide along the curves, which changes nothing to first order).
// A control point moves its curve by its basis function (times w_j / W for
// a rational curve), so dA/dx_j = integral of N_j y' dt and dA/dy_j =
// -integral of N_j x' dt over the curve's part of the boundary, signed by
// the direction it is run in: Gauss quadrature per knot span.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "mvar/inter_common.h"
#include "symb.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;

namespace {

struct Crossing {
    double T1, T2;
};

// Consecutive crossings along Crv1 that bound a region: no other crossing
// lies strictly between them along Crv2 either.
bool Crossings(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Eps, std::vector<Crossing> &Pairs)
{
    CagdPtStruct *pts = CagdCrvCrvInter(Crv1, Crv2, Eps > 0.0 ? Eps : 1e-3);
    std::vector<Crossing> all;
    for (const CagdPtStruct *p = pts; p != nullptr; p = p->Pnext)
        all.push_back({p->Pt[0], p->Pt[1]});
    CagdPtFreeList(pts);
    for (size_t k = 0; k + 1 < all.size(); ++k) {
        const double lo = std::min(all[k].T2, all[k + 1].T2), hi = std::max(all[k].T2, all[k + 1].T2);
        bool bounds = hi > lo;
        for (size_t j = 0; j < all.size() && bounds; ++j)
            bounds = j == k || j == k + 1 || !(all[j].T2 > lo && all[j].T2 < hi);
        if (bounds) {
            Pairs.push_back(all[k]);
            Pairs.push_back(all[k + 1]);
        }
    }
    return !Pairs.empty();
}

// Crv1 from crossing A to B, then Crv2 from B back to A, as one curve.
CagdCrvStruct *Region(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, const Crossing &A, const Crossing &B)
{
    CrvPtr piece1(CagdCrvRegionFromCrv(Crv1, A.T1, B.T1));
    CrvPtr piece2(CagdCrvRegionFromCrv(Crv2, std::min(A.T2, B.T2), std::max(A.T2, B.T2)));
    if (piece1 == nullptr || piece2 == nullptr)
        return nullptr;
    if (B.T2 > A.T2)
        piece2.reset(CagdCrvReverse(piece2.get()));
    if (piece2 == nullptr)
        return nullptr;
    return CagdMergeCrvCrv(piece1.get(), piece2.get(), FALSE, FALSE);
}

// The integrals of N_j y' and -N_j x' over [From, To] (signed: To < From
// runs backwards) for every control point j of Crv, added into Grad (two
// numbers per point) times Sign.
bool AddBoundaryGradient(const CagdCrvStruct *Crv, double From, double To, double Sign, double *Grad)
{
    static const double kNodes[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290,
                                     -0.1834346424956498, 0.1834346424956498,  0.5255324099163290,
                                     0.7966664774136267,  0.9602898564975363};
    static const double kWeights[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066661229897,
                                       0.3626837833783620, 0.3626837833783620, 0.3137066661229897,
                                       0.2223810344533745, 0.1012285362903763};
    const double lo = std::min(From, To), hi = std::max(From, To), dir = To >= From ? 1.0 : -1.0;
    // The spans: the curve's distinct knots inside [lo, hi].
    std::vector<double> cuts = {lo, hi};
    if (Crv->GType == CAGD_CBSPLINE_TYPE)
        for (int i = 0; i < Crv->Length + Crv->Order; ++i)
            if (Crv->KnotVector[i] > lo && Crv->KnotVector[i] < hi)
                cuts.push_back(Crv->KnotVector[i]);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    // One scalar curve per control point: its basis function (w_j N_j / W
    // when rational), evaluated as the Euclidean value of a P1/E1 copy.
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    if (Crv->Periodic) {
        // The gradient is by the curve's own control points: open it first.
        VornCagdFatalError(CAGD_ERR_WRONG_CRV);
        return false;
    }
    const CagdPointType scalar = rational ? CAGD_PT_P1_TYPE : CAGD_PT_E1_TYPE;
    const bool bspline = Crv->GType == CAGD_CBSPLINE_TYPE;
    CrvPtr basis(bspline ? BspCrvNew(Crv->Length, Crv->Order, scalar) : CagdCrvNew(Crv->GType, scalar, Crv->Length));
    if (basis == nullptr)
        return false;
    if (bspline)
        std::memcpy(basis->KnotVector, Crv->KnotVector, sizeof(double) * (Crv->Length + Crv->Order));
    if (rational)
        std::memcpy(basis->Points[0], Crv->Points[0], sizeof(double) * Crv->Length);
    for (size_t s = 0; s + 1 < cuts.size(); ++s) {
        const double a = cuts[s], b = cuts[s + 1], half = (b - a) / 2.0;
        for (int q = 0; q < 8; ++q) {
            const double t = a + half * (1.0 + kNodes[q]), w = kWeights[q] * half * dir * Sign;
            double tan[3];
            if (!CagdCrvTangentToData(Crv, t, FALSE, tan))
                return false;
            for (int j = 0; j < Crv->Length; ++j) {
                std::fill(basis->Points[1], basis->Points[1] + Crv->Length, 0.0);
                basis->Points[1][j] = rational ? Crv->Points[0][j] : 1.0;
                double n[3];
                if (!CagdCrvEvalToE3(basis.get(), t, n))
                    return false;
                Grad[2 * j] += w * n[0] * tan[1];
                Grad[2 * j + 1] -= w * n[0] * tan[0];
            }
        }
    }
    return true;
}

} // namespace

extern "C" {

CagdCrvStruct *SymbGet2CrvsIntersectionRegions(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Eps)
try {
    if (Crv1 == nullptr || Crv2 == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    std::vector<Crossing> pairs;
    if (!Crossings(Crv1, Crv2, Eps, pairs))
        return nullptr;
    CagdCrvStruct *head = nullptr, **tail = &head;
    for (size_t k = 0; k + 1 < pairs.size(); k += 2) {
        *tail = Region(Crv1, Crv2, pairs[k], pairs[k + 1]);
        if (*tail == nullptr) {
            CagdCrvFreeList(head);
            return nullptr;
        }
        tail = &(*tail)->Pnext;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType SymbGet2CrvsInterDAreaDCtlPts(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Eps,
                                        int *NumRegions, double **RegionAreas, double **DAreaDCtlPts)
try {
    if (NumRegions == nullptr || RegionAreas == nullptr || DAreaDCtlPts == nullptr) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return FALSE;
    }
    *NumRegions = 0;
    *RegionAreas = *DAreaDCtlPts = nullptr;
    if (Crv1 == nullptr || Crv2 == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
        return FALSE;
    }
    std::vector<Crossing> pairs;
    if (!Crossings(Crv1, Crv2, Eps, pairs))
        return FALSE;
    const int regions = static_cast<int>(pairs.size() / 2), n1 = Crv1->Length, n2 = Crv2->Length;
    double *areas = static_cast<double *>(VornMalloc(sizeof(double) * regions));
    double *grad = static_cast<double *>(VornMalloc(sizeof(double) * 2 * (n1 + n2)));
    if (areas == nullptr || grad == nullptr) {
        VornFree(areas);
        VornFree(grad);
        return FALSE;
    }
    std::fill(grad, grad + 2 * (n1 + n2), 0.0);
    for (int k = 0; k < regions; ++k) {
        const Crossing &a = pairs[2 * k], &b = pairs[2 * k + 1];
        CrvPtr region(Region(Crv1, Crv2, a, b));
        bool ok = region != nullptr;
        if (ok) {
            areas[k] = SymbCrvEnclosedAreaEval(region.get());
            // The absolute area: its gradient is the signed one's times the sign.
            const double sign = areas[k] >= 0.0 ? 1.0 : -1.0;
            ok = AddBoundaryGradient(Crv1, a.T1, b.T1, sign, grad) &&
                 AddBoundaryGradient(Crv2, b.T2, a.T2, sign, grad + 2 * n1);
        }
        if (!ok) {
            VornFree(areas);
            VornFree(grad);
            return FALSE;
        }
    }
    *NumRegions = regions;
    *RegionAreas = areas;
    *DAreaDCtlPts = grad;
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
