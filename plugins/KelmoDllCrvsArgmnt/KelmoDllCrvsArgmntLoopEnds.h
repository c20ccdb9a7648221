// A closed loop's seam is one of its corners, but corner treatment only sees
// interior knots: the loop is restarted inside its first leg so that the
// seam corner becomes an interior one too.
#ifndef KELMO_DLL_CRVS_ARGMNT_LOOP_ENDS_H
#define KELMO_DLL_CRVS_ARGMNT_LOOP_ENDS_H

#include "cagd.h"

// A new curve tracing the closed Crv from the middle of its first knot span
// round to it again (the old start now an interior C0 knot); null when Crv
// is not closed or cannot be cut.
CagdCrvStruct *KelmoCrvsArgmntMoveSeamToSmoothPoint(const CagdCrvStruct *Crv);

#endif
