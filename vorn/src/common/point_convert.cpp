/*
 * Moves single control points between a mesh's separate coordinate arrays and the slot layout, and
 * converts slots from one point type to another.
 */
#include "common/point_convert.h"

namespace vorn
{

void ConvertPoint(double *To, CagdPointType ToPType, const double *From, CagdPointType FromPType)
{
    const bool fromRational = CAGD_IS_RATIONAL_PT(FromPType);
    const bool toRational = CAGD_IS_RATIONAL_PT(ToPType);
    const int fromCoords = CAGD_NUM_OF_PT_COORD(FromPType);
    const int toCoords = CAGD_NUM_OF_PT_COORD(ToPType);

    // Read everything first so that To may alias From.
    double source[CAGD_MAX_PT_SIZE];
    source[0] = fromRational ? From[0] : 1.0;
    for (int i = 1; i <= fromCoords; ++i)
        source[i] = From[i];

    // Only dropping a weight divides: P2 slots (2, 4, 6) become x = 2, y = 3 as E2, but stay 2, 4,
    // 6 with z = 0 as P3.
    const double divisor = (fromRational && !toRational && source[0] != 0.0) ? source[0] : 1.0;
    if (toRational)
        To[0] = source[0];
    for (int i = 1; i <= toCoords; ++i)
        To[i] = i <= fromCoords ? source[i] / divisor : 0.0;
}

void GatherPoint(double Slots[CAGD_MAX_PT_SIZE], double *const Points[CAGD_MAX_PT_SIZE], int Index,
                 CagdPointType PType)
{
    Slots[0] = CAGD_IS_RATIONAL_PT(PType) ? Points[0][Index] : 1.0;
    const int coords = CAGD_NUM_OF_PT_COORD(PType);
    // Slots past the type's last coordinate are left unset.
    for (int i = 1; i <= coords; ++i)
        Slots[i] = Points[i][Index];
}

void ScatterPoint(double *const Points[CAGD_MAX_PT_SIZE], int Index, const double *Slots,
                  CagdPointType PType)
{
    // For a Euclidean type Points[0] is not touched and the weight is dropped without dividing.
    if (CAGD_IS_RATIONAL_PT(PType))
        Points[0][Index] = Slots[0];
    const int coords = CAGD_NUM_OF_PT_COORD(PType);
    for (int i = 1; i <= coords; ++i)
        Points[i][Index] = Slots[i];
}

} // namespace vorn
