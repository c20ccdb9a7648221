// Rational fields from numerators and denominators.
#include "symb/scalar_fields.h"

#include <algorithm>

namespace vorn::symb
{

namespace
{

// Counts control points so that Split can serve curves and surfaces with one loop: a curve has
// Length, a surface ULength * VLength, as its mesh is a single run per coordinate (a 4 by 3 mesh
// gives 12).
template <class Rec> int NumPts(const Rec *R);
template <> int NumPts(const CagdCrvStruct *R)
{
    return R->Length;
}
template <> int NumPts(const CagdSrfStruct *R)
{
    return R->ULength * R->VLength;
}

// The coerced records supply only the shape and knots; their points are then overwritten with the
// stored values of R. Both outputs therefore share R's basis, and Numer keeps the homogeneous
// coordinates undivided by the weight. Numer and Weight may be used only when this returns true.
template <class Rec, class Ptr, class Coerce>
bool Split(const Rec *R, Ptr &Numer, Ptr &Weight, Coerce CoerceF)
{
    if (R == nullptr) {
        Report(CAGD_ERR_UNDEF_GEOM);
        return false;
    }
    const int dim = NumCoords(R->PType);
    Numer.reset(CoerceF(R, CAGD_MAKE_PT_TYPE(false, dim), FALSE));
    Weight.reset(CoerceF(R, CAGD_PT_E1_TYPE, FALSE));
    if (!Numer || !Weight)
        return false;
    const int n = NumPts(R);
    for (int i = 0; i < n; ++i) {
        for (int c = 1; c <= dim; ++c)
            Numer->Points[c][i] = R->Points[c][i];
        // Points[0] holds weights only in a rational record; a polynomial one gets the constant 1,
        // so callers can treat both kinds alike.
        Weight->Points[1][i] = IsRational(R->PType) ? R->Points[0][i] : 1.0;
    }
    return true;
}

} // namespace

bool SplitCrv(const CagdCrvStruct *Crv, CrvPtr &Numer, CrvPtr &Weight)
{
    return Split(Crv, Numer, Weight, CagdCoerceCrvTo);
}

bool SplitSrf(const CagdSrfStruct *Srf, SrfPtr &Numer, SrfPtr &Weight)
{
    return Split(Srf, Numer, Weight, CagdCoerceSrfTo);
}

// Example for one control point: Vec stored as (6, 4) with weight 2 over a polynomial Scalar 3
// gives top (6, 4) and bottom 2 * 3 = 6, that is (1, 2/3), which equals (3, 2) / 3.
CagdCrvStruct *CrvQuotient(const CagdCrvStruct *Vec, const CagdCrvStruct *Scalar)
{
    // (V / a) / (c / d) = (d V) / (a c).
    CrvPtr v, a, c, d;
    if (!SplitCrv(Vec, v, a) || !SplitCrv(Scalar, c, d))
        return nullptr;
    if (NumCoords(Scalar->PType) != 1) {
        Report(CAGD_ERR_SCALAR_EXPECTED);
        return nullptr;
    }
    // A polynomial operand's weight is 1: no product needed for it.
    CagdCrvStruct *top =
        IsRational(Scalar->PType) ? SymbCrvMult(d.get(), v.get()) : CagdCrvCopy(v.get());
    CagdCrvStruct *bottom =
        IsRational(Vec->PType) ? SymbCrvMult(a.get(), c.get()) : CagdCrvCopy(c.get());
    // Equal order and knots are what make the final copy valid: point i of top and of bottom must
    // belong to the same basis function. The call takes the addresses of both pointers, so they
    // stay raw until it is done and are freed by hand on failure.
    if (top == nullptr || bottom == nullptr || !CagdMakeCrvsCompatible(&top, &bottom, TRUE, TRUE)) {
        CagdCrvFree(top);
        CagdCrvFree(bottom);
        return nullptr;
    }
    CrvPtr holdTop(top), holdBottom(bottom);
    // top is E_n, bottom E1: the same point type after compatibility would be
    // E_n for both, so read the denominator from its first coordinate.
    CagdCrvStruct *out =
        CagdCoerceCrvTo(top, CAGD_MAKE_PT_TYPE(true, NumCoords(Vec->PType)), FALSE);
    // The denominator becomes the weight row, replacing whatever weights the coercion put there.
    if (out != nullptr)
        std::copy(bottom->Points[1], bottom->Points[1] + bottom->Length, out->Points[0]);
    return out;
}

// Same algebra as CrvQuotient, with the meshes made compatible in both directions before the whole
// weight row is copied. The caller owns the result.
CagdSrfStruct *SrfQuotient(const CagdSrfStruct *Vec, const CagdSrfStruct *Scalar)
{
    SrfPtr v, a, c, d;
    if (!SplitSrf(Vec, v, a) || !SplitSrf(Scalar, c, d))
        return nullptr;
    if (NumCoords(Scalar->PType) != 1) {
        Report(CAGD_ERR_SCALAR_EXPECTED);
        return nullptr;
    }
    CagdSrfStruct *top =
        IsRational(Scalar->PType) ? SymbSrfMult(d.get(), v.get()) : CagdSrfCopy(v.get());
    CagdSrfStruct *bottom =
        IsRational(Vec->PType) ? SymbSrfMult(a.get(), c.get()) : CagdSrfCopy(c.get());
    if (top == nullptr || bottom == nullptr ||
        !CagdMakeSrfsCompatible(&top, &bottom, TRUE, TRUE, TRUE, TRUE)) {
        CagdSrfFree(top);
        CagdSrfFree(bottom);
        return nullptr;
    }
    SrfPtr holdTop(top), holdBottom(bottom);
    CagdSrfStruct *out =
        CagdCoerceSrfTo(top, CAGD_MAKE_PT_TYPE(true, NumCoords(Vec->PType)), FALSE);
    if (out != nullptr)
        std::copy(bottom->Points[1], bottom->Points[1] + bottom->ULength * bottom->VLength,
                  out->Points[0]);
    return out;
}

CagdSrfStruct *Lin(double a, const CagdSrfStruct *A, double b, const CagdSrfStruct *B)
{
    if (A == nullptr || B == nullptr)
        return nullptr;
    // The scaled copies are temporaries released on return; A and B are left untouched, and a
    // failure in either scaling yields null.
    SrfPtr sa(SymbSrfScalarScale(A, a)), sb(SymbSrfScalarScale(B, b));
    return sa && sb ? SymbSrfAdd(sa.get(), sb.get()) : nullptr;
}

} // namespace vorn::symb
