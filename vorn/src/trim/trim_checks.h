// Input checks shared by the trimmed-surface operations.
#ifndef VORN_TRIM_TRIM_CHECKS_H
#define VORN_TRIM_TRIM_CHECKS_H

#include "trim.h"

namespace vorn::trim {

// A trimmed surface with its surface; reports CAGD_ERR_UNDEF_SRF otherwise.
inline bool CheckTrimSrf(const TrimSrfStruct *TrimSrf)
{
    if (TrimSrf == nullptr || TrimSrf->Srf == nullptr) {
        VornTrimFatalError(CAGD_ERR_UNDEF_SRF);
        return false;
    }
    return true;
}

} // namespace vorn::trim

#endif
