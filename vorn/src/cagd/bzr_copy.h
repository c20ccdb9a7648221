// Bezier copies of Bezier and power freeforms, for the operations defined on
// Bezier form only.
#ifndef VORN_CAGD_BZR_COPY_H
#define VORN_CAGD_BZR_COPY_H

#include "cagd.h"

namespace vorn::cagd {

// A Bezier copy (power converted); null, reported (CAGD_ERR_BZR_CRV_EXPECT /
// CAGD_ERR_BZR_SRF_EXPECT), for a B-spline.
CagdCrvStruct *BzrCrvCopyOf(const CagdCrvStruct *Crv);
CagdSrfStruct *BzrSrfCopyOf(const CagdSrfStruct *Srf);

} // namespace vorn::cagd

#endif
