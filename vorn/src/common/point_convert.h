// Conversion of one control point between point types. Points use the "slot"
// layout of CagdCtlPtStruct::Coords: slot 0 the weight (read and written only
// for rational types), slots 1..n the coordinates, homogeneous when rational.
#ifndef VORN_COMMON_POINT_CONVERT_H
#define VORN_COMMON_POINT_CONVERT_H

#include "cagd.h"

namespace vorn
{

// Euclidean <- projective divides by the weight (a zero weight leaves the
// coordinates as they are); projective <- Euclidean takes weight 1; extra target
// coordinates are 0 and surplus source coordinates dropped. To may alias From.
// Both types must be valid.
void ConvertPoint(double *To, CagdPointType ToPType, const double *From, CagdPointType FromPType);

// Point Index of a control mesh into the slot layout (weight 1 when Euclidean).
void GatherPoint(double Slots[CAGD_MAX_PT_SIZE], double *const Points[CAGD_MAX_PT_SIZE], int Index,
                 CagdPointType PType);
// The slots PType stores, written to point Index of a control mesh.
void ScatterPoint(double *const Points[CAGD_MAX_PT_SIZE], int Index, const double *Slots,
                  CagdPointType PType);

} // namespace vorn

#endif
