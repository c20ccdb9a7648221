// Point-type conversions of single points and control points.
#include "cagd.h"

#include <algorithm>

#include "common/point_convert.h"
#include "common/record_checks.h"

namespace
{

// Point Index of a mesh converted to Target; the result keeps the slot layout.
bool MeshPointAs(double Result[CAGD_MAX_PT_SIZE], CagdPointType Target,
                 double *const Points[CAGD_MAX_PT_SIZE], int Index, CagdPointType PType)
{
    if (!vorn::CheckPointType(VornCagdFatalError, PType))
        return false;
    double slots[CAGD_MAX_PT_SIZE];
    vorn::GatherPoint(slots, Points, Index, PType);
    vorn::ConvertPoint(Result, Target, slots, PType);
    return true;
}

// Euclidean targets are written without a weight slot, projective ones with it.
void CoerceMeshPoint(double *Out, CagdPointType Target, double *const Points[CAGD_MAX_PT_SIZE],
                     int Index, CagdPointType PType)
{
    double result[CAGD_MAX_PT_SIZE] = {};
    const bool converted = MeshPointAs(result, Target, Points, Index, PType);
    const int skip = CAGD_IS_RATIONAL_PT(Target) ? 0 : 1;
    const int count = CAGD_PT_SIZE(Target);
    for (int i = 0; i < count; ++i)
        Out[i] = converted ? result[i + skip] : 0.0;
}

} // namespace

extern "C" {

void CagdCoerceToE3(double *E3Point, double *const Points[CAGD_MAX_PT_SIZE], int Index,
                    CagdPointType PType)
{
    CoerceMeshPoint(E3Point, CAGD_PT_E3_TYPE, Points, Index, PType);
}

void CagdCoerceToP3(double *P3Point, double *const Points[CAGD_MAX_PT_SIZE], int Index,
                    CagdPointType PType)
{
    CoerceMeshPoint(P3Point, CAGD_PT_P3_TYPE, Points, Index, PType);
}

void CagdCoerceToE2(double *E2Point, double *const Points[CAGD_MAX_PT_SIZE], int Index,
                    CagdPointType PType)
{
    CoerceMeshPoint(E2Point, CAGD_PT_E2_TYPE, Points, Index, PType);
}

void CagdCoerceToP2(double *P2Point, double *const Points[CAGD_MAX_PT_SIZE], int Index,
                    CagdPointType PType)
{
    CoerceMeshPoint(P2Point, CAGD_PT_P2_TYPE, Points, Index, PType);
}

// Both points use the weight-first slot layout; a Euclidean target's slot 0 is
// left as it is.
void CagdCoercePointsTo(double *To, CagdPointType ToPType, const double *From,
                        CagdPointType FromPType)
{
    if (!vorn::CheckPointType(VornCagdFatalError, ToPType) ||
        !vorn::CheckPointType(VornCagdFatalError, FromPType))
        return;
    vorn::ConvertPoint(To, ToPType, From, FromPType);
}

CagdCtlPtStruct *CagdCoerceCtlPtTo(const CagdCtlPtStruct *CtlPt, CagdPointType NewPType)
{
    if (CtlPt == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    if (!vorn::CheckPointType(VornCagdFatalError, CtlPt->PtType))
        return nullptr;
    CagdCtlPtStruct *result = CagdCtlPtNew(NewPType);
    if (result == nullptr)
        return nullptr;
    vorn::ConvertPoint(result->Coords, NewPType, CtlPt->Coords, CtlPt->PtType);
    result->Attr = AttrCopyAttributes(CtlPt->Attr);
    return result;
}

CagdCtlPtStruct *CagdCoercePointTo(const CagdCtlPtStruct *CtlPt)
{
    return CagdCoerceCtlPtTo(CtlPt, CAGD_PT_E3_TYPE);
}

CagdPointType CagdMergePointType(CagdPointType PType1, CagdPointType PType2)
{
    if (!vorn::CheckPointType(VornCagdFatalError, PType1) ||
        !vorn::CheckPointType(VornCagdFatalError, PType2))
        return CAGD_PT_NONE;
    const bool rational = CAGD_IS_RATIONAL_PT(PType1) || CAGD_IS_RATIONAL_PT(PType2);
    const int coords = std::max(CAGD_NUM_OF_PT_COORD(PType1), CAGD_NUM_OF_PT_COORD(PType2));
    return CAGD_MAKE_PT_TYPE(rational, coords);
}

} // extern "C"
