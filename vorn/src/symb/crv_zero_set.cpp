// Zeros and extremes of one coordinate of a curve.
#include "symb.h"

#include "symb/scalar_zeros.h"
#include "symb/symb_records.h"
#include "common/exception_guard.h"

using namespace vorn::symb;

namespace
{

// Converts the curve to a Spline, finds the zeros of one scalar coordinate and returns their
// parameters as a point list. For extremes the scalar is the numerator of the coordinate's
// derivative, held as coordinate 0 of a second spline, while the parameter range still comes from
// the original one.
CagdPtStruct *ParamsToPts(const std::vector<double> &Params, const Spline &S, bool SkipEnds)
{
    return ZerosAsPts(Params, S.Dir[0].Min(), S.Dir[0].Max(), SkipEnds);
}

} // namespace

extern "C" {

CagdPtStruct *SymbCrvZeroSet(const CagdCrvStruct *Crv, int Axis, double Epsilon,
                             VornBType SkipEndPts)
try {
    Spline s;
    if (!CrvToSpline(Crv, s))
        return nullptr;
    if (Axis < 1 || Axis > NumCoords(Crv->PType)) {
        Report(CAGD_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    // Index 0 holds the weight of a rational curve, so Axis 1 is index 1 there but index 0 in a
    // polynomial curve.
    const int coord = IsRational(Crv->PType) ? Axis : Axis - 1;
    return ParamsToPts(ScalarZeros(s, coord, Epsilon), s, SkipEndPts != FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdPtStruct *SymbCrvExtremSet(const CagdCrvStruct *Crv, int Axis, double Epsilon,
                               VornBType SkipEndPts)
try {
    Spline s, numer;
    if (!CrvToSpline(Crv, s))
        return nullptr;
    if (!CoordDerivNumerator(s, Axis, numer))
        return nullptr;
    return ParamsToPts(ScalarZeros(numer, 0, Epsilon), s, SkipEndPts != FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
