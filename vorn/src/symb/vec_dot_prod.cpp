// Dot products of freeforms with a constant vector: a scalar freeform on the
// same knots. For rational forms the stored coordinates are homogeneous
// (w * x), so dotting them keeps the weights right.
#include "symb.h"
#include "common/exception_guard.h"

namespace {

// Writes the dot product of every control point with Vec into coordinate 1.
void DotIntoFirstCoord(double *const *Points, CagdPointType PType, int NumPts, const double Vec[3])
{
    int numCoords = CAGD_NUM_OF_PT_COORD(PType);
    int used = numCoords < 3 ? numCoords : 3;
    for (int i = 0; i < NumPts; ++i) {
        double dot = 0;
        for (int c = 1; c <= used; ++c)
            dot += Points[c][i] * Vec[c - 1];
        Points[1][i] = dot;
    }
}

CagdPointType ScalarType(CagdPointType PType)
{
    return CAGD_IS_RATIONAL_PT(PType) ? CAGD_PT_P1_TYPE : CAGD_PT_E1_TYPE;
}

} // namespace

extern "C" {

CagdCrvStruct *SymbCrvVecDotProd(const CagdCrvStruct *Crv, const double Vec[3])
try {
    if (Crv == nullptr || Vec == nullptr)
        return nullptr;
    CagdCrvStruct *copy = CagdCrvCopy(Crv);
    if (copy == nullptr)
        return nullptr;
    DotIntoFirstCoord(copy->Points, copy->PType, copy->Length, Vec);
    CagdCrvStruct *scalar = CagdCoerceCrvTo(copy, ScalarType(copy->PType), FALSE);
    CagdCrvFree(copy);
    return scalar;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfVecDotProd(const CagdSrfStruct *Srf, const double Vec[3])
try {
    if (Srf == nullptr || Vec == nullptr)
        return nullptr;
    CagdSrfStruct *copy = CagdSrfCopy(Srf);
    if (copy == nullptr)
        return nullptr;
    DotIntoFirstCoord(copy->Points, copy->PType, copy->ULength * copy->VLength, Vec);
    CagdSrfStruct *scalar = CagdCoerceSrfTo(copy, ScalarType(copy->PType), FALSE);
    CagdSrfFree(copy);
    return scalar;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
