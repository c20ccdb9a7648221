// Blossoms (polar forms) of curves and surfaces: the de Boor recursion with
// a different parameter at every level. On the diagonal (all values equal t)
// the blossom is the point at t; at consecutive knots it gives the control
// points.
#include <algorithm>
#include <vector>

#include "cagd.h"
#include "cagd/crv_util.h"
#include "cagd/srf_util.h"
#include "common/bsp_basis.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

namespace
{

// Completes the values to Degree of them: missing ones repeat the last.
bool BlossomArgs(const double *Values, int NumValues, int Degree, VornBType ExactCount,
                 std::vector<double> &Args)
{
    if (NumValues > Degree || NumValues < 0 || (NumValues == 0 && Degree > 0) ||
        (ExactCount && NumValues != Degree) || (NumValues > 0 && Values == nullptr)) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return false;
    }
    Args.assign(Values, Values + NumValues);
    while (static_cast<int>(Args.size()) < Degree)
        Args.push_back(Args.back());
    return true;
}

// Blossom of the piece of the open spline (KV, Len, Order) on the span that
// holds the mean of Args, of the line Pts (Size coordinates, stride Stride).
void BlossomLine(const double *KV, int Len, int Order, const std::vector<double> &Args,
                 const double *const *Pts, int Stride, int Size, double *Out)
{
    double mean = 0.0;
    for (double a : Args)
        mean += a;
    if (!Args.empty())
        mean /= static_cast<double>(Args.size());
    mean = std::clamp(mean, KV[Order - 1], KV[Len]);
    const int span = vorn::bsp::FindSpan(KV, Len, Order, mean);
    const int p = Order - 1;
    double d[CAGD_MAX_ORDER][CAGD_MAX_PT_SIZE];
    for (int j = 0; j <= p; ++j)
        for (int c = 0; c < Size; ++c)
            d[j][c] = Pts[c][(span - p + j) * Stride];
    for (int r = 1; r <= p; ++r) {
        const double u = Args[static_cast<size_t>(r - 1)];
        for (int j = p; j >= r; --j) {
            const int i = span - p + j;
            const double den = KV[i + p + 1 - r] - KV[i];
            const double alpha = den > 0.0 ? (u - KV[i]) / den : 0.0;
            for (int c = 0; c < Size; ++c)
                d[j][c] = (1.0 - alpha) * d[j - 1][c] + alpha * d[j][c];
        }
    }
    for (int c = 0; c < Size; ++c)
        Out[c] = d[p][c];
}

} // namespace

extern "C" {

VornBType CagdCrvBlossomEvalToData(const CagdCrvStruct *Crv, const double *Values, int NumValues,
                                   double *Out, VornBType ExactCount)
try {
    if (!CheckCrv(Crv) || Out == nullptr)
        return FALSE;
    std::vector<double> args;
    if (!BlossomArgs(Values, NumValues, Crv->Order - 1, ExactCount, args))
        return FALSE;
    CrvPtr open(ToOpenBsp(Crv));
    if (!open)
        return FALSE;
    const int first = FirstCoord(Crv->PType), size = CAGD_PT_SIZE(Crv->PType);
    BlossomLine(open->KnotVector, open->Length, open->Order, args, open->Points + first, 1, size,
                Out);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType CagdSrfBlossomEvalToData(const CagdSrfStruct *Srf, const double *UValues, int NumU,
                                   const double *VValues, int NumV, double *Out,
                                   VornBType ExactCount)
try {
    if (!CheckSrf(Srf) || Out == nullptr)
        return FALSE;
    std::vector<double> uArgs, vArgs;
    if (!BlossomArgs(UValues, NumU, Srf->UOrder - 1, ExactCount, uArgs) ||
        !BlossomArgs(VValues, NumV, Srf->VOrder - 1, ExactCount, vArgs))
        return FALSE;
    SrfPtr open(CagdCnvrtFloat2OpenSrf(Srf));
    if (!open)
        return FALSE;
    const int first = FirstCoord(Srf->PType), size = CAGD_PT_SIZE(Srf->PType);
    const int ul = open->ULength, vl = open->VLength;
    // Every row blossomed in u gives a column of points, blossomed in v.
    std::vector<double> column[CAGD_MAX_PT_SIZE];
    for (int c = 0; c < size; ++c)
        column[c].resize(static_cast<size_t>(vl));
    double pt[CAGD_MAX_PT_SIZE];
    for (int row = 0; row < vl; ++row) {
        const double *rowPts[CAGD_MAX_PT_SIZE];
        for (int c = 0; c < size; ++c)
            rowPts[c] = open->Points[first + c] + row * ul;
        BlossomLine(open->UKnotVector, ul, open->UOrder, uArgs, rowPts, 1, size, pt);
        for (int c = 0; c < size; ++c)
            column[c][static_cast<size_t>(row)] = pt[c];
    }
    const double *colPts[CAGD_MAX_PT_SIZE];
    for (int c = 0; c < size; ++c)
        colPts[c] = column[c].data();
    BlossomLine(open->VKnotVector, vl, open->VOrder, vArgs, colPts, 1, size, Out);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdSrfBlossomDegreeRaiseN(const CagdSrfStruct *Srf, int NewUOrder, int NewVOrder)
try {
    if (!CheckSrf(Srf))
        return nullptr;
    if (NewUOrder < Srf->UOrder || NewVOrder < Srf->VOrder) {
        VornCagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    return CagdSrfDegreeRaiseN(Srf, NewUOrder, NewVOrder);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
