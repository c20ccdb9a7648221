// Symbolic products, sums and differences of curves and surfaces: the public
// entry points over the patch engine of ff_algebra.cpp.
#include "symb.h"

#include "common/tensor_algebra.h"
#include "symb/symb_records.h"
#include "common/exception_guard.h"

using namespace vorn::symb;

namespace
{

// Runs each operation in three steps: the operands become Splines, a tensor routine computes on
// them, and the result is turned back into a curve or surface. CrvBinary and SrfBinary hold this
// path for two operands, and ProductOp and SumOp supply the step in the middle. The two scaling
// functions follow the same path with a single operand. A failed conversion or operation yields
// null, and exceptions are reported and end as null too, so that none crosses the C interface.
bool IsBezierKind(const CagdCrvStruct *Crv)
{
    return !CAGD_IS_BSPLINE_CRV(Crv);
}

bool IsBezierKind(const CagdSrfStruct *Srf)
{
    return !CAGD_IS_BSPLINE_SRF(Srf);
}

// F must fill out and return false on failure; it runs only once both operands have been
// converted.
template <class Op> CagdCrvStruct *CrvBinary(const CagdCrvStruct *C1, const CagdCrvStruct *C2, Op F)
{
    Spline a, b, out;
    if (!CrvToSpline(C1, a) || !CrvToSpline(C2, b) || !F(a, b, out))
        return nullptr;
    // A single B-spline operand is enough to clear the flag, so the Bezier kind is asked for only
    // when neither input is a B-spline.
    return SplineToCrv(out, IsBezierKind(C1) && IsBezierKind(C2));
}

template <class Op> CagdSrfStruct *SrfBinary(const CagdSrfStruct *S1, const CagdSrfStruct *S2, Op F)
{
    Spline a, b, out;
    if (!SrfToSpline(S1, a) || !SrfToSpline(S2, b) || !F(a, b, out))
        return nullptr;
    return SplineToSrf(out, IsBezierKind(S1) && IsBezierKind(S2));
}

// Kind is captured by value because the lambda is used after this function has returned, when a
// reference to the parameter would dangle.
auto ProductOp(vorn::tensor::ProductKind Kind)
{
    return [Kind](const Spline &a, const Spline &b, Spline &out) {
        return vorn::tensor::Product(a, b, Kind, out, Report);
    };
}

// Sign is 1.0 for sums and -1.0 for differences, which lets both share one routine.
auto SumOp(double Sign)
{
    return [Sign](const Spline &a, const Spline &b, Spline &out) {
        return vorn::tensor::Sum(a, b, Sign, out, Report);
    };
}

} // namespace

extern "C" {

CagdCrvStruct *SymbCrvMult(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
try {
    return CrvBinary(Crv1, Crv2, ProductOp(vorn::tensor::ProductKind::Coordwise));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbCrvDotProd(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
try {
    return CrvBinary(Crv1, Crv2, ProductOp(vorn::tensor::ProductKind::Dot));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbCrvCrossProd(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
try {
    // Operand order matters here: swapping the curves negates the result.
    return CrvBinary(Crv1, Crv2, ProductOp(vorn::tensor::ProductKind::Cross));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbCrvAdd(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
try {
    return CrvBinary(Crv1, Crv2, SumOp(1.0));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbCrvSub(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
try {
    // The second curve is the one subtracted; the tangent and normal formulas of the orthotomics
    // rely on this order.
    return CrvBinary(Crv1, Crv2, SumOp(-1.0));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfMult(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2)
try {
    return SrfBinary(Srf1, Srf2, ProductOp(vorn::tensor::ProductKind::Coordwise));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfDotProd(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2)
try {
    return SrfBinary(Srf1, Srf2, ProductOp(vorn::tensor::ProductKind::Dot));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfCrossProd(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2)
try {
    return SrfBinary(Srf1, Srf2, ProductOp(vorn::tensor::ProductKind::Cross));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfAdd(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2)
try {
    return SrfBinary(Srf1, Srf2, SumOp(1.0));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfSub(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2)
try {
    return SrfBinary(Srf1, Srf2, SumOp(-1.0));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbCrvScalarScale(const CagdCrvStruct *Crv, double Scale)
try {
    Spline s;
    if (!CrvToSpline(Crv, s))
        return nullptr;
    // Scaling works in place on the converted spline, so the caller's curve keeps its values. A
    // factor of -1 serves as negation elsewhere.
    vorn::tensor::ScaleCoords(s, Scale);
    return SplineToCrv(s, IsBezierKind(Crv));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfScalarScale(const CagdSrfStruct *Srf, double Scale)
try {
    Spline s;
    if (!SrfToSpline(Srf, s))
        return nullptr;
    vorn::tensor::ScaleCoords(s, Scale);
    // With one operand, its own kind alone decides the kind asked for.
    return SplineToSrf(s, IsBezierKind(Srf));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
