// Zeros and extremes of one coordinate of a curve.
#include "symb.h"

#include "symb/scalar_zeros.h"
#include "symb/symb_records.h"

using namespace vorn::symb;

namespace
{

CagdPtStruct *ParamsToPts(const std::vector<double> &Params, const Spline &S, bool SkipEnds)
{
    const double t0 = S.Dir[0].Min(), t1 = S.Dir[0].Max();
    const double tol = 1e-10 * (t1 - t0);
    CagdPtStruct *head = nullptr, **tail = &head;
    for (double t : Params) {
        if (SkipEnds && (t <= t0 + tol || t >= t1 - tol))
            continue;
        CagdPtStruct *pt = CagdPtNew();
        if (pt == nullptr)
            break;
        pt->Pt[0] = t;
        *tail = pt;
        tail = &pt->Pnext;
    }
    return head;
}

} // namespace

extern "C" {

CagdPtStruct *SymbCrvZeroSet(const CagdCrvStruct *Crv, int Axis, double Epsilon,
                             VornBType SkipEndPts)
{
    Spline s;
    if (!CrvToSpline(Crv, s))
        return nullptr;
    if (Axis < 1 || Axis > NumCoords(Crv->PType)) {
        Report(CAGD_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    const int coord = IsRational(Crv->PType) ? Axis : Axis - 1;
    return ParamsToPts(ScalarZeros(s, coord, Epsilon), s, SkipEndPts != FALSE);
}

CagdPtStruct *SymbCrvExtremSet(const CagdCrvStruct *Crv, int Axis, double Epsilon,
                               VornBType SkipEndPts)
{
    Spline s, numer;
    if (!CrvToSpline(Crv, s))
        return nullptr;
    if (!CoordDerivNumerator(s, Axis, numer))
        return nullptr;
    return ParamsToPts(ScalarZeros(numer, 0, Epsilon), s, SkipEndPts != FALSE);
}

} // extern "C"
