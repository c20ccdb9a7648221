// The diagonal of a surface's control-point box: the scale its tolerances
// are taken relative to. Internal to this folder.
#ifndef VORN_USER_SRF_EXTENT_H
#define VORN_USER_SRF_EXTENT_H

#include <cmath>

#include "cagd.h"

namespace vorn::user
{

inline double SrfExtent(const CagdSrfStruct *Srf)
{
    CagdBBoxStruct box;
    if (!CagdSrfBBox(Srf, &box))
        return 0.0;
    return std::hypot(box.Max[0] - box.Min[0], box.Max[1] - box.Min[1], box.Max[2] - box.Min[2]);
}

} // namespace vorn::user

#endif
