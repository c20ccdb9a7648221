// Freeform records converted to another point type (new records; the source is
// untouched). The curve and surface forms are CagdCoerceCrvTo / CagdCoerceSrfTo.
#ifndef VORN_VP_RECORD_COERCE_H
#define VORN_VP_RECORD_COERCE_H

#include "vp.h"

namespace vorn::vp {

TrivTVStruct *CoerceTVTo(const TrivTVStruct *TV, CagdPointType PType);
TrngTriangSrfStruct *CoerceTriSrfTo(const TrngTriangSrfStruct *TriSrf, CagdPointType PType);
MvarMVStruct *CoerceMVTo(const MvarMVStruct *MV, CagdPointType PType);
// The surface changes; trimming curves stay in parameter space.
TrimSrfStruct *CoerceTrimSrfTo(const TrimSrfStruct *TrimSrf, CagdPointType PType);
// Every face surface changes; segment curves stay as they are.
MdlModelStruct *CoerceModelTo(const MdlModelStruct *Model, CagdPointType PType);
// Every element's trivariate and boundary surfaces change.
VMdlVModelStruct *CoerceVModelTo(const VMdlVModelStruct *VModel, CagdPointType PType);

} // namespace vorn::vp

#endif
