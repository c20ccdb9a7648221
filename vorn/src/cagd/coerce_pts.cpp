// Point-type conversions of single points and control points.
#include "cagd.h"

#include <algorithm>

#include "common/point_convert.h"
#include "common/record_checks.h"
#include "common/exception_guard.h"

namespace
{

// Point Index of a mesh converted to Target; the result keeps the slot layout.
bool MeshPointAs(double Result[CAGD_MAX_PT_SIZE], CagdPointType Target,
                 double *const Points[CAGD_MAX_PT_SIZE], int Index, CagdPointType PType)
{
    // The stored type decides which arrays of Points are read, so it is checked first; on failure
    // Result is left untouched.
    if (!vorn::CheckPointType(VornCagdFatalError, PType))
        return false;
    double slots[CAGD_MAX_PT_SIZE];
    vorn::GatherPoint(slots, Points, Index, PType);
    // The point is gathered into a local buffer first, so Result can be laid out for Target
    // whatever the source type was.
    vorn::ConvertPoint(Result, Target, slots, PType);
    return true;
}

// Euclidean targets are written without a weight slot, projective ones with it.
void CoerceMeshPoint(double *Out, CagdPointType Target, double *const Points[CAGD_MAX_PT_SIZE],
                     int Index, CagdPointType PType)
{
    double result[CAGD_MAX_PT_SIZE] = {};
    const bool converted = MeshPointAs(result, Target, Points, Index, PType);
    // Slot 0 holds the weight. For E3, skip is 1 and Out[0..2] takes result[1..3]; for P3, skip is
    // 0 and Out[0..3] takes the weight followed by the three coordinates.
    const int skip = CAGD_IS_RATIONAL_PT(Target) ? 0 : 1;
    const int count = CAGD_PT_SIZE(Target);
    // A refused source type fills the output with zeros, because the void entry points have no
    // other way to hand back a defined value.
    for (int i = 0; i < count; ++i)
        Out[i] = converted ? result[i + skip] : 0.0;
}

} // namespace

extern "C" {

// E3Point must have room for three doubles.
void CagdCoerceToE3(double *E3Point, double *const Points[CAGD_MAX_PT_SIZE], int Index,
                    CagdPointType PType)
try {
    CoerceMeshPoint(E3Point, CAGD_PT_E3_TYPE, Points, Index, PType);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// P3Point must have room for four doubles, the weight first.
void CagdCoerceToP3(double *P3Point, double *const Points[CAGD_MAX_PT_SIZE], int Index,
                    CagdPointType PType)
try {
    CoerceMeshPoint(P3Point, CAGD_PT_P3_TYPE, Points, Index, PType);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// E2Point must have room for two doubles.
void CagdCoerceToE2(double *E2Point, double *const Points[CAGD_MAX_PT_SIZE], int Index,
                    CagdPointType PType)
try {
    CoerceMeshPoint(E2Point, CAGD_PT_E2_TYPE, Points, Index, PType);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// P2Point must have room for three doubles, the weight first.
void CagdCoerceToP2(double *P2Point, double *const Points[CAGD_MAX_PT_SIZE], int Index,
                    CagdPointType PType)
try {
    CoerceMeshPoint(P2Point, CAGD_PT_P2_TYPE, Points, Index, PType);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// Both points use the weight-first slot layout; a Euclidean target's slot 0 is
// left as it is.
void CagdCoercePointsTo(double *To, CagdPointType ToPType, const double *From,
                        CagdPointType FromPType)
try {
    // Both types are checked before anything is written, so after an error To still holds its old
    // contents.
    if (!vorn::CheckPointType(VornCagdFatalError, ToPType) ||
        !vorn::CheckPointType(VornCagdFatalError, FromPType))
        return;
    vorn::ConvertPoint(To, ToPType, From, FromPType);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

CagdCtlPtStruct *CagdCoerceCtlPtTo(const CagdCtlPtStruct *CtlPt, CagdPointType NewPType)
try {
    if (CtlPt == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    // Only the source type is checked here; NewPType goes straight to CagdCtlPtNew, and a null
    // from it is passed on.
    if (!vorn::CheckPointType(VornCagdFatalError, CtlPt->PtType))
        return nullptr;
    CagdCtlPtStruct *result = CagdCtlPtNew(NewPType);
    if (result == nullptr)
        return nullptr;
    vorn::ConvertPoint(result->Coords, NewPType, CtlPt->Coords, CtlPt->PtType);
    // Attributes are copied only once the record exists, so the early returns above have nothing
    // to release.
    result->Attr = AttrCopyAttributes(CtlPt->Attr);
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Fixes the target at E3; null input and failures behave as in CagdCoerceCtlPtTo.
CagdCtlPtStruct *CagdCoercePointTo(const CagdCtlPtStruct *CtlPt)
try {
    return CagdCoerceCtlPtTo(CtlPt, CAGD_PT_E3_TYPE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// The smallest type that holds both arguments: rational if either is, with the larger coordinate
// count. E3 merged with P2 gives P3, so neither the third coordinate nor the weight is lost. An
// invalid argument gives CAGD_PT_NONE.
CagdPointType CagdMergePointType(CagdPointType PType1, CagdPointType PType2)
try {
    if (!vorn::CheckPointType(VornCagdFatalError, PType1) ||
        !vorn::CheckPointType(VornCagdFatalError, PType2))
        return CAGD_PT_NONE;
    const bool rational = CAGD_IS_RATIONAL_PT(PType1) || CAGD_IS_RATIONAL_PT(PType2);
    const int coords = std::max(CAGD_NUM_OF_PT_COORD(PType1), CAGD_NUM_OF_PT_COORD(PType2));
    return CAGD_MAKE_PT_TYPE(rational, coords);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
