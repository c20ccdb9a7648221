// Reversal of the freeform records an object may hold, shared by the object
// reversal (obj_reverse.cpp) and the freeform files beside it.
#ifndef VORN_VP_REVERSE_INTERNAL_H
#define VORN_VP_REVERSE_INTERNAL_H

#include "vp.h"

namespace vorn::vp {

// Each returns a new chain of the reversed records in the same order, or null
// (reported by the failing operation).
CagdCrvStruct *ReverseCurveChain(const CagdCrvStruct *Crvs);
// u reversed over the same domain (the normal flips).
CagdSrfStruct *ReverseSurfaceChain(const CagdSrfStruct *Srfs);
// The surface as above; the trimming curves mirrored in u with it and run the
// other way, so that every loop keeps its sense about the trimmed region.
TrimSrfStruct *ReverseTrimSrfChain(const TrimSrfStruct *TrimSrfs);
// Every surface as above, its segments' uv curves mirrored, every loop run
// backwards (segment references in reverse order, their direction flags flipped).
MdlModelStruct *ReverseModelChain(const MdlModelStruct *Models);

} // namespace vorn::vp

#endif
