// Checked conversions of the symbolic family between records and the
// tensor-product working form.
#include "symb/symb_records.h"

#include "common/operand_checks.h"
#include "common/tensor_spline.h"

namespace vorn::symb
{

// Serves as the error callback for the operand checks and tensor conversions below, so what they
// find reaches the symbolic family's handler.
void Report(int ErrCode)
{
    VornSymbFatalError(ErrCode);
}

bool CrvToSpline(const CagdCrvStruct *Crv, Spline &Out)
{
    if (Crv == nullptr) {
        Report(CAGD_ERR_UNDEF_CRV);
        return false;
    }
    // The conversion runs only once the check has passed; when either step fails the result is
    // false, and Out must not be used.
    return CheckCrvOperand(Report, Crv, true) && tensor::FromCrv(Crv, Out, Report);
}

bool SrfToSpline(const CagdSrfStruct *Srf, Spline &Out)
{
    if (Srf == nullptr) {
        Report(CAGD_ERR_UNDEF_SRF);
        return false;
    }
    return CheckSrfOperand(Report, Srf, true) && tensor::FromSrf(Srf, Out, Report);
}

bool TVToSpline(const TrivTVStruct *TV, Spline &Out)
{
    if (TV == nullptr) {
        Report(CAGD_ERR_UNDEF_GEOM);
        return false;
    }
    return CheckTVOperand(Report, TV, true) && tensor::FromTV(TV, Out, Report);
}

namespace
{

// One direction that is not a single Bezier piece makes the whole record a B-spline: a surface
// that is Bezier in u but has two pieces in v comes back as B-spline even with AsBezier set.
tensor::Basis BasisFor(const Spline &S, bool AsBezier)
{
    if (!AsBezier)
        return tensor::Basis::BSpline;
    for (int d = 0; d < S.Dims; ++d)
        if (!S.Dir[d].IsBezier())
            return tensor::Basis::BSpline;
    return tensor::Basis::Bezier;
}

} // namespace

CagdCrvStruct *SplineToCrv(const Spline &S, bool AsBezier)
{
    return tensor::ToCrv(S, BasisFor(S, AsBezier), Report);
}

CagdSrfStruct *SplineToSrf(const Spline &S, bool AsBezier)
{
    return tensor::ToSrf(S, BasisFor(S, AsBezier), Report);
}

TrivTVStruct *SplineToTV(const Spline &S, bool AsBezier)
{
    return tensor::ToTV(S, BasisFor(S, AsBezier), Report);
}

} // namespace vorn::symb
