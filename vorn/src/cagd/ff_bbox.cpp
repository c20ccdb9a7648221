// Bounding boxes of curves and surfaces from their control points (which
// bound the freeform when the weights are positive).
#include <algorithm>
#include <cmath>

#include "cagd.h"
#include "cagd/crv_util.h"
#include "cagd/srf_util.h"

using namespace vorn::cagd;

namespace
{

void PointsBBox(double *const *Points, CagdPointType PType, int NumPts, CagdBBoxStruct *BBox)
{
    // The box starts inverted, so the first point sets both Min and Max in each axis.
    for (int k = 0; k < 3; ++k) {
        BBox->Min[k] = INFINITY;
        BBox->Max[k] = -INFINITY;
    }
    const int dim = std::min(CAGD_NUM_OF_PT_COORD(PType), 3);
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    for (int i = 0; i < NumPts; ++i) {
        const double w = rational ? Points[0][i] : 1.0;
        for (int k = 0; k < 3; ++k) {
            // Slot 0 holds the weight, hence k + 1. A stored 6 with weight 2 counts as 3.
            // Coordinates the point type lacks count as 0, so a planar curve gets a flat box at z
            // = 0.
            const double x = k < dim && w != 0.0 ? Points[k + 1][i] / w : 0.0;
            BBox->Min[k] = std::min(BBox->Min[k], x);
            BBox->Max[k] = std::max(BBox->Max[k], x);
        }
    }
}

} // namespace

extern "C" {

VornBType CagdCrvBBox(const CagdCrvStruct *Crv, CagdBBoxStruct *BBox)
{
    if (BBox == nullptr || !CheckCrv(Crv))
        return FALSE;
    // Length is enough for a periodic curve too, since the points it repeats are already among
    // these.
    PointsBBox(Crv->Points, Crv->PType, Crv->Length, BBox);
    return TRUE;
}

VornBType CagdSrfBBox(const CagdSrfStruct *Srf, CagdBBoxStruct *BBox)
{
    if (BBox == nullptr || !CheckSrf(Srf))
        return FALSE;
    PointsBBox(Srf->Points, Srf->PType, Srf->ULength * Srf->VLength, BBox);
    return TRUE;
}

} // extern "C"
