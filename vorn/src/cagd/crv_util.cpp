// Shared checks and conversions of the curve-mathematics files (crv_util.h).
#include "cagd/crv_util.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/bsp_basis.h"
#include "common/operand_checks.h"

namespace vorn::cagd {

bool CheckCrvFast(const CagdCrvStruct *Crv)
{
    return CheckCrvOperand(VornCagdFatalError, Crv, false);
}

bool CheckCrv(const CagdCrvStruct *Crv)
{
    return CheckCrvOperand(VornCagdFatalError, Crv, true);
}

void CrvDomain(const CagdCrvStruct *Crv, double &TMin, double &TMax)
{
    // A periodic curve's domain reaches Order - 1 knots further. With order 4 and Length 7 the
    // domain is KV[3]..KV[7], or KV[3]..KV[10] when periodic.
    if (Crv->GType == CAGD_CBSPLINE_TYPE) {
        TMin = Crv->KnotVector[Crv->Order - 1];
        TMax = Crv->KnotVector[EvalLength(Crv)];
    }
    else {
        TMin = 0.0;
        TMax = 1.0;
    }
}

bool ClampParam(double &t, double TMin, double TMax)
{
    const double tol = ParamTol(TMin, TMax);
    // The test is written as a negated range so that NaN, for which both comparisons are false, is
    // rejected too.
    if (!(t >= TMin - tol && t <= TMax + tol)) {
        VornCagdFatalError(CAGD_ERR_T_NOT_IN_CRV);
        return false;
    }
    t = std::clamp(t, TMin, TMax);
    return true;
}

// Reports a failed allocation itself, so callers only need to return null.
CagdCrvStruct *NewBsp(int Len, int Order, CagdPointType PType)
{
    CagdCrvStruct *crv = BspCrvNew(Len, Order, PType);
    if (crv == nullptr)
        VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
    return crv;
}

// Copies the stored values, weight included and without dividing by it, so the copy is exact.
void CopyPoint(const CagdCrvStruct *Crv, int Src, CagdCrvStruct *Out, int Dst)
{
    const int first = FirstCoord(Crv->PType), last = CAGD_NUM_OF_PT_COORD(Crv->PType);
    for (int c = first; c <= last; ++c)
        Out->Points[c][Dst] = Crv->Points[c][Src];
}

// The result is a new curve in each case, even when Crv is already a suitable B-spline, so the
// caller can own and free it regardless of the input.
CagdCrvStruct *ToFloatBsp(const CagdCrvStruct *Crv)
{
    switch (Crv->GType) {
    case CAGD_CBEZIER_TYPE:
        return CagdCnvrtBzr2BspCrv(Crv);
    case CAGD_CPOWER_TYPE: {
        CrvPtr bzr(CagdCnvrtPwr2BzrCrv(Crv));
        return bzr ? CagdCnvrtBzr2BspCrv(bzr.get()) : nullptr;
    }
    default:
        return Crv->Periodic ? CagdCnvrtPeriodic2FloatCrv(Crv) : CagdCrvCopy(Crv);
    }
}

CagdCrvStruct *ToOpenBsp(const CagdCrvStruct *Crv)
{
    if (Crv->GType == CAGD_CBSPLINE_TYPE)
        return CagdCnvrtFloat2OpenCrv(Crv);
    return ToFloatBsp(Crv);
}

CagdCrvStruct *BzrPiecesToBsp(const CagdCrvStruct *Pieces, const double *Breaks,
                              const bool *Discont)
{
    const int numPieces = CagdListLength(Pieces);
    const int order = Pieces->Order;
    // Each further piece adds Order points, or one less when it shares its first point. Three
    // pieces of order 4 give 4 + 3 + 3 = 10 points and 4 + 3 + 3 + 4 = 14 knots, which is Length +
    // Order; one discontinuous joint makes that 11 and 15.
    int len = order;
    for (int j = 1; j < numPieces; ++j)
        len += Discont != nullptr && Discont[j] ? order : order - 1;
    CagdCrvStruct *bsp = NewBsp(len, order, Pieces->PType);
    if (bsp == nullptr)
        return nullptr;
    double *kv = bsp->KnotVector;
    int k = 0;
    for (int i = 0; i < order; ++i)
        kv[k++] = Breaks[0];
    // Starting at 1 writes Order - 1 copies of the break, starting at 0 writes Order. This must
    // follow the same Discont test as the length above and the point copying below, or knots and
    // points no longer match.
    for (int j = 1; j < numPieces; ++j)
        for (int i = Discont != nullptr && Discont[j] ? 0 : 1; i < order; ++i)
            kv[k++] = Breaks[j];
    for (int i = 0; i < order; ++i)
        kv[k++] = Breaks[numPieces];

    int dst = 0, j = 0;
    for (const CagdCrvStruct *piece = Pieces; piece != nullptr; piece = piece->Pnext, ++j) {
        // At a continuous joint the first point of the piece is skipped, and the last point of the
        // previous piece stands for both.
        const bool shared = j > 0 && !(Discont != nullptr && Discont[j]);
        for (int i = shared ? 1 : 0; i < order; ++i)
            CopyPoint(piece, i, bsp, dst++);
    }
    return bsp;
}

CagdCrvStruct *BspToBzrPieces(const CagdCrvStruct *Crv, const double *Breaks, int NumBreaks)
{
    const int order = Crv->Order;
    // Interior breaks need multiplicity Order - 1 for the points of each span
    // to be that span's Bezier points.
    std::vector<double> knots;
    // The end breaks are left out because an open curve already has full multiplicity there.
    // KnotMult compares exactly, so Breaks must hold the knot values themselves. A simple knot at
    // order 4 gets two more copies.
    for (int i = 1; i < NumBreaks - 1; ++i)
        for (int m = KnotMult(Crv, Breaks[i]); m < order - 1; ++m)
            knots.push_back(Breaks[i]);
    CrvPtr refined(knots.empty()
                       ? CagdCrvCopy(Crv)
                       : BspInsertSorted(Crv, knots.data(), static_cast<int>(knots.size())));
    if (!refined)
        return nullptr;

    const double *kv = refined->KnotVector;
    CrvPtr head;
    CagdCrvStruct *tail = nullptr;
    // Each non-empty span s yields one piece from points s - order + 1 .. s. For order 4 and knots
    // 0 0 0 0 1 1 1 2 2 2 2, s = 3 takes points 0..3, s = 4 and 5 are empty, and s = 6 takes
    // points 3..6, sharing point 3.
    for (int s = order - 1; s < refined->Length; ++s) {
        if (!(kv[s + 1] > kv[s]))
            continue;
        CagdCrvStruct *piece = BzrCrvNew(order, Crv->PType);
        if (piece == nullptr) {
            VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
            return nullptr;
        }
        for (int i = 0; i < order; ++i)
            CopyPoint(refined.get(), s - order + 1 + i, piece, i);
        // head owns the chain from its first piece on, so a failed allocation later frees the
        // pieces built so far.
        if (tail == nullptr)
            head.reset(piece);
        else
            tail->Pnext = piece;
        tail = piece;
    }
    return head.release();
}

int DomainBreaks(const CagdCrvStruct *Crv, double *Breaks)
{
    const double *kv = Crv->KnotVector;
    int count = 0;
    // KV[Order - 1] .. KV[Length] spans the domain of a non-periodic curve. Repeated knots are
    // dropped by exact comparison: 0 0 0 1 1 2 2 2 with order 3 gives 0, 1, 2.
    for (int i = Crv->Order - 1; i <= Crv->Length; ++i)
        if (count == 0 || kv[i] > Breaks[count - 1])
            Breaks[count++] = kv[i];
    return count;
}

} // namespace vorn::cagd
